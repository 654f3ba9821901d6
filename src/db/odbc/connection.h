#pragma once
// The ODBC backend: runs the module's statements through the driver manager
// on a connection handle, with prepared statements cached by text. The
// driver's DBMS decides the dialect: Oracle takes the module's SQL as it
// stands; SQLite (the host's stand-in) takes it through the Oracle-dialect
// adapter, whose functions the driver's handle gets from the loadable
// extension (the driver's LoadExt setting).

#include <list>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include <sql.h>

#include "db/connection.h"
#include "db/odbc/marks.h"
#include "db/oracle/translator.h"

namespace db::odbc {

// The database behind the driver. Oracle: dates travel as timestamps and
// result columns are typed by the driver's description. SQLite, the host's
// stand-in: dates are day numbers, as it stores them, and result columns
// are typed by their declared types and read by their content, as the
// native backend reads them.
enum class Dbms { Oracle, SQLite };

class Connection : public db::Connection {
public:
    // Connects with `connectionString` (and later disconnects); throws
    // db::Error with the driver's message, the password masked.
    static std::unique_ptr<Connection> open(const QString& connectionString);
    // Uses a connection handle (SQLHDBC) someone else connected; never
    // disconnects or frees it.
    static std::unique_ptr<Connection> adopt(SQLHDBC handle);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::unique_ptr<Cursor> execute(const std::string& text, const std::vector<Value>& params) override;
    QString backendName() const override { return QStringLiteral("odbc"); }
    // False once the driver reports the connection dead.
    bool isAlive() const override;
    // Automatic commit off until commit() or rollback() ends the unit.
    void begin() override;
    void commit() override;
    void rollback() override;

    // The driver's DBMS name (SQLGetInfo SQL_DBMS_NAME).
    const QString& dbmsName() const { return dbms_; }
    // The database behind the driver, as the statements are written for it.
    Dbms dbms() const { return dbmsKind_; }
    SQLHDBC handle() const { return dbc_; }

    // Statement handed back by a finished cursor for reuse.
    void release(SQLHSTMT stmt, const std::string& sql);

private:
    Connection(SQLHENV env, SQLHDBC dbc, bool owned);
    const oracle::Translation& translation(const std::string& text);
    const PlainMarks& marks(const std::string& sql);
    SQLHSTMT statement(const std::string& sql);
    // Runs one statement as the driver takes it, with `params` for its marks.
    std::unique_ptr<Cursor> run(const oracle::Statement& statement, std::span<const Value> params);
    std::vector<std::pair<std::string, std::string>> tableColumns(const std::string& table);
    // The steps of SQLite's plan of `sql`, through the driver.
    std::vector<std::string> planSteps(const std::string& sql);
    // Ends the unit with `completion` (SQL_COMMIT or SQL_ROLLBACK), then
    // turns automatic commit back on; a failed end leaves the unit open.
    void endUnit(SQLSMALLINT completion, const char* what);

    SQLHENV env_;
    SQLHDBC dbc_;
    bool owned_;
    QString dbms_;
    Dbms dbmsKind_ = Dbms::Oracle;
    std::unique_ptr<oracle::Translator> translator_;
    std::unordered_map<std::string, oracle::Translation> translations_;
    std::unordered_map<std::string, PlainMarks> marks_;
    // Idle prepared statements by SQL; at most a few dozen are kept.
    std::list<std::pair<std::string, SQLHSTMT>> idle_;
};

} // namespace db::odbc
