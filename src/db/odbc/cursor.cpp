/*
 * Reads the rows of an executed ODBC statement forward only. The constructor describes each column
 * and types it: by SQL type for Oracle, by declared type name for SQLite. The translation's date
 * columns and echoed parameters then override those types, and each column gets a C type and
 * width. When every width is bounded, columns are bound and fetched in blocks; otherwise one row
 * is fetched at a time and each value is read with SQLGetData. The statement returns to the
 * connection when the cursor is destroyed or its construction fails.
 */
#include "db/odbc/cursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sqlext.h>

#include <QRegularExpression>

#include "db/error.h"
#include "db/odbc/diagnostics.h"
#include "db/odbc/widetext.h"
#include "db/oracle/declaredtype.h"

namespace db::odbc {

namespace {

// The widest text or binary value read into a block; a longer column is read row by row.
constexpr SQLULEN maxBoundSize = 4000;
// A block holds at most 256 rows and about 4 MiB (4 << 20 bytes) of buffers, as the constructor
// computes.
constexpr SQLULEN maxBlockRows = 256;
constexpr std::size_t maxBlockBytes = 4 << 20;

// Used on the Oracle path: every numeric kind types as Float, and isInteger later picks integer or
// double. Unknown types give Null, which oracleBuffer reads as wide text.
Type typeOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR: case SQL_GUID:
        return Type::Text;
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT: case SQL_BIT:
    case SQL_DECIMAL: case SQL_NUMERIC: case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
        return Type::Float;
    case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TYPE_TIMESTAMP:
    case SQL_DATE: case SQL_TIME: case SQL_TIMESTAMP:
        return Type::DateTime;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return Type::Binary;
    default:
        return Type::Null;
    }
}

bool isInteger(SQLSMALLINT sqlType)
{
    return sqlType == SQL_TINYINT || sqlType == SQL_SMALLINT || sqlType == SQL_INTEGER || sqlType == SQL_BIGINT
        || sqlType == SQL_BIT;
}

// A whole number reads as an integer, as the host's NUMBER holds it.
Value numberValue(double d)
{
    // Only whole numbers under 9e15 in magnitude become integers, where the int64 cast is exact:
    // 3.0 reads as integer 3, while 3.5 and 1e16 stay numbers.
    if (std::trunc(d) == d && std::fabs(d) < 9e15)
        return Value::integer(static_cast<std::int64_t>(d));
    return Value::number(d);
}

Value timestampValue(const SQL_TIMESTAMP_STRUCT& ts)
{
    const QDate date(ts.year, ts.month, ts.day);
    // The fraction is in nanoseconds, and dividing keeps milliseconds: 123456789 becomes 123 ms.
    const QTime time(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u));
    return Value::dateTime(QDateTime(date, time));
}

QString wideText(const char* data, SQLLEN bytes)
{
    // `bytes` counts UTF-16 bytes, so the character count is half of it.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data), bytes / 2);
}

// The value of a fixed-size C type at `data`, in a column of type `type`.
Value fixedValue(SQLSMALLINT cType, Type type, const char* data)
{
    switch (cType) {
    case SQL_C_SBIGINT: {
        SQLBIGINT v = 0;
        std::memcpy(&v, data, sizeof v);
        return Value::integer(v);
    }
    case SQL_C_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT ts{};
        std::memcpy(&ts, data, sizeof ts);
        return timestampValue(ts);
    }
    default: {
        double d = 0;
        std::memcpy(&d, data, sizeof d);
        // Any other C type here is SQL_C_DOUBLE: a number, or for SQLite a date held as a day
        // number.
        return type == Type::DateTime ? Value::dateTime(d) : numberValue(d);
    }
    }
}

struct Described {
    QString name;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    QByteArray declaredName;
    // The declared type name, or null for a computed column: the SQLite
    // driver names a computed column's type after its first value, in lower
    // case, and the native backend sees no declared type there.
    const char* declared = nullptr;
};

Described describe(SQLHSTMT stmt, SQLUSMALLINT column)
{
    Described d;
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, digits = 0, nullable = 0;
    check(SQLDescribeColW(stmt, column, name, SQLSMALLINT(std::size(name)), &nameLength, &d.sqlType, &d.size, &digits,
                          &nullable),
          SQL_HANDLE_STMT, stmt, "describe a result column");
    d.name = driverText(name, nameLength, SQLLEN(std::size(name)));
    char typeName[128] = {};
    SQLSMALLINT typeLength = 0;
    check(SQLColAttribute(stmt, column, SQL_DESC_TYPE_NAME, typeName, SQLSMALLINT(sizeof typeName), &typeLength, nullptr),
          SQL_HANDLE_STMT, stmt, "describe a result column");
    d.declaredName = QByteArray(typeName);
    // Matching is case-sensitive: a declared "INTEGER" keeps its name, while a type named exactly
    // "integer" counts as computed and leaves declared null.
    static const QList<QByteArray> computed = {"integer", "double", "varchar", "text", "blob"};
    if (!d.declaredName.isEmpty() && !computed.contains(d.declaredName))
        d.declared = d.declaredName.constData();
    return d;
}

OdbcCursor::Buffer buffer(SQLSMALLINT cType, SQLLEN width, bool numbers = false)
{
    OdbcCursor::Buffer b;
    b.cType = cType;
    b.width = width;
    b.numbers = numbers;
    return b;
}

// How an Oracle column is read: by the type the driver describes.
OdbcCursor::Buffer oracleBuffer(Type type, const Described& d)
{
    switch (type) {
    case Type::Float:
        // Integer SQL types read as 64-bit integers and other numbers as doubles, both 8 bytes
        // wide.
        return buffer(isInteger(d.sqlType) ? SQLSMALLINT(SQL_C_SBIGINT) : SQLSMALLINT(SQL_C_DOUBLE), 8);
    case Type::Integer:
        return buffer(SQL_C_SBIGINT, 8);
    case Type::DateTime:
        return buffer(SQL_C_TYPE_TIMESTAMP, SQLLEN(sizeof(SQL_TIMESTAMP_STRUCT)));
    case Type::Binary:
        // Width 0, when the size is missing or above maxBoundSize, turns off block binding for the
        // whole cursor.
        return buffer(SQL_C_BINARY, d.size > 0 && d.size <= maxBoundSize ? SQLLEN(d.size) : 0);
    default:
        // Wide text takes two bytes per character plus a terminator: size 100 gives (100 + 1) * 2
        // = 202 bytes.
        return buffer(SQL_C_WCHAR, d.size > 0 && d.size <= maxBoundSize ? SQLLEN(d.size + 1) * 2 : 0);
    }
}

// How a stand-in column is read: dates as day numbers, binaries as bytes,
// everything else as text whose number, in a column not declared text, is
// read as a number, as SQLite stores it.
OdbcCursor::Buffer standInBuffer(Type type)
{
    switch (type) {
    case Type::DateTime:
        return buffer(SQL_C_DOUBLE, 8);
    case Type::Binary:
        return buffer(SQL_C_BINARY, 0); // the driver describes every binary with one size
    default:
        // Every SQLite text gets the widest bounded buffer, 8002 bytes; non-Text columns set
        // numbers, so their content decides integer, real or text.
        return buffer(SQL_C_WCHAR, SQLLEN(maxBoundSize + 1) * 2, type != Type::Text);
    }
}

// A text as SQLite writes a stored number (no leading zero, a real with
// its point), read back as that number; any other text stays a text.
Value contentValue(const QString& text)
{
    // At most 18 digits keeps toLongLong from overflowing. "42" becomes integer 42 and "-0.5" a
    // number, while "007" and "1e5" stay texts.
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]{0,17})$"));
    static const QRegularExpression real(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]+(e[-+][0-9]+)?$"));
    if (integer.match(text).hasMatch())
        return Value::integer(text.toLongLong());
    if (real.match(text).hasMatch())
        return Value::number(text.toDouble());
    return Value::text(text);
}

} // namespace

OdbcCursor::OdbcCursor(Connection& owner, SQLHSTMT stmt, const oracle::Statement& translated,
                       std::span<const Value> params, Dbms dbms)
    : owner_(owner), stmt_(stmt), sql_(translated.sql)
{
    // A half-built cursor runs no destructor, so any failure here hands the statement back before
    // rethrowing.
    try {
        SQLSMALLINT count = 0;
        check(SQLNumResultCols(stmt_, &count), SQL_HANDLE_STMT, stmt_, "count the result columns");
        std::vector<Described> described;
        for (SQLUSMALLINT i = 1; i <= count; ++i) {
            Described d = describe(stmt_, i);
            columns_.push_back({d.name, dbms == Dbms::SQLite ? oracle::declaredType(d.declared) : typeOf(d.sqlType)});
            described.push_back(std::move(d));
        }
        // Indexes out of range are ignored; the others force DateTime.
        for (int c : translated.dateColumns)
            if (c >= 0 && c < count)
                columns_[std::size_t(c)].type = Type::DateTime;
        // Marks are 1-based, so an echo of mark 2 takes the type of params[1]; bad marks or
        // columns are skipped.
        for (const oracle::EchoedParameter& echo : translated.echoedParameters) {
            const auto mark = std::size_t(echo.mark);
            if (echo.column >= 0 && echo.column < count && mark >= 1 && mark <= params.size())
                columns_[std::size_t(echo.column)].type = params[mark - 1].type();
        }
        std::size_t rowBytes = 0;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            Buffer b = dbms == Dbms::SQLite ? standInBuffer(columns_[i].type)
                                            : oracleBuffer(columns_[i].type, described[i]);
            // One unbounded column turns bound_ off, and the whole cursor then reads row by row
            // through SQLGetData.
            bound_ = bound_ && b.width > 0 && b.width <= SQLLEN(maxBoundSize + 1) * 2;
            // Each row costs its width plus one indicator; an unbounded width counts as 0.
            rowBytes += std::size_t(std::max<SQLLEN>(b.width, 0)) + sizeof(SQLLEN);
            buffers_.push_back(std::move(b));
        }
        // Rows per block are the byte budget divided by one row's bytes, clamped to 1..256. Three
        // SQLite text columns with 8-byte indicators take 24030 bytes, and 4194304 / 24030 gives
        // 174 rows.
        rows_ = bound_ ? std::clamp<SQLULEN>(maxBlockBytes / std::max<std::size_t>(rowBytes, 1), 1, maxBlockRows) : 1;
        if (bound_ && !columns_.empty())
            bindColumns();
        // A statement without result columns hands out no rows.
        done_ = columns_.empty();
    } catch (...) {
        owner_.release(stmt_, sql_);
        throw;
    }
}

OdbcCursor::~OdbcCursor() { owner_.release(stmt_, sql_); }

void OdbcCursor::bindColumns()
{
    // Column-wise binding stores each column's values back to back, width bytes apart, which
    // bufferedValue's offset arithmetic relies on.
    check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0), SQL_HANDLE_STMT, stmt_,
          "bind columns");
    check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(rows_), 0), SQL_HANDLE_STMT, stmt_,
          "set the block size");
    // The driver writes each block's row count into fetched_ through this pointer on every fetch.
    check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0), SQL_HANDLE_STMT, stmt_,
          "set the block size");
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        Buffer& b = buffers_[i];
        b.data.assign(std::size_t(b.width) * rows_, '\0');
        b.indicators.assign(rows_, 0);
        check(SQLBindCol(stmt_, SQLUSMALLINT(i + 1), b.cType, b.data.data(), b.width, b.indicators.data()),
              SQL_HANDLE_STMT, stmt_, "bind a result column");
    }
}

bool OdbcCursor::fetchBlock()
{
    // Without binding no rows-fetched count is in effect, so fetched_ is set to 1 by hand after a
    // successful fetch.
    fetched_ = 0;
    next_ = 0;
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA) {
        done_ = true;
        return false;
    }
    check(rc, SQL_HANDLE_STMT, stmt_, "fetch rows");
    if (!bound_)
        fetched_ = 1;
    return fetched_ > 0;
}

bool OdbcCursor::fetch(std::vector<Value>& row)
{
    if (done_)
        return false;
    // A new block is fetched only once the current one is used up; no more data ends the rows.
    if (next_ >= fetched_ && !fetchBlock())
        return false;
    row.clear();
    row.reserve(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row.push_back(bound_ ? bufferedValue(i, std::size_t(next_)) : gotValue(i));
    ++next_;
    return true;
}

Value OdbcCursor::bufferedValue(std::size_t column, std::size_t row) const
{
    const Buffer& b = buffers_[column];
    const SQLLEN indicator = b.indicators[row];
    if (indicator == SQL_NULL_DATA)
        return {};
    const char* data = b.data.data() + std::size_t(b.width) * row;
    const bool variable = b.cType == SQL_C_WCHAR || b.cType == SQL_C_BINARY;
    // Wide text reserves two bytes for the terminator. An indicator beyond the room, or
    // SQL_NO_TOTAL, means the value was cut, and that is reported instead of returned.
    const SQLLEN room = b.cType == SQL_C_WCHAR ? b.width - 2 : b.width;
    if (variable && (indicator == SQL_NO_TOTAL || indicator > room))
        throw Error(QStringLiteral("The value of column %1 is longer than the driver described").arg(columns_[column].name));
    if (b.cType == SQL_C_WCHAR)
        return b.numbers ? contentValue(wideText(data, indicator)) : Value::text(wideText(data, indicator));
    if (b.cType == SQL_C_BINARY)
        return Value::binary(QByteArray(data, qsizetype(indicator)));
    return fixedValue(b.cType, columns_[column].type, data);
}

Value OdbcCursor::gotValue(std::size_t column)
{
    const Buffer& b = buffers_[column];
    const auto index = SQLUSMALLINT(column + 1);
    SQLLEN indicator = 0;
    if (b.cType == SQL_C_WCHAR || b.cType == SQL_C_BINARY) {
        QByteArray bytes;
        char chunk[8192];
        for (;;) {
            // Reads in 8 KB chunks: SQL_SUCCESS ends the value, a partial chunk means more
            // remains, and SQL_NO_DATA means the previous call took the rest.
            const SQLRETURN rc = SQLGetData(stmt_, index, b.cType, chunk, sizeof chunk, &indicator);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt_, "read a column");
            if (indicator == SQL_NULL_DATA)
                return {};
            // A partial chunk's indicator gives the remaining total or SQL_NO_TOTAL, so only the
            // chunk's room is taken: a 20000-byte text yields 8190, 8190, then 3620 bytes.
            const SQLLEN room = b.cType == SQL_C_WCHAR ? SQLLEN(sizeof chunk) - 2 : SQLLEN(sizeof chunk);
            const SQLLEN got = indicator == SQL_NO_TOTAL || indicator > room ? room : indicator;
            bytes.append(chunk, qsizetype(got));
            if (rc == SQL_SUCCESS)
                break;
        }
        if (b.cType == SQL_C_BINARY)
            return Value::binary(bytes);
        const QString text = wideText(bytes.constData(), bytes.size());
        return b.numbers ? contentValue(text) : Value::text(text);
    }
    // Every fixed-size value fits a buffer the size of the largest, a timestamp struct.
    char value[sizeof(SQL_TIMESTAMP_STRUCT)] = {};
    check(SQLGetData(stmt_, index, b.cType, value, sizeof value, &indicator), SQL_HANDLE_STMT, stmt_, "read a column");
    if (indicator == SQL_NULL_DATA)
        return {};
    return fixedValue(b.cType, columns_[column].type, value);
}

} // namespace db::odbc
