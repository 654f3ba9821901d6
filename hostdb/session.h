#pragma once
// The state the host keeps per database session (per SQLite handle): who
// is logged on, the current company, the NLS settings, the roles enabled,
// and a cache of lookups that stays valid while no data changes.

#include <cstdint>
#include <map>
#include <optional>

#include <QSet>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace hostdb {

class Session {
public:
    explicit Session(sqlite3* handle) : handle_(handle) {}

    sqlite3* handle() const { return handle_; }

    // The logged-on user (upper case); throws Error "ORA-01012: not logged
    // on" before a successful logon.
    const QString& user() const;
    // Throws the same error as user() when nobody is logged on.
    void requireLogon() const { user(); }
    bool loggedOn() const { return !user_.isEmpty(); }
    // Starts the session of `user`: roles and NLS settings are reset and the
    // current company becomes `company`.
    void logon(const QString& user, std::optional<std::int64_t> company);

    std::optional<std::int64_t> company() const { return company_; }
    void setCompany(std::optional<std::int64_t> company) { company_ = company; }

    bool nlsSet() const { return nlsSet_; }
    void setNls() { nlsSet_ = true; }

    bool roleEnabled(const QString& role) const { return roles_.contains(role); }
    void enableRole(const QString& role) { roles_.insert(role); }

    // A cached lookup result for `key`, or nothing when absent or when any
    // data may have changed since it was stored.
    std::optional<QVariant> cached(const QString& key);
    void store(const QString& key, const QVariant& value);

private:
    std::int64_t dataStamp() const;

    sqlite3* handle_;
    QString user_;
    std::optional<std::int64_t> company_;
    bool nlsSet_ = false;
    QSet<QString> roles_;
    std::map<QString, QVariant> cache_;
    std::int64_t cacheStamp_ = -1;
};

} // namespace hostdb
