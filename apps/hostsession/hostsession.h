#pragma once
// The host program's database session: an existing host database file, the
// host's functions installed, a user logged on (by default with the login
// kept beside the database in FILE.login), and the session settings rows
// the module consumes. Plants are made by createPlant() only.

#include <memory>

#include <QString>

#include "hostdb/hostdb.h"

struct sqlite3;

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

class HostSession {
public:
    // Opens the existing database `file` (never creates one); logs on with
    // `login`, or with the login saved beside it when `login.user` is
    // empty. Throws std::runtime_error with the failing step; a missing
    // login names `loginOptions`, the options that pass one.
    HostSession(const QString& file, const Login& login, const QString& loginOptions);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    sqlite3* handle() const { return handle_.get(); }

    // Writes the "*BDE*" session settings rows for the module: the
    // database, the user, the language and the current company.
    void writeSessionSettings(int language);

private:
    struct Close {
        void operator()(sqlite3* handle) const;
    };
    void exec(const QString& statement, const QStringList& values);

    QString file_;
    Login login_;
    std::unique_ptr<sqlite3, Close> handle_;
};

} // namespace host_program
