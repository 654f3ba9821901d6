/*
 * Loads SQL text from Qt resources under ":/hostdb/" and wraps SQLite's prepare, bind, step and
 * reset calls. Each failing return code becomes an Error prefixed with the resource name or
 * SQLite's message. A Statement is prepared from one resource, bound by 1-based index, stepped
 * with next() or run(), and finalized by its destructor. The column readers apply to the row the
 * last next() returned.
 */
#include "hostdb/statement.h"

#include <QFile>

#include <sqlite3.h>

#include "hostdb/error.h"

namespace hostdb {

QString sqlResource(const QString& name)
{
    QFile file(QStringLiteral(":/hostdb/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("host database resource not found: " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

void execScript(sqlite3* db, const QString& sql)
{
    // sqlite3_exec may leave no message, in which case the handle's current error text is used;
    // the message is freed before throwing.
    char* message = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw Error(text);
    }
}

Statement::Statement(sqlite3* db, const QString& resourceName) : db_(db), name_(resourceName)
{
    const QByteArray sql = sqlResource(resourceName).toUtf8();
    // Only the resource's first statement is compiled; any text after it is ignored.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        throw Error(resourceName.toStdString() + ": " + sqlite3_errmsg(db));
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw Error(name_.toStdString() + ": " + sqlite3_errmsg(db_));
}

void Statement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(stmt_, index, value));
}

void Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(stmt_, index, value));
}

void Statement::bind(int index, const QString& value)
{
    // A null QString binds NULL while an empty but non-null one binds empty text.
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `utf8` is destroyed when this method
    // returns.
    check(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int index, const QByteArray& blob)
{
    if (blob.isNull()) {
        bindNull(index);
        return;
    }
    check(sqlite3_bind_blob(stmt_, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
}

void Statement::bindNull(int index)
{
    check(sqlite3_bind_null(stmt_, index));
}

bool Statement::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is taken before the reset, which could change the handle's error text, and the
    // reset leaves the statement ready to step again.
    const std::string message = name_.toStdString() + ": " + sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw Error(message);
}

void Statement::run()
{
    while (next()) {
    }
    // reset() also clears the bindings, so every execute() must bind all of its parameters again.
    reset();
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Statement::number(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString Statement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The text pointer is fetched before the byte count, as SQLite requires. A NULL column yields
    // a null QString.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column)) : QString();
}

} // namespace hostdb
