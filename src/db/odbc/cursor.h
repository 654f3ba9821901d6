#pragma once
// The rows of one executed statement, read forward only: in blocks of rows
// (SQL_ATTR_ROW_ARRAY_SIZE) into bound arrays, or row by row through
// SQLGetData when a column has no bounded size (long texts and binaries).
// Column types come from the driver's description (see Dbms); the
// translation's date columns and echoed parameters override them.

#include <span>
#include <string>
#include <vector>

#include <sql.h>

#include "db/odbc/connection.h"

namespace db::odbc {

class OdbcCursor : public Cursor {
public:
    // Takes `stmt`, executed, and hands it back to `owner` when destroyed.
    OdbcCursor(Connection& owner, SQLHSTMT stmt, const oracle::Statement& translated, std::span<const Value> params,
               Dbms dbms);
    ~OdbcCursor() override;

    const std::vector<Column>& columns() const override { return columns_; }
    bool fetch(std::vector<Value>& row) override;

    // How one column is read: its C type and the bytes of one row's value
    // (0: no bounded size, read row by row).
    struct Buffer {
        SQLSMALLINT cType = 0;
        SQLLEN width = 0;
        bool numbers = false; // a text holding a number reads as the number
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };

private:
    void bindColumns();
    bool fetchBlock();
    Value bufferedValue(std::size_t column, std::size_t row) const;
    Value gotValue(std::size_t column);

    Connection& owner_;
    SQLHSTMT stmt_;
    std::string sql_;
    std::vector<Column> columns_;
    std::vector<Buffer> buffers_;
    bool bound_ = true;
    SQLULEN rows_ = 1;      // rows of a block
    SQLULEN fetched_ = 0;   // rows of the current block
    SQLULEN next_ = 0;      // the next row to hand out of the block
    bool done_ = false;
};

} // namespace db::odbc
