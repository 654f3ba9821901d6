#include "report/reportcatalogue.h"

#include <stdexcept>

#include "datasets/summarydatasets.h"
#include "db/query.h"
#include "report/bandhandlers.h"
#include "framework/querypipeline.h"
#include "report/tf_restoquegeral.h"
#include "reportengine/layoutloader.h"
#include "reportengine/report.h"
#include "ui/resource.h"

namespace report {

namespace {

// Rows of a tab-separated resource, comment lines ("#") left out.
std::vector<QStringList> rows(const QString& path)
{
    std::vector<QStringList> out;
    for (const QString& line : ui::resourceText(path).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        out.push_back(line.split(u'\t'));
    }
    return out;
}

QString orEmpty(const QString& field) { return field == QStringLiteral("-") ? QString() : field; }

std::optional<double> optionalNumber(const QString& field)
{
    if (field == QStringLiteral("-"))
        return std::nullopt;
    return field.toDouble();
}

} // namespace

ReportCatalogue::ReportCatalogue(TF_REstoqueGeral& window) : window_(window)
{
    for (const QStringList& f : rows(QStringLiteral(":/report/catalogo.tsv"))) {
        if (f.size() != 8)
            throw std::runtime_error("Malformed report catalogue line: " + f.join(u'\t').toStdString());
        entries_.push_back({f[0].toInt(), f[1], f[2], f[3], orEmpty(f[4]), orEmpty(f[5]), optionalNumber(f[6]),
                            optionalNumber(f[7])});
    }
    for (const QStringList& f : rows(QStringLiteral(":/report/pipelines.tsv")))
        pipelineDatasets_[f.value(0)] = f.value(1);
}

ReportCatalogue::~ReportCatalogue() = default;

const CatalogueEntry* ReportCatalogue::entry(int quebra) const
{
    for (const CatalogueEntry& e : entries_)
        if (e.quebra == quebra)
            return &e;
    return nullptr;
}

db::Query& ReportCatalogue::dataset(const QString& name)
{
    auto it = queries_.find(name);
    if (it != queries_.end())
        return *it->second;
    if (!datasets::summaryDatasetNames().contains(name))
        throw std::runtime_error("The dataset " + name.toStdString() + " is not available");
    auto query = std::make_unique<db::Query>();
    datasets::installSummaryDataset(*query, datasets::summaryDataset(name), [this] { return window_.filterState(); });
    return *queries_.emplace(name, std::move(query)).first->second;
}

reportengine::Report& ReportCatalogue::layout(const QString& name)
{
    auto it = layouts_.find(name);
    if (it != layouts_.end())
        return *it->second;
    std::unique_ptr<reportengine::Report> report = reportengine::loadLayout(QStringLiteral(":/report/layouts/%1.xml").arg(name));
    const QString pipeline = report->pipelineName();
    auto datasetName = pipelineDatasets_.find(pipeline);
    if (datasetName == pipelineDatasets_.end())
        throw std::runtime_error("No dataset for the pipeline " + pipeline.toStdString());
    auto& p = pipelines_[pipeline];
    if (!p)
        p = std::make_unique<framework::QueryPipeline>(dataset(datasetName->second));
    report->bindPipeline(pipeline, p.get());
    wireBandHandlers(*report, window_);
    return *layouts_.emplace(name, std::move(report)).first->second;
}

} // namespace report
