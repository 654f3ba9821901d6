#pragma once
// The report catalogue (catalogo.tsv): per layout, the breaks and report
// types it prints, its summary dataset and pipeline, its band handlers and
// header components, and its label-list sub-reports. The catalogue keeps
// the run's frozen filters and makes the window's queries, layouts and
// pipelines on first use, for the window's life.

#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "datasets/sharedparameters.h"
#include "report/runsnapshot.h"

namespace db {
class Query;
}
namespace framework {
class QueryPipeline;
}
namespace reportengine {
class Report;
}

namespace report {

// A label-list sub-report of a detail band; empty names when the layout has none.
struct LabelList {
    QString subReport;
    QString pipeline;
    QString dataset;
    QString titleLabel; // its title label; empty when the handler leaves the title alone
    bool exists() const { return !subReport.isEmpty(); }
};

struct LayoutEntry {
    QString layout;
    std::vector<datasets::Quebra> quebras;
    bool sintetico = true; // prints the "Sintético" type
    bool analitico = true; // prints the "Analítico" type
    QString resumo;        // summary dataset
    QString pipeline;      // the layout's pipeline over it
    QString headerBand, headerHandler; // header band and its handler's name
    QString detailBand, detailHandler; // detail band and its handler's name; empty for none
    QString logo, titleLabel, title;
    LabelList labelList;
    LabelList addressedList;
    std::map<datasets::Quebra, datasets::Agrupamento> agrupamentos; // by break

    // What break `quebra` binds besides the shared parameters.
    datasets::Agrupamento agrupamento(datasets::Quebra quebra) const;
};

class ReportCatalogue {
public:
    // Reads the catalogue; throws std::runtime_error on a malformed line.
    ReportCatalogue();
    ~ReportCatalogue();

    // The layout of break `quebra` for the report type; null when the
    // catalogue has none.
    const LayoutEntry* entry(datasets::Quebra quebra, bool analitico) const;

    // Freezes the filters of the run that starts; the datasets' before-open
    // handlers and the band handlers read them from here.
    void beginRun(const RunSnapshot& snapshot) { run_ = snapshot; }
    const RunSnapshot& run() const { return run_; }

    // The window's query of that name: a summary, or a label list over the
    // current row of its summary. Throws std::runtime_error when no dataset
    // of that name exists.
    db::Query& dataset(const QString& name);
    // Closes every dataset of the catalogue, so that none holds a read of
    // the database between runs.
    void closeDatasets();
    // The entry's layout, loaded with its pipeline and its label lists'
    // pipelines bound and its band handlers wired. Throws reportengine::Error when the layout is missing.
    reportengine::Report& layout(const LayoutEntry& entry);

private:
    static QString layoutPath(const LayoutEntry& entry);
    // The pipeline of that name over the dataset, made on first use.
    framework::QueryPipeline& pipeline(const QString& name, const QString& datasetName);

    std::vector<LayoutEntry> entries_;
    RunSnapshot run_;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
    std::map<QString, std::unique_ptr<framework::QueryPipeline>> pipelines_;
    std::map<QString, std::unique_ptr<reportengine::Report>> layouts_;
};

} // namespace report
