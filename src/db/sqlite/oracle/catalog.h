#pragma once
// The columns of the tables and views of the database a translation runs
// on, read lazily through PRAGMA table_info and kept for one translation.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite/oracle/ast.h"

struct sqlite3;

namespace db::sqlite::oracle {

class Catalog {
public:
    // A catalog over `handle`; with a null handle every table is unknown.
    explicit Catalog(sqlite3* handle) : handle_(handle) {}
    // The columns of the table or view named `name` (as SQLite names it), in
    // order, or nothing when the database has no such table.
    const std::optional<std::vector<ColumnInfo>>& columns(const std::string& name);
    // The value kind of a declared column type: DATE is a date, CHAR/TEXT
    // types are text, numeric types are numbers.
    static ValueKind kindOfDeclaredType(const std::string& declared);

private:
    sqlite3* handle_;
    std::map<std::string, std::optional<std::vector<ColumnInfo>>> tables_;
};

} // namespace db::sqlite::oracle
