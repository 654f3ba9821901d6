#include "db/sqlite/oracle/catalog.h"

#include <sqlite3.h>

#include "db/error.h"
#include "db/sqlite/oracle/lexer.h"

namespace db::sqlite::oracle {

const std::optional<std::vector<ColumnInfo>>& Catalog::columns(const std::string& name)
{
    // Keyed by uppercased name, so "emp" and "EMP" share one entry and one query.
    const std::string key = upperAscii(name);
    auto found = tables_.find(key);
    if (found != tables_.end())
        return found->second;
    std::optional<std::vector<ColumnInfo>> result;
    if (handle_) {
        std::string quoted = "\"";
        for (char c : name)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        const std::string sql = "PRAGMA table_info(" + quoted + ")";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw Error("Cannot read the columns of " + name + ": " + sqlite3_errmsg(handle_));
        std::vector<ColumnInfo> columns;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* columnName = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            columns.push_back({upperAscii(columnName ? columnName : ""), kindOfDeclaredType(declared ? declared : "")});
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw Error("Cannot read the columns of " + name + ": " + sqlite3_errmsg(handle_));
        if (!columns.empty())
            result = std::move(columns);
    }
    // The reference points into the std::map, whose nodes stay in place when later entries are
    // inserted.
    return tables_.emplace(key, std::move(result)).first->second;
}

ValueKind Catalog::kindOfDeclaredType(const std::string& declared)
{
    const std::string type = upperAscii(declared);
    // Checked in order, dates first: TIMESTAMP is a date, VARCHAR2 is text, DECIMAL(10,2) is a
    // number, and BLOB matches nothing and is Unknown.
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

} // namespace db::sqlite::oracle
