#include "db/oracle/catalog.h"

#include <sqlite3.h>

#include "db/error.h"
#include "db/oracle/lexer.h"

namespace db::oracle {

const std::optional<std::vector<ColumnInfo>>& Catalog::columns(const std::string& name)
{
    // "emp" and "EMP" share one entry, while the reader is still given the name as written.
    const std::string key = upperAscii(name);
    auto found = tables_.find(key);
    if (found != tables_.end())
        return found->second;
    // Without a reader, or when the reader returns no columns, the entry is nullopt, so the reader
    // is asked about each name only once.
    std::optional<std::vector<ColumnInfo>> result;
    if (reader_) {
        std::vector<ColumnInfo> columns;
        for (const auto& [columnName, declared] : reader_(name))
            columns.push_back({upperAscii(columnName), kindOfDeclaredType(declared)});
        if (!columns.empty())
            result = std::move(columns);
    }
    // Elements of a std::map do not move when others are inserted, so the returned reference stays
    // valid while the catalog lives.
    return tables_.emplace(key, std::move(result)).first->second;
}

// The order of the tests decides the result: "DATETIME" is a date, "VARCHAR2" is text,
// "NUMBER(10)" is a number through "NUM", and "BLOB" is Unknown.
ValueKind Catalog::kindOfDeclaredType(const std::string& declared)
{
    const std::string type = upperAscii(declared);
    if (type.find("DATE") != std::string::npos || type.find("TIMESTAMP") != std::string::npos)
        return ValueKind::Date;
    if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos
        || type.find("CLOB") != std::string::npos)
        return ValueKind::Text;
    for (const char* numeric : {"NUM", "INT", "REAL", "FLOA", "DOUB", "DEC"}) {
        if (type.find(numeric) != std::string::npos)
            return ValueKind::Number;
    }
    return ValueKind::Unknown;
}

std::string tableInfoStatement(const std::string& table)
{
    // Each double quote inside the name is doubled: my"t becomes "my""t".
    std::string quoted = "\"";
    for (char c : table)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    return "PRAGMA table_info(" + quoted + ")";
}

TableReader nativeTableReader(sqlite3* handle)
{
    return [handle](const std::string& table) {
        const std::string sql = tableInfoStatement(table);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw Error("Cannot read the columns of " + table + ": " + sqlite3_errmsg(handle));
        std::vector<std::pair<std::string, std::string>> columns;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // Column 1 holds the name and column 2 the declared type; a null in either is kept as
            // an empty string.
            const auto* columnName = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            columns.emplace_back(columnName ? columnName : "", declared ? declared : "");
        }
        // The statement is finalized before the step result is checked, so it is released even
        // when reading fails.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw Error("Cannot read the columns of " + table + ": " + sqlite3_errmsg(handle));
        return columns;
    };
}

} // namespace db::oracle
