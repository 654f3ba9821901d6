/*
 * Reads SQL test cases from a text file and runs them on an SQLite connection. readCases splits
 * the file: a '-- case:' line starts a case, following lines that are not comments form its SQL,
 * and a '-- expect:' line closes it with the expected text. runCase executes a case's statements
 * in turn and reports the first column of the first row of the last statement that produced one,
 * or the first error.
 */
#include "casefile.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace hostdb::test {

QList<SqlCase> readCases(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read case file %s", qPrintable(path));
    QList<SqlCase> cases;
    SqlCase current;
    const QLatin1String caseTag("-- case: "), expectTag("-- expect: ");
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(caseTag)) {
            current = SqlCase{line.mid(caseTag.size()).trimmed(), {}, {}};
        } else if (line.startsWith(expectTag)) {
            // An expectation before any case, or a case left open at end of file, stops the run
            // with qFatal.
            if (current.name.isEmpty())
                qFatal("%s: an expectation without a case", qPrintable(path));
            current.expected = line.mid(expectTag.size());
            cases.append(current);
            // Reset so that lines after an expectation belong to no case until the next '--
            // case:'.
            current = SqlCase{};
        } else if (!current.name.isEmpty() && !line.startsWith(QLatin1String("--"))) {
            current.sql += line + QLatin1Char('\n');
        }
    }
    if (!current.name.isEmpty())
        qFatal("%s: case '%s' has no expectation", qPrintable(path), qPrintable(current.name));
    return cases;
}

QString runCase(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    QString result = QStringLiteral("(no row)");
    while (rest && *rest) {
        sqlite3_stmt* stmt = nullptr;
        // rest is moved past the prepared statement, so the loop walks a text of several
        // statements one at a time.
        if (sqlite3_prepare_v2(db, rest, -1, &stmt, &rest) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // A null statement comes from text holding only whitespace or comments; the loop moves on.
        if (!stmt)
            continue;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // Only one step is taken per statement, so just its first row counts, and a later
            // statement with a row overwrites result.
            result = value ? QString::fromUtf8(value) : QStringLiteral("NULL");
        }
        const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        // Read before sqlite3_finalize, while it still describes the step's outcome.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        if (failed)
            return QStringLiteral("error: ") + message;
    }
    return result;
}

} // namespace hostdb::test
