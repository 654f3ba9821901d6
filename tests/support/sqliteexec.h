#pragma once
// Runs SQLite statements on a test's host handle and reads one figure back;
// throws std::runtime_error with SQLite's message and the statement.

#include <stdexcept>
#include <string>

#include <QString>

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

} // namespace testsupport
