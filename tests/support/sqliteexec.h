#pragma once
// Runs SQLite statements on a test's host handle and reads one figure or a
// query plan back; throws std::runtime_error with SQLite's message and the
// statement.

#include <stdexcept>
#include <string>

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace testsupport {

inline void execSql(sqlite3* handle, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in: " + sql.toStdString());
    }
}

// The first column of the first row of `sql` as an integer; throws when
// the statement fails or gives no row.
inline int queryInt(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) {
        const std::string text = sqlite3_errmsg(handle);
        sqlite3_finalize(stmt);
        throw std::runtime_error(text + " in: " + sql);
    }
    const int value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// The details of the query plan SQLite chooses for `sql`, one a step
// ("SEARCH L USING INDEX ..."); throws when the statement does not compile.
inline QStringList queryPlan(sqlite3* handle, const QString& sql)
{
    const QByteArray explain = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, explain.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        const std::string text = sqlite3_errmsg(handle);
        sqlite3_finalize(stmt);
        throw std::runtime_error(text + " in: " + explain.toStdString());
    }
    QStringList details;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return details;
}

} // namespace testsupport
