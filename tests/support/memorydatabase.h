#pragma once
// A "Data_Base" database on a private in-memory SQLite handle that the test
// owns, the way the host owns its connection; statements pass unchanged.

#include <memory>

#include <sqlite3.h>

#include "db/database.h"
#include "db/sqlite/connection.h"
#include "support/sqliteexec.h"

namespace testsupport {

class MemoryDatabase {
public:
    explicit MemoryDatabase(const char* setupSql = nullptr)
    {
        sqlite3_open(":memory:", &handle_);
        if (setupSql)
            exec(setupSql);
        database_.adopt(db::sqlite::Connection::adopt(handle_, db::oracle::makePassThroughTranslator()));
    }
    ~MemoryDatabase()
    {
        database_.detach();
        sqlite3_close(handle_);
    }

    void exec(const char* sql) { execSql(handle_, QString::fromUtf8(sql)); }

    db::Database& database() { return database_; }
    sqlite3* handle() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
    db::Database database_{QStringLiteral("Data_Base")};
};

} // namespace testsupport
