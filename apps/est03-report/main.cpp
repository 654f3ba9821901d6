// est03-report: the stock report without a screen. It plays the host (opens
// an existing host database, or connects to an ODBC data source, and logs
// on), starts the module as the host does, opens the report window
// offscreen, fills its filters from the
// options and runs the report to a PDF or a set of PNG files, or writes the
// summary dataset of the run to a spreadsheet (.xlsx) as the print window's
// exportar_excel2 writes it, without its closing question. Exit codes: 0
// written (the files are printed); 1 failed (an error, also one the window
// raised while opening: its message is printed); 2 bad options, nothing
// opened or created; 3 refused by the window (its message is printed);
// nothing is written unless the exit code is 0.

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "consoledialogs.h"
#include "db/odbc/connectionstring.h"
#include "framework/previewrunner.h"
#include "framework/queryworkbook.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "options.h"
#include "outputfile.h"
#include "report/tf_restoquegeral.h"
#include "ui/abort.h"
#include "ui/dialogs.h"

namespace {

bool isSpreadsheet(const QString& out)
{
    return QFileInfo(out).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

// The module started for one run: its dialogs installed, and on the way out
// (also by an exception) the dialogs restored and the module's exit run.
class ModuleRun {
public:
    ModuleRun(const host_program::HostSession& session, report_command::ConsoleDialogs& dialogs)
        : connection_(session.connection())
    {
        host::startUp();
        ui::setDialogs(&dialogs);
        host::DBSync(&connection_);
    }
    ~ModuleRun()
    {
        ui::setDialogs(nullptr);
        host::LibExit();
    }
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

private:
    const Est03Connection connection_;
};

// The host's session on the database of --db or the data source of --odbc.
std::unique_ptr<host_program::HostSession> openSession(const QCommandLineParser& parser, const QString& password)
{
    const QString user = parser.value(QStringLiteral("usuario"));
    if (parser.isSet(QStringLiteral("odbc")))
        return std::make_unique<host_program::HostSession>(
            host_program::OdbcSource{db::odbc::withLogin(parser.value(QStringLiteral("odbc")), user, password)});
    return std::make_unique<host_program::HostSession>(parser.value(QStringLiteral("db")), host_program::Login{user, password},
                                                       QStringLiteral("--usuario e --senha (ou EST03_SENHA)"));
}

int run(const QCommandLineParser& parser, const QString& password)
{
    report_command::OutputFile output(parser.value(QStringLiteral("out")));
    const auto session = openSession(parser, password);
    session->writeSessionSettings(1);
    report_command::ConsoleDialogs dialogs;
    try {
        ModuleRun module(*session, dialogs);
        report::TF_REstoqueGeral window;
        window.show();
        dialogs.throwIfStopped();
        report_command::applyOptions(parser, window);
        dialogs.throwIfStopped();
        const QString path = QFileInfo(output.writeTo()).absoluteFilePath();
        // A spreadsheet takes, in place of the preview, the rows the layout
        // reads: the run's summary dataset.
        const bool spreadsheet = isSpreadsheet(path);
        if (spreadsheet)
            framework::setPreviewRunner([&](reportengine::Report& layout) { framework::writeReportWorkbook(layout, path); });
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
    try {
        return run(parser, password);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "est03-report: %s\n", e.what());
        return 1;
    }
}
