// bench_workbook DB [BREAK...]: for each break (default 16), the summary
// run written as a workbook (validations, value lists, dataset, header
// block, rows, file) against the time of its summary query alone, in the
// same process, medians of 3, and their ratio; then the process's peak
// memory. DB is made with 1,000,000 labels when it does not exist.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/query.h"
#include "framework/previewrunner.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "report/reportcatalogue.h"
#include "report/stockworkbook.h"
#include "report/tf_restoquegeral.h"
#include "ui_tf_restoquegeral.h"

namespace {

// The median wall time of three runs of `work`, in seconds.
template <typename Work>
double medianSeconds(Work work)
{
    // Sorts the three times and returns the middle one, so one outlier cannot move the result:
    // runs of 2.1, 1.9 and 5.0 s sort to 1.9, 2.1, 5.0 and give 2.1.
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication is built, so the window below can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_workbook DB [BREAK...]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    // The plant is built only when the file is absent; later runs reuse it, so its long build is
    // never part of a timing.
    if (!QFileInfo::exists(file)) {
        hostdb::Options plant;
        plant.labels = 1000000;
        host_program::createPlant(file, plant);
    }
    // Each break argument goes through toInt, so a non-numeric argument becomes break 0.
    std::vector<int> quebras;
    for (int i = 2; i < argc; ++i)
        quebras.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (quebras.empty())
        quebras.push_back(16);

    host_program::HostSession session(file, {}, QStringLiteral("a plant made by this program"));
    session.writeSessionSettings(1);
    host::startUp();
    // The connection wraps the session's own handle, so the report and the timed query below run
    // on the same database.
    const Est03Connection connection{"sqlite", session.handle()};
    host::DBSync(&connection);
    QTemporaryDir dir;
    std::printf("break  workbook (s)  query alone (s)  ratio  rows  file (MB)\n");
    {
        report::TF_REstoqueGeral window;
        window.show();
        window.ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        // The exit handler is called directly, as leaving the edit would, so that warehouse 0 is
        // taken up by the window.
        window.Edt_AlmoxarifadoExit(window.ui->Edt_Almoxarifado);
        for (int quebra : quebras) {
            window.ui->cmbQuebra->setCurrentIndex(quebra);
            for (QCheckBox* tipo : {window.ui->chkDesossa, window.ui->chkMiudos, window.ui->chkSubProduto})
                tipo->setChecked(quebra != 11);
            window.ui->chkTendal->setChecked(true);
            const QString path = dir.filePath(QStringLiteral("q%1.xlsx").arg(quebra));
            // The runner is replaced for each break so the report writes to that break's file; it
            // captures path by reference, and path lives until the end of the loop body.
            framework::setPreviewRunner([&path](reportengine::Report& layout) { report::writeStockWorkbook(layout, path); });
            const double workbook = medianSeconds([&] { window.Imprime_Visualiza(window.B_Visualiza); });
            db::Query& resumo = window.catalogue().dataset(window.catalogue().entry(quebra, false)->resumo);
            int rows = 0;
            const double query = medianSeconds([&] {
                // Closing first makes each of the three runs execute the query again; rows keeps
                // the count from the last run.
                resumo.close();
                resumo.open();
                rows = resumo.recordCount();
            });
            // The file size is shown in decimal megabytes (bytes / 1e6).
            std::printf("%5d  %12.2f  %15.2f  %5.2f  %d  %9.1f\n", quebra, workbook, query, workbook / query, rows,
                        QFileInfo(path).size() / 1e6);
            std::fflush(stdout);
        }
    }
    host::LibExit();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    std::printf("peak memory: %.0f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
