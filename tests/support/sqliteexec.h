#pragma once
// Runs SQLite statements on a test's host handle; throws std::runtime_error
// with SQLite's message and the statement.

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

} // namespace testsupport
