#pragma once
// Grouping a UNION ALL branch by branch. A query that groups the rows of
// an inline view made of plain queries joined by UNION ALL, and computes
// only COUNT, SUM, MIN and MAX of them, gives the same rows when each
// branch is grouped first by the view's columns that the query's keys read
// (groups as fine as the query's, or finer) and the query combines the
// partial results: counts and sums add up, minima and maxima take theirs.
// SQLite then groups each branch over its own tables, where an index can
// hand it the rows in the order of the keys, instead of sorting every row
// of the view: the stock summaries, a few hundred groups over a million
// labels, are read that way.

#include <optional>
#include <string>
#include <vector>

#include "db/oracle/ast.h"

namespace db::oracle {

struct PartialAggregates {
    const FromItem* view = nullptr;       // the inline view of branches
    std::vector<std::size_t> keys;        // the view's columns its keys read, without repeats
    std::vector<const Expr*> aggregates;  // the query's COUNT, SUM, MIN and MAX calls
};

// How `s` is grouped branch by branch, or nothing when it is not such a
// query or computes anything the partial results cannot give: other
// aggregates, DISTINCT, windows, HAVING, WHERE, a column of the view
// outside the keys and the aggregates.
std::optional<PartialAggregates> findPartialAggregates(const Select& s);

// The position of the column that `e` names among the view's, or -1.
int viewColumn(const FromItem& view, const Expr& e);

// The aggregate that combines the partial results of `aggregate`: sum for
// COUNT and SUM, min and max for MIN and MAX.
std::string combiningFunction(const Expr& aggregate);

// The name under which each branch gives the partial result of aggregate `index`.
std::string partialName(std::size_t index);

} // namespace db::oracle
