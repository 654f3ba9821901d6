#pragma once
// The host's Oracle database played by SQLite: the ZEMRA schemas as tables
// and views named "SCHEMA.OBJECT", the host's functions and procedures as
// SQLite functions named the same way, per-connection session state, and a
// deterministic demo-data generator. See hostdb/README.md for the naming
// convention.

#include <cstdint>

#include <QDate>
#include <QDateTime>
#include <QString>

struct sqlite3;

namespace hostdb {

struct Options {
    // Number of labels (boxes and 'G' records) to generate.
    int labels = 20000;
    // Every generated row and salt follows from the seed.
    std::uint64_t seed = 1;
    // The day the stock is generated up to; null means the server clock's day.
    QDate today;
    // Passwords of the demo login and of the role ZEMRA_USER; empty means
    // drawn at random (from the system, not from the seed).
    QString password;
    QString rolePassword;
};

// How to log in to a generated database and enable its role.
struct Credentials {
    QString user;
    QString password;
    QString role;
    QString rolePassword;
};

// Creates the database file `path` (which must not exist) with the schema
// and the demo data, readable by its owner only from its first byte.
// Throws hostdb::Error naming the failing step; a half-built file is
// removed.
Credentials create(const QString& path, const Options& options = {});

// Builds schema and demo data on an open, empty database (a file or
// ":memory:"). Throws hostdb::Error.
Credentials build(sqlite3* handle, const Options& options = {});

// Gives a handle the server's page cache, and registers the host's
// functions and procedures on it with a fresh session (not logged on); the
// registration is skipped when the handle already has them. Throws
// hostdb::Error when SQLite refuses the cache or a registration.
void install(sqlite3* handle);

// Logs the handle's session on as "SYS.LOGON" does, installing the host
// functions first when the handle lacks them. Throws hostdb::Error
// "ORA-01017: invalid username/password; logon denied".
void logon(sqlite3* handle, const QString& user, const QString& password);

// The user's text for a raw error message, as the host's error package
// gives it: for the first "ORA-nnnnn: text", the text alone when it is an
// application error (20000 to 20999), else the host's text for the code;
// a failure the engine reports in its own words ("database is locked")
// takes the text of the server's code for it. Any other message comes
// back unchanged. Throws hostdb::Error when the lookup itself fails.
QString errorMessage(sqlite3* handle, const QString& raw);

// Makes every SQLite handle the process opens from now on get install().
void registerAutoExtension();

// Fixes the server clock ("SYS.SYSDATE") at a local date-time, for tests;
// resetClock() returns to the machine's clock.
void setClock(const QDateTime& fixed);
void resetClock();

} // namespace hostdb
