#pragma once
// The host database stand-in as the module meets it: a generated database
// with a fixed seed, clock and a few known rows, adopted as "Data_Base"
// through the Oracle-dialect adapter; statements read from the module's own
// resources (or, for features not built yet, from pending/) and results
// written as text so that a table row can state them.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "db/database.h"

struct sqlite3;

namespace db {
class Query;
}

namespace sqlcorpus {

// The server clock of every fixture: 15/12/2026 10:30.
QDateTime fixtureNow();
// The password of the role ZEMRA_USER in every fixture.
QString rolePassword();

class HostDatabase {
public:
    // Builds the database (40 labels, seed 1), logs the session on and adds
    // the rows of fixture.sql; throws with the failing step's message.
    HostDatabase();
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    sqlite3* handle() const { return handle_; }
    // Runs plain SQLite SQL on the handle, bypassing the adapter.
    void exec(const QString& sql);
    // The rows of a plain SQLite query, as rowsText() writes them.
    QString nativeRows(const QString& sql);

private:
    sqlite3* handle_ = nullptr;
    db::Database database_{QStringLiteral("Data_Base")};
};

// The module's statement at the resource `path` (":/host/sql/set_role.sql"),
// exactly as the module's library holds it; throws when it is missing.
QString moduleStatement(const QString& path);

// The statement of a feature not built yet: pending/<name>.sql without its
// leading comment lines, with "{lista}" replaced by `lista` (the statement
// a search dialog was opened with).
QString pendingStatement(const QString& name, const QString& lista = QString());

// Binds each entry by name, with the type of its value: double as float,
// int as integer, QString as text, QDate as date, QDateTime as date-time.
void bind(db::Query& query, const QVariantMap& params);

// Gives every parameter still without a type the type Float, as a
// dataset's design-time declaration does: it is then sent as null.
void declareUnbound(db::Query& query);

// The rows from the current one to the end as "a|b;c|d": NULL for null,
// numbers in their shortest form, dates as dd/MM/yyyy (with hh:mm:ss when
// there is a time of day), binary values as "PNG" or "BLOB".
QString rowsText(db::Query& query);

} // namespace sqlcorpus
