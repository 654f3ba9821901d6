#include "db/oracle/oracletranslator.h"

#include <algorithm>
#include <optional>

#include <sqlite3.h>

#include "db/error.h"
#include "db/oracle/catalog.h"
#include "db/oracle/lexer.h"
#include "db/oracle/oraclefunctions.h"
#include "db/oracle/parser.h"
#include "db/oracle/printer.h"
#include "db/oracle/resolver.h"

namespace db::oracle {

namespace {

using namespace oracle;

std::vector<int> dateColumns(const Select& select)
{
    std::vector<int> out;
    const std::size_t known = select.outputKnown ? select.output.size() : select.knownColumns;
    for (std::size_t i = 0; i < known && i < select.output.size(); ++i) {
        if (select.output[i].kind == ValueKind::Date)
            out.push_back(static_cast<int>(i));
    }
    return out;
}

// The result columns that are a parameter mark, of the query's first core
// (the others of a compound query give values of the same type).
std::vector<EchoedParameter> echoedParameters(const Select& select, int firstMark)
{
    const Select* first = &select;
    while (!first->core && !first->terms.empty())
        first = first->terms.front().get();
    std::vector<EchoedParameter> out;
    if (!first->core)
        return out;
    const auto& items = first->core->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].star)
            return out; // the positions after a star depend on its tables
        if (items[i].expr->kind == ExprKind::Parameter)
            out.push_back({static_cast<int>(i), items[i].expr->parameter - firstMark + 1});
    }
    return out;
}

// The plan of a statement on a native handle.
PlanReader nativePlanReader(sqlite3* handle)
{
    return [handle](const std::string& sql) {
        const std::string explain = "EXPLAIN QUERY PLAN " + sql;
        sqlite3_stmt* stmt = nullptr;
        std::vector<std::string> steps;
        int rc = sqlite3_prepare_v2(handle, explain.c_str(), -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
            steps.emplace_back(detail ? detail : "");
            rc = SQLITE_OK;
        }
        const std::string message = sqlite3_errmsg(handle);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw Error("Cannot plan the statement: " + message);
        return steps;
    };
}

// How many GROUP BY sorts SQLite's plan of `sql` has, or nothing when it
// cannot plan the statement: that one is written whole, and running it
// reports why it fails.
std::optional<int> groupingSorts(const PlanReader& planner, const std::string& sql)
{
    try {
        const std::vector<std::string> steps = planner(sql);
        return static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const std::string& step) {
            return step.find("TEMP B-TREE FOR GROUP BY") != std::string::npos;
        }));
    } catch (const Error&) {
        return std::nullopt;
    }
}

class OracleTranslator : public Translator {
public:
    Translation translate(const std::string& text) const override
    {
        const LexedText lexed = lex(text);
        std::vector<ParsedStatement> parsed = parse(text, lexed);
        Catalog catalog(reader_);
        Translation translation;
        const auto& marks = lexed.markPositions;
        std::size_t spanStart = 0;
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            ParsedStatement& s = parsed[i];
            const std::size_t spanEnd = i + 1 == parsed.size() ? text.size() : s.end;
            const auto first = std::lower_bound(marks.begin(), marks.end(), spanStart) - marks.begin();
            resolveStatement(s, catalog, text);
            Statement statement;
            Printer printer(text, static_cast<int>(first), planner_ && s.kind == StatementKind::Select);
            statement.sql = printer.statement(s);
            if (printer.groupedBranches() > 0) {
                // Grouped branch by branch, a UNION ALL pays off when SQLite
                // groups a branch as it reads it: those rows are never
                // sorted. When it would sort every branch, its plan for them
                // is no better than for the whole query, and may be worse.
                std::string whole = Printer(text, static_cast<int>(first)).statement(s);
                const std::optional<int> wholeSorts = groupingSorts(planner_, whole);
                const std::optional<int> groupedSorts = groupingSorts(planner_, statement.sql);
                if (!wholeSorts || !groupedSorts || *groupedSorts - *wholeSorts >= printer.groupedBranches())
                    statement.sql = std::move(whole);
            }
            if (s.kind == StatementKind::Select) {
                statement.dateColumns = dateColumns(*s.select);
                statement.echoedParameters = echoedParameters(*s.select, static_cast<int>(first));
            }
            translation.statements.push_back(std::move(statement));
            spanStart = spanEnd;
        }
        return translation;
    }

    void prepare(sqlite3* handle) const override
    {
        prepareHandle(handle);
        reader_ = nativeTableReader(handle);
        planner_ = nativePlanReader(handle);
    }

    void readTablesWith(TableReader reader) const override { reader_ = std::move(reader); }

    void planWith(PlanReader planner) const override { planner_ = std::move(planner); }

private:
    // How the translations read the tables they resolve.
    mutable TableReader reader_;
    // The planner that decides how a grouped UNION ALL is written; without
    // one such a query stays whole.
    mutable PlanReader planner_;
};

} // namespace

void prepareHandle(sqlite3* handle)
{
    registerOracleFunctions(handle);
    // A double-quoted name is always a name: a misspelt column must fail, not read as text.
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) != SQLITE_OK)
        throw Error(std::string("Cannot configure the database handle: ") + sqlite3_errmsg(handle));
}

std::unique_ptr<Translator> makeOracleTranslator()
{
    return std::make_unique<OracleTranslator>();
}

} // namespace db::oracle
