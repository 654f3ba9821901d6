#pragma once
// The report catalogue: for each break, its summary dataset, its layouts
// and its label-list datasets (catalogo.tsv), with the window's queries,
// layouts and pipelines made on first use and kept for the window's life.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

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

class TF_REstoqueGeral;

struct CatalogueEntry {
    int quebra = 0;
    QString resumo;          // summary dataset
    QString layoutSintetico; // layout of the summary report type
    QString layoutAnalitico; // layout of the label-by-label report type
    QString analitico;       // label-list dataset; empty for none
    QString enderecadas;     // addressed-label dataset; empty for none
    std::optional<double> agrupaSif;
    std::optional<double> agrupaValidade;
};

class ReportCatalogue {
public:
    explicit ReportCatalogue(TF_REstoqueGeral& window);
    ~ReportCatalogue();

    // The entry of break `quebra`; null outside 0..16.
    const CatalogueEntry* entry(int quebra) const;
    // The window's query of that name. Throws std::runtime_error when no
    // dataset of that name exists.
    db::Query& dataset(const QString& name);
    // The layout of that name, loaded with its pipelines bound and its band
    // handlers wired. Throws reportengine::Error when the layout is missing.
    reportengine::Report& layout(const QString& name);

private:
    TF_REstoqueGeral& window_;
    std::vector<CatalogueEntry> entries_;
    std::map<QString, QString> pipelineDatasets_;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
    std::map<QString, std::unique_ptr<framework::QueryPipeline>> pipelines_;
    std::map<QString, std::unique_ptr<reportengine::Report>> layouts_;
};

} // namespace report
