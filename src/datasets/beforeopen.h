#pragma once
// The before-open pass every stock dataset shares: disable all of its
// blocks, bind what lies outside them (label lists), enable the blocks the
// filter state calls for, binding each block's own parameters right after
// enabling it, then the ordering block (summaries) and the cancelled and
// expedited blocks outside base-date mode.
//
// A dataset describes its pass as data: its block names, the decisions in
// the order it takes them (catalogue decisions by name, or its own), its
// kind and its ordering blocks.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "datasets/filterstate.h"

namespace db {
class Query;
}

namespace datasets {

// One decision of the pass: whether to enable `block`, and what to bind
// right after enabling it.
struct BlockDecision {
    QString block;
    std::function<bool(const FilterState&)> when;
    std::function<void(db::Query&, const FilterState&)> bind;
};

// The catalogue's decision for a block name; throws std::out_of_range for
// a name the catalogue does not know.
const BlockDecision& catalogueDecision(const QString& block);

// The catalogue's decision for a block, for a dataset that binds the
// filters itself (label lists, the chamber-and-address summary): where the
// catalogue leaves the values to the run, the block's parameters are bound
// from the state right after enabling it (the company, line, contract and
// chamber as numbers, the period's dates, the base date or null).
BlockDecision selfBindingDecision(const QString& block);

// The catalogue's decisions for the filter blocks, in catalogue order.
std::vector<BlockDecision> catalogueDecisions(const QStringList& blocks);

enum class DatasetKind { Summary, LabelList };

// The ordering blocks a summary takes for one break instead of its own.
struct BreakOrdering {
    Quebra quebra;
    QString orderByCode;
    QString orderByDescription;
};

struct BeforeOpenPlan {
    DatasetKind kind = DatasetKind::Summary;
    QStringList blocks;                  // every block the pass disables first
    std::vector<BlockDecision> decisions; // filter blocks, in enabling order
    QString orderByCode = QStringLiteral("P_ORDER_CODIGO");
    QString orderByDescription = QStringLiteral("P_ORDER_DESCRICAO");
    std::vector<BreakOrdering> breakOrderings;
    // Binds right after the disable-all step: in label lists the parameters
    // outside every block (the summary row's key among them), in a summary
    // whatever it binds again over the run's value.
    std::function<void(db::Query&, const FilterState&)> bindOutside;
};

// The ordering block a summary enables for the state: the one of the
// state's break when the plan names it, else the plan's own; "code" for
// item 0 of rgOrdenacao, "description" for any other item.
const QString& orderingBlock(const BeforeOpenPlan& plan, const FilterState& state);

// Runs the pass on `query` (called from its before-open hook).
void runBeforeOpen(db::Query& query, const BeforeOpenPlan& plan, const FilterState& state);

} // namespace datasets
