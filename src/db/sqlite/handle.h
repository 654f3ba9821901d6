#pragma once
// The settings every SQLite handle the module runs on needs, whoever
// opened it: LIKE compares case-sensitively, as on the host's database.

struct sqlite3;

namespace db::sqlite {

// Applies the settings to `handle`; throws db::Error when SQLite refuses.
void configureHandle(sqlite3* handle);

} // namespace db::sqlite
