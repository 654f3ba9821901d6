#pragma once
// The settings every SQLite handle the module runs on needs, whoever
// opened it: LIKE compares case-sensitively, as on the host's database, and
// a database another writer holds locked is waited for (up to
// `busyTimeoutMs`) before the statement fails with SQLite's "database is
// locked".

struct sqlite3;

namespace db::sqlite {

inline constexpr int busyTimeoutMs = 10000;

// Applies the settings to `handle`; throws db::Error when SQLite refuses.
void configureHandle(sqlite3* handle);

} // namespace db::sqlite
