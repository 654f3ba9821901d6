#pragma once
// ODBC connection strings as messages may show them.

#include <QString>

namespace db::odbc {

// `connectionString` with the value of every PWD (or PASSWORD) entry
// replaced by "***", braced values included.
QString maskPassword(const QString& connectionString);

} // namespace db::odbc
