#pragma once
// The driver's diagnostics as the database's message.

#include <QString>

#include <sql.h>

namespace db::odbc {

// The records of SQLGetDiagRec on `handle` as one message, one record a
// line: from the ORA- code on when the record has one, else its text
// without the "[vendor][driver]" tags; a trailing " (N)" that repeats the
// record's native code N is dropped. `fallback` when there is no record.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback);

// Throws db::Error with the diagnostics of `handle` when `rc` is a failure.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what);

} // namespace db::odbc
