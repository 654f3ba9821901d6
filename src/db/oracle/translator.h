#pragma once
// The seam between a query's text and the SQLite engine: the module speaks
// the host's SQL dialect, and a translator turns each statement into what
// SQLite runs. Translations are cached by text by the connection, so a
// translator may be slow but must be deterministic.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace db::oracle {

// A result column that gives a parameter back as it is (SELECT :p ...): its
// type is the bound value's, known only when the statement runs.
struct EchoedParameter {
    int column; // position in the result
    int mark;   // the parameter's mark number, 1..N
};

// One statement as SQLite runs it. Parameters are marks numbered ?1..?N
// (a number may occur several times, as when a rewrite repeats a value);
// the statements of one translation consume the text's parameters in order,
// each as many as its highest mark number.
struct Statement {
    std::string sql;
    // Result columns that hold dates (day numbers), by position; empty when
    // the statement returns no rows or no date column.
    std::vector<int> dateColumns;
    std::vector<EchoedParameter> echoedParameters;
};

// The translation of one text: one statement, or several for a block of
// procedure calls and data changes.
struct Translation {
    std::vector<Statement> statements;
};

// The declared columns of the table or view named `table`, as PRAGMA
// table_info gives them (name, declared type), in order; empty when the
// database has no such table. Throws db::Error when the database fails.
using TableReader = std::function<std::vector<std::pair<std::string, std::string>>(const std::string& table)>;

// The steps of SQLite's plan of `sql` (the detail column of EXPLAIN QUERY
// PLAN), its parameters unbound. Throws db::Error when SQLite cannot plan it.
using PlanReader = std::function<std::vector<std::string>(const std::string& sql)>;

class Translator {
public:
    virtual ~Translator() = default;
    // Translates one text with '?' parameter marks. Throws db::Error naming
    // the construct and its position when the text is outside the dialect.
    virtual Translation translate(const std::string& text) const = 0;
    // Registers on a freshly opened (or adopted) SQLite handle the functions
    // that translated statements call, and reads the tables through it.
    // Called once per handle.
    virtual void prepare(sqlite3* handle) const = 0;
    // Reads the tables through `reader`, for a database reached through a
    // driver that registered the functions itself. A translator that reads
    // no tables ignores it.
    virtual void readTablesWith(TableReader reader) const {}
    // Asks `planner` how SQLite would run a statement, for a database
    // reached through a driver. A translator that asks nothing ignores it.
    virtual void planWith(PlanReader planner) const {}
};

// The identity translator: the text is SQLite SQL already.
std::unique_ptr<Translator> makePassThroughTranslator();

} // namespace db::oracle
