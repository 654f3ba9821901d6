// est03-report: the stock report without a screen. It plays the host (opens
// an existing host database, or connects to an ODBC data source, and logs
// on), starts the module as the host does, opens the report window
// offscreen, fills its filters from the
// options and runs the report to a PDF or a set of PNG files, or writes its
// workbook (.xlsx): the printed rows and, for the analytic type, the labels. Exit codes: 0
// written (the files are printed); 1 failed (an error, also one the window
// raised while opening: its message is printed); 2 bad options, nothing
// opened or created (but for an output found, once connected, to be the
// file the connection opened); 3 refused by the window (its message is
// printed); nothing is written unless the exit code is 0.

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include "consoledialogs.h"
#include "db/fault.h"
#include "db/odbc/connectionstring.h"
#include "framework/previewrunner.h"
#include "hostsession/hostsession.h"
#include "hostsession/secret.h"
#include "modulerun.h"
#include "options.h"
#include "outputfile.h"
#include "report/reportcatalogue.h"
#include "report/stockworkbook.h"
#include "report/tf_restoquegeral.h"
#include "stopsignals.h"
#include "ui/abort.h"

namespace {

bool isSpreadsheet(const QString& out)
{
    return QFileInfo(out).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

// The host's session on the database of --db or the data source of --odbc;
// the password given is wiped once the session has logged on.
std::unique_ptr<host_program::HostSession> openSession(const QCommandLineParser& parser, QString& password)
{
    const auto wiped = qScopeGuard([&] { host_program::wipe(password); });
    const QString user = parser.value(QStringLiteral("usuario"));
    if (parser.isSet(QStringLiteral("odbc"))) {
        host_program::OdbcSource source{db::odbc::withLogin(parser.value(QStringLiteral("odbc")), user, password)};
        const auto sourceWiped = qScopeGuard([&] { host_program::wipe(source.connectionString); });
        return std::make_unique<host_program::HostSession>(source);
    }
    return std::make_unique<host_program::HostSession>(parser.value(QStringLiteral("db")), host_program::Login{user, password},
                                                       QStringLiteral("--usuario e --senha (ou EST03_SENHA)"));
}

int failed(const QString& message)
{
    std::fprintf(stderr, "est03-report: %s\n", message.toUtf8().constData());
    return 1;
}

// A database fault: the sentence a user reads, then its technical text.
int faulted(const db::Fault& e)
{
    std::fprintf(stderr, "est03-report: %s\n  informações técnicas: %s\n", e.forUser().toUtf8().constData(), e.what());
    return 1;
}

// The run on the open session, its report staged and moved into place.
int run(const QCommandLineParser& parser, host_program::HostSession& session)
{
    report_command::OutputFile output(parser.value(QStringLiteral("out")));
    try {
        session.writeSessionSettings(1);
        report_command::ConsoleDialogs dialogs;
        try {
            report_command::ModuleRun module(session, dialogs);
            report::TF_REstoqueGeral window;
            window.show();
            dialogs.throwIfStopped();
            report_command::applyOptions(parser, window);
            dialogs.throwIfStopped();
            const QString path = output.writeTo();
            // A workbook takes, in place of the preview, the rows the layout
            // prints and, for the analytic type, their labels.
            const bool spreadsheet = isSpreadsheet(path);
            if (spreadsheet)
                framework::setPreviewRunner([&](reportengine::Report& layout) {
                    report::writeRunWorkbook(window.catalogue(), layout, path);
                });
            else
                window.arquivoSaida = path;
            window.Imprime_Visualiza(spreadsheet ? window.B_Visualiza : window.B_Imprime);
            dialogs.throwIfStopped();
        } catch (const ui::Abort&) {
            dialogs.throwIfFailed();
            return 3;
        }
        for (const QString& file : output.commit())
            std::printf("%s\n", qPrintable(file));
        return 0;
    } catch (const std::exception& e) {
        return failed(output.asTargets(QString::fromUtf8(e.what())));
    }
}

// A value missing after an option, named as the user typed it.
QString parseError(const QCommandLineParser& parser)
{
    const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("'([^']*)'")).match(parser.errorText());
    return quoted.hasMatch() ? QStringLiteral("%1: falta o valor").arg(quoted.captured(1)) : parser.errorText();
}

} // namespace

int main(int argc, char** argv)
{
    report_command::stopsignals::take();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("est03-report"));
    QCommandLineParser parser;
    report_command::declareOptions(parser);
    QString password;
    try {
        const bool parsed = parser.parse(QApplication::arguments());
        if (parser.isSet(QStringLiteral("help"))) {
            std::fputs(qPrintable(parser.helpText()), stdout);
            return 0;
        }
        if (!parsed && parser.unknownOptionNames().isEmpty())
            throw std::invalid_argument(parseError(parser).toStdString());
        report_command::checkOptions(parser);
        // Through ODBC the SQLite driver's database file is kept from --out as well.
        const QString database = parser.isSet(QStringLiteral("odbc"))
            ? db::odbc::entryValue(parser.value(QStringLiteral("odbc")), QStringLiteral("Database"))
            : parser.value(QStringLiteral("db"));
        if (!parser.isSet(QStringLiteral("odbc")) && !QFileInfo(database).isFile())
            throw std::invalid_argument(
                QStringLiteral("--db: o banco %1 não existe; crie-o com est03-hostdb create %1").arg(database).toStdString());
        report_command::checkOutput(parser.value(QStringLiteral("out")), database);
        password = report_command::password(parser);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "est03-report: %s\n", e.what());
        return 2;
    }
    std::unique_ptr<host_program::HostSession> session;
    try {
        session = openSession(parser, password);
    } catch (const db::Fault& e) {
        return faulted(e);
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
    try {
        // The file the connection opened, however it was named (a data
        // source, a link, a relative path).
        report_command::checkOutput(parser.value(QStringLiteral("out")), session->databaseFile());
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "est03-report: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
    try {
        return run(parser, *session);
    } catch (const db::Fault& e) {
        return faulted(e);
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
}
