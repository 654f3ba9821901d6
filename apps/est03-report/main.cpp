// est03-report: the stock report without a screen. It plays the host (opens
// the host database and logs on), starts the module as the host does, opens
// the report window offscreen, fills its filters from the options and runs
// the report to a PDF or PNG file, or writes the summary dataset of the run
// to a spreadsheet (.xlsx) as the print window's exportar_excel2 writes it,
// without its closing question. A refusal prints the window's message on
// standard error, writes nothing and exits with 3; other failures exit 1,
// bad options 2.

#include <cstdio>

#include <QApplication>
#include <QFileInfo>

#include "consoledialogs.h"
#include "framework/previewrunner.h"
#include "framework/queryworkbook.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "options.h"
#include "report/tf_restoquegeral.h"
#include "ui/abort.h"
#include "ui/dialogs.h"

namespace {

bool isSpreadsheet(const QString& out)
{
    return QFileInfo(out).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

int run(const QCommandLineParser& parser)
{
    const QString out = parser.value(QStringLiteral("out"));
    host_program::HostSession session(parser.value(QStringLiteral("db")), 20000,
                                      {parser.value(QStringLiteral("usuario")), parser.value(QStringLiteral("senha"))});
    session.writeSessionSettings(1);
    host::startUp();
    report_command::ConsoleDialogs dialogs;
    ui::setDialogs(&dialogs);
    const Est03Connection connection{"sqlite", session.handle()};
    host::DBSync(&connection);
    int status = 0;
    {
        report::TF_REstoqueGeral window;
        window.show();
        report_command::applyOptions(parser, window);
        const QString path = QFileInfo(out).absoluteFilePath();
        // A spreadsheet takes, in place of the preview, the rows the layout
        // reads: the run's summary dataset.
        const bool spreadsheet = isSpreadsheet(out);
        if (spreadsheet)
            framework::setPreviewRunner([&](reportengine::Report& layout) { framework::writeReportWorkbook(layout, path); });
        else
            window.arquivoSaida = path;
        try {
            window.Imprime_Visualiza(spreadsheet ? window.B_Visualiza : window.B_Imprime);
        } catch (const ui::Abort&) {
            status = 3;
        }
    }
    ui::setDialogs(nullptr);
    host::LibExit();
    if (status == 0)
        std::printf("%s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
    return status;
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
    parser.process(app);
    if (!parser.isSet(QStringLiteral("db")) || !parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "est03-report: --db e --out são obrigatórios (veja --help)\n");
        return 2;
    }
    try {
        return run(parser);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "est03-report: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "est03-report: %s\n", e.what());
        return 1;
    }
}
