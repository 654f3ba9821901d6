// bench_reportrun DB [BREAK...]: for each break, the time of the whole
// summary run to PDF (validations, value lists, dataset, layout, pages,
// file) against the time of its summary query alone, in the same process;
// their ratio is the module's own cost. For the breaks that have a floor
// (bench/summaryfloor), the module's summary statement as SQLite receives
// it against the floor, the same rows written by hand for SQLite, both
// fetched through the backend's cursor: medians of 3, and their ratio.
// Prints peak memory at the end.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "report/reportcatalogue.h"
#include "report/tf_restoquegeral.h"
#include "summaryfloor.h"
#include "ui_tf_restoquegeral.h"

namespace {

double seconds(const std::chrono::steady_clock::time_point& since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The median time of three runs of `work`, and the rows of the last.
std::pair<double, std::size_t> medianOfThree(const std::function<summaryfloor::Rows()>& work)
{
    std::vector<double> times;
    std::size_t rows = 0;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        rows = work().size();
        times.push_back(seconds(start));
    }
    std::sort(times.begin(), times.end());
    return {times[1], rows};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_reportrun DB [BREAK...]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo::exists(file)) {
        hostdb::Options plant;
        plant.labels = 1000000;
        host_program::createPlant(file, plant);
    }
    host_program::HostSession session(file, {}, QStringLiteral("a plant made by this program"));
    session.writeSessionSettings(1);
    host::startUp();
    const Est03Connection connection{"sqlite", session.handle()};
    host::DBSync(&connection);
    QTemporaryDir dir;
    const std::vector<int> floors = summaryfloor::breaks();
    const auto floorConnection = db::sqlite::Connection::adopt(session.handle(), db::sqlite::makePassThroughTranslator());
    db::Connection& module = db::Database::byName(QStringLiteral("Data_Base")).connection();
    std::printf("break  run to PDF (s)  query alone (s)  ratio  rows  |  statement (s)  floor (s)  ratio  floor rows\n");
    {
        report::TF_REstoqueGeral window;
        window.show();
        window.ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        window.Edt_AlmoxarifadoExit(window.ui->Edt_Almoxarifado);
        for (int i = 2; i < argc; ++i) {
            const int quebra = QString::fromLocal8Bit(argv[i]).toInt();
            window.ui->cmbQuebra->setCurrentIndex(quebra);
            // The slaughter classification (11) runs on Tendal alone; the others on every type.
            for (QCheckBox* tipo : {window.ui->chkDesossa, window.ui->chkMiudos, window.ui->chkSubProduto})
                tipo->setChecked(quebra != 11);
            window.ui->chkTendal->setChecked(true);
            window.arquivoSaida = dir.filePath(QStringLiteral("q%1.pdf").arg(quebra));
            auto start = std::chrono::steady_clock::now();
            window.Imprime_Visualiza(window.B_Imprime);
            const double run = seconds(start);
            db::Query& resumo = window.catalogue().dataset(window.catalogue().entry(quebra, false)->resumo);
            start = std::chrono::steady_clock::now();
            resumo.close();
            resumo.open();
            const int rows = resumo.recordCount();
            const double query = seconds(start);
            std::printf("%5d  %15.2f  %15.2f  %5.2f  %d", quebra, run, query, run / query, rows);
            if (std::find(floors.begin(), floors.end(), quebra) != floors.end()) {
                const std::string floorText = summaryfloor::floorText(quebra);
                const auto statement = medianOfThree([&] { return summaryfloor::fetchAll(module, resumo.sqlUtf8(), resumo); });
                const auto floor = medianOfThree([&] { return summaryfloor::fetchAll(*floorConnection, floorText, resumo); });
                std::printf("  |  %13.2f  %9.2f  %5.2f  %zu", statement.first, floor.first, statement.first / floor.first, floor.second);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.0f MB\n", usage.ru_maxrss / 1024.0);
    host::LibExit();
    return 0;
}
