// bench_reportrun DB [BREAK...]: for each break, the time of the whole
// summary run to PDF (validations, value lists, dataset, layout, pages,
// file) against the time of its summary query alone, in the same process,
// medians of 3; their ratio is the module's own cost. For the breaks that
// have a floor (bench/summaryfloor), the module's summary statement as
// SQLite receives it against the floor, the same rows written by hand for
// SQLite, both fetched through the backend's cursor: medians of 3, and their
// ratio. Prints peak memory at the end.
//
// bench_reportrun --growth SMALL LARGE: break 0's run to PDF on two plants
// (say 100,000 and 1,000,000 labels of one seed), each in a process of its
// own started from this program (medians of 3), the two plants in turn
// three times, and how the time grows, with its query's growth beside it.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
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

// Seconds of processor time (user and system) the process has used.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Times {
    double wall = 0;
    double processor = 0; // steadier than wall time on a busy machine
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median wall and processor times of three runs of `work`.
template <typename Work>
Times medianTimes(Work work)
{
    std::vector<double> wall;
    std::vector<double> processor;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double used = processorSeconds();
        work();
        wall.push_back(seconds(start));
        processor.push_back(processorSeconds() - used);
    }
    return {median(wall), median(processor)};
}

// The median time of three runs of `work`, and the rows of the last.
std::pair<double, std::size_t> medianOfThree(const std::function<summaryfloor::Rows()>& work)
{
    std::size_t rows = 0;
    const double median = medianTimes([&] { rows = work().size(); }).wall;
    return {median, rows};
}

struct ChildTimes {
    Times run;
    double query = 0; // wall
};

// The median run of break 0 on `plant`, wall and processor time, and its
// query alone, as a child process of this program prints them in its table.
ChildTimes childRun(const QString& plant)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {plant, QStringLiteral("0")});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error("the run on " + plant.toStdString() + " failed: " +
                                 child.readAllStandardError().toStdString());
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() > 5 && columns[0] == "0")
            return {{columns[1].toDouble(), columns[5].toDouble()}, columns[2].toDouble()};
    }
    throw std::runtime_error("the run on " + plant.toStdString() + " printed no time for break 0");
}

// The run's growth, and its query's: what the run does besides the query
// costs about the same on any stock, so the run grows less than its query.
// The machine's speed drifts over minutes, so the two plants run in turn,
// three turns, and each figure is the median of the turns' own.
int growth(const QString& small, const QString& large)
{
    std::vector<double> smallRuns, largeRuns, runGrowth, processorGrowth, smallQueries, largeQueries, queryGrowth;
    for (int turn = 0; turn < 3; ++turn) {
        const ChildTimes smallRun = childRun(small);
        const ChildTimes largeRun = childRun(large);
        smallRuns.push_back(smallRun.run.wall);
        largeRuns.push_back(largeRun.run.wall);
        runGrowth.push_back(largeRun.run.wall / smallRun.run.wall);
        processorGrowth.push_back(largeRun.run.processor / smallRun.run.processor);
        smallQueries.push_back(smallRun.query);
        largeQueries.push_back(largeRun.query);
        queryGrowth.push_back(largeRun.query / smallRun.query);
    }
    std::printf("growth, break 0 run to PDF (medians of 3 turns): %s %.2f s, %s %.2f s: %.1fx (processor %.1fx); "
                "its query alone: %.2f s, %.2f s: %.1fx\n",
                qPrintable(small), median(smallRuns), qPrintable(large), median(largeRuns), median(runGrowth),
                median(processorGrowth), median(smallQueries), median(largeQueries), median(queryGrowth));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_reportrun DB [BREAK...] | bench_reportrun --growth SMALL LARGE\n");
        return 2;
    }
    if (QByteArray(argv[1]) == "--growth") {
        if (argc != 4) {
            std::fprintf(stderr, "usage: bench_reportrun --growth SMALL LARGE\n");
            return 2;
        }
        return growth(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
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
    const auto floorConnection = db::sqlite::Connection::adopt(session.handle(), db::oracle::makePassThroughTranslator());
    db::Connection& module = db::Database::byName(QStringLiteral("Data_Base")).connection();
    std::printf("break  run to PDF (s)  query alone (s)  ratio  rows  processor: run (s)  query (s)  ratio  |  statement (s)  floor (s)  ratio  floor rows\n");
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
            const Times run = medianTimes([&] { window.Imprime_Visualiza(window.B_Imprime); });
            db::Query& resumo = window.catalogue().dataset(window.catalogue().entry(quebra, false)->resumo);
            int rows = 0;
            const Times query = medianTimes([&] {
                resumo.close();
                resumo.open();
                rows = resumo.recordCount();
            });
            std::printf("%5d  %15.2f  %15.2f  %5.2f  %d  %18.2f  %9.2f  %5.2f", quebra, run.wall, query.wall,
                        run.wall / query.wall, rows, run.processor, query.processor, run.processor / query.processor);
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
