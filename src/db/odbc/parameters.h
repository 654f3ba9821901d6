#pragma once
// The values of one execution bound to a statement's marks, with the
// module's rules: whole floats as integers and other floats as doubles
// (as the native backend binds them), dates as timestamps or day numbers,
// texts as wide text, the empty text as NULL (the host's database holds no
// empty text), binaries as bytes.

#include <deque>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "db/odbc/connection.h"
#include "db/value.h"

namespace db::odbc {

class BoundParameters {
public:
    // Binds `values` to marks 1..N of `stmt`; the buffers live as long as
    // this object, which must outlive the statement's execution.
    BoundParameters(SQLHSTMT stmt, const std::vector<Value>& values, Dbms dbms);

private:
    void bind(SQLHSTMT stmt, SQLUSMALLINT mark, const Value& value, Dbms dbms);

    std::deque<QByteArray> buffers_;
    std::deque<SQLLEN> lengths_;
};

} // namespace db::odbc
