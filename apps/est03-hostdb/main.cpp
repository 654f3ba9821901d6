// est03-hostdb: builds a host database stand-in file with demo data, and
// keeps its login beside it in FILE.login; both readable by their owner only.

#include <cstdio>
#include <limits>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include "hostdb/error.h"
#include "hostdb/hostdb.h"
#include "hostsession/hostsession.h"

namespace {

// Separates a bad command line, which gets exit code 2 and a hint, from any other failure, which
// gets 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No option carries a default here: the defaults stay in hostdb::Options and are replaced only
// when an option is given.
void addOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Builds the SQLite file that stands in for the host's Oracle database, with\n"
        "deterministic demo data, and writes its login to FILE.login (both readable by\n"
        "their owner only). The passwords are random unless given.\n\n"
        "  est03-hostdb create FILE [options]"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the database file to create; must not exist"));
    parser.addOption({QStringLiteral("labels"), QStringLiteral("number of labels (default 20000)"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("seed of the demo data (default 1)"), QStringLiteral("S")});
    parser.addOption({QStringLiteral("date"),
                      QStringLiteral("day the stock is generated up to, YYYY-MM-DD (default today)"),
                      QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("password"),
                      QStringLiteral("password of the demo login (default random); visible to other users in ps"),
                      QStringLiteral("PASSWORD")});
    parser.addOption({QStringLiteral("role-password"),
                      QStringLiteral("password of the role ZEMRA_USER (default random); visible to other users in ps"),
                      QStringLiteral("PASSWORD")});
    parser.addOption({QStringLiteral("show-passwords"),
                      QStringLiteral("print the login and role passwords once on standard output")});
}

// Only the options that are set overwrite the fields of hostdb::Options; the passwords are passed
// on as the parser gives them.
hostdb::Options readOptions(const QCommandLineParser& parser)
{
    hostdb::Options options;
    bool ok = true;
    if (parser.isSet(QStringLiteral("labels"))) {
        options.labels = parser.value(QStringLiteral("labels")).toInt(&ok);
        if (!ok || options.labels < 0)
            throw UsageError("--labels takes a whole number of 0 or more");
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        // Parsed as unsigned 64-bit; text that does not parse clears ok.
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            throw UsageError("--seed takes a whole number of 0 or more");
    }
    if (parser.isSet(QStringLiteral("date"))) {
        // Qt::ISODate requires YYYY-MM-DD; a day that does not exist, such as one in month 13,
        // yields an invalid date and is refused.
        options.today = QDate::fromString(parser.value(QStringLiteral("date")), Qt::ISODate);
        if (!options.today.isValid())
            throw UsageError("--date takes a date written YYYY-MM-DD");
    }
    options.password = parser.value(QStringLiteral("password"));
    options.rolePassword = parser.value(QStringLiteral("role-password"));
    return options;
}

int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // parse, unlike process, returns on errors, so they become a UsageError with exit code 2
    // instead of Qt ending the process.
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText().toStdString());
    // parse does not act on --help, so the help text is printed by hand.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    // The command must come first and exactly one FILE must follow; "create a b" is refused by the
    // size check.
    if (positional.isEmpty() || positional.first() != QLatin1String("create"))
        throw UsageError("the only command is: create FILE");
    if (positional.size() != 2)
        throw UsageError("create takes exactly one FILE");

    const QString file = positional.at(1);
    // Times the whole creation. The message reports seconds from milliseconds and the file size in
    // MB of 10^6 bytes.
    QElapsedTimer timer;
    timer.start();
    const hostdb::Credentials credentials = host_program::createPlant(file, readOptions(parser));
    std::printf("created %s: %.1f s, %.1f MB; login %s kept in %s\n", qPrintable(file), timer.elapsed() / 1000.0,
                QFileInfo(file).size() / 1e6, qPrintable(credentials.user),
                qPrintable(host_program::loginFile(file)));
    // The passwords appear only on request, once, after the login file's path has been printed.
    if (parser.isSet(QStringLiteral("show-passwords")))
        std::printf("login %s password %s; role %s password %s\n", qPrintable(credentials.user),
                    qPrintable(credentials.password), qPrintable(credentials.role),
                    qPrintable(credentials.rolePassword));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Creating a database needs no window system, so QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const UsageError& e) {
        std::fprintf(stderr, "est03-hostdb: %s\nTry 'est03-hostdb --help'.\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "est03-hostdb: %s\n", e.what());
        return 1;
    }
}
