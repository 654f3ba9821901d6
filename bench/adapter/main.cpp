// Benchmark of the Oracle-dialect adapter: how long a cold translation of a
// full-size stock template takes, and how the translated template runs over
// many labels against the same query written by hand for SQLite (both must
// give the same rows). The template is the module's Q_Linha after its
// before-open pass with no filter, as the module sends it.
// Usage: bench_adapter [labels, default 1000000]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "datasets/summarydatasets.h"
#include "db/oracle/oracletranslator.h"
#include "db/query.h"
#include "db/sqltext.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& name)
{
    std::ifstream in(std::string(ADAPTER_BENCH_DIR) + "/" + name);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void sysdate(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_double(c, 45005.5); }
void user(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_text(c, "BENCH", -1, SQLITE_STATIC); }

// The text the module sends for Q_Linha with no filter: the stored template
// with the blocks its before-open pass leaves enabled, every parameter
// reference a mark.
std::string moduleLinha()
{
    const datasets::SummaryDataset& dataset = datasets::summaryDataset(QStringLiteral("Q_Linha"));
    db::Query query;
    query.setSql(datasets::summaryTemplate(dataset));
    datasets::runBeforeOpen(query, dataset.plan, datasets::FilterState());
    return db::serverText(query.sqlUtf8());
}

// The template's parameters with no filter: all companies, lines and
// products, every category, 0 to 9999 days in stock.
std::vector<double> parameters()
{
    std::vector<double> p(34, 0.0);
    for (int i : {10, 11, 12, 13, 23})
        p[static_cast<std::size_t>(i - 1)] = 1;
    p[15 - 1] = 9999;
    p[26 - 1] = 9999;
    return p;
}

// Runs `sql` with the parameters; returns the rows as text and the time taken.
std::pair<std::vector<std::string>, double> run(sqlite3* db, const std::string& sql)
{
    const auto start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), "prepare");
    const std::vector<double> p = parameters();
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i)
        sqlite3_bind_int64(stmt, i, static_cast<sqlite3_int64>(p[static_cast<std::size_t>(i - 1)]));
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row += (text ? text : "NULL") + std::string("|");
        }
        rows.push_back(row);
    }
    check(db, rc, "step");
    sqlite3_finalize(stmt);
    return {rows, millisecondsSince(start)};
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const long labels = argc > 1 ? std::stol(argv[1]) : 1000000;
        const std::string oracle = moduleLinha();

        // Cold translations: a fresh translator each time, nothing cached.
        std::vector<double> times;
        for (int i = 0; i < 200; ++i) {
            auto translator = db::oracle::makeOracleTranslator();
            const auto start = Clock::now();
            translator->translate(oracle);
            times.push_back(millisecondsSince(start));
        }
        const double first = times.front();
        std::sort(times.begin(), times.end());
        std::printf("translation of Q_Linha (%zu bytes), no database: first %.3f ms, median %.3f ms\n", oracle.size(),
                    first, times[times.size() / 2]);

        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        auto translator = db::oracle::makeOracleTranslator();
        translator->prepare(db);
        sqlite3_create_function(db, "SYS.SYSDATE", 0, SQLITE_UTF8, nullptr, sysdate, nullptr, nullptr);
        sqlite3_create_function(db, "SYS.USER", 0, SQLITE_UTF8, nullptr, user, nullptr, nullptr);
        const auto fillStart = Clock::now();
        const std::string schema = readFile("schema.sql");
        const char* tail = schema.c_str();
        while (*tail) {
            sqlite3_stmt* stmt = nullptr;
            check(db, sqlite3_prepare_v2(db, tail, -1, &stmt, &tail), "schema");
            if (!stmt)
                break;
            if (sqlite3_bind_parameter_count(stmt) > 0)
                sqlite3_bind_int64(stmt, 1, labels);
            check(db, sqlite3_step(stmt), "schema");
            sqlite3_finalize(stmt);
        }
        std::printf("%ld labels generated in %.0f ms\n", labels, millisecondsSince(fillStart));

        const auto start = Clock::now();
        const auto translation = translator->translate(oracle);
        std::printf("translation with the database's columns: %.3f ms\n", millisecondsSince(start));
        const std::string translated = translation.statements.at(0).sql;
        const std::string handWritten = readFile("q_linha_sqlite.sql");

        double bestTranslated = 1e300;
        double bestHand = 1e300;
        std::vector<std::string> rowsTranslated, rowsHand;
        for (int i = 0; i < 3; ++i) {
            auto [r1, t1] = run(db, translated);
            auto [r2, t2] = run(db, handWritten);
            bestTranslated = std::min(bestTranslated, t1);
            bestHand = std::min(bestHand, t2);
            rowsTranslated = std::move(r1);
            rowsHand = std::move(r2);
        }
        std::printf("aggregate over %ld labels: translated %.0f ms, hand-written %.0f ms, ratio %.3f, %zu rows, %s\n", labels,
                    bestTranslated, bestHand, bestTranslated / bestHand, rowsTranslated.size(),
                    rowsTranslated == rowsHand ? "same rows" : "ROWS DIFFER");
        sqlite3_close(db);
        return rowsTranslated == rowsHand ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_adapter: %s\n", e.what());
        return 1;
    }
}
