/*
 * Writes a double in the host's TO_CHAR number format. The format is upper-cased, an FM prefix is
 * removed, and the rest is split into an integer pattern and a decimal pattern. snprintf rounds
 * the absolute value to as many decimals as the decimal pattern has. The digits are then laid into
 * the integer pattern from the right, a sign position is added, and FM trims the leading blanks.
 */
#include "db/oracle/numberformat.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "db/oracle/lexer.h"

namespace db::oracle {

std::string formatNumber(double value, const std::string& format)
{
    std::string f = upperAscii(format);
    bool fillMode = false;
    if (f.rfind("FM", 0) == 0) {
        fillMode = true;
        f.erase(0, 2);
    }
    std::string integerFormat;
    std::string decimalFormat;
    bool afterPoint = false;
    for (char c : f) {
        if (c == '.' || c == 'D') {
            if (afterPoint)
                throw std::invalid_argument("two decimal points in the number format '" + format + "'");
            afterPoint = true;
        } else if (c == '9' || c == '0' || ((c == ',' || c == 'G') && !afterPoint)) {
            (afterPoint ? decimalFormat : integerFormat) += c == 'G' ? ',' : c;
        } else {
            // Group separators after the point also end up here, so "9.9,9" is refused.
            throw std::invalid_argument("number format element '" + std::string(1, c) + "' not supported in '" + format + "'");
        }
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimalFormat.size()), std::fabs(value));
    std::string digits = buffer;
    const auto point = digits.find('.');
    std::string integerDigits = digits.substr(0, point);
    const std::string decimalDigits = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // A lone integer zero is dropped when decimals follow: 0.5 with "9.99" gives "  .50".
    if (integerDigits == "0" && !decimalFormat.empty())
        integerDigits.clear();
    // Only a nonzero digit makes the result negative, so -0.001 with "9.9" prints no minus.
    const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;

    std::size_t positions = 0;
    for (char c : integerFormat)
        positions += c != ',';
    // For example, 1234 with "999" has 4 digits for 3 positions and gives "####", one '#' per
    // format character plus the sign.
    if (integerDigits.size() > positions)
        return std::string(f.size() + 1, '#');

    const std::size_t firstZero = integerFormat.find('0');
    std::string body(integerFormat.size(), ' ');
    std::size_t next = integerDigits.size();
    for (std::size_t i = integerFormat.size(); i-- > 0;) {
        if (integerFormat[i] == ',') {
            body[i] = ',';
        } else if (next > 0) {
            body[i] = integerDigits[--next];
        } else if (firstZero != std::string::npos && i >= firstZero) {
            // Every position from the first '0' rightwards shows a zero: 5 with "0999" gives "
            // 0005".
            body[i] = '0';
        }
    }
    // A group separator with no digit to its left is a blank.
    for (std::size_t i = 0; i < body.size(); ++i) {
        // For example, 5 with "9,999" gives the body " ,  5"; the comma has no digit to its left
        // and becomes a blank.
        if (body[i] == ',' && !(body.find_first_not_of(" ,") < i))
            body[i] = ' ';
    }
    if (afterPoint) {
        body.push_back('.');
        body.append(decimalDigits);
    }
    // The sign takes the position just before the first digit: a blank for
    // a positive number, '-' for a negative one.
    const auto firstFilled = body.find_first_not_of(' ');
    // For example, -5 with "999" puts '-' at index 2 of "  5" and gives "  -5"; when the body is
    // all blanks, min places the sign at the end.
    const std::size_t signAt = negative ? std::min(firstFilled, body.size()) : 0;
    body = body.substr(0, signAt) + (negative ? "-" : " ") + body.substr(signAt);
    if (fillMode) {
        const auto first = body.find_first_not_of(' ');
        // For example, "   5" becomes "5", and an all-blank body becomes empty.
        body = first == std::string::npos ? std::string() : body.substr(first);
    }
    return body;
}

} // namespace db::oracle
