/*
 * Keeps per-handle session state. logon() resets roles and NLS state, and user() refuses access
 * until a user is set. Lookups are cached under a stamp taken from the handle, and any change of
 * the stamp empties the cache.
 */
#include "hostdb/session.h"

#include <sqlite3.h>

#include "hostdb/error.h"

namespace hostdb {

const QString& Session::user() const
{
    if (user_.isEmpty())
        throw Error("ORA-01012: not logged on");
    return user_;
}

void Session::logon(const QString& user, std::optional<std::int64_t> company)
{
    user_ = user;
    company_ = company;
    nlsSet_ = false;
    roles_.clear();
}

// Changes made through this handle move total_changes; commits of other
// handles move the file's data version. Together they date the cache.
std::int64_t Session::dataStamp() const
{
    unsigned int version = 0;
    sqlite3_file_control(handle_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    // The data version fills the high bits and is XORed with this handle's change count: version 3
    // and 5 changes give (3 << 40) ^ 5.
    return (std::int64_t(version) << 40) ^ sqlite3_total_changes64(handle_);
}

std::optional<QVariant> Session::cached(const QString& key)
{
    const std::int64_t stamp = dataStamp();
    // A moved stamp is a miss even for a key stored just before the change; the cache then
    // restarts under the new stamp.
    if (stamp != cacheStamp_) {
        cache_.clear();
        cacheStamp_ = stamp;
        return std::nullopt;
    }
    const auto it = cache_.find(key);
    if (it == cache_.end())
        return std::nullopt;
    return it->second;
}

void Session::store(const QString& key, const QVariant& value)
{
    const std::int64_t stamp = dataStamp();
    // Storing under a new stamp first drops entries that belong to the old data.
    if (stamp != cacheStamp_) {
        cache_.clear();
        cacheStamp_ = stamp;
    }
    cache_[key] = value;
}

} // namespace hostdb
