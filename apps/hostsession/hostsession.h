#pragma once
// The host program's database session: the host database file (created
// with demo data when missing, its demo login kept beside it in
// FILE.login), the host's functions installed, the demo user logged on,
// and the session settings rows the module consumes.

#include <QString>

struct sqlite3;

namespace host_program {

struct Login {
    QString user;
    QString password;
};

class HostSession {
public:
    // Opens `file`, creating it with `labels` demo labels when it does not
    // exist; logs on with `login`, or with the login saved at creation.
    // Throws std::runtime_error with the failing step.
    HostSession(const QString& file, int labels, const Login& login);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    sqlite3* handle() const { return handle_; }

    // Writes the "*BDE*" session settings rows for the module: the
    // database, the user, the language and the current company.
    void writeSessionSettings(int language);

private:
    void exec(const QString& statement, const QStringList& values);

    QString file_;
    Login login_;
    sqlite3* handle_ = nullptr;
};

} // namespace host_program
