/*
 * Binds each value of one execution to its mark in turn, choosing an ODBC C type, SQL type, column
 * size and decimal digits from the value's type and the database kind. Each value's bytes and
 * length indicator go into deques owned by the object. A deque's emplace_back never moves the
 * elements already in it, so the addresses handed to SQLBindParameter stay valid for the driver,
 * which reads them at execution.
 */
#include "db/odbc/parameters.h"

#include <cmath>

#include "db/odbc/diagnostics.h"

namespace db::odbc {

namespace {

// Copies the raw bytes of `v`, which the driver then reads as the C type passed with them.
template <typename T>
QByteArray bytesOf(const T& v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// The fraction field counts nanoseconds, so milliseconds are multiplied by 1000000: 250 ms becomes
// 250000000.
SQL_TIMESTAMP_STRUCT timestamp(const QDateTime& dt)
{
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(dt.date().year());
    ts.month = SQLUSMALLINT(dt.date().month());
    ts.day = SQLUSMALLINT(dt.date().day());
    ts.hour = SQLUSMALLINT(dt.time().hour());
    ts.minute = SQLUSMALLINT(dt.time().minute());
    ts.second = SQLUSMALLINT(dt.time().second());
    ts.fraction = SQLUINTEGER(dt.time().msec()) * 1000000u;
    return ts;
}

} // namespace

// Value i, counting from 0, binds to mark i + 1.
BoundParameters::BoundParameters(SQLHSTMT stmt, const std::vector<Value>& values, Dbms dbms)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(stmt, SQLUSMALLINT(i + 1), values[i], dbms);
}

void BoundParameters::bind(SQLHSTMT stmt, SQLUSMALLINT mark, const Value& value, Dbms dbms)
{
    // These defaults describe a null or empty text: wide text with column size 1.
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN size = 1;
    SQLSMALLINT digits = 0;
    QByteArray& buffer = buffers_.emplace_back();
    // The indicator starts as SQL_NULL_DATA and gets the byte count below only for a value that is
    // neither null nor an empty text.
    SQLLEN& length = lengths_.emplace_back(SQL_NULL_DATA);
    switch (value.type()) {
    case Type::Null:
        break;
    case Type::Integer:
        buffer = bytesOf(SQLBIGINT(value.toInteger()));
        cType = SQL_C_SBIGINT;
        sqlType = SQL_BIGINT;
        size = 19;
        break;
    case Type::Float: {
        // A whole number binds as an integer so that it compares with a
        // text column as the host's database compares them.
        const double d = value.toFloat();
        // Below 9e15 every whole double is exact and fits in SQLBIGINT: 3.0 binds as the integer
        // 3, while 3.5 or 1e16 bind as doubles.
        if (std::trunc(d) == d && std::fabs(d) < 9e15) {
            buffer = bytesOf(SQLBIGINT(d));
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            size = 19;
        } else {
            buffer = bytesOf(d);
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            size = 15;
        }
        break;
    }
    case Type::DateTime:
        // SQLite gets the value's day number as a double; other databases get a timestamp whose 3
        // fraction digits hold the milliseconds.
        if (dbms == Dbms::SQLite) {
            buffer = bytesOf(value.toDays());
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            size = 15;
        } else {
            buffer = bytesOf(timestamp(value.toDateTime()));
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            size = 23;
            digits = 3;
        }
        break;
    case Type::Text: {
        const QString text = value.toText();
        // The empty text is left as NULL: the buffer stays empty and the indicator stays
        // SQL_NULL_DATA.
        if (text.isEmpty())
            break;
        // The buffer holds UTF-16 code units, two bytes each, while the column size counts units:
        // "abc" gives 6 bytes and size 3.
        buffer = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        size = SQLULEN(text.size());
        break;
    }
    case Type::Binary:
        buffer = value.toBinary();
        cType = SQL_C_BINARY;
        sqlType = SQL_VARBINARY;
        // An empty binary still binds as a zero-length value rather than NULL; only its column
        // size is raised to 1.
        size = SQLULEN(std::max<qsizetype>(buffer.size(), 1));
        break;
    }
    if (!value.isNull() && !(value.type() == Type::Text && buffer.isEmpty()))
        length = SQLLEN(buffer.size());
    // A null still needs an address for the driver to read its indicator from.
    if (buffer.isEmpty())
        buffer = QByteArray(2, '\0');
    // The buffer's address and byte size are passed together with its indicator; the result goes
    // through check with the statement handle for its diagnostics.
    check(SQLBindParameter(stmt, mark, SQL_PARAM_INPUT, cType, sqlType, size, digits, buffer.data(),
                           SQLLEN(buffer.size()), &length),
          SQL_HANDLE_STMT, stmt, "bind a parameter");
}

} // namespace db::odbc
