/*
 * Implements the ORA_ scalar functions as SQLite callbacks and registers them on a handle. Each
 * callback reads its arguments through oracleText and oracleNumber, and an empty optional from
 * either gives a NULL result. Text results go out through resultText. The character functions
 * convert to Unicode code points through Qt, so positions and widths count characters rather than
 * bytes. guarded turns a std::exception into the statement's error, prefixed with the function's
 * name.
 */
#include "db/oracle/oraclefunctions.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include <QList>
#include <QString>

#include "db/error.h"
#include "db/oracle/numberformat.h"
#include "db/oracle/oraclevalues.h"

namespace db::oracle {

namespace {

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);

// Runs `body`, turning a conversion failure into the statement's error.
template <typename F>
void guarded(sqlite3_context* context, const char* name, F&& body)
{
    try {
        // Catching here keeps exceptions from passing through SQLite's C frames.
        body();
    } catch (const std::exception& e) {
        const std::string message = std::string(name) + ": " + e.what();
        sqlite3_result_error(context, message.c_str(), -1);
    }
}

std::u32string codePoints(const std::string& utf8)
{
    const QList<uint> ucs4 = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

std::string utf8(const std::u32string& points)
{
    return QString::fromUcs4(points.data(), static_cast<qsizetype>(points.size())).toStdString();
}

void text(sqlite3_context* c, int, sqlite3_value** v)
{
    const auto s = oracleText(v[0]);
    if (s)
        resultText(c, *s);
    else
        sqlite3_result_null(c);
}

void caseMapping(sqlite3_context* c, sqlite3_value* v, bool upper)
{
    const auto s = oracleText(v);
    if (!s) {
        sqlite3_result_null(c);
        return;
    }
    const QString q = QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size()));
    resultText(c, (upper ? q.toUpper() : q.toLower()).toStdString());
}

void upper(sqlite3_context* c, int, sqlite3_value** v) { caseMapping(c, v[0], true); }
void lower(sqlite3_context* c, int, sqlite3_value** v) { caseMapping(c, v[0], false); }

void substr(sqlite3_context* c, int argc, sqlite3_value** v)
{
    guarded(c, "SUBSTR", [&] {
        const auto s = oracleText(v[0]);
        const auto p = oracleNumber(v[1]);
        // Without a third argument the count is 1e18, which min with the length later reduces to
        // the rest of the string.
        const auto n = argc > 2 ? oracleNumber(v[2]) : std::optional<double>(1e18);
        if (!s || !p || !n || std::trunc(*n) < 1) {
            sqlite3_result_null(c);
            return;
        }
        const std::u32string points = codePoints(*s);
        const auto length = static_cast<long long>(points.size());
        long long start = static_cast<long long>(std::trunc(*p));
        // Position 0 counts as 1, and a negative position counts from the end: for "ABCDE", p = -2
        // gives start 4, so the result is "DE".
        if (start == 0)
            start = 1;
        if (start < 0)
            start = length + start + 1;
        if (start < 1 || start > length) {
            sqlite3_result_null(c);
            return;
        }
        const auto count = static_cast<long long>(std::min(std::trunc(*n), 1e18));
        // A count past the end is clamped: SUBSTR('ABCDE', 2, 10) gives "BCDE".
        resultText(c, utf8(points.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(std::min(count, length)))));
    });
}

void pad(sqlite3_context* c, int argc, sqlite3_value** v, bool left)
{
    guarded(c, left ? "LPAD" : "RPAD", [&] {
        const auto s = oracleText(v[0]);
        const auto n = oracleNumber(v[1]);
        const auto filler = argc > 2 ? oracleText(v[2]) : std::optional<std::string>(" ");
        if (!s || !n || !filler || std::trunc(*n) < 1) {
            sqlite3_result_null(c);
            return;
        }
        // The width is capped at 32767 characters. Text already wider is cut from the right for
        // both pads: LPAD('ABCDE', 3) gives "ABC".
        const auto width = static_cast<std::size_t>(std::min(std::trunc(*n), 32767.0));
        std::u32string points = codePoints(*s);
        if (points.size() >= width) {
            resultText(c, utf8(points.substr(0, width)));
            return;
        }
        const std::u32string fill = codePoints(*filler);
        std::u32string padding;
        // The filler repeats from its start: LPAD('7', 4, 'ab') gives "aba7".
        while (padding.size() < width - points.size())
            padding += fill[padding.size() % fill.size()];
        resultText(c, utf8(left ? padding + points : points + padding));
    });
}

void lpad(sqlite3_context* c, int argc, sqlite3_value** v) { pad(c, argc, v, true); }
void rpad(sqlite3_context* c, int argc, sqlite3_value** v) { pad(c, argc, v, false); }

void replace(sqlite3_context* c, int argc, sqlite3_value** v)
{
    const auto s = oracleText(v[0]);
    if (!s) {
        sqlite3_result_null(c);
        return;
    }
    const auto from = oracleText(v[1]);
    // A NULL third argument removes the matches, just as omitting it does.
    const std::string to = argc > 2 ? oracleText(v[2]).value_or(std::string()) : std::string();
    // A NULL search text leaves the input unchanged.
    if (!from) {
        resultText(c, *s);
        return;
    }
    std::string out;
    std::size_t at = 0;
    // The search resumes after each match, so inserted text is never rescanned: REPLACE('aaa',
    // 'aa', 'b') gives "ba".
    for (std::size_t found; (found = s->find(*from, at)) != std::string::npos; at = found + from->size())
        out += s->substr(at, found - at) + to;
    out += s->substr(at);
    resultText(c, out);
}

void toChar(sqlite3_context* c, int, sqlite3_value** v)
{
    guarded(c, "TO_CHAR", [&] {
        const auto n = oracleNumber(v[0]);
        const auto format = oracleText(v[1]);
        if (!n || !format) {
            sqlite3_result_null(c);
            return;
        }
        resultText(c, formatNumber(*n, *format));
    });
}

void toCharDate(sqlite3_context* c, int argc, sqlite3_value** v)
{
    guarded(c, "TO_CHAR", [&] {
        const auto days = oracleNumber(v[0]);
        const auto format = argc > 1 ? oracleText(v[1]) : std::optional<std::string>(defaultDateFormat);
        if (!days || !format) {
            sqlite3_result_null(c);
            return;
        }
        resultText(c, formatDate(*days, *format));
    });
}

void toDate(sqlite3_context* c, int argc, sqlite3_value** v)
{
    guarded(c, "TO_DATE", [&] {
        const int type = sqlite3_value_type(v[0]);
        // A number is already a day number and is returned as a double.
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            sqlite3_result_double(c, sqlite3_value_double(v[0]));
            return;
        }
        const auto s = oracleText(v[0]);
        const auto format = argc > 1 ? oracleText(v[1]) : std::optional<std::string>(defaultDateFormat);
        if (!s || !format) {
            sqlite3_result_null(c);
            return;
        }
        sqlite3_result_double(c, parseDate(*s, *format));
    });
}

void trunc(sqlite3_context* c, int, sqlite3_value** v)
{
    guarded(c, "TRUNC", [&] {
        const auto x = oracleNumber(v[0]);
        const auto places = oracleNumber(v[1]);
        if (!x || !places) {
            sqlite3_result_null(c);
            return;
        }
        // places may be negative: TRUNC(1234, -2) has a scale of 0.01 and gives 1200.
        const long double scale = std::pow(10.0L, std::trunc(static_cast<long double>(*places)));
        // The scaled value is nudged by a few ulps so that 1.15 keeps 1.15 at two places.
        const long double scaled = static_cast<long double>(*x) * scale;
        const long double nudged = scaled + (scaled >= 0 ? 1 : -1) * std::fabs(scaled) * 1e-15L;
        sqlite3_result_double(c, static_cast<double>(std::trunc(nudged) / scale));
    });
}

void dateValue(sqlite3_context* c, int, sqlite3_value** v)
{
    guarded(c, "date value", [&] {
        const int type = sqlite3_value_type(v[0]);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            sqlite3_result_double(c, sqlite3_value_double(v[0]));
            return;
        }
        const auto s = oracleText(v[0]);
        if (!s) {
            sqlite3_result_null(c);
            return;
        }
        // A text written into a date column is always read with this fixed format, not with a
        // session format.
        sqlite3_result_double(c, parseDate(*s, "DD/MM/YYYY HH24:MI:SS"));
    });
}

// A text that is no number fails with the host's own error, which the
// module's error window knows.
void numberValue(sqlite3_context* c, int, sqlite3_value** v)
{
    const int type = sqlite3_value_type(v[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // A number passes through unchanged and keeps its integer or real type.
        sqlite3_result_value(c, v[0]);
        return;
    }
    std::optional<double> n;
    try {
        n = oracleNumber(v[0]);
    } catch (const std::invalid_argument&) {
        sqlite3_result_error(c, "ORA-01722: invalid number", -1);
        return;
    }
    // A whole value below 9e15 in magnitude, which is under 2^53 and so exact as a double, becomes
    // an integer: '5' gives 5, not 5.0.
    if (!n)
        sqlite3_result_null(c);
    else if (*n == std::trunc(*n) && std::fabs(*n) < 9e15)
        sqlite3_result_int64(c, static_cast<sqlite3_int64>(*n));
    else
        sqlite3_result_double(c, *n);
}

struct Registration {
    const char* name;
    int arguments; // -1: any number
    Body body;
};

// A function with an optional argument is listed once per argument count, because each
// registration fixes the count and SQLite picks the entry by the count of the call.
constexpr Registration registrations[] = {
    {"ORA_TEXT", 1, text},
    {"ORA_UPPER", 1, upper},
    {"ORA_LOWER", 1, lower},
    {"ORA_SUBSTR", 2, substr},
    {"ORA_SUBSTR", 3, substr},
    {"ORA_LPAD", 2, lpad},
    {"ORA_LPAD", 3, lpad},
    {"ORA_RPAD", 2, rpad},
    {"ORA_RPAD", 3, rpad},
    {"ORA_REPLACE", 2, replace},
    {"ORA_REPLACE", 3, replace},
    {"ORA_TO_CHAR", 2, toChar},
    {"ORA_TO_CHAR_DATE", 1, toCharDate},
    {"ORA_TO_CHAR_DATE", 2, toCharDate},
    {"ORA_TO_DATE", 1, toDate},
    {"ORA_TO_DATE", 2, toDate},
    {"ORA_TRUNC", 2, trunc},
    {"ORA_DATE_VALUE", 1, dateValue},
    {"ORA_NUMBER_VALUE", 1, numberValue},
};

} // namespace

void registerOracleFunctions(sqlite3* handle)
{
    for (const Registration& r : registrations) {
        // The flags declare each function free of side effects and the same for the same
        // arguments, which SQLite requires before it accepts them in index expressions and schema
        // objects.
        const int rc = sqlite3_create_function_v2(handle, r.name, r.arguments,
                                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                                  nullptr, r.body, nullptr, nullptr, nullptr);
        // The loop stops at the first refusal, and the functions registered before it stay on the
        // handle.
        if (rc != SQLITE_OK)
            throw Error(std::string("Cannot register the function ") + r.name + ": " + sqlite3_errmsg(handle));
    }
}

} // namespace db::oracle
