/*
 * Turns a resolved statement tree into SQLite SQL text. statement dispatches by kind to select,
 * insert or inline code, and every value goes through the recursive expr. Comparisons, IN,
 * BETWEEN, assignments and concatenation look at each side's valueKind and wrap a side in ORA_
 * conversion functions or CAST so that both sides compare as the same kind. When a grouped query
 * over a UNION ALL view is planned branch by branch, select stores the plan in grouped_. fromItem
 * then writes that view through branches, which sets branch_ so that name replaces view columns
 * with each branch's own expressions; both fields are saved and restored around every nested
 * query.
 */
#include "db/oracle/printer.h"

#include <algorithm>

#include <sqlite3.h>

#include "db/error.h"
#include "db/oracle/builtins.h"
#include "db/oracle/lexer.h"
#include "db/oracle/names.h"
#include "db/oracle/position.h"

namespace db::oracle {

namespace {

// The operands of a chain a || b || c, in order.
void flattenConcatenation(const Expr& e, std::vector<const Expr*>& operands)
{
    // Walks the left operand before the right one, so (a || b) || c and a || (b || c) both give
    // [a, b, c].
    if (e.kind == ExprKind::Binary && e.text == "||") {
        flattenConcatenation(*e.args[0], operands);
        flattenConcatenation(*e.args[1], operands);
    } else {
        operands.push_back(&e);
    }
}

} // namespace

// A name stays bare only if it is non-empty, does not start with a digit, uses only ASCII letters,
// digits and _, is not an SQLite keyword, and `quoted` is false. Anything else is wrapped in
// double quotes with inner quotes doubled: ORDER becomes "ORDER" and my"col becomes "my""col".
std::string identifier(std::string_view name, bool quoted)
{
    bool plain = !quoted && !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            plain = false;
    }
    // sqlite3_keyword_check returns nonzero when the name is one of SQLite's keywords.
    if (plain && sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) == 0)
        return std::string(name);
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

bool isNullLiteral(const Expr& e)
{
    // An empty string literal counts as NULL, so every check that skips or passes through NULL
    // handles '' the same way.
    return e.kind == ExprKind::Null || (e.kind == ExprKind::String && e.text.empty());
}

// Inner single quotes are doubled: O'Brien becomes 'O''Brien'.
std::string textLiteral(std::string_view value)
{
    std::string out = "'";
    for (char c : value)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

void Printer::unsupported(const std::string& what, std::size_t position) const
{
    throw Error("Unsupported construct " + what + " " + describePosition(text_, position));
}

// Numbers marks relative to the statement's first mark. With firstMark_ 5, ordinal 7 becomes ?3,
// and a mark written twice by a rewrite prints the same ?N both times, so both bind the same
// value.
std::string Printer::parameter(int ordinal) const
{
    std::string mark = std::to_string(ordinal - firstMark_ + 1);
    mark.insert(mark.begin(), '?');
    return mark;
}

// ---- statements --------------------------------------------------------

std::string Printer::statement(const ParsedStatement& s)
{
    // Each kind builds its text directly; only Select and Insert have their own methods.
    switch (s.kind) {
    case StatementKind::Select:
        return select(*s.select);
    case StatementKind::Insert:
        return insert(s);
    case StatementKind::Update: {
        // The UPDATE target keeps its alias, because the SET values and WHERE may be qualified by
        // it.
        std::string out = "UPDATE " + fromItem(*s.target, true) + " SET ";
        for (std::size_t i = 0; i < s.assignments.size(); ++i) {
            const Assignment& a = s.assignments[i];
            // Only the last part of the assigned column is written, so a qualified column such as
            // T.X becomes X.
            const std::string column = a.column.back();
            // Each value is converted to the assigned column's kind, as INSERT does.
            out += (i ? ", " : "") + identifier(unquotedPart(column), isQuotedPart(column)) + " = "
                + assignmentValue(*s.target, column, *a.value);
        }
        if (s.where)
            out += " WHERE " + expr(*s.where);
        return out;
    }
    case StatementKind::Delete: {
        std::string out = "DELETE FROM " + fromItem(*s.target, true);
        if (s.where)
            out += " WHERE " + expr(*s.where);
        return out;
    }
    case StatementKind::Call: {
        // A procedure call becomes a SELECT of a function named by the procedure's qualified name
        // as one quoted identifier, with the arguments printed in order.
        std::string out = "SELECT " + identifier(qualifiedObjectName(s.procedure), true) + "(";
        for (std::size_t i = 0; i < s.values.size(); ++i)
            out += (i ? ", " : "") + expr(*s.values[i]);
        return out + ")";
    }
    case StatementKind::SetRole:
        // SET ROLE becomes a call of the single function "SYS.SET_ROLE" with role and password.
        return "SELECT \"SYS.SET_ROLE\"(" + expr(*s.role) + ", " + expr(*s.password) + ")";
    }
    return {};
}

std::string Printer::insert(const ParsedStatement& s)
{
    // The target is written without an alias, and every value is written separately below, so the
    // alias is never needed.
    std::string out = "INSERT INTO " + fromItem(*s.target, false);
    std::vector<std::string> columns;
    for (const std::string& c : s.insertColumns)
        columns.push_back(c);
    // With no column list, values match the target's catalog columns by position. These names only
    // pick each value's conversion and are not printed.
    if (columns.empty()) {
        for (const ColumnInfo& c : s.target->columns)
            columns.push_back(c.name);
    }
    if (!s.insertColumns.empty()) {
        out += " (";
        for (std::size_t i = 0; i < s.insertColumns.size(); ++i)
            out += (i ? ", " : "") + identifier(unquotedPart(s.insertColumns[i]), isQuotedPart(s.insertColumns[i]));
        out += ")";
    }
    // INSERT ... SELECT prints the query as it is, and no per-column conversion is applied to its
    // values.
    if (s.select)
        return out + " " + select(*s.select);
    out += " VALUES (";
    for (std::size_t i = 0; i < s.values.size(); ++i) {
        out += i ? ", " : "";
        // Values beyond the known columns are printed without conversion. With T(N number, S
        // text), VALUES ('1', 'x') becomes VALUES (ORA_NUMBER_VALUE('1'), 'x').
        out += i < columns.size() ? assignmentValue(*s.target, columns[i], *s.values[i]) : expr(*s.values[i]);
    }
    return out + ")";
}

// A value stored into a column converts to the column's type as the host's
// database converts it: text into dates and numbers, numbers into text.
std::string Printer::assignmentValue(const FromItem& target, const std::string& column, const Expr& value)
{
    // The column's kind comes from the last target column whose name matches. A column not in the
    // list stays Unknown and its value is not converted.
    ValueKind kind = ValueKind::Unknown;
    for (const ColumnInfo& c : target.columns) {
        if (sameName(c.name, column))
            kind = c.kind;
    }
    const std::string printed = expr(value);
    // NULL passes through, and so does a value already of the column's kind; a value of unknown
    // kind is still wrapped when the column's kind is known.
    if (isNullLiteral(value) || kind == value.valueKind)
        return printed;
    switch (kind) {
    case ValueKind::Date: return "ORA_DATE_VALUE(" + printed + ")";
    case ValueKind::Number: return "ORA_NUMBER_VALUE(" + printed + ")";
    case ValueKind::Text: return "ORA_TEXT(" + printed + ")";
    case ValueKind::Unknown: break;
    }
    return printed;
}

// ---- queries -----------------------------------------------------------

std::string Printer::select(const Select& s, ColumnNames names)
{
    // ORDER BY may name output columns, so a query with one always writes its column names.
    if (!s.orderBy.empty())
        names = ColumnNames::Read;
    // grouped_ points at the local `plan`, so the restore before returning is needed; otherwise
    // the field would point at a destroyed object.
    const std::optional<PartialAggregates> plan = byBranch_ ? findPartialAggregates(s) : std::nullopt;
    const PartialAggregates* enclosing = grouped_;
    const SelectCore* enclosingBranch = branch_;
    if (plan) {
        grouped_ = &*plan;
        // Clearing branch_ lets fromItem recognise the planned view at this level, because its
        // check requires no branch in progress.
        branch_ = nullptr;
    }
    std::string out;
    if (s.core) {
        out = core(*s.core, names);
    } else {
        for (std::size_t i = 0; i < s.terms.size(); ++i) {
            const Select& term = *s.terms[i];
            if (i)
                out += " " + s.setOps[i - 1] + " ";
            // A term with its own ORDER BY, or one that is itself a compound, is wrapped as SELECT
            // * FROM (...), since SQLite takes no such term directly in a compound.
            if (term.core && term.orderBy.empty())
                out += core(*term.core, names);
            else
                out += "SELECT * FROM (" + select(term, names) + ")";
        }
    }
    if (!s.orderBy.empty())
        out += " ORDER BY " + orderBy(s.orderBy);
    // Restores the enclosing query's plan and branch, so that queries after this nested one see
    // their own state.
    grouped_ = enclosing;
    branch_ = enclosingBranch;
    return out;
}

std::string Printer::orderBy(const std::vector<OrderItem>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OrderItem& o = items[i];
        out += (i ? ", " : "") + expr(*o.expr);
        if (o.descending)
            out += " DESC";
        // nulls == 1 asks for NULLS FIRST, 0 means no choice was written (first when descending,
        // last otherwise), and any other value gives NULLS LAST. For example, x DESC becomes x
        // DESC NULLS FIRST.
        const bool nullsFirst = o.nulls == 1 || (o.nulls == 0 && o.descending);
        out += nullsFirst ? " NULLS FIRST" : " NULLS LAST";
    }
    return out;
}

std::string Printer::core(const SelectCore& c, ColumnNames names)
{
    std::string out = c.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const SelectItem& item = c.items[i];
        if (i)
            out += ", ";
        // An expression item gets AS and its output name only when names are read; a hidden query
        // leaves its columns unnamed.
        if (!item.star) {
            out += expr(*item.expr);
            if (names == ColumnNames::Read)
                out += " AS " + identifier(item.outputName, true);
        } else if (!item.starQualifier.empty()) {
            // A qualified star becomes source.* for the first FROM item whose exposed name equals
            // the qualifier's last part. If no item matches, nothing is written for it.
            for (const auto& from : c.from) {
                if (sameName(exposedName(*from), item.starQualifier.back())) {
                    out += identifier(exposedName(*from)) + ".*";
                    break;
                }
            }
        } else if (c.reordered) {
            // When the FROM list was reordered, a bare * lists each source's columns in
            // originalOrder, so the columns keep their written order.
            for (std::size_t k = 0; k < c.originalOrder.size(); ++k)
                out += (k ? ", " : "") + identifier(exposedName(*c.originalOrder[k])) + ".*";
        } else {
            out += "*";
        }
    }
    out += sources(c);
    if (!c.groupBy.empty()) {
        out += " GROUP BY ";
        for (std::size_t i = 0; i < c.groupBy.size(); ++i)
            out += (i ? ", " : "") + expr(*c.groupBy[i]);
    }
    if (c.having)
        out += " HAVING " + expr(*c.having);
    return out;
}

// " FROM ... WHERE ..." of a query, nothing when it reads DUAL alone.
std::string Printer::sources(const SelectCore& c)
{
    std::string out;
    // A query reading DUAL alone drops its FROM, which SQLite allows. With a star, DUAL is kept so
    // that its DUMMY column exists.
    const bool onlyDual = c.from.size() == 1 && c.from[0]->isDual
        && std::none_of(c.items.begin(), c.items.end(), [](const SelectItem& i) { return i.star; });
    if (!onlyDual) {
        out += " FROM ";
        for (std::size_t i = 0; i < c.from.size(); ++i) {
            const FromItem& item = *c.from[i];
            if (i) {
                // The join word comes from the item that follows it; the first item's join kind is
                // ignored.
                switch (item.join) {
                case JoinKind::Comma: out += ", "; break;
                case JoinKind::Inner: out += " JOIN "; break;
                case JoinKind::Left: out += " LEFT JOIN "; break;
                case JoinKind::Cross: out += " CROSS JOIN "; break;
                }
            }
            out += fromItem(item, true);
            // ON is written only after a joined item, never after the first.
            if (i && item.on)
                out += " ON " + expr(*item.on);
        }
    }
    if (c.where)
        out += " WHERE " + expr(*c.where);
    return out;
}

// The branches of `view` grouped by the keys of `plan`, each giving the
// keys under the view's names and the partial result of every aggregate.
// The keys go from the last the query groups by to the first: a summary
// groups from its break down to the product, and with the product's keys
// first SQLite takes each product's labels from the label index, in
// order, rather than walking the labels by the break's own index.
std::string Printer::branches(const Select& view, const PartialAggregates& plan)
{
    // Saves the enclosing branch, because branch_ is switched per term and must be restored on
    // return.
    const SelectCore* enclosing = branch_;
    std::string out;
    for (std::size_t i = 0; i < view.terms.size(); ++i) {
        // Each term is read through its core, and name then replaces view columns with this
        // branch's items.
        branch_ = view.terms[i]->core.get();
        ++groupedBranches_;
        std::string keys;
        out += i ? " UNION ALL SELECT " : "SELECT ";
        // Keys are printed from the branch's own select item at the key's index, under the view's
        // column name. With keys [0, 2] and a branch SELECT x, y, z, the branch selects z AS "C",
        // x AS "A" and groups by z, x.
        for (auto k = plan.keys.rbegin(); k != plan.keys.rend(); ++k) {
            const std::string key = expr(*branch_->items[*k].expr);
            keys += (keys.empty() ? "" : ", ") + key;
            out += key + " AS " + identifier(plan.view->columns[*k].name, true) + ", ";
        }
        // Each aggregate of the outer query is evaluated inside the branch, where name replaces
        // its view columns by branch expressions. Its partial result is named partialName(a).
        for (std::size_t a = 0; a < plan.aggregates.size(); ++a)
            out += (a ? ", " : "") + expr(*plan.aggregates[a]) + " AS " + identifier(partialName(a), true);
        // The branch keeps its own FROM and WHERE, and its GROUP BY lists the keys in the same
        // reversed order.
        out += sources(*branch_) + " GROUP BY " + keys;
    }
    branch_ = enclosing;
    return out;
}

// An aggregate of the query grouped branch by branch, combining the
// branches' partial results; empty for any other call.
std::string Printer::partialResult(const Expr& aggregate)
{
    const auto& listed = grouped_->aggregates;
    // Aggregates are matched by address, not by text, so two identical aggregates written
    // separately are separate entries. grouped_ must be set before this method is called.
    const auto found = std::find(listed.begin(), listed.end(), &aggregate);
    if (found == listed.end())
        return {};
    const FromItem& view = *grouped_->view;
    // The partial column is qualified by the view's alias when it has one. For the second listed
    // aggregate under alias V, this gives the combining function applied to V. and the name from
    // partialName(1).
    const std::string qualifier = view.alias.empty()
        ? std::string()
        : identifier(unquotedPart(view.alias), isQuotedPart(view.alias)) + ".";
    return combiningFunction(aggregate) + "(" + qualifier
        + identifier(partialName(static_cast<std::size_t>(found - listed.begin())), true) + ")";
}

std::string Printer::fromItem(const FromItem& item, bool withAlias)
{
    const std::string alias = item.alias.empty() ? std::string() : identifier(unquotedPart(item.alias), isQuotedPart(item.alias));
    if (item.select) {
        // The planned view is written branch by branch only at its own level; inside a branch
        // (branch_ set) it prints as a normal subquery.
        const bool grouped = grouped_ && grouped_->view == &item && !branch_;
        // A derived table always gets its alias, whatever withAlias says.
        return "(" + (grouped ? branches(*item.select, *grouped_) : select(*item.select)) + ")"
            + (alias.empty() ? "" : " AS " + alias);
    }
    // DUAL becomes a one-row subquery with DUMMY = 'X', named by its alias or else DUAL, so
    // references to DUAL.DUMMY still resolve.
    if (item.isDual)
        return "(SELECT 'X' AS DUMMY) AS " + (alias.empty() ? std::string("DUAL") : alias);
    std::string out;
    if (item.table.size() == 1) {
        out = identifier(unquotedPart(item.table[0]), isQuotedPart(item.table[0]));
        if (withAlias && !alias.empty())
            out += " AS " + alias;
        return out;
    }
    // A schema-qualified table becomes one quoted name. Without an alias it is aliased by its
    // exposed name, so column qualifiers written against the table still match.
    out = identifier(qualifiedObjectName(item.table), true);
    if (withAlias)
        out += " AS " + (alias.empty() ? identifier(exposedName(item)) : alias);
    return out;
}

// ---- expressions -------------------------------------------------------

std::string Printer::expr(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Name: return name(e);
    case ExprKind::Call: return call(e);
    // '' prints as NULL, matching isNullLiteral.
    case ExprKind::String: return e.text.empty() ? "NULL" : textLiteral(e.text);
    case ExprKind::Number: return e.text;
    case ExprKind::Null: return "NULL";
    case ExprKind::Parameter: return parameter(e.parameter);
    case ExprKind::Star: return "*";
    case ExprKind::Unary:
        // Every operator result is parenthesised, so the source's grouping survives whatever
        // precedence SQLite gives. -x becomes (-x), and NOT keeps a space.
        return e.text == "NOT" ? "(NOT " + expr(*e.args[0]) + ")" : "(" + e.text + expr(*e.args[0]) + ")";
    case ExprKind::Binary: return binary(e);
    case ExprKind::IsNull: return "(" + expr(*e.args[0]) + (e.negated ? " IS NOT NULL)" : " IS NULL)");
    case ExprKind::Like: {
        const Expr& value = *e.args[0];
        // Numbers and dates are turned into text with ORA_TEXT before LIKE; text and unknown
        // values are matched as they are.
        const bool convert = value.valueKind == ValueKind::Number || value.valueKind == ValueKind::Date;
        std::string out = "(" + (convert ? "ORA_TEXT(" + expr(value) + ")" : expr(value))
            + (e.negated ? " NOT LIKE " : " LIKE ") + expr(*e.args[1]);
        if (e.args.size() > 2)
            out += " ESCAPE " + expr(*e.args[2]);
        return out + ")";
    }
    case ExprKind::Between: {
        const Expr& value = *e.args[0];
        const Expr& low = *e.args[1];
        const Expr& high = *e.args[2];
        // The tested value is converted against both bounds together, and each bound against the
        // value.
        return "(" + operandAgainst(value, {&low, &high}) + (e.negated ? " NOT BETWEEN " : " BETWEEN ")
            + operand(low, value) + " AND " + operand(high, value) + ")";
    }
    case ExprKind::InList: {
        std::vector<const Expr*> items;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            items.push_back(e.args[i].get());
        std::string out = "(" + operandAgainst(*e.args[0], items) + (e.negated ? " NOT IN (" : " IN (");
        for (std::size_t i = 0; i < items.size(); ++i)
            out += (i ? ", " : "") + operand(*items[i], *e.args[0]);
        return out + "))";
    }
    case ExprKind::InSelect: {
        // A blank Expr carries the subquery's first output kind, so the left side is converted
        // against that column's kind just as it would be against a value.
        Expr column;
        if (!e.select->output.empty())
            column.valueKind = e.select->output.front().kind;
        return "(" + operand(*e.args[0], column) + (e.negated ? " NOT IN (" : " IN (") + select(*e.select, ColumnNames::Hidden) + "))";
    }
    case ExprKind::Exists: return "(EXISTS (" + select(*e.select, ColumnNames::Hidden) + "))";
    case ExprKind::Subquery: return "(" + select(*e.select, ColumnNames::Hidden) + ")";
    case ExprKind::Case: {
        std::string out = "CASE";
        // args holds an optional operand first, then WHEN/THEN pairs, then an optional ELSE last.
        // CASE x WHEN 1 THEN 'a' ELSE 'b' has args [x, 1, 'a', 'b'], so pairsEnd is 3 and the loop
        // runs once with i = 1.
        std::size_t i = 0;
        if (e.hasOperand)
            out += " " + expr(*e.args[i++]);
        const std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i < pairsEnd; i += 2)
            out += " WHEN " + expr(*e.args[i]) + " THEN " + expr(*e.args[i + 1]);
        if (e.hasElse)
            out += " ELSE " + expr(*e.args.back());
        return out + " END";
    }
    }
    return {};
}

std::string Printer::name(const Expr& e)
{
    if (!e.isColumn) {
        // The session's clock and user are read once per statement, as the
        // host's database reads SYSDATE, and not once per row.
        if (e.parts.size() == 1)
            return "(SELECT " + identifier("SYS." + upperAscii(e.parts[0]), true) + "())";
        // A name of several parts that is no column is a call of a host function without
        // arguments. Quoted parts keep their quotes inside the combined quoted name.
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < e.parts.size(); ++i)
            parts.push_back(e.quoted[i] ? "\"" + e.parts[i] + "\"" : e.parts[i]);
        return identifier(qualifiedObjectName(parts), true) + "()";
    }
    // Inside a branch, a column of the planned view becomes that branch's select item at the same
    // index, in parentheses.
    if (branch_ && e.source == grouped_->view)
        return "(" + expr(*branch_->items[static_cast<std::size_t>(viewColumn(*grouped_->view, e))].expr) + ")";
    const auto part = static_cast<std::size_t>(e.columnPart);
    const std::string column = identifier(e.parts[part], e.quoted[part]);
    if (part == 0)
        return column;
    // Only one qualifier is printed: the resolved source's exposed name, or else the part written
    // before the column. A schema part is dropped.
    const std::string qualifier = e.source ? exposedName(*e.source) : e.parts[part - 1];
    return identifier(qualifier, e.quoted[part - 1]) + "." + column;
}

std::string Printer::binary(const Expr& e)
{
    const std::string& op = e.text;
    // A whole chain of || is printed at once, so NULL skipping and the final empty check apply to
    // the full chain.
    if (op == "||") {
        std::vector<const Expr*> operands;
        flattenConcatenation(e, operands);
        return concatenation(operands);
    }
    if (op == "AND" || op == "OR")
        return "(" + expr(*e.args[0]) + " " + op + " " + expr(*e.args[1]) + ")";
    if (op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=")
        return "(" + comparison(*e.args[0], op, *e.args[1]) + ")";
    // The left side is cast to REAL so that 7 / 2 gives 3.5 instead of SQLite's integer result 3.
    if (op == "/")
        return "(CAST(" + expr(*e.args[0]) + " AS REAL) / " + expr(*e.args[1]) + ")";
    return "(" + expr(*e.args[0]) + " " + op + " " + expr(*e.args[1]) + ")";
}

// Oracle's || skips NULL operands and yields NULL for an empty result;
// numbers and dates enter as the host's database writes them.
std::string Printer::concatenation(const std::vector<const Expr*>& operands)
{
    std::string out;
    bool hasLiteral = false;
    // NULL literals are dropped outright. Other non-literals go through ifnull(..., '') so that a
    // NULL value adds nothing.
    for (const Expr* x : operands) {
        if (isNullLiteral(*x))
            continue;
        if (!out.empty())
            out += " || ";
        if (x->kind == ExprKind::String) {
            hasLiteral = true;
            out += textLiteral(x->text);
        } else {
            out += "ifnull(" + textOf(*x) + ", '')";
        }
    }
    if (out.empty())
        return "NULL";
    // A non-empty literal guarantees a non-empty result, so parentheses are enough. Otherwise
    // nullif turns an empty result into NULL: a || b with both NULL gives NULL, not ''.
    return hasLiteral ? "(" + out + ")" : "nullif(" + out + ", '')";
}

std::string Printer::textOf(const Expr& e)
{
    // Dates go through ORA_TO_CHAR_DATE. Numbers and values of unknown kind go through ORA_TEXT.
    if (e.valueKind == ValueKind::Text)
        return expr(e);
    if (e.valueKind == ValueKind::Date)
        return "ORA_TO_CHAR_DATE(" + expr(e) + ")";
    return "ORA_TEXT(" + expr(e) + ")";
}

std::string Printer::comparison(const Expr& left, const std::string& op, const Expr& right)
{
    return operand(left, right) + " " + op + " " + operand(right, left);
}

// `self` as an operand compared with `other`: a text compared with a number
// (or with a parameter bound as a number) is read as a number.
std::string Printer::operand(const Expr& self, const Expr& other)
{
    return operandAgainst(self, {&other});
}

std::string Printer::operandAgainst(const Expr& self, const std::vector<const Expr*>& others)
{
    // If any other side is a number, self is converted to a number whatever its kind, and the rest
    // of the checks are skipped.
    for (const Expr* other : others) {
        if (other->valueKind == ValueKind::Number)
            return converted(self, ValueKind::Number);
    }
    const std::string printed = expr(self);
    if (self.valueKind != ValueKind::Text)
        return printed;
    // A text compared with a parameter becomes numeric only if the parameter is bound as a number
    // at run time. Only the first parameter among the others is checked. For name = ? bound to 42,
    // this gives (CASE WHEN typeof(?1) IN ('integer', 'real') THEN CAST(name AS NUMERIC) ELSE name
    // END).
    for (const Expr* other : others) {
        if (other->kind == ExprKind::Parameter) {
            const std::string mark = parameter(other->parameter);
            return "(CASE WHEN typeof(" + mark + ") IN ('integer', 'real') THEN CAST(" + printed
                + " AS NUMERIC) ELSE " + printed + " END)";
        }
    }
    return printed;
}

// `e` converted to `kind` as the host converts a value it compares with, or
// returns as, a value of that kind. Only what can be of another kind is
// converted: parameters and literals through the ORA_ functions, which run
// once per statement and fail on a text that is no number as the host
// does; text columns with CAST, which keeps a scan of many rows fast.
// Other values of unknown kind are left to SQLite's column affinity.
std::string Printer::converted(const Expr& e, ValueKind kind)
{
    // NULL, a value already of the wanted kind, and an unknown target all print unchanged.
    const bool constant = e.kind == ExprKind::Parameter || e.kind == ExprKind::String || e.kind == ExprKind::Number;
    if (isNullLiteral(e) || kind == e.valueKind || kind == ValueKind::Unknown)
        return expr(e);
    // When the target is text, constants and values of known kind go through textOf. Non-constant
    // values of unknown kind keep SQLite's affinity.
    if (kind == ValueKind::Text)
        return constant || e.valueKind != ValueKind::Unknown ? textOf(e) : expr(e);
    // Numbers and dates (day numbers) compare with each other as they are.
    if (e.valueKind == ValueKind::Number || e.valueKind == ValueKind::Date)
        return expr(e);
    // When the target is a date, constants and text go through ORA_DATE_VALUE.
    if (kind == ValueKind::Date)
        return constant || e.valueKind == ValueKind::Text ? "ORA_DATE_VALUE(" + expr(e) + ")" : expr(e);
    // A constant becomes a number once per statement: '12' becomes ORA_NUMBER_VALUE('12').
    if (constant)
        return "ORA_NUMBER_VALUE(" + expr(e) + ")";
    // A text column becomes CAST(c AS NUMERIC). A non-constant of unknown kind is left unchanged.
    return e.valueKind == ValueKind::Text ? "CAST(" + expr(e) + " AS NUMERIC)" : expr(e);
}

} // namespace db::oracle
