/*
 * Runs statements over an ODBC connection, either opened here from a connection string and owned,
 * or adopted from the host's handle and left open on destruction. Each text goes through a
 * translator chosen from the DBMS name and may become several statements; translations and mark
 * layouts are cached per text. Prepared handles come from a pool of idle statements keyed by SQL
 * and go back to it through release(). begin() switches automatic commit off, and commit or
 * rollback switches it back on.
 */
#include "db/odbc/connection.h"

#include <sqlext.h>

#include "db/emptycursor.h"
#include "db/error.h"
#include "db/odbc/connectionstring.h"
#include "db/odbc/cursor.h"
#include "db/odbc/diagnostics.h"
#include "db/odbc/parameters.h"
#include "db/odbc/widetext.h"
#include "db/oracle/catalog.h"
#include "db/oracle/oracletranslator.h"

namespace db::odbc {

namespace {

constexpr std::size_t maxIdleStatements = 32;

QString infoText(SQLHDBC dbc, SQLUSMALLINT info)
{
    SQLWCHAR text[256] = {};
    SQLSMALLINT length = 0;
    check(SQLGetInfoW(dbc, info, text, SQLSMALLINT(sizeof text), &length), SQL_HANDLE_DBC, dbc,
          "read the database's name");
    // SQLGetInfoW reports the length in bytes; dividing by the character size gives the count of
    // characters that driverText reads.
    return driverText(text, length / SQLSMALLINT(sizeof(SQLWCHAR)), SQLLEN(std::size(text)));
}

} // namespace

Connection::Connection(SQLHENV env, SQLHDBC dbc, bool owned) : env_(env), dbc_(dbc), owned_(owned)
{
    dbms_ = infoText(dbc_, SQL_DBMS_NAME);
    if (dbms_.startsWith(QLatin1String("Oracle"), Qt::CaseInsensitive)) {
        translator_ = oracle::makePassThroughTranslator();
    } else if (dbms_.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive)) {
        // The stand-in: the module's dialect through the adapter, the
        // tables read through this connection.
        translator_ = oracle::makeOracleTranslator();
        // Lets the translator read table columns and query plans through this same connection. The
        // callbacks capture this, so the translator must not outlive the connection.
        translator_->readTablesWith([this](const std::string& table) { return tableColumns(table); });
        translator_->planWith([this](const std::string& sql) { return planSteps(sql); });
        dbmsKind_ = Dbms::SQLite;
    } else {
        throw Error(QStringLiteral("O banco de dados %1 não é suportado (somente Oracle e SQLite)").arg(dbms_));
    }
}

std::unique_ptr<Connection> Connection::open(const QString& connectionString)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    const auto freeHandles = [&] {
        if (dbc != SQL_NULL_HDBC)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    };
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw Error(QStringLiteral("Cannot start the ODBC driver manager"));
    // Before the connection exists, only the handles need freeing. Once SQLDriverConnectW has
    // succeeded, a throwing constructor (an unsupported DBMS) also requires a disconnect, hence
    // the second try block.
    try {
        check(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0), SQL_HANDLE_ENV, env,
              "select ODBC 3");
        check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "allocate a connection");
        const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr,
                                               const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(connectionString.utf16())),
                                               SQLSMALLINT(connectionString.size()), nullptr, 0, nullptr,
                                               SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc))
            throw Error(QStringLiteral("Não foi possível conectar com %1: %2")
                            .arg(maskPassword(connectionString),
                                 diagnostics(SQL_HANDLE_DBC, dbc, QStringLiteral("o driver não informou o motivo"))));
    } catch (...) {
        freeHandles();
        throw;
    }
    try {
        return std::unique_ptr<Connection>(new Connection(env, dbc, true));
    } catch (...) {
        SQLDisconnect(dbc);
        freeHandles();
        throw;
    }
}

std::unique_ptr<Connection> Connection::adopt(SQLHDBC handle)
{
    if (!handle)
        throw Error(QStringLiteral("No database handle to adopt"));
    // owned is false, so the destructor frees only the pooled statements and never disconnects or
    // frees the host's handle.
    return std::unique_ptr<Connection>(new Connection(SQL_NULL_HENV, handle, false));
}

Connection::~Connection()
{
    for (auto& [sql, stmt] : idle_)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    if (owned_) {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
}

bool Connection::isAlive() const
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return SQL_SUCCEEDED(rc) && dead == SQL_CD_FALSE;
}

void Connection::begin()
{
    check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_OFF), 0), SQL_HANDLE_DBC, dbc_,
          "begin a transaction");
}

void Connection::commit() { endUnit(SQL_COMMIT, "commit"); }

void Connection::rollback() { endUnit(SQL_ROLLBACK, "roll back"); }

void Connection::endUnit(SQLSMALLINT completion, const char* what)
{
    check(SQLEndTran(SQL_HANDLE_DBC, dbc_, completion), SQL_HANDLE_DBC, dbc_, what);
    // Automatic commit is restored only after SQLEndTran succeeds; if ending the unit throws, it
    // stays off.
    check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_ON), 0), SQL_HANDLE_DBC, dbc_,
          "turn automatic commit back on");
}

const oracle::Translation& Connection::translation(const std::string& text)
{
    auto it = translations_.find(text);
    if (it == translations_.end())
        it = translations_.emplace(text, translator_->translate(text)).first;
    return it->second;
}

const PlainMarks& Connection::marks(const std::string& sql)
{
    auto it = marks_.find(sql);
    if (it == marks_.end())
        it = marks_.emplace(sql, plainMarks(sql)).first;
    return it->second;
}

SQLHSTMT Connection::statement(const std::string& sql)
{
    // release() puts handles at the front, so this takes the most recently used handle for the
    // text. Removing it from the pool keeps any other caller from taking it while it is in use.
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
        if (it->first == sql) {
            SQLHSTMT stmt = it->second;
            idle_.erase(it);
            return stmt;
        }
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_, "allocate a statement");
    const QString text = QString::fromStdString(marks(sql).sql);
    const SQLRETURN rc = SQLPrepareW(stmt, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16())),
                                     SQLINTEGER(text.size()));
    if (!SQL_SUCCEEDED(rc)) {
        const QString message = diagnostics(SQL_HANDLE_STMT, stmt, QStringLiteral("The statement cannot be prepared"));
        // A handle that fails to prepare is freed, not pooled, so the pool holds only prepared
        // statements.
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        throw Error(message);
    }
    return stmt;
}

void Connection::release(SQLHSTMT stmt, const std::string& sql)
{
    // Closing the cursor and resetting bindings, parameters and the row-array attributes lets the
    // next user of this handle start from a plain prepared statement. Beyond 32 idle handles, the
    // oldest one, at the back, is freed.
    SQLFreeStmt(stmt, SQL_CLOSE);
    SQLFreeStmt(stmt, SQL_UNBIND);
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(1), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    idle_.emplace_front(sql, stmt);
    if (idle_.size() > maxIdleStatements) {
        SQLFreeHandle(SQL_HANDLE_STMT, idle_.back().second);
        idle_.pop_back();
    }
}

std::unique_ptr<Cursor> Connection::run(const oracle::Statement& st, std::span<const Value> params)
{
    const PlainMarks& m = marks(st.sql);
    std::vector<Value> values;
    values.reserve(m.numbers.size());
    // Mark numbers are 1-based positions in params: numbers 2,1,2 over params a,b bind b,a,b.
    for (int number : m.numbers)
        values.push_back(params[std::size_t(number - 1)]);
    SQLHSTMT stmt = statement(st.sql);
    try {
        const BoundParameters bound(stmt, values, dbmsKind_);
        const SQLRETURN rc = SQLExecute(stmt);
        // SQL_NO_DATA, which ODBC returns for an update or delete that touches no rows, is not a
        // failure.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw Error(diagnostics(SQL_HANDLE_STMT, stmt, QStringLiteral("The statement failed")));
    } catch (...) {
        // A failed execution returns the handle to the pool; on success the handle is passed to
        // the cursor.
        release(stmt, st.sql);
        throw;
    }
    return std::make_unique<OdbcCursor>(*this, stmt, st, params, dbmsKind_);
}

std::unique_ptr<Cursor> Connection::execute(const std::string& text, const std::vector<Value>& params)
{
    const oracle::Translation& tr = translation(text);
    std::size_t nextParam = 0;
    // A translation with no statements returns this cursor, which has no columns.
    std::unique_ptr<Cursor> last = std::make_unique<EmptyCursor>();
    for (const oracle::Statement& st : tr.statements) {
        // The previous statement's cursor is dropped before the next statement runs, so only the
        // last statement's rows reach the caller.
        last.reset();
        // Each statement takes, in order, as many parameters as its highest mark number. With
        // highests 2 and 1, the first statement gets params 0 and 1 and the second gets param 2.
        const auto needed = std::size_t(marks(st.sql).highest);
        if (nextParam + needed > params.size())
            throw Error(QStringLiteral("The statement has more parameter marks than parameters"));
        last = run(st, std::span<const Value>(params).subspan(nextParam, needed));
        nextParam += needed;
    }
    return last;
}

std::vector<std::pair<std::string, std::string>> Connection::tableColumns(const std::string& table)
{
    auto cursor = run(oracle::Statement{oracle::tableInfoStatement(table), {}, {}}, {});
    std::vector<std::pair<std::string, std::string>> columns;
    std::vector<Value> row;
    while (cursor->fetch(row))
        columns.emplace_back(row.at(1).toText().toStdString(), row.at(2).toText().toStdString());
    return columns;
}

std::vector<std::string> Connection::planSteps(const std::string& sql)
{
    const oracle::Statement explain{"EXPLAIN QUERY PLAN " + sql, {}, {}};
    // The plan is asked for with as many default-constructed values as the highest mark, since no
    // real values exist yet. The fourth column of each row is taken as one plan step.
    const std::vector<Value> unbound(std::size_t(marks(explain.sql).highest));
    auto cursor = run(explain, unbound);
    std::vector<std::string> steps;
    std::vector<Value> row;
    while (cursor->fetch(row))
        steps.push_back(row.at(3).toText().toStdString());
    return steps;
}

} // namespace db::odbc
