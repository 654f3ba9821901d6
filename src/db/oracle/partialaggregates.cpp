/*
 * Decides whether a grouped query over a UNION ALL inline view can be grouped branch by branch,
 * and builds the plan for it. findPartialAggregates first checks the view's shape, then walks the
 * GROUP BY keys with addKeys to record which view columns they read. It then walks the select
 * items and ORDER BY with a Collector, which appends each combinable aggregate and accepts a bare
 * view column only if it is a key. The keys must be gathered before the Collector runs, because
 * its column check looks them up. Last, the names the partial results will take must not clash
 * with the view's columns.
 */
#include "db/oracle/partialaggregates.h"

#include <algorithm>

#include "db/oracle/builtins.h"
#include "db/oracle/lexer.h"
#include "db/oracle/names.h"

namespace db::oracle {

namespace {

bool isAggregateCall(const Expr& e)
{
    // Only a call named by a single part counts; a qualified name is never treated as an
    // aggregate.
    if (e.kind != ExprKind::Call || e.parts.size() != 1)
        return false;
    const Builtin* builtin = findBuiltin(upperAscii(e.parts[0]));
    return builtin && builtin->aggregate;
}

bool isCombinable(const Expr& aggregate)
{
    const std::string name = upperAscii(aggregate.parts[0]);
    // A DISTINCT aggregate cannot be rebuilt from per-branch results: a value present in two
    // branches would be counted in both.
    return !aggregate.distinct && !aggregate.window
        && (name == "COUNT" || name == "SUM" || name == "MIN" || name == "MAX");
}

// Stops at the first child for which `visit` returns false. Sub-queries in `e.select` are not
// visited here, so each caller decides on them.
template <typename Visit>
bool allChildren(const Expr& e, Visit visit)
{
    for (const auto& a : e.args) {
        if (!visit(*a))
            return false;
    }
    for (const auto& p : e.partitionBy) {
        if (!visit(*p))
            return false;
    }
    for (const OrderItem& o : e.windowOrder) {
        if (!visit(*o.expr))
            return false;
    }
    return true;
}

bool selectNames(const Select& s, const FromItem& view);

// Whether `e`, or a query under it, names a column of `view`.
bool exprNames(const Expr& e, const FromItem& view)
{
    if (e.kind == ExprKind::Name && e.isColumn && e.source == &view)
        return true;
    if (e.select && selectNames(*e.select, view))
        return true;
    // The double negation turns "every child lacks the view" into "some child names it".
    return !allChildren(e, [&](const Expr& child) { return !exprNames(child, view); });
}

bool selectNames(const Select& s, const FromItem& view)
{
    auto names = [&](const ExprPtr& e) { return e && exprNames(*e, view); };
    if (s.core) {
        const SelectCore& c = *s.core;
        if (std::any_of(c.items.begin(), c.items.end(), [&](const SelectItem& i) { return names(i.expr); }))
            return true;
        for (const auto& item : c.from) {
            // A sub-query in FROM and a join's ON condition can also reach the view's columns.
            if ((item->select && selectNames(*item->select, view)) || names(item->on))
                return true;
        }
        if (names(c.where) || names(c.having) || std::any_of(c.groupBy.begin(), c.groupBy.end(), names))
            return true;
    }
    if (std::any_of(s.terms.begin(), s.terms.end(), [&](const auto& t) { return selectNames(*t, view); }))
        return true;
    return std::any_of(s.orderBy.begin(), s.orderBy.end(), [&](const OrderItem& o) { return names(o.expr); });
}

// Whether a value of one row of a branch: no aggregate or window of its
// own query (those under a sub-query belong to it).
bool isRowValue(const Expr& e)
{
    if (isAggregateCall(e) || e.window)
        return false;
    // Aggregates under a sub-query are never reached, because allChildren skips `select`, so they
    // do not disqualify the branch.
    return allChildren(e, isRowValue);
}

// Whether an aggregate's argument reads the view's columns and nothing of
// another query: it is computed inside each branch.
bool readsOnlyTheView(const Expr& e, const FromItem& view)
{
    // A column of any other source, such as an outer query, makes the whole argument unfit.
    if (e.kind == ExprKind::Name && e.isColumn)
        return e.source == &view;
    if (e.select || e.window || isAggregateCall(e))
        return false;
    return allChildren(e, [&](const Expr& child) { return readsOnlyTheView(child, view); });
}

// Adds to the keys the view's columns that `e` reads; false when one is
// not the view's.
bool addKeys(const Expr& e, PartialAggregates& plan)
{
    if (e.kind == ExprKind::Name && e.isColumn) {
        const int column = viewColumn(*plan.view, e);
        // The name matches none of the view's columns.
        if (column < 0)
            return false;
        // Keys are kept without repeats: `GROUP BY a, a + 1` records a's position once.
        if (std::find(plan.keys.begin(), plan.keys.end(), static_cast<std::size_t>(column)) == plan.keys.end())
            plan.keys.push_back(static_cast<std::size_t>(column));
        return true;
    }
    return allChildren(e, [&](const Expr& child) { return addKeys(child, plan); });
}

// Collects the aggregates of the grouped query's values and checks that
// every other column of the view they read is a key.
class Collector {
public:
    explicit Collector(PartialAggregates& plan) : plan_(plan) {}

    bool value(const Expr& e)
    {
        if (isAggregateCall(e)) {
            if (!isCombinable(e))
                return false;
            for (const auto& a : e.args) {
                // Every argument must be computable inside a branch from the view's own columns.
                if (!readsOnlyTheView(*a, *plan_.view))
                    return false;
            }
            plan_.aggregates.push_back(&e);
            return true;
        }
        // A bare view column outside an aggregate has a value per group only if it is a key.
        if (e.kind == ExprKind::Name && e.isColumn && e.source == plan_.view) {
            const int column = viewColumn(*plan_.view, e);
            return column >= 0
                && std::find(plan_.keys.begin(), plan_.keys.end(), static_cast<std::size_t>(column)) != plan_.keys.end();
        }
        // A window, or a sub-query that reads the view, needs rows the partial results no longer
        // hold.
        if (e.window || (e.select && selectNames(*e.select, *plan_.view)))
            return false;
        return allChildren(e, [this](const Expr& child) { return value(child); });
    }

private:
    PartialAggregates& plan_;
};

// Whether `view` is plain queries joined by UNION ALL, each giving one row
// per row of its tables.
bool isUnionOfPlainQueries(const FromItem& view)
{
    if (!view.select || !view.columnsKnown)
        return false;
    const Select& u = *view.select;
    // `u.core` being set means a single query rather than a set operation. At least two branches
    // are required, with no ORDER BY over the union.
    if (u.core || u.terms.size() < 2 || !u.orderBy.empty())
        return false;
    if (std::any_of(u.setOps.begin(), u.setOps.end(), [](const std::string& op) { return op != "UNION ALL"; }))
        return false;
    return std::all_of(u.terms.begin(), u.terms.end(), [&](const auto& term) {
        if (!term->core || !term->orderBy.empty())
            return false;
        const SelectCore& b = *term->core;
        // Each branch must give exactly as many items as the view has columns, so that positions
        // line up.
        if (b.distinct || !b.groupBy.empty() || b.having || b.items.size() != view.columns.size())
            return false;
        return std::all_of(b.items.begin(), b.items.end(),
                           [](const SelectItem& item) { return !item.star && isRowValue(*item.expr); });
    });
}

} // namespace

int viewColumn(const FromItem& view, const Expr& e)
{
    // Compares the column part of the name, which may be qualified, against each view column.
    const std::string& name = e.parts[static_cast<std::size_t>(e.columnPart)];
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        if (sameName(view.columns[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<PartialAggregates> findPartialAggregates(const Select& s)
{
    if (!s.core)
        return std::nullopt;
    const SelectCore& c = *s.core;
    // Requires one FROM item, no WHERE or HAVING, and a non-empty GROUP BY.
    if (c.distinct || c.from.size() != 1 || c.where || c.having || c.groupBy.empty() || !isUnionOfPlainQueries(*c.from[0]))
        return std::nullopt;
    PartialAggregates plan;
    plan.view = c.from[0].get();
    for (const ExprPtr& g : c.groupBy) {
        // readsOnlyTheView rejects keys with sub-queries, windows or outer columns before addKeys
        // records their columns.
        if (!readsOnlyTheView(*g, *plan.view) || !addKeys(*g, plan))
            return std::nullopt;
    }
    Collector collector(plan);
    for (const SelectItem& item : c.items) {
        if (item.star || !collector.value(*item.expr))
            return std::nullopt;
    }
    // ORDER BY terms go through the same checks, and their aggregates are appended too.
    for (const OrderItem& o : s.orderBy) {
        if (!collector.value(*o.expr))
            return std::nullopt;
    }
    if (plan.aggregates.empty())
        return std::nullopt;
    // Each branch gives the partial of aggregate i under partialName(i), so that name must not
    // already be a view column.
    for (std::size_t i = 0; i < plan.aggregates.size(); ++i) {
        for (const ColumnInfo& column : plan.view->columns) {
            if (sameName(column.name, partialName(i)))
                return std::nullopt;
        }
    }
    return plan;
}

std::string combiningFunction(const Expr& aggregate)
{
    const std::string name = upperAscii(aggregate.parts[0]);
    if (name == "MIN")
        return "min";
    if (name == "MAX")
        return "max";
    // COUNT and SUM are both combined by adding: branches with 3 and 4 rows give a count of 7.
    return "sum";
}

std::string partialName(std::size_t index)
{
    // The names are one-based: index 0 gives PARTIAL_1.
    return "PARTIAL_" + std::to_string(index + 1);
}

} // namespace db::oracle
