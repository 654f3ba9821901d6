/*
 * Converts between SQLite values and the host's text, number and date forms. The text and number
 * readers treat NULL and empty text alike as no value. Numbers written back drop a trailing ".0"
 * and the zero before the point. Dates are day numbers counted from dayZero, with the time of day
 * as the fraction. formatDate and parseDate both walk the element list that dateElements cuts from
 * a format, so the two accept exactly the same formats.
 */
#include "db/oracle/oraclevalues.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <QDate>
#include <QDateTime>

#include "db/oracle/lexer.h"

namespace db::oracle {

namespace {

// Day 0 of the day numbers: 1.5 is 1899-12-31 at 12:00.
const QDate dayZero(1899, 12, 30);

std::string trimmed(const std::string& s)
{
    // Only space, tab, CR and LF are cut; a text made only of those gives an empty string.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// One element of a date format: its upper-case name, or a literal character.
struct Element {
    std::string name; // empty for a literal
    char literal = 0;
};

std::vector<Element> dateElements(const std::string& format)
{
    // Longer names come before their prefixes (YYYY before YY, HH24 and HH12 before HH), because
    // the first name that matches at a position wins. For example, 'DD/MM/YYYY' yields DD, '/',
    // MM, '/', YYYY.
    static const char* names[] = {"YYYY", "RRRR", "HH24", "HH12", "YY", "RR", "MM", "DD", "HH", "MI", "SS"};
    const std::string upper = upperAscii(format);
    std::vector<Element> out;
    std::size_t i = 0;
    while (i < upper.size()) {
        bool found = false;
        for (const char* n : names) {
            const std::string name(n);
            if (upper.compare(i, name.size(), name) == 0) {
                out.push_back({name, 0});
                i += name.size();
                found = true;
                break;
            }
        }
        if (found)
            continue;
        const char c = upper[i];
        // Any other letter or digit starts an element not in the list, so a format such as 'MON'
        // fails on its M instead of being read as literals.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            throw std::invalid_argument("date format element not supported in '" + format + "'");
        out.push_back({{}, format[i]});
        ++i;
    }
    return out;
}

std::string twoDigits(int v)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

} // namespace

std::string numberText(double value)
{
    // Whole values below 1e15 print with no point and no exponent, so 3.0 gives '3'. The '-0' that
    // negative zero prints becomes '0'.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer[0] == '-' && buffer[1] == '0' && buffer[2] == 0 ? "0" : buffer;
    }
    char buffer[40];
    // Other values take 15 significant digits. A leading '0.' loses its zero, so 0.5 gives '.5'
    // and -0.25 gives '-.25'.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string s = buffer;
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

std::optional<std::string> oracleText(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(value));
    default: {
        // For text and blobs, the text is fetched before its byte count, so the count is that of
        // the UTF-8 form. Empty text returns nothing, which makes '' behave as NULL.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        std::string s(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
        if (s.empty())
            return std::nullopt;
        return s;
    }
    }
}

std::optional<double> oracleNumber(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        break;
    }
    // The text is trimmed and scanned as an optional sign, digits and at most one point. A ',' is
    // rewritten to '.' before strtod, so ' 1,5 ' gives 1.5, while '1.2.3', '1e5' or a lone '-'
    // throw.
    std::string s = trimmed(oracleText(value).value_or(std::string()));
    if (s.empty())
        return std::nullopt;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = true;
        } else if ((s[i] == '.' || s[i] == ',') && !point) {
            point = true;
            s[i] = '.';
        } else {
            break;
        }
    }
    if (!digits || i != s.size())
        throw std::invalid_argument("invalid number '" + s + "'");
    return std::strtod(s.c_str(), nullptr);
}

void resultText(sqlite3_context* context, const std::string& text)
{
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string formatDate(double days, const std::string& format)
{
    // floor keeps negative day numbers right: -0.25 is day -1 plus 0.75, which is 1899-12-29 at
    // 18:00. The seconds are rounded and added to midnight, so a fraction that rounds to 86400
    // moves to the next day.
    const double whole = std::floor(days);
    const QDate date = dayZero.addDays(static_cast<qint64>(whole));
    const int seconds = static_cast<int>(std::llround((days - whole) * 86400.0));
    const QDateTime moment = QDateTime(date, QTime(0, 0)).addSecs(seconds);
    const QDate d = moment.date();
    const QTime t = moment.time();
    std::string out;
    for (const Element& e : dateElements(format)) {
        if (e.name.empty())
            out += e.literal;
        else if (e.name == "YYYY" || e.name == "RRRR")
            out += std::to_string(d.year());
        else if (e.name == "YY" || e.name == "RR")
            out += twoDigits(d.year() % 100);
        else if (e.name == "MM")
            out += twoDigits(d.month());
        else if (e.name == "DD")
            out += twoDigits(d.day());
        else if (e.name == "HH24")
            out += twoDigits(t.hour());
        else if (e.name == "HH" || e.name == "HH12")
            out += twoDigits(t.hour() % 12 == 0 ? 12 : t.hour() % 12);
        else if (e.name == "MI")
            out += twoDigits(t.minute());
        else if (e.name == "SS")
            out += twoDigits(t.second());
    }
    return out;
}

double parseDate(const std::string& text, const std::string& format)
{
    // Parts the text leaves out default to the current year and month, day 1 and midnight.
    int year = QDate::currentDate().year();
    int month = QDate::currentDate().month();
    int day = 1;
    int hour = 0, minute = 0, second = 0;
    std::size_t i = 0;
    const std::string s = trimmed(text);
    // Reads up to `width` digits. With 'DD/MM/YYYY', '5/3/2024' reads day 5 from a single digit.
    // No digit at all throws.
    auto number = [&](std::size_t width) {
        std::size_t start = i;
        while (i < s.size() && i - start < width && s[i] >= '0' && s[i] <= '9')
            ++i;
        if (i == start)
            throw std::invalid_argument("'" + text + "' does not match the date format '" + format + "'");
        return std::stoi(s.substr(start, i - start));
    };
    for (const Element& e : dateElements(format)) {
        if (i >= s.size())
            break; // missing trailing elements keep their defaults, as the host reads them
        if (e.name.empty()) {
            // A literal consumes one character of any kind except a digit, so '05-03-2024' also
            // matches 'DD/MM/YYYY'.
            if (s[i] >= '0' && s[i] <= '9')
                throw std::invalid_argument("'" + text + "' does not match the date format '" + format + "'");
            ++i;
        } else if (e.name == "YYYY" || e.name == "RRRR") {
            year = number(4);
        } else if (e.name == "YY" || e.name == "RR") {
            const int y = number(2);
            // RR puts 50..99 in the 1900s and 0..49 in the 2000s ('87' is 1987, '12' is 2012); YY
            // always adds 2000.
            year = (e.name == "RR" && y >= 50 ? 1900 : 2000) + y;
        } else if (e.name == "MM") {
            month = number(2);
        } else if (e.name == "DD") {
            day = number(2);
        } else if (e.name == "HH24" || e.name == "HH" || e.name == "HH12") {
            hour = number(2);
        } else if (e.name == "MI") {
            minute = number(2);
        } else if (e.name == "SS") {
            second = number(2);
        }
    }
    const QDate date(year, month, day);
    // Text left over after the last element fails, as do an impossible day such as 31/02 and a
    // time past 23:59:59.
    if (i != s.size() || !date.isValid() || hour > 23 || minute > 59 || second > 59)
        throw std::invalid_argument("'" + text + "' is not a valid date for the format '" + format + "'");
    return static_cast<double>(dayZero.daysTo(date)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

} // namespace db::oracle
