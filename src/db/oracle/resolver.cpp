/*
 * Resolves a parsed statement in place before it is printed. Each FROM item gets its columns from
 * the catalog, from DUAL, or from its subquery's output. Names are bound to a source through a
 * chain of scopes, inner query first. Every expression then gets a value kind, worked out
 * bottom-up from its operands, and function calls are checked against the builtin table. Within a
 * query core, FROM items are resolved first, then ON, select items, WHERE, GROUP BY and HAVING;
 * then outer joins are rewritten and the output columns and their names are computed. Any error
 * throws db::Error with the position in the text.
 */
#include "db/oracle/resolver.h"

#include "db/error.h"
#include "db/oracle/builtins.h"
#include "db/oracle/lexer.h"
#include "db/oracle/names.h"
#include "db/oracle/outerjoin.h"
#include "db/oracle/position.h"

namespace db::oracle {

namespace {

// One query level's FROM items, linked to the enclosing level so that correlated names resolve
// outward. The items are not owned by the scope.
struct Scope {
    const Scope* parent = nullptr;
    std::vector<FromItem*> items;
};

// Returns the index of the first column whose name matches, or -1 when there is none.
int findColumn(const FromItem& item, std::string_view name)
{
    for (std::size_t i = 0; i < item.columns.size(); ++i) {
        if (sameName(item.columns[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

// date + n gives Date, date - date gives Number, date - number gives Date, and || gives Text;
// anything else not involving a date gives Number.
ValueKind arithmeticKind(const std::string& op, ValueKind left, ValueKind right)
{
    if (op == "||")
        return ValueKind::Text;
    if (op == "+") {
        if (left == ValueKind::Date || right == ValueKind::Date)
            return ValueKind::Date;
        return ValueKind::Number;
    }
    if (op == "-") {
        if (left == ValueKind::Date && right == ValueKind::Date)
            return ValueKind::Number;
        if (left == ValueKind::Date && right == ValueKind::Number)
            return ValueKind::Date;
        if (left == ValueKind::Date)
            return ValueKind::Unknown; // a date minus a parameter: a date or a number of days
        return ValueKind::Number;
    }
    return ValueKind::Number; // * / comparisons AND OR
}

class Resolver {
public:
    Resolver(Catalog& catalog, std::string_view text) : catalog_(catalog), text_(text) {}

    void statement(ParsedStatement& s)
    {
        switch (s.kind) {
        case StatementKind::Select:
            // A top-level query has no enclosing scope.
            select(*s.select, nullptr);
            break;
        case StatementKind::Insert: {
            tableColumns(*s.target);
            Scope none;
            // INSERT values are resolved in an empty scope, so no column name binds in them.
            for (auto& v : s.values)
                expr(*v, none);
            if (s.select)
                select(*s.select, nullptr);
            break;
        }
        case StatementKind::Update:
        case StatementKind::Delete: {
            tableColumns(*s.target);
            // UPDATE and DELETE see their target as the only source, so SET values and WHERE can
            // name its columns.
            Scope scope;
            scope.items.push_back(s.target.get());
            for (auto& a : s.assignments)
                expr(*a.value, scope);
            if (s.where)
                expr(*s.where, scope);
            break;
        }
        case StatementKind::Call: {
            Scope none;
            for (auto& v : s.values)
                expr(*v, none);
            break;
        }
        // The role and password are not resolved, so their kinds are not set.
        case StatementKind::SetRole:
            break;
        }
    }

private:
    [[noreturn]] void fail(const std::string& what, std::size_t position) const
    {
        throw Error(what + " " + describePosition(text_, position));
    }

    void tableColumns(FromItem& item)
    {
        // Only an unquoted one-part DUAL is treated as DUAL; it gets a single Text column DUMMY
        // and is marked known.
        if (item.table.size() == 1 && !isQuotedPart(item.table[0]) && sameName(item.table[0], "DUAL")) {
            item.isDual = true;
            item.columns = {{"DUMMY", ValueKind::Text}};
            item.columnsKnown = true;
            return;
        }
        // One-part names are looked up unquoted, and longer names by their qualified name.
        const std::string name = item.table.size() == 1 ? unquotedPart(item.table[0]) : qualifiedObjectName(item.table);
        const auto& columns = catalog_.columns(name);
        // When the catalog has no entry, columns and columnsKnown are left as they were, so names
        // against this item are not checked.
        if (columns) {
            item.columns = *columns;
            item.columnsKnown = true;
        }
    }

    void select(Select& s, const Scope* parent)
    {
        if (s.core) {
            core(*s.core, parent);
            // A single core's output is the core's own output.
            s.output = s.core->output;
            s.outputKnown = s.core->outputKnown;
            s.knownColumns = s.core->knownColumns;
            // ORDER BY sees the core's FROM items and outer scopes, but not the output aliases.
            Scope scope;
            scope.parent = parent;
            for (auto& item : s.core->from)
                scope.items.push_back(item.get());
            for (auto& o : s.orderBy)
                expr(*o.expr, scope);
            return;
        }
        // Each term of a compound is resolved separately against the same parent.
        for (auto& term : s.terms)
            select(*term, parent);
        s.output = s.terms.front()->output;
        s.outputKnown = s.terms.front()->outputKnown;
        s.knownColumns = s.terms.front()->knownColumns;
        // A column of unknown kind takes its kind from the first later term that knows it. SELECT
        // NULL UNION SELECT 1 gives a Number column.
        for (std::size_t t = 1; t < s.terms.size(); ++t) {
            const auto& other = s.terms[t]->output;
            for (std::size_t c = 0; c < s.output.size() && c < other.size(); ++c) {
                if (s.output[c].kind == ValueKind::Unknown)
                    s.output[c].kind = other[c].kind;
            }
        }
        // A compound's ORDER BY has no sources of its own, only the enclosing scopes.
        Scope none;
        none.parent = parent;
        for (auto& o : s.orderBy)
            expr(*o.expr, none);
    }

    void core(SelectCore& c, const Scope* parent)
    {
        Scope scope;
        scope.parent = parent;
        for (auto& item : c.from) {
            if (item->select) {
                // A derived table is resolved against the parent, not against earlier FROM items,
                // so it cannot name its siblings. Its columns are its output.
                select(*item->select, parent);
                item->columns = item->select->output;
                item->columnsKnown = item->select->outputKnown;
            } else {
                tableColumns(*item);
            }
            scope.items.push_back(item.get());
        }
        // ON conditions are resolved only after every item has its columns, so a condition can
        // name any item of this FROM list.
        for (auto& item : c.from) {
            if (item->on)
                expr(*item->on, scope);
        }
        for (auto& item : c.items) {
            if (item.expr)
                expr(*item.expr, scope);
        }
        if (c.where)
            expr(*c.where, scope);
        for (auto& g : c.groupBy)
            expr(*g, scope);
        if (c.having)
            expr(*c.having, scope);
        // The outer join rewrite runs after all names are bound, and output runs after it, reading
        // originalOrder when it is non-empty.
        rewriteOuterJoins(c, text_);
        output(c);
    }

    void output(SelectCore& c)
    {
        const auto& order = c.originalOrder.empty() ? std::vector<const FromItem*>() : c.originalOrder;
        std::vector<const FromItem*> items;
        if (!order.empty())
            items = order;
        else
            for (auto& item : c.from)
                items.push_back(item.get());
        // Stars expand to their sources' columns in the written order of the FROM list.
        for (auto& item : c.items) {
            if (item.star) {
                bool matched = false;
                for (const FromItem* from : items) {
                    if (!item.starQualifier.empty() && !sameName(exposedName(*from), item.starQualifier.back()))
                        continue;
                    matched = true;
                    // A star over a source of unknown columns makes the output unknown.
                    // knownColumns keeps how many columns came before the first such star.
                    if (!from->columnsKnown && c.outputKnown) {
                        c.outputKnown = false;
                        c.knownColumns = c.output.size();
                    }
                    for (const ColumnInfo& column : from->columns)
                        c.output.push_back(column);
                }
                // A qualified star that matches no source is an error.
                if (!matched)
                    fail("Unknown table in " + item.starQualifier.back() + ".*", item.position);
                continue;
            }
            item.outputName = outputName(item);
            c.output.push_back({item.outputName, item.expr->valueKind});
        }
    }

    std::string outputName(const SelectItem& item) const
    {
        // An unquoted alias is upper-cased; a quoted one keeps its case.
        if (!item.alias.empty())
            return item.quotedAlias ? item.alias : upperAscii(item.alias);
        const Expr& e = *item.expr;
        // A plain column is named by its column part, upper-cased unless it was quoted.
        if (e.kind == ExprKind::Name && e.isColumn) {
            const std::string& column = e.parts[static_cast<std::size_t>(e.columnPart)];
            return e.quoted[static_cast<std::size_t>(e.columnPart)] ? column : upperAscii(column);
        }
        // An expression is named by its text without blanks, in upper case
        // outside its quoted literals and names.
        std::string name;
        char quote = 0;
        // Whitespace outside quotes is dropped: nvl(a, 'x y') is named NVL(A,'x y').
        for (char ch : text_.substr(e.position, e.end - e.position)) {
            if (quote) {
                name += ch;
                if (ch == quote)
                    quote = 0;
            } else if (ch == '\'' || ch == '"') {
                quote = ch;
                name += ch;
            } else if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') {
                name += upperAscii(std::string_view(&ch, 1));
            }
        }
        return name;
    }

    // ---- expressions ---------------------------------------------------
    void expr(Expr& e, const Scope& scope)
    {
        // Children are resolved first, so each operand's kind is known before this node's kind is
        // worked out.
        for (auto& a : e.args) {
            if (a)
                expr(*a, scope);
        }
        for (auto& p : e.partitionBy)
            expr(*p, scope);
        for (auto& o : e.windowOrder)
            expr(*o.expr, scope);
        // A subquery's scope chains to this one, which makes correlated names resolve.
        if (e.select)
            select(*e.select, &scope);
        switch (e.kind) {
        case ExprKind::Name: name(e, scope); break;
        case ExprKind::Call: call(e); break;
        // '' is NULL, so it gets no kind.
        case ExprKind::String: e.valueKind = e.text.empty() ? ValueKind::Unknown : ValueKind::Text; break;
        case ExprKind::Number: e.valueKind = ValueKind::Number; break;
        case ExprKind::Unary: e.valueKind = ValueKind::Number; break;
        case ExprKind::Binary:
            e.valueKind = arithmeticKind(e.text, e.args[0]->valueKind, e.args[1]->valueKind);
            break;
        case ExprKind::Subquery:
            if (!e.select->output.empty())
                e.valueKind = e.select->output.front().kind;
            break;
        case ExprKind::Case: caseKind(e); break;
        case ExprKind::IsNull:
        case ExprKind::Like:
        case ExprKind::Between:
        case ExprKind::InList:
        case ExprKind::InSelect:
        case ExprKind::Exists:
            e.valueKind = ValueKind::Number;
            break;
        default: break;
        }
    }

    void caseKind(Expr& e)
    {
        // THEN values sit at first+1, first+3 and so on. With args [x, 1, 'a', 'b'], an operand
        // and an ELSE, first is 1 and pairsEnd is 3, so the results are 'a' and then 'b'.
        const std::size_t first = e.hasOperand ? 1 : 0;
        const std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        std::vector<const Expr*> results;
        for (std::size_t i = first + 1; i < pairsEnd; i += 2)
            results.push_back(e.args[i].get());
        if (e.hasElse)
            results.push_back(e.args.back().get());
        e.valueKind = firstKnown(results);
    }

    // Returns the first kind that is known, skipping NULL literals. If none is known, the kind is
    // Unknown.
    static ValueKind firstKnown(const std::vector<const Expr*>& exprs)
    {
        for (const Expr* x : exprs) {
            if (x->kind != ExprKind::Null && x->valueKind != ValueKind::Unknown)
                return x->valueKind;
        }
        return ValueKind::Unknown;
    }

    void name(Expr& e, const Scope& scope)
    {
        const std::size_t n = e.parts.size();
        // A lone unquoted name that is a session function is read as a call, not a column. Its
        // kind is Date or Text according to the builtin.
        if (n == 1) {
            if (!e.quoted[0]) {
                const Builtin* session = findSessionFunction(upperAscii(e.parts[0]));
                if (session) {
                    e.isColumn = false;
                    e.valueKind = session->kind == KindRule::Date ? ValueKind::Date : ValueKind::Text;
                    return;
                }
            }
            e.isColumn = true;
            e.columnPart = 0;
            unqualifiedColumn(e, scope);
            return;
        }
        if (n <= 3) {
            // Two or three parts: the parts before the last must name an item, searched from the
            // innermost scope outward; the first item that qualifies wins.
            for (const Scope* s = &scope; s; s = s->parent) {
                for (FromItem* item : s->items) {
                    if (qualifies(*item, e, n - 1)) {
                        e.isColumn = true;
                        e.columnPart = static_cast<int>(n - 1);
                        e.source = item;
                        const int index = findColumn(*item, e.parts.back());
                        // An unknown column is an error only when the item's columns are known;
                        // otherwise the name stays bound with no kind.
                        if (index >= 0)
                            e.valueKind = item->columns[static_cast<std::size_t>(index)].kind;
                        else if (item->columnsKnown)
                            fail("Unknown column " + e.parts.back() + " of " + exposedName(*item), e.position);
                        return;
                    }
                }
            }
        }
        // A name that binds to nothing cannot carry (+); names of four or more parts also arrive
        // here.
        if (e.outerMark)
            fail("(+) after " + std::string(text_.substr(e.position, e.end - e.position)) + ", which names no column of the query,", e.position);
        e.isColumn = false; // a host function written without parentheses
    }

    // Whether the first `count` parts of `e` name `item`: its alias (or bare
    // table name), or schema and table of an item without alias.
    static bool qualifies(const FromItem& item, const Expr& e, std::size_t count)
    {
        // With one part, e.g. E.SAL, the part must match the alias or bare table name. With two,
        // e.g. HR.EMP.SAL, they must match the schema and table of an item without an alias.
        if (count == 1)
            return sameName(exposedName(item), e.parts[0]);
        if (count == 2 && item.alias.empty() && item.table.size() == 2)
            return sameName(item.table[0], e.parts[0]) && sameName(item.table[1], e.parts[1]);
        return false;
    }

    // Within a level, the first item that has the column wins. If nothing matched and some item at
    // that level has unknown columns, the search stops, since the name may belong to that item and
    // not to an outer query. A name left unbound has no source and no kind.
    void unqualifiedColumn(Expr& e, const Scope& scope)
    {
        for (const Scope* s = &scope; s; s = s->parent) {
            bool unknownItems = false;
            for (FromItem* item : s->items) {
                if (!item->columnsKnown) {
                    unknownItems = true;
                    continue;
                }
                const int index = findColumn(*item, e.parts[0]);
                if (index >= 0) {
                    e.source = item;
                    e.valueKind = item->columns[static_cast<std::size_t>(index)].kind;
                    return;
                }
            }
            if (unknownItems)
                return;
        }
    }

    void call(Expr& e)
    {
        // A qualified name is a host function: it may not take OVER, and its kind stays unknown.
        if (e.parts.size() > 1) {
            if (e.window)
                fail("OVER after a host function", e.position);
            return; // a host function: its kind is not known here
        }
        const std::string upper = upperAscii(e.parts[0]);
        // A quoted single name is never a builtin, so it fails as unsupported.
        const Builtin* b = e.quoted[0] ? nullptr : findBuiltin(upper);
        if (!b)
            fail("Unsupported function " + e.parts[0], e.position);
        const int count = static_cast<int>(e.args.size());
        const bool star = count == 1 && e.args[0]->kind == ExprKind::Star;
        if (star && upper != "COUNT")
            fail("* is an argument of COUNT only, not of " + upper, e.position);
        // A negative maxArguments means no upper limit.
        if (count < b->minArguments || (b->maxArguments >= 0 && count > b->maxArguments))
            fail("Unsupported number of arguments (" + std::to_string(count) + ") for " + upper, e.position);
        if ((e.distinct || e.window) && !b->aggregate)
            fail(std::string(e.window ? "OVER" : "DISTINCT") + " with " + upper + ", which is no aggregate", e.position);
        if (e.distinct && e.window)
            fail("Unsupported construct DISTINCT in a window function", e.position);
        // A builtin that takes no arguments is only valid as a window function.
        if (b->maxArguments == 0 && !e.window)
            fail(upper + " without OVER", e.position);
        e.valueKind = kindOf(*b, e);
    }

    // Works out a call's kind from the builtin's rule and, for some rules, from its arguments.
    static ValueKind kindOf(const Builtin& b, const Expr& e)
    {
        switch (b.kind) {
        case KindRule::Number: return ValueKind::Number;
        case KindRule::Text: return ValueKind::Text;
        case KindRule::Date: return ValueKind::Date;
        case KindRule::FirstArgument: return e.args[0]->valueKind;
        case KindRule::FirstKnown: {
            std::vector<const Expr*> args;
            for (const auto& a : e.args)
                args.push_back(a.get());
            return firstKnown(args);
        }
        case KindRule::DecodeResults: {
            std::vector<const Expr*> results;
            // NVL2's results are its second and third arguments.
            if (b.name == "NVL2") {
                results = {e.args[1].get(), e.args[2].get()};
            } else {
                // Otherwise args hold an expression, then search/result pairs, then an optional
                // default. DECODE(x, 1, 'a', 2, 'b', 'z') has six args, so the results are at 2, 4
                // and the last one.
                for (std::size_t i = 2; i < e.args.size(); i += 2)
                    results.push_back(e.args[i].get());
                if (e.args.size() % 2 == 0)
                    results.push_back(e.args.back().get());
            }
            return firstKnown(results);
        }
        // Truncation keeps a Date or Number kind; any other kind becomes Unknown.
        case KindRule::Truncation: {
            const ValueKind k = e.args[0]->valueKind;
            return k == ValueKind::Date || k == ValueKind::Number ? k : ValueKind::Unknown;
        }
        }
        return ValueKind::Unknown;
    }

    Catalog& catalog_;
    std::string_view text_;
};

} // namespace

// A fresh Resolver is used per statement, and it changes the statement in place.
void resolveStatement(ParsedStatement& statement, Catalog& catalog, std::string_view text)
{
    Resolver(catalog, text).statement(statement);
}

} // namespace db::oracle
