#pragma once
// The host program's database session: an existing host database file, the
// host's functions installed, a user logged on (by default with the login
// kept beside the database in FILE.login), or an ODBC data source logged on
// by its connection string; and the session settings rows the module
// consumes. Plants are made by createPlant() only.

#include <memory>

#include <QString>

#include "host/est03.h"
#include "hostdb/hostdb.h"

struct sqlite3;

namespace db {
class Connection;
namespace odbc {
class Connection;
}
} // namespace db

namespace host_program {

struct Login {
    QString user;
    QString password;
};

// The file that keeps a plant's login: FILE.login beside the database.
QString loginFile(const QString& database);

// Creates the plant `file` (which must not exist) with demo data and its
// login beside it, both readable and writable by their owner only from
// their first byte. Returns the credentials. Throws std::runtime_error; a
// half-made plant is removed.
hostdb::Credentials createPlant(const QString& file, const hostdb::Options& options);

// A password option's value as the programs take it: `value` itself, "-"
// for one line of standard input, or, when the option is not `set`, the
// environment variable EST03_SENHA (empty when unset). Throws
// std::invalid_argument naming `option` when standard input has no line,
// or one longer than a password (read no further than that).
QString passwordFrom(bool set, const QString& value, const QString& option);

// An ODBC data source: the connection string, UID and PWD included.
struct OdbcSource {
    QString connectionString;
};

class HostSession {
public:
    // Opens the existing database `file` (never creates one; an empty file
    // is no database); logs on with `login`, or, when `login.user` is
    // empty, with the user saved beside it and `login.password`, else the
    // saved password. The password is wiped once used. Throws
    // std::runtime_error with the failing step, in the user's text the
    // host's error package gives for the database's message; a missing
    // login names `loginOptions`, the options that pass one.
    HostSession(const QString& file, const Login& login, const QString& loginOptions);
    // Connects to `source` through the ODBC driver manager; on the host's
    // SQLite stand-in (which the driver cannot log on) logs UID on with PWD.
    // Throws db::Error with the database's message, the password masked;
    // a refused logon in the user's text the host's error package gives.
    explicit HostSession(const OdbcSource& source);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The native database handle; null on an ODBC session.
    sqlite3* handle() const { return handle_.get(); }
    // The open connection as the module adopts it; it stays this session's.
    Est03Connection connection() const;
    // The file the database is kept in, as the connection names it (the
    // SQLite driver behind ODBC: its Database, relative to the working
    // folder); empty for a database that is no file here (Oracle).
    QString databaseFile() const;

    // Writes the "*BDE*" session settings rows for the module: the
    // database, the user, the language and the current company. Throws
    // db::Error with the user's text for the database's message, as the
    // host's error package gives it.
    void writeSessionSettings(int language);

private:
    void insertSessionSettings(int language);

    struct Close {
        void operator()(sqlite3* handle) const;
    };

    QString server_;
    Login login_;
    std::unique_ptr<sqlite3, Close> handle_;
    db::odbc::Connection* odbc_ = nullptr;
    // The statements of the session, on either handle; declared last, so
    // that it goes before the handle it runs on.
    std::unique_ptr<db::Connection> database_;
};

} // namespace host_program
