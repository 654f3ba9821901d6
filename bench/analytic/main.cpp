// bench_analytic DB [RUNS]: the analytic report at scale, in one process.
//  - Break 0 to PDF, the whole run, against the sum of its two parts done
//    apart: one query that lists every label the lists hold (checked to be
//    the same labels), and the engine laying out and writing the same pages
//    from rows held in memory, the file written while the pages are laid
//    out as the run writes it (checked to be as many pages). Their ratio.
//  - Break 16 to PDF: its time, and the module's own cost per summary row:
//    reopening both list datasets on the row (before-open pass, binding,
//    statement, reading), less the same statements run with the same values
//    through the backend's cursor. Both are timed warm, after a first reopen
//    on the row has bound its values and read its pages, in wall and in
//    processor time; the first reopen's extra time is the query's cold work.
//  - The first page of the preview of each break, from the run's start and
//    from the engine's start (the summary query done, the layout ready).
//  - Peak memory after the runs to PDF (before anything is held for the parts).
// Times are medians of RUNS (3 unless given).

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "framework/previewrunner.h"
#include "framework/querypipeline.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "report/reportcatalogue.h"
#include "report/tf_restoquegeral.h"
#include "reportengine/engine.h"
#include "reportengine/layoutloader.h"
#include "reportengine/layouttopdf.h"
#include "reportengine/listpipeline.h"
#include "reportengine/report.h"
#include "summaryfloor.h"
#include "ui_tf_restoquegeral.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const Clock::time_point& since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of this thread: the bench reads on one thread, and a
// wait for the disk is no processor time.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and processor seconds of one piece of work.
struct Cost {
    double wall = 0;
    double processor = 0;

    template <typename Work>
    static Cost of(Work&& work)
    {
        const auto start = Clock::now();
        const double startProcessor = processorSeconds();
        work();
        return {seconds(start), processorSeconds() - startProcessor};
    }
    Cost& operator+=(const Cost& other)
    {
        wall += other.wall;
        processor += other.processor;
        return *this;
    }
    Cost operator-(const Cost& other) const { return {wall - other.wall, processor - other.processor}; }
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

int pdfPages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Rows read through the pipeline the engine reads, so that their values
// are the ones the module's run prints.
struct HeldRows {
    QStringList columns;
    QList<QVariantList> rows;
};

QStringList columnsOf(const db::Query& q)
{
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i)
        names << q.field(i).name();
    return names;
}

QVariantList currentRow(const db::Query& q, const framework::QueryPipeline& pipeline)
{
    QVariantList row;
    for (int i = 0; i < q.fieldCount(); ++i)
        row << pipeline.value(i);
    return row;
}

class Bench {
public:
    Bench(const QString& file, int runs) : session_(file, {}, QStringLiteral("a plant made by this program")), runs_(runs)
    {
        session_.writeSessionSettings(1);
        host::startUp();
        connection_ = Est03Connection{"sqlite", session_.handle()};
        host::DBSync(&connection_);
        floorConnection_ = db::sqlite::Connection::adopt(session_.handle(), db::oracle::makePassThroughTranslator());
        window_ = std::make_unique<report::TF_REstoqueGeral>();
        window_->show();
        window_->ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        window_->Edt_AlmoxarifadoExit(window_->ui->Edt_Almoxarifado);
        for (QCheckBox* tipo : {window_->ui->chkTendal, window_->ui->chkDesossa, window_->ui->chkMiudos, window_->ui->chkSubProduto})
            tipo->setChecked(true);
        window_->ui->rgTipoRelatorio->setItemIndex(0);
    }
    ~Bench()
    {
        window_.reset();
        host::LibExit();
    }

    const report::LayoutEntry& choose(int quebra)
    {
        window_->ui->cmbQuebra->setCurrentIndex(quebra);
        window_->cmbQuebraChange(window_->ui->cmbQuebra);
        return *window_->catalogue().entry(quebra, true);
    }

    // The run to PDF: its median time; the pages of its file.
    double runToPdf(int quebra, int& pages)
    {
        choose(quebra);
        window_->arquivoSaida = dir_.filePath(QStringLiteral("analitico%1.pdf").arg(quebra));
        std::vector<double> times;
        for (int i = 0; i < runs_; ++i) {
            const auto start = Clock::now();
            window_->Imprime_Visualiza(window_->B_Imprime);
            times.push_back(seconds(start));
        }
        pages = pdfPages(window_->arquivoSaida);
        return median(times);
    }

    // The first finished page of the preview: its median time from the
    // run's start, and from the engine's start (the summary query read);
    // the summary query alone, reopened as the run left it.
    struct FirstPage {
        double fromStart;
        double fromEngine;
        double summaryQuery;
    };
    FirstPage firstPage(int quebra)
    {
        choose(quebra);
        std::vector<double> fromStart;
        std::vector<double> fromEngine;
        std::vector<double> summaryQuery;
        db::Query& resumo = window_->catalogue().dataset(window_->catalogue().entry(quebra, true)->resumo);
        for (int i = 0; i < runs_; ++i) {
            const auto start = Clock::now();
            double at = -1;
            double engineAt = -1;
            framework::setPreviewRunner([&](reportengine::Report& layout) {
                engineAt = seconds(start);
                reportengine::Engine engine(layout);
                while (engine.document().pageCount() == 0 && engine.step()) {
                }
                at = seconds(start);
                engine.cancel();
            });
            window_->Imprime_Visualiza(window_->B_Visualiza);
            fromStart.push_back(at);
            fromEngine.push_back(at - engineAt);
            resumo.close();
            const auto query = Clock::now();
            resumo.open();
            summaryQuery.push_back(seconds(query));
        }
        framework::setPreviewRunner({});
        return {median(fromStart), median(fromEngine), median(summaryQuery)};
    }

    // What reading a row's lists costs, summed over the summary rows.
    struct ListCosts {
        int rows = 0;
        long labels = 0;
        Cost coldReopen;  // the first reopen on the row, as the run does it
        Cost warmReopen;  // the same reopen again
        Cost statements;  // the same statements through the cursor, warm
        Cost own() const { return warmReopen - statements; }
    };

    // Walks the summary rows, reopening the entry's list datasets on each:
    // first as the run does, which binds the row's values and reads its
    // pages, then again and through the cursor, in alternating order so
    // that neither is favoured. `visit` sees each summary row after its
    // lists were timed.
    ListCosts listCosts(const report::LayoutEntry& e, const std::function<void(db::Query& resumo)>& visit = {})
    {
        report::ReportCatalogue& catalogue = window_->catalogue();
        db::Query& resumo = catalogue.dataset(e.resumo);
        std::vector<db::Query*> lists{&catalogue.dataset(e.listaEtiquetas.dataset)};
        if (e.listaEnderecadas.exists())
            lists.push_back(&catalogue.dataset(e.listaEnderecadas.dataset));
        db::Connection& module = db::Database::byName(QStringLiteral("Data_Base")).connection();
        ListCosts costs;
        resumo.close();
        for (resumo.open(); !resumo.eof(); resumo.next(), ++costs.rows) {
            for (db::Query* list : lists) {
                const auto reopen = [list, &costs] {
                    list->close();
                    for (list->open(); !list->eof(); list->next())
                        ++costs.labels;
                };
                costs.coldReopen += Cost::of(reopen);
                const auto statement = [&] { summaryfloor::fetchAll(module, list->sqlUtf8(), *list); };
                if (costs.rows % 2 == 0) {
                    costs.warmReopen += Cost::of(reopen);
                    costs.statements += Cost::of(statement);
                } else {
                    costs.statements += Cost::of(statement);
                    costs.warmReopen += Cost::of(reopen);
                }
            }
            if (visit)
                visit(resumo);
        }
        costs.labels /= 2;
        return costs;
    }

    // Break 0's labels in one query: its median time; its label ids.
    double oneQuery(const report::LayoutEntry& e, std::vector<qint64>& ids)
    {
        db::Query& list = window_->catalogue().dataset(e.listaEtiquetas.dataset);
        const std::string text = summaryfloor::floorFile("listas0.sql");
        std::vector<double> times;
        summaryfloor::Rows rows;
        for (int i = 0; i < runs_; ++i) {
            const auto start = Clock::now();
            rows = summaryfloor::fetchAll(*floorConnection_, text, list);
            times.push_back(seconds(start));
        }
        ids.clear();
        for (const auto& row : rows)
            ids.push_back(row[1].toInteger());
        return median(times);
    }

    // The entry's layout laid out and written from rows held in memory:
    // its median time; its pages.
    double engineAlone(const report::LayoutEntry& e, const HeldRows& resumo, const HeldRows& labels,
                       const std::map<double, QList<QVariantList>>& byProduct, int& pages)
    {
        std::vector<double> times;
        for (int i = 0; i < runs_; ++i) {
            auto layout = reportengine::loadLayout(QStringLiteral(":/report/layouts/%1.xml").arg(e.layout));
            reportengine::ListPipeline summary(resumo.columns, resumo.rows);
            reportengine::ListPipeline list(labels.columns);
            reportengine::ListPipeline none(labels.columns);
            layout->bindPipeline(e.pipeline, &summary);
            layout->bindPipeline(e.listaEtiquetas.pipeline, &list);
            if (e.listaEnderecadas.exists())
                layout->bindPipeline(e.listaEnderecadas.pipeline, &none);
            const int produto = summary.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"));
            layout->onBeforePrint(e.detalhe, [&](reportengine::BandEvent&) {
                const auto it = byProduct.find(summary.value(produto).toDouble());
                list.setRows(it == byProduct.end() ? QList<QVariantList>() : it->second);
                layout->component(e.listaEtiquetas.subReport).setVisible(true);
                if (e.listaEnderecadas.exists())
                    layout->component(e.listaEnderecadas.subReport).setVisible(false);
            });
            const QString path = dir_.filePath(QStringLiteral("engine.pdf"));
            const auto start = Clock::now();
            // Laid out and written as the run does: the file written while the pages are laid out.
            reportengine::Engine engine(*layout);
            reportengine::layOutToPdf(engine, path);
            times.push_back(seconds(start));
            pages = engine.document().pageCount();
        }
        return median(times);
    }

    report::ReportCatalogue& catalogue() { return window_->catalogue(); }

private:
    host_program::HostSession session_;
    int runs_;
    Est03Connection connection_{"sqlite", nullptr};
    std::unique_ptr<db::Connection> floorConnection_;
    std::unique_ptr<report::TF_REstoqueGeral> window_;
    QTemporaryDir dir_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_analytic DB [RUNS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo::exists(file)) {
        std::fprintf(stderr, "no plant %s\n", argv[1]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    Bench bench(file, runs);

    int pages0 = 0;
    const double run0 = bench.runToPdf(0, pages0);
    const double peak0 = peakMegabytes();
    std::printf("break 0 analytic to PDF: %.2f s, %d pages, peak memory %.0f MB\n", run0, pages0, peak0);
    std::fflush(stdout);
    int pages16 = 0;
    const double run16 = bench.runToPdf(16, pages16);
    const double peak16 = peakMegabytes();
    std::printf("break 16 analytic to PDF: %.2f s, %d pages, peak memory so far %.0f MB\n", run16, pages16, peak16);
    std::fflush(stdout);
    for (int quebra : {0, 16}) {
        const auto first = bench.firstPage(quebra);
        std::printf("break %d: first page in the preview %.2f s from the run's start, %.2f s from the engine's start "
                    "(the summary query read); the summary query alone %.2f s\n",
                    quebra, first.fromStart, first.fromEngine, first.summaryQuery);
        std::fflush(stdout);
    }

    const report::LayoutEntry& e16 = bench.choose(16);
    std::vector<double> ownWall;
    std::vector<double> ownProcessor;
    std::vector<double> coldExtra;
    std::vector<double> statementWall;
    int rows16 = 0;
    long labels16 = 0;
    for (int i = 0; i < runs; ++i) {
        const auto costs = bench.listCosts(e16);
        rows16 = costs.rows;
        labels16 = costs.labels;
        ownWall.push_back(costs.own().wall / costs.rows * 1e6);
        ownProcessor.push_back(costs.own().processor / costs.rows * 1e6);
        coldExtra.push_back((costs.coldReopen - costs.warmReopen).wall / costs.rows * 1e6);
        statementWall.push_back(costs.statements.wall);
    }
    std::printf("break 16: %d summary rows, %ld list rows; list statements alone (warm) %.2f s; module's own cost "
                "per summary row %.1f us wall, %.1f us processor; a first reopen on the row takes %.1f us more "
                "(the query's cold work)\n",
                rows16, labels16, median(statementWall), median(ownWall), median(ownProcessor), median(coldExtra));
    std::fflush(stdout);

    // Break 0's rows held in memory, as the engine reads them in the run.
    const report::LayoutEntry& e0 = bench.choose(0);
    HeldRows resumo;
    HeldRows labels;
    std::map<double, QList<QVariantList>> byProduct;
    std::vector<qint64> moduleIds;
    db::Query& list = bench.catalogue().dataset(e0.listaEtiquetas.dataset);
    const auto costs0 = bench.listCosts(e0, [&](db::Query& summary) {
        const framework::QueryPipeline summaryPipeline(summary);
        resumo.columns = columnsOf(summary);
        resumo.rows << currentRow(summary, summaryPipeline);
        QList<QVariantList>& held = byProduct[summary.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat()];
        list.close();
        const framework::QueryPipeline listPipeline(list);
        for (list.open(); !list.eof(); list.next()) {
            labels.columns = columnsOf(list);
            held << currentRow(list, listPipeline);
            moduleIds.push_back(list.fieldByName(QStringLiteral("ID")).value().toInteger());
        }
    });
    std::vector<qint64> floorIds;
    const double query0 = bench.oneQuery(e0, floorIds);
    std::sort(moduleIds.begin(), moduleIds.end());
    std::sort(floorIds.begin(), floorIds.end());
    std::printf("break 0: %d summary rows, %zu labels listed, their %d list statements %.2f s; one query %.2f s, "
                "%zu labels, %s\n",
                costs0.rows, moduleIds.size(), costs0.rows * (e0.listaEnderecadas.exists() ? 2 : 1), costs0.statements.wall, query0, floorIds.size(), moduleIds == floorIds ? "the same labels" : "DIFFERENT LABELS");
    int enginePages = 0;
    const double engine0 = bench.engineAlone(e0, resumo, labels, byProduct, enginePages);
    std::printf("break 0: engine alone %.2f s, %d pages (%s)\n", engine0, enginePages,
                enginePages == pages0 ? "as many as the run" : "NOT THE RUN'S PAGES");
    std::printf("break 0: run / (one query + engine) = %.2f / (%.2f + %.2f) = %.2f\n", run0, query0, engine0,
                run0 / (query0 + engine0));
    return moduleIds == floorIds && enginePages == pages0 ? 0 : 1;
}
