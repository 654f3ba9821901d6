/*
 * Turns the (+) marks of one query level's WHERE into LEFT JOINs, editing the SelectCore in place.
 * run first refuses marks outside WHERE, then splits WHERE at its top-level ANDs. Each term is
 * classified by the FROM item it marks and the other items of this level it names. Optional items
 * that a plain term rejects when NULL-padded are turned into inner ones. reorder then appends each
 * remaining optional item after every item its terms name, moves those terms into its ON clause
 * and rebuilds WHERE from the rest. A query with no mark in WHERE is left untouched.
 */
#include "db/oracle/outerjoin.h"

#include <algorithm>
#include <set>

#include "db/error.h"
#include "db/oracle/position.h"

namespace db::oracle {

namespace {

// The first (+) mark in `e`, not descending into sub-selects.
const Expr* findMark(const Expr& e)
{
    // Follows args only, so marks inside sub-selects and window partitions are not found here.
    if (e.outerMark)
        return &e;
    for (const auto& a : e.args) {
        if (a) {
            if (const Expr* m = findMark(*a))
                return m;
        }
    }
    return nullptr;
}

struct Conjunct {
    ExprPtr expr;
    const FromItem* optional = nullptr; // the item marked with (+), if any
    std::set<const FromItem*> names;    // the items of this FROM clause it refers to
};

class OuterJoins {
public:
    OuterJoins(SelectCore& core, std::string_view text) : core_(core), text_(text) {}

    void run()
    {
        checkNoMarks();
        // There is nothing to rewrite unless WHERE itself holds a mark; checkNoMarks has already
        // refused marks in the other clauses it covers.
        if (!core_.where || !findMark(*core_.where))
            return;
        std::vector<Conjunct> conjuncts;
        split(std::move(core_.where), conjuncts);
        for (auto& c : conjuncts)
            classify(c);
        joinRejectedAsInner(conjuncts);
        reorder(conjuncts);
    }

private:
    [[noreturn]] void fail(const std::string& what, std::size_t position) const
    {
        throw Error("Unsupported outer join: " + what + " " + describePosition(text_, position));
    }

    void checkNoMarks() const
    {
        // Covers the select list, the ON clauses, GROUP BY and HAVING of this level.
        auto check = [this](const Expr* e, const char* where) {
            if (e) {
                if (const Expr* m = findMark(*e))
                    fail(std::string("(+) in ") + where, m->position);
            }
        };
        for (const auto& item : core_.items)
            check(item.expr.get(), "the select list");
        for (const auto& item : core_.from)
            check(item->on.get(), "an ON clause");
        for (const auto& g : core_.groupBy)
            check(g.get(), "GROUP BY");
        check(core_.having.get(), "HAVING");
    }

    static void split(ExprPtr e, std::vector<Conjunct>& out)
    {
        // Both a AND (b AND c) and (a AND b) AND c give three conjuncts. An OR or NOT keeps its
        // whole subtree as one conjunct. The WHERE tree is consumed by this split.
        if (e->kind == ExprKind::Binary && e->text == "AND") {
            split(std::move(e->args[0]), out);
            split(std::move(e->args[1]), out);
            return;
        }
        Conjunct c;
        c.expr = std::move(e);
        out.push_back(std::move(c));
    }

    bool isOwnItem(const FromItem* item) const
    {
        // Compares by address, so only items of this FROM clause count, never those of enclosing
        // or inner queries.
        return std::any_of(core_.from.begin(), core_.from.end(), [&](const auto& f) { return f.get() == item; });
    }

    // Collects the items named in `e` (sub-selects included, for their
    // correlated names) and checks the marks of this level.
    void collect(const Expr& e, Conjunct& c, bool underOr, bool topLevel)
    {
        // Marks count only at this level, since topLevel is false inside sub-selects. Because
        // underOr stays true below any OR, a mark anywhere under an OR fails.
        if (e.outerMark && topLevel) {
            if (underOr)
                fail("(+) inside OR", e.position);
            if (!e.source || !isOwnItem(e.source))
                fail("(+) on a column whose table is not known", e.position);
            // For example, a.x(+) = b.x(+) fails here, because one term may make only one item
            // optional.
            if (c.optional && c.optional != e.source)
                fail("(+) on columns of two tables in one condition", e.position);
            c.optional = e.source;
        }
        // Columns inside correlated sub-selects reach this point too, so a sub-select that uses
        // b.id makes the term depend on b.
        if (e.kind == ExprKind::Name && e.isColumn && e.source && isOwnItem(e.source))
            c.names.insert(e.source);
        const bool isOr = e.kind == ExprKind::Binary && e.text == "OR";
        for (const auto& a : e.args) {
            if (a)
                collect(*a, c, underOr || isOr, topLevel);
        }
        for (const auto& p : e.partitionBy)
            collect(*p, c, underOr, topLevel);
        if (e.select)
            collectSelect(*e.select, c);
    }

    void collectSelect(const Select& s, Conjunct& c)
    {
        if (s.core) {
            const SelectCore& inner = *s.core;
            for (const auto& item : inner.items) {
                if (item.expr)
                    collect(*item.expr, c, false, false);
            }
            if (inner.where)
                collect(*inner.where, c, false, false);
            for (const auto& item : inner.from) {
                if (item->on)
                    collect(*item->on, c, false, false);
            }
        }
        for (const auto& t : s.terms)
            collectSelect(*t, c);
    }

    void classify(Conjunct& c)
    {
        collect(*c.expr, c, false, true);
        // The marked item is not its own prerequisite. a.x = b.y(+) leaves optional b with names
        // {a}, so b must be placed after a.
        if (c.optional)
            c.names.erase(c.optional);
    }

    // Whether `e` is a column of `item`.
    static bool isColumnOf(const Expr& e, const FromItem* item)
    {
        return e.kind == ExprKind::Name && e.isColumn && e.source == item;
    }

    // Whether `e` is false or unknown whenever the columns of `item` are all
    // NULL: a comparison of one of its columns, or its column IS NOT NULL.
    static bool rejectsNulls(const Expr& e, const FromItem* item)
    {
        // Only a direct column operand counts. NVL(b.x, 0) = 1 and b.x IS NULL both leave b
        // optional.
        if (e.kind == ExprKind::IsNull)
            return e.negated && isColumnOf(*e.args[0], item);
        static const std::set<std::string> comparisons{"=", "<>", "<", "<=", ">", ">="};
        return e.kind == ExprKind::Binary && comparisons.count(e.text) > 0
            && (isColumnOf(*e.args[0], item) || isColumnOf(*e.args[1], item));
    }

    // An optional item that a plain condition rejects when it has no row
    // joins as an inner one: its NULL-padded rows would fail that condition
    // anyway, so the rows are the same, and an inner join leaves SQLite free
    // to choose the order of the joins. Its own conditions then become plain
    // ones, which may reject the item they join to in turn.
    static void joinRejectedAsInner(std::vector<Conjunct>& conjuncts)
    {
        // Repeats until a pass changes nothing. With a.id = b.aid(+) AND b.id = c.bid(+) AND
        // c.flag = 'Y', the flag test demotes c. That makes b.id = c.bid plain, and since it
        // compares b.id it demotes b as well. Each pass either clears a mark or stops, so the loop
        // ends.
        bool changed = true;
        while (changed) {
            changed = false;
            for (const Conjunct& plain : conjuncts) {
                if (plain.optional)
                    continue;
                for (Conjunct& join : conjuncts) {
                    if (join.optional && rejectsNulls(*plain.expr, join.optional)) {
                        const FromItem* item = join.optional;
                        for (Conjunct& own : conjuncts) {
                            if (own.optional == item) {
                                own.optional = nullptr;
                                // The item now joins among the inner ones, so its former terms
                                // depend on it like on any other name.
                                own.names.insert(item);
                            }
                        }
                        changed = true;
                    }
                }
            }
        }
    }

    void reorder(std::vector<Conjunct>& conjuncts)
    {
        // Only items after the first are checked, because the first item has no join of its own.
        const bool ansi = std::any_of(core_.from.begin() + 1, core_.from.end(),
                                      [](const auto& item) { return item->join != JoinKind::Comma; });
        std::vector<std::unique_ptr<FromItem>> inner;
        std::vector<std::unique_ptr<FromItem>> optional;
        std::vector<const FromItem*> original;
        for (auto& item : core_.from) {
            original.push_back(item.get());
            const bool isOptional = std::any_of(conjuncts.begin(), conjuncts.end(),
                                                [&](const Conjunct& c) { return c.optional == item.get(); });
            if (isOptional && ansi)
                fail("(+) together with JOIN syntax", item->position);
            (isOptional ? optional : inner).push_back(std::move(item));
        }
        // A LEFT JOIN needs at least one item without a mark to start from.
        if (inner.empty())
            fail("every table of the query is marked with (+)", original.front()->position);
        std::set<const FromItem*> placed;
        for (auto& item : inner)
            placed.insert(item.get());
        std::vector<std::unique_ptr<FromItem>> ordered = std::move(inner);
        while (!optional.empty()) {
            // Takes the first optional item, in FROM order, whose every term names only items
            // already placed. For a.id = b.aid(+) AND b.id = c.bid(+), b (which needs a) is placed
            // first and c (which needs b) next, giving a LEFT JOIN b LEFT JOIN c.
            auto ready = std::find_if(optional.begin(), optional.end(), [&](const auto& item) {
                return std::all_of(conjuncts.begin(), conjuncts.end(), [&](const Conjunct& c) {
                    return c.optional != item.get()
                        || std::all_of(c.names.begin(), c.names.end(), [&](const FromItem* n) { return placed.count(n) > 0; });
                });
            });
            // For example, FROM x, a, b with a.k(+) = b.k AND b.j(+) = a.j: a waits for b and b
            // waits for a, so neither ever becomes ready.
            if (ready == optional.end())
                fail("the (+) conditions form a cycle", optional.front()->position);
            (*ready)->join = JoinKind::Left;
            (*ready)->on = conditionsOf(conjuncts, ready->get());
            placed.insert(ready->get());
            ordered.push_back(std::move(*ready));
            optional.erase(ready);
        }
        ExprPtr where;
        for (auto& c : conjuncts) {
            if (c.expr)
                where = conjoin(std::move(where), std::move(c.expr));
        }
        core_.where = std::move(where);
        core_.from = std::move(ordered);
        // The original order is recorded only when some item moved, so that a select list `*` can
        // still list the items in their written order.
        for (std::size_t i = 0; i < original.size(); ++i) {
            if (core_.from[i].get() != original[i]) {
                core_.reordered = true;
                core_.originalOrder = original;
                break;
            }
        }
    }

    static ExprPtr conditionsOf(std::vector<Conjunct>& conjuncts, const FromItem* item)
    {
        ExprPtr on;
        for (auto& c : conjuncts) {
            if (c.optional == item && c.expr)
                on = conjoin(std::move(on), std::move(c.expr));
        }
        return on;
    }

    static ExprPtr conjoin(ExprPtr left, ExprPtr right)
    {
        // An empty left yields right alone, so folding from an empty result needs no special first
        // case. The new AND spans from left's start to right's end.
        if (!left)
            return right;
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Binary;
        e->text = "AND";
        e->position = left->position;
        e->end = right->end;
        e->valueKind = ValueKind::Number;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return e;
    }

    SelectCore& core_;
    std::string_view text_;
};

} // namespace

void rewriteOuterJoins(SelectCore& core, std::string_view text)
{
    OuterJoins(core, text).run();
}

} // namespace db::oracle
