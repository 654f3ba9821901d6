#pragma once
// The summary datasets of the stock report, one per break: the stored SQL
// template of each (a resource under :/datasets/sql/) and the before-open
// plan its handler runs.

#include <QString>
#include <QStringList>

#include "datasets/beforeopen.h"

namespace db {
class Query;
}

namespace datasets {

struct SummaryDataset {
    QString name;         // the query's name, e.g. "Q_Linha"
    QString templatePath; // resource holding the stored template
    BeforeOpenPlan plan;
};

// The summary datasets' names, one per break (breaks 4, 7 and 8 share one).
QStringList summaryDatasetNames();

// The dataset of that name; throws std::out_of_range for another name.
const SummaryDataset& summaryDataset(const QString& name);

// The stored template text (every block enabled); throws
// std::runtime_error when the resource cannot be read.
QString summaryTemplate(const SummaryDataset& dataset);

// Gives `query` the dataset's stored template and a before-open hook that
// runs the dataset's plan over `state`, the run's frozen filters, as they
// are when the query opens; `state` must outlive the query.
void installSummaryDataset(db::Query& query, const SummaryDataset& dataset, const FilterState& state);

} // namespace datasets
