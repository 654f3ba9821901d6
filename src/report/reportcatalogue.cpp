/*
 * Parses the tab-separated catalogue resource into layout entries once, at construction, then
 * serves them by break and report type. Queries, pipelines and layouts are built on first request
 * and kept in maps keyed by name, so later calls return the same objects. A layout's first load
 * binds its pipeline over the summary dataset, binds the pipelines of its filled label lists over
 * their own datasets, and wires its band handlers. A label-list dataset first makes or reuses the
 * summary it reads from.
 */
#include "report/reportcatalogue.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "datasets/labellists.h"
#include "datasets/summarydatasets.h"
#include "db/query.h"
#include "framework/querypipeline.h"
#include "report/bandhandlers.h"
#include "reportengine/layoutloader.h"
#include "reportengine/report.h"
#include "ui/resource.h"

namespace report {

namespace {

// Every catalogue line must split into exactly this many tab-separated fields; any other count
// rejects the line.
constexpr int columns = 21;

// A lone "-" stands for an empty field; any other text passes through unchanged, an empty one
// included.
QString orEmpty(const QString& field) { return field == QStringLiteral("-") ? QString() : field; }

[[noreturn]] void malformed(const QString& line, const char* why)
{
    // The message carries the whole offending line; thrown from the constructor, it leaves no
    // catalogue.
    throw std::runtime_error(std::string("Malformed report catalogue line (") + why + "): " + line.toStdString());
}

// A break of the catalogue: an item of the break list.
datasets::Quebra quebraOf(const QString& item, const QString& line)
{
    bool ok = false;
    // Both steps must succeed: text such as "x" fails toInt, and a number that names no break
    // fails quebraDoItem; either one rejects the line.
    const std::optional<datasets::Quebra> q = datasets::quebraDoItem(item.toInt(&ok));
    if (!ok || !q)
        malformed(line, "quebra");
    return *q;
}

// "4:0/0 7:0/1 8:1/0": per break, AGRUPA_SIF / AGRUPA_VALIDADE.
std::map<datasets::Quebra, datasets::Agrupamento> parseAgrupa(const QString& field, const QString& line)
{
    std::map<datasets::Quebra, datasets::Agrupamento> out;
    // An empty or "-" field yields an empty map, so every break of the entry gets the default
    // Agrupamento; e.g. "4:0/0 7:0/1" gives the break of item 7 the pair {0, 1}.
    for (const QString& item : orEmpty(field).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList quebraValores = item.split(u':');
        const QStringList valores = quebraValores.value(1).split(u'/');
        // An item such as "4:0" or "4:0/1/2" rejects the whole line.
        if (quebraValores.size() != 2 || valores.size() != 2)
            malformed(line, "agrupa");
        // A break listed twice keeps its later pair.
        out[quebraOf(quebraValores[0], line)] = {valores[0].toDouble(), valores[1].toDouble()};
    }
    return out;
}

LayoutEntry parse(const QString& line)
{
    QStringList f = line.split(u'\t');
    if (f.size() != columns)
        malformed(line, "column count");
    LayoutEntry e;
    e.layout = f[0];
    // The break column may not be empty or "-": it splits to one empty item, which fails toInt and
    // rejects the line.
    for (const QString& q : f[1].split(u','))
        e.quebras.push_back(quebraOf(q, line));
    // "analitico" clears sintetico, "sintetico" clears analitico, and any other text leaves the
    // layout printing both types.
    e.sintetico = f[2] != QStringLiteral("analitico");
    e.analitico = f[2] != QStringLiteral("sintetico");
    e.resumo = f[3];
    e.pipeline = f[4];
    e.headerBand = f[5];
    e.headerHandler = f[6];
    e.detailBand = orEmpty(f[7]);
    e.detailHandler = orEmpty(f[8]);
    e.logo = f[9];
    e.titleLabel = orEmpty(f[10]);
    e.title = orEmpty(f[11]);
    // Each group of four columns fills subReport, pipeline, dataset and titleLabel in that order;
    // a "-" subReport leaves exists() false.
    e.labelList = {orEmpty(f[12]), orEmpty(f[13]), orEmpty(f[14]), orEmpty(f[15])};
    e.addressedList = {orEmpty(f[16]), orEmpty(f[17]), orEmpty(f[18]), orEmpty(f[19])};
    e.agrupamentos = parseAgrupa(f[20], line);
    return e;
}

} // namespace

datasets::Agrupamento LayoutEntry::agrupamento(datasets::Quebra quebra) const
{
    auto it = agrupamentos.find(quebra);
    // A break missing from the agrupa column binds a value-initialised Agrupamento.
    return it == agrupamentos.end() ? datasets::Agrupamento{} : it->second;
}

ReportCatalogue::ReportCatalogue()
{
    for (const QString& line : ui::resourceText(QStringLiteral(":/report/catalogo.tsv")).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            entries_.push_back(parse(line));
}

ReportCatalogue::~ReportCatalogue() = default;

// Returns the first entry, in file order, that prints the type and lists the break, so where two
// lines overlap the earlier wins; entries_ is filled only in the constructor, so the pointer lives
// as long as the catalogue.
const LayoutEntry* ReportCatalogue::entry(datasets::Quebra quebra, bool analitico) const
{
    for (const LayoutEntry& e : entries_)
        if ((analitico ? e.analitico : e.sintetico) && std::find(e.quebras.begin(), e.quebras.end(), quebra) != e.quebras.end())
            return &e;
    return nullptr;
}

QString ReportCatalogue::layoutPath(const LayoutEntry& entry)
{
    return QStringLiteral(":/report/layouts/%1.xml").arg(entry.layout);
}

db::Query& ReportCatalogue::dataset(const QString& name)
{
    // Each name is made once per catalogue; later runs get the same query back.
    auto it = queries_.find(name);
    if (it != queries_.end())
        return *it->second;
    auto query = std::make_unique<db::Query>();
    // The reports read their datasets forward, row by row: only the current row is held.
    query->setForwardOnly(true);
    if (datasets::summaryDatasetNames().contains(name)) {
        datasets::installSummaryDataset(*query, datasets::summaryDataset(name), run_.filtros);
    } else if (datasets::labelListDatasetNames().contains(name)) {
        const datasets::LabelListDataset& list = datasets::labelListDataset(name);
        // The recursive call stores the list's summary dataset in queries_ before this query is
        // stored.
        datasets::installLabelListDataset(*query, list, run_.filtros, dataset(list.resumo));
    } else {
        throw std::runtime_error("The dataset " + name.toStdString() + " is not available");
    }
    // Stored only once installation has returned; an install that throws leaves no entry, so the
    // next call tries again.
    return *queries_.emplace(name, std::move(query)).first->second;
}

void ReportCatalogue::closeDatasets()
{
    // Queries stay in the map after closing, so the next run reopens the same objects.
    for (auto& [name, query] : queries_)
        query->close();
}

framework::QueryPipeline& ReportCatalogue::pipeline(const QString& name, const QString& datasetName)
{
    // operator[] adds an empty pointer for a new name, so the dataset name only counts on the
    // first call that builds the pipeline; later calls get that first pipeline whatever dataset
    // they name.
    auto& p = pipelines_[name];
    if (!p)
        p = std::make_unique<framework::QueryPipeline>(dataset(datasetName));
    return *p;
}

reportengine::Report& ReportCatalogue::layout(const LayoutEntry& entry)
{
    auto it = layouts_.find(entry.layout);
    if (it != layouts_.end())
        return *it->second;
    // Layouts are cached by layout name, so two entries naming the same layout share one report
    // and the first entry's bindings and handlers.
    std::unique_ptr<reportengine::Report> report = reportengine::loadLayout(layoutPath(entry));
    report->bindPipeline(entry.pipeline, &pipeline(entry.pipeline, entry.resumo));
    for (const LabelList* list : {&entry.labelList, &entry.addressedList})
        if (list->exists())
            report->bindPipeline(list->pipeline, &pipeline(list->pipeline, list->dataset));
    // The handlers get the catalogue itself, from which they read the run's filters.
    wireBandHandlers(*report, entry, *this);
    return *layouts_.emplace(entry.layout, std::move(report)).first->second;
}

} // namespace report
