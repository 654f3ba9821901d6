#pragma once
// The label lists of the analytic report: per break the labels of one
// summary row (Q_LinhaAna, ...) and their addressed twins, the row's labels
// in a chamber (Q_LinhaAnaEnderecadas, ...). Each is a stored SQL template
// (a resource under :/datasets/sql/) and the shared before-open pass, made
// from one table of members: which columns of the summary row decide which
// blocks in place of the filter rules, and how they are bound.

#include <QString>
#include <QStringList>
#include <vector>

#include "datasets/beforeopen.h"

namespace db {
class Query;
}

namespace datasets {

// How a summary-row value is bound: as a float, as the day number of the
// date-time the row holds, or as text (an empty text is bound as a null text).
enum class RowBind { Float, DateTime, Text };

// A parameter bound outside every block from a column of the summary row.
struct RowParam {
    QString param;
    QString column;
    RowBind as;
};

// A block decided by the summary row: `block` is enabled when `column` is
// not empty (always, when `always`) and `param` bound right after from
// `valueColumn`; `otherwise` is enabled when it is empty. The rule stands at
// the place of the filter decision `at` and removes the ones in `replaces`.
struct RowRule {
    QString column;
    QString block;
    QString param;
    QString valueColumn;
    RowBind as;
    QString otherwise;
    bool always = false;
    QString at;
    QStringList replaces;
};

struct LabelListDataset {
    QString name;         // the query's name, e.g. "Q_LinhaAna"
    QString templatePath; // resource holding the stored template
    QString resumo;       // the summary dataset whose current row it lists
    bool quebraEnderecamento; // holds P_QUEBRA_ENDERECAMENTO (not the chamber list, not the addressed ones)
    bool quebraSif;       // binds P_QUEBRA_SIF (1 in break 8) and P_CODIGO_SIF
    bool soTendal;        // lists Tendal products only: binds P_TENDAL alone of the product types
    std::vector<RowParam> outside; // row values bound outside every block
    std::vector<RowRule> rules;
};

// Every label-list and addressed-label dataset's name.
QStringList labelListDatasetNames();

// The dataset of that name; throws std::out_of_range for another name.
const LabelListDataset& labelListDataset(const QString& name);

// The stored template text; throws std::runtime_error when unreadable.
QString labelListTemplate(const LabelListDataset& dataset);

// The before-open pass of the dataset over the row `resumo` stands on when
// the list opens; `resumo` must outlive the plan. Reading a column the row
// lacks, or a value that does not convert, throws db::Error.
BeforeOpenPlan labelListPlan(const LabelListDataset& dataset, const db::Query& resumo);

// Gives `list` the dataset's template and a before-open hook that runs its
// plan over `state` and the current row of `resumo`; both must outlive
// `list`.
void installLabelListDataset(db::Query& list, const LabelListDataset& dataset, const FilterState& state,
                             const db::Query& resumo);

} // namespace datasets
