#pragma once
// The statement log, for support: when it is on, every statement the module
// sends is written to a file a DBA can read, with the text as sent (the
// host's Oracle form, parameters as '?'), the form the backend runs when it
// translates it (the SQLite stand-in's), the bound values, the time taken
// and the rows read. It is off unless started: by the environment variable
// EST03_LOG_SQL=FILE, or by the installation's setting.
//
// No secret reaches the file: the value of a parameter whose name says it
// is one (senha, password, pwd, secret, ...) and the password of
// IDENTIFIED BY, literal or bound, are written as ***, in every form.
//
// The file is bounded: a record that would take it past its size moves it
// to FILE.1 (replacing the older one) and starts it anew, so the log never
// holds more than twice its size.
//
// Record format (text lines of the statement indented by two blanks):
//   #12 2026-12-17T16:05:01.234 sqlite
//   sent:
//     SELECT ... WHERE EMPRESA = ?
//   translated:
//     SELECT ... WHERE "EMPRESA" = ?1
//   values: 1 :EMPRESA = 1
//   #12 done: 10 rows, 3.204 ms
// ("#12 failed after 0.5 ms: <message>" when it fails).

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "db/connection.h"

namespace db {

inline constexpr qint64 defaultStatementLogBytes = 16 * 1024 * 1024;

// Starts logging into `path` (appended to), bounded by `maxBytes`. Throws
// db::Error (for the user) when the file cannot be opened for writing.
void startStatementLog(const QString& path, qint64 maxBytes = defaultStatementLogBytes);
void stopStatementLog();
// Starts the log as the program is configured: into the file EST03_LOG_SQL
// names when it is set, else into `settingPath` unless it is empty. A file
// that cannot be opened is reported as a warning and leaves the log off, as
// support's log must never stop the module. The first statement of a
// program does it with no setting, so the environment variable works in
// every program.
void startConfiguredStatementLog(const QString& settingPath = {});
bool statementLogIsOn();

// Runs `text` (the module's form: named :PARAMETER references) on
// `connection` with `values`, one per reference in order: the one way a
// statement reaches a backend, logged when the log is on. A failure the
// backend reports is thrown as a database fault (db/fault.h).
std::unique_ptr<Cursor> runStatement(Connection& connection, const std::string& text, const std::vector<Value>& values);

} // namespace db
