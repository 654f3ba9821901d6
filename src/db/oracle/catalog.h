#pragma once
// The columns of the tables and views of the database a translation runs
// on, read lazily through a table reader and kept for one translation.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/oracle/ast.h"
#include "db/oracle/translator.h"

struct sqlite3;

namespace db::oracle {

class Catalog {
public:
    // A catalog over `reader`; without one every table is unknown.
    explicit Catalog(const TableReader& reader) : reader_(reader) {}
    // The columns of the table or view named `name` (as SQLite names it), in
    // order, or nothing when the database has no such table.
    const std::optional<std::vector<ColumnInfo>>& columns(const std::string& name);
    // The value kind of a declared column type: DATE is a date, CHAR/TEXT
    // types are text, numeric types are numbers.
    static ValueKind kindOfDeclaredType(const std::string& declared);

private:
    const TableReader& reader_;
    std::map<std::string, std::optional<std::vector<ColumnInfo>>> tables_;
};

// The statement that reads the columns of the table or view named `table`:
// PRAGMA table_info, whose columns 1 and 2 are the name and declared type.
std::string tableInfoStatement(const std::string& table);

// A reader of the tables of a native handle, through tableInfoStatement.
TableReader nativeTableReader(sqlite3* handle);

} // namespace db::oracle
