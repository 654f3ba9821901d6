#pragma once
// A logged-on session on a small host database stand-in (schema, host
// functions and demo data), held the way the host holds its connection: the
// handle belongs to the test, the module only adopts it.

#include "support/sqliteexec.h"
#include <stdexcept>
#include <string>

#include <QDate>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include "hostdb/hostdb.h"

namespace testsupport {

class HostSession {
public:
    // A database in memory, or in the file `path` (which must not exist).
    explicit HostSession(const QString& path = QString())
    {
        hostdb::Options options;
        options.labels = 40;
        options.today = QDate(2026, 12, 14);
        options.rolePassword = QStringLiteral("R0LEPASSW0RDFORTHETESTSABCDEF");
        if (path.isEmpty()) {
            sqlite3_open(":memory:", &handle_);
            credentials_ = hostdb::build(handle_, options);
        } else {
            credentials_ = hostdb::create(path, options);
            sqlite3_open(path.toUtf8().constData(), &handle_);
        }
        hostdb::install(handle_);
        exec(QStringLiteral("SELECT \"SYS.LOGON\"('%1', '%2')").arg(credentials_.user, credentials_.password));
    }
    ~HostSession() { sqlite3_close(handle_); }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    sqlite3* handle() const { return handle_; }
    const hostdb::Credentials& credentials() const { return credentials_; }

    // Runs SQLite statements on the host's handle; throws with SQLite's message.
    void exec(const QString& sql) { testsupport::execSql(handle_, sql); }

    // The first column of the first row of a SQLite query (null when none).
    QVariant scalar(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(handle_)) + " in: " + sql.toStdString());
        QVariant value;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER: value = qlonglong(sqlite3_column_int64(stmt, 0)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(stmt, 0); break;
            case SQLITE_NULL: break;
            default:
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* handle_ = nullptr;
    hostdb::Credentials credentials_;
};

} // namespace testsupport
