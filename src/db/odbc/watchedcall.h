#pragma once
// A driver call that a watched statement can stop (db/statementwatch.h):
// the driver works inside SQLExecute or SQLFetch without asking anyone, so
// while a watcher is installed the call runs on a thread of its own and
// the caller's thread asks the watcher now and then; when it says stop,
// the statement is cancelled with SQLCancel, the call returns, and
// db::Interrupted is thrown. Without a watcher the call runs in place.

#include <functional>

#include <sql.h>

namespace db::odbc {

// Runs `call`, a driver call on `stmt`, and returns what it returns. Throws
// db::Interrupted when the watcher stopped it.
SQLRETURN watchedCall(SQLHSTMT stmt, const std::function<SQLRETURN()>& call);

} // namespace db::odbc
