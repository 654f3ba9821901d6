#include "db/sqlite/handle.h"

#include <string>

#include <sqlite3.h>

#include "db/error.h"

namespace db::sqlite {

void configureHandle(sqlite3* handle)
{
    if (sqlite3_exec(handle, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(std::string("Cannot configure the database handle: ") + sqlite3_errmsg(handle));
    sqlite3_busy_timeout(handle, busyTimeoutMs);
}

} // namespace db::sqlite
