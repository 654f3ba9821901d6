#pragma once
// Conversions between SQLite values and the host's text, number and date
// forms, shared by the ORA_ functions.

#include <optional>
#include <string>

#include <sqlite3.h>

namespace db::oracle {

// The text of a number as the host writes it: no ".0", no leading zero before the point.
std::string numberText(double value);
// The host's text of `value`, or nothing for NULL (and for '').
std::optional<std::string> oracleText(sqlite3_value* value);
// `value` as a number: numbers as they are, text parsed with '.' or ','
// as the decimal point; nothing for NULL or ''. Throws std::invalid_argument
// for text that is no number.
std::optional<double> oracleNumber(sqlite3_value* value);
// Sets the result to `text`, or NULL when it is empty.
void resultText(sqlite3_context* context, const std::string& text);

// A day number (days since 1899-12-30, time as fraction) written with a
// date format; throws std::invalid_argument for an element the adapter does not know.
std::string formatDate(double days, const std::string& format);
// `text` read with a date format into a day number. Throws
// std::invalid_argument when the text does not match.
double parseDate(const std::string& text, const std::string& format);

// The format dates take when none is given.
inline constexpr const char* defaultDateFormat = "DD/MM/YYYY";

} // namespace db::oracle
