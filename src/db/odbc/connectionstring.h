#pragma once
// ODBC connection strings: their entries read, completed with a login, and
// shown by messages without the password.

#include <QString>

namespace db::odbc {

// `connectionString` with the value of every PWD (or PASSWORD) entry
// replaced by "***", braced values included.
QString maskPassword(const QString& connectionString);

// The value of the first entry named `key` (any case), its braces taken
// off ("{a;b}}c}" is "a;b}c"); empty when there is none.
QString entryValue(const QString& connectionString, const QString& key);

// Whether the string has a non-empty entry `key` (any case); PWD and
// PASSWORD stand for each other.
bool hasEntry(const QString& connectionString, const QString& key);

// `connectionString` completed with UID `user` and PWD `password`, braced:
// each one given (not empty) and missing from the string is appended.
QString withLogin(const QString& connectionString, const QString& user, const QString& password);

} // namespace db::odbc
