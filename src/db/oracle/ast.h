#pragma once
// The parsed form of one statement of the host's dialect. Parsing builds
// it, the resolver annotates it (scopes, value kinds), the outer-join
// rewrite reshapes FROM clauses, and the printer writes SQLite SQL from it.

#include <memory>
#include <string>
#include <vector>

namespace db::oracle {

struct Select;
struct FromItem;

// What the resolver knows of a value: the kind that decides comparisons,
// text functions and the date columns of a result.
enum class ValueKind { Unknown, Number, Text, Date };

enum class ExprKind {
    Name,      // dotted name without arguments: column, or a package function without parentheses
    Call,      // name(args): built-in or host function, aggregate, window function
    String,    // text literal ('' is null, as the host's database reads it)
    Number,
    Null,
    Parameter,
    Star,      // COUNT(*)
    Unary,     // op: "-", "+", "NOT"
    Binary,    // op: arithmetic, "||", comparison, "AND", "OR"
    IsNull,    // negated: IS NOT NULL
    Like,      // args: value, pattern[, escape]
    Between,   // args: value, low, high
    InList,    // args: value, items...
    InSelect,  // args: value; select
    Exists,    // select
    Subquery,  // scalar sub-select
    Case,      // args: [operand] when, then, ... [else]; hasOperand / hasElse
};

struct OrderItem;

struct Expr {
    ExprKind kind = ExprKind::Null;
    std::size_t position = 0;    // byte offsets in the source text
    std::size_t end = 0;
    std::string text;            // literal text, operator, or the call's name as written
    std::vector<std::string> parts; // dotted name parts as written (Name, Call)
    std::vector<bool> quoted;    // per part: written in double quotes
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Select> select;
    bool negated = false;        // NOT LIKE, NOT BETWEEN, NOT IN, IS NOT NULL
    bool outerMark = false;      // column followed by (+)
    bool distinct = false;       // aggregate with DISTINCT
    bool hasOperand = false;     // CASE x WHEN ...
    bool hasElse = false;
    int parameter = 0;           // Parameter: 0-based ordinal of the mark
    // Window: OVER (PARTITION BY ... ORDER BY ...)
    bool window = false;
    std::vector<std::unique_ptr<Expr>> partitionBy;
    std::vector<OrderItem> windowOrder;
    // Levels of the tree under and including this node, as far as the
    // parser counted them (0: not counted yet).
    int height = 0;

    // Filled by the resolver.
    ValueKind valueKind = ValueKind::Unknown;
    bool isColumn = false;       // Name resolved to a column (else a function)
    const FromItem* source = nullptr; // the FROM item that owns the column, when known
    int columnPart = 0;          // index in `parts` of the column name
};

using ExprPtr = std::unique_ptr<Expr>;

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    int nulls = 0; // 0 default, 1 NULLS FIRST, 2 NULLS LAST
};

// A column of a row source, as the resolver sees it.
struct ColumnInfo {
    std::string name; // as Oracle names it (unquoted names upper-cased)
    ValueKind kind = ValueKind::Unknown;
};

enum class JoinKind { Comma, Inner, Left, Cross };

struct FromItem {
    std::size_t position = 0;
    std::vector<std::string> table;  // dotted table name parts as written (empty for a sub-select)
    std::unique_ptr<Select> select;  // inline view
    std::string alias;               // as written, empty when none
    JoinKind join = JoinKind::Comma; // how it joins the items before it (ignored for the first)
    ExprPtr on;
    // Filled by the resolver.
    std::vector<ColumnInfo> columns;
    bool columnsKnown = false;
    bool isDual = false;
};

struct SelectItem {
    ExprPtr expr;             // null for * and T.*
    bool star = false;
    std::vector<std::string> starQualifier; // T.* (parts before the star)
    std::string alias;        // as written
    bool quotedAlias = false;
    std::size_t position = 0;
    std::string outputName;   // filled by the resolver: the column's name as the host's database gives it
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<std::unique_ptr<FromItem>> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    // Filled by the resolver: the output columns, star expanded when known.
    std::vector<ColumnInfo> output;
    bool outputKnown = true;
    std::size_t knownColumns = 0; // when the output is not known: how many leading columns are
    bool reordered = false; // the outer-join rewrite changed the order of FROM items
    std::vector<const FromItem*> originalOrder;
};

// A query: one core, or cores and parenthesized queries joined by set
// operators, with an optional ORDER BY.
struct Select {
    std::unique_ptr<SelectCore> core;            // simple query
    std::vector<std::unique_ptr<Select>> terms;  // compound query
    std::vector<std::string> setOps;             // "UNION ALL", "UNION", "MINUS", "INTERSECT"
    std::vector<OrderItem> orderBy;
    // Levels of the deepest expression or query under this query.
    int height = 0;
    // Filled by the resolver.
    std::vector<ColumnInfo> output;
    bool outputKnown = true;
    std::size_t knownColumns = 0;
};

struct Assignment {
    std::vector<std::string> column; // as written, possibly alias-qualified
    ExprPtr value;
};

enum class StatementKind { Select, Insert, Update, Delete, Call, SetRole };

// One statement of a text; a block yields several.
struct ParsedStatement {
    StatementKind kind = StatementKind::Select;
    std::size_t end = 0; // where its text ends, for its share of the parameter marks
    std::unique_ptr<Select> select;               // Select; Insert ... SELECT
    std::unique_ptr<FromItem> target;             // Insert, Update, Delete
    std::vector<std::string> insertColumns;       // Insert, as written
    std::vector<ExprPtr> values;                  // Insert VALUES; Call arguments
    std::vector<Assignment> assignments;          // Update
    ExprPtr where;                                // Update, Delete
    std::vector<std::string> procedure;           // Call: dotted name
    ExprPtr role, password;                       // SetRole: String or Parameter
};

} // namespace db::oracle
