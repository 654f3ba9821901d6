#pragma once
// Test cases written as SQL files: "-- case: name", the statements of the
// case, then "-- expect: value" (or "-- expect: error: message"). Other
// comment lines are notes.

#include <QList>
#include <QString>

struct sqlite3;

namespace hostdb::test {

struct SqlCase {
    QString name;
    QString sql;      // the case's statements, in order
    QString expected; // the first column of the last row-returning statement's first row
};

// The cases of a file; fails the calling test on a malformed file.
QList<SqlCase> readCases(const QString& path);

// Runs the statements of `sql` in order and returns the first column of the
// first row of the last statement that returned a row ("NULL" for null), or
// "error: <message>" for the first statement that fails.
QString runCase(sqlite3* db, const QString& sql);

} // namespace hostdb::test
