/*
 * Runs the host dialect's texts on a SQLite handle. A Connection translates each text once and
 * caches the result by text, then takes each translated statement from a small cache of reset
 * statements or prepares it. It binds the caller's values to the statement's marks, steps it once
 * and wraps the last statement in a SqliteCursor. The cursor types its columns from the
 * translation and hands its statement back through release() when destroyed. While statements run,
 * a progress handler polls the statement watcher, and a stop becomes Interrupted.
 */
#include "db/sqlite/connection.h"

#include <cmath>
#include <span>

#include <sqlite3.h>

#include "db/emptycursor.h"
#include "db/error.h"
#include "db/oracle/declaredtype.h"
#include "db/sqlite/handle.h"
#include "db/statementwatch.h"

namespace db::sqlite {

namespace {

// Number of reset statements kept for reuse; a release beyond it finalizes the one released
// longest ago.
constexpr std::size_t maxIdleStatements = 32;
// Virtual machine steps between two questions to the statement watcher.
constexpr int watchEverySteps = 4000;

// Called by SQLite every watchEverySteps steps; a nonzero result interrupts the running statement,
// which then fails with SQLITE_INTERRUPT.
int askWatcher(void*)
{
    return statementShouldStop() ? 1 : 0;
}

// The error of a failed step: Interrupted when the watcher stopped it.
[[noreturn]] void throwStepError(sqlite3* handle, int rc)
{
    if (rc == SQLITE_INTERRUPT)
        throw Interrupted();
    throw Error(std::string(sqlite3_errmsg(handle)));
}

void bind(sqlite3_stmt* stmt, int index, const Value& v)
{
    switch (v.type()) {
    case Type::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case Type::Integer:
        sqlite3_bind_int64(stmt, index, v.toInteger());
        break;
    case Type::Float:
    case Type::DateTime: {
        // A whole number binds as an integer so that it compares with a
        // text column as the host's database compares them.
        const double d = v.toFloat();
        // Example: a Float 42.0 binds as integer 42 and 42.5 as a double; dates always bind as
        // day-number doubles. The 9e15 limit stays below 2^53, where every whole double converts
        // exactly.
        if (v.type() == Type::Float && std::trunc(d) == d && std::fabs(d) < 9e15)
            sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(d));
        else
            sqlite3_bind_double(stmt, index, d);
        break;
    }
    case Type::Text: {
        // The host's database holds no empty text: '' is null there.
        const QByteArray utf8 = v.toText().toUtf8();
        if (utf8.isEmpty()) {
            sqlite3_bind_null(stmt, index);
            break;
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when the case
        // ends.
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Type::Binary: {
        const QByteArray bytes = v.toBinary();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Reads the rows of a statement that execute() has already stepped once; pending_ holds that
// step's result, so the first fetch uses it instead of stepping again.
class SqliteCursor : public Cursor {
public:
    // `params`: the values bound to the statement's marks 1..N, in order.
    SqliteCursor(Connection& owner, sqlite3_stmt* stmt, const oracle::Statement& translated, int firstStep,
                 std::span<const Value> params)
        : owner_(owner), stmt_(stmt), sql_(translated.sql), pending_(firstStep)
    {
        const int n = sqlite3_column_count(stmt_);
        columns_.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            columns_.push_back({QString::fromUtf8(sqlite3_column_name(stmt_, i)), oracle::declaredType(sqlite3_column_decltype(stmt_, i))});
        // Declared types are overridden: translated date columns become DateTime, and echoed
        // parameters take the type of the value bound to their mark.
        for (int c : translated.dateColumns)
            if (c >= 0 && c < n)
                columns_[static_cast<std::size_t>(c)].type = Type::DateTime;
        for (const oracle::EchoedParameter& echo : translated.echoedParameters) {
            // params covers only this statement's values, so mark 2 reads params[1]; columns or
            // marks out of range are skipped.
            const auto mark = static_cast<std::size_t>(echo.mark);
            if (echo.column >= 0 && echo.column < n && mark >= 1 && mark <= params.size())
                columns_[static_cast<std::size_t>(echo.column)].type = params[mark - 1].type();
        }
    }

    // Returns the statement to the owner's idle cache, so the Connection must outlive its cursors.
    ~SqliteCursor() override { owner_.release(stmt_, sql_); }

    const std::vector<Column>& columns() const override { return columns_; }

    bool fetch(std::vector<Value>& row) override
    {
        int rc = pending_;
        if (rc == 0)
            rc = sqlite3_step(stmt_);
        pending_ = 0;
        if (rc == SQLITE_DONE) {
            pending_ = SQLITE_DONE;
            return false;
        }
        if (rc != SQLITE_ROW)
            throwStepError(sqlite3_db_handle(stmt_), rc);
        row.clear();
        row.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            row.push_back(read(static_cast<int>(i)));
        return true;
    }

private:
    Value read(int i) const
    {
        const Type declared = columns_[static_cast<std::size_t>(i)].type;
        // The stored value's class decides the Value; in a column typed DateTime, integers and
        // floats become day numbers, and nulls stay null whatever the type.
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            if (declared == Type::DateTime)
                return Value::dateTime(static_cast<double>(sqlite3_column_int64(stmt_, i)));
            return Value::integer(sqlite3_column_int64(stmt_, i));
        case SQLITE_FLOAT:
            if (declared == Type::DateTime)
                return Value::dateTime(sqlite3_column_double(stmt_, i));
            return Value::number(sqlite3_column_double(stmt_, i));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            return Value::binary(QByteArray(data, sqlite3_column_bytes(stmt_, i)));
        }
        default: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return Value::text(QString::fromUtf8(data, sqlite3_column_bytes(stmt_, i)));
        }
        }
    }

    Connection& owner_;
    sqlite3_stmt* stmt_;
    std::string sql_;
    int pending_;
    std::vector<Column> columns_;
};

} // namespace

Connection::Connection(sqlite3* handle, bool owned, std::unique_ptr<oracle::Translator> translator)
    : handle_(handle), owned_(owned), translator_(std::move(translator))
{
    // The functions that translated SQL calls are registered before any statement is prepared.
    configureHandle(handle_);
    translator_->prepare(handle_);
    sqlite3_progress_handler(handle_, watchEverySteps, &askWatcher, nullptr);
}

std::unique_ptr<Connection> Connection::open(const QString& path, std::unique_ptr<oracle::Translator> translator)
{
    sqlite3* handle = nullptr;
    // Opened read-write without SQLITE_OPEN_CREATE, so a missing file fails instead of creating an
    // empty database.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when opening fails; it is closed here, and sqlite3_close
        // accepts a null handle.
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        throw Error(QStringLiteral("Cannot open database '%1': %2").arg(path, QString::fromStdString(message)));
    }
    try {
        return std::unique_ptr<Connection>(new Connection(handle, true, std::move(translator)));
    } catch (...) {
        sqlite3_close(handle);
        throw;
    }
}

std::unique_ptr<Connection> Connection::adopt(sqlite3* handle, std::unique_ptr<oracle::Translator> translator)
{
    if (!handle)
        throw Error(QStringLiteral("No database handle to adopt"));
    return std::unique_ptr<Connection>(new Connection(handle, false, std::move(translator)));
}

Connection::~Connection()
{
    // Idle statements are finalized first; the progress handler is removed because an adopted
    // handle stays open.
    for (auto& [sql, stmt] : idle_)
        sqlite3_finalize(stmt);
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
    if (owned_)
        sqlite3_close(handle_);
}

bool Connection::isAlive() const { return handle_ != nullptr; }

void Connection::run(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return;
    const std::string text = message ? message : sqlite3_errmsg(handle_);
    sqlite3_free(message);
    throw Error(text);
}

// A savepoint starts a transaction when none is open and nests inside one otherwise.
void Connection::begin() { run("SAVEPOINT est03_unit"); }

void Connection::commit() { run("RELEASE est03_unit"); }

// ROLLBACK TO keeps the savepoint open, so RELEASE follows to end it.
void Connection::rollback() { run("ROLLBACK TO est03_unit; RELEASE est03_unit"); }

const oracle::Translation& Connection::translation(const std::string& text)
{
    auto it = translations_.find(text);
    // A translation that throws stores nothing, so the same text is translated again next time;
    // entries are never removed here.
    if (it == translations_.end())
        it = translations_.emplace(text, translator_->translate(text)).first;
    return it->second;
}

sqlite3_stmt* Connection::statement(const std::string& sql)
{
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt* stmt = it->second;
            idle_.erase(it);
            return stmt;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
        throw Error(std::string(sqlite3_errmsg(handle_)));
    if (!stmt)
        throw Error(QStringLiteral("Empty statement"));
    // After the first statement only whitespace and semicolons may follow.
    for (; tail && *tail; ++tail) {
        if (!QChar::isSpace(static_cast<uchar>(*tail)) && *tail != ';') {
            sqlite3_finalize(stmt);
            throw Error(QStringLiteral("Only one statement can run at a time"));
        }
    }
    return stmt;
}

void Connection::release(sqlite3_stmt* stmt, const std::string& sql)
{
    // Reset and unbound, the statement is ready to be bound and stepped anew; the newest sits at
    // the front.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    idle_.emplace_front(sql, stmt);
    if (idle_.size() > maxIdleStatements) {
        sqlite3_finalize(idle_.back().second);
        idle_.pop_back();
    }
}

std::unique_ptr<Cursor> Connection::execute(const std::string& text, const std::vector<Value>& params)
{
    const oracle::Translation& tr = translation(text);
    std::size_t nextParam = 0;
    std::unique_ptr<Cursor> last = std::make_unique<EmptyCursor>();
    for (const oracle::Statement& st : tr.statements) {
        // The previous statement's cursor is destroyed first and its statement returns to the idle
        // list, so only the last statement's rows reach the caller.
        last.reset();
        sqlite3_stmt* stmt = statement(st.sql);
        const std::size_t firstParam = nextParam;
        // Each statement takes as many values as its highest mark: given a, b, c, a statement
        // using ?1 ?2 gets a and b, and a following one using ?1 gets c.
        const int marks = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= marks; ++i) {
            if (nextParam >= params.size()) {
                release(stmt, st.sql);
                throw Error(QStringLiteral("The statement has more parameter marks than parameters"));
            }
            bind(stmt, i, params[nextParam++]);
        }
        // The first step happens here, so an error shows when the statement runs rather than at
        // the first fetch; its result goes to the cursor.
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            // The message is read before release, because resetting the statement may change the
            // handle's error.
            const std::string message = sqlite3_errmsg(handle_);
            release(stmt, st.sql);
            if (rc == SQLITE_INTERRUPT)
                throw Interrupted();
            throw Error(message);
        }
        last = std::make_unique<SqliteCursor>(*this, stmt, st, rc, std::span<const Value>(params).subspan(firstParam, nextParam - firstParam));
    }
    return last;
}

} // namespace db::sqlite
