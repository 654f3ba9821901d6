#pragma once
// Numbers written with the host's number formats (TO_CHAR(x, '09')).

#include <string>

namespace db::oracle {

// `value` written with `format` as the host writes it: one leading position
// for the sign, '9' a digit or a blank, '0' a digit or a leading zero, ','
// and 'G' a group separator, '.' and 'D' the decimal point, FM without the
// padding blanks; '#' in every position when the number does not fit.
// Throws std::invalid_argument for a format element the adapter does not know.
std::string formatNumber(double value, const std::string& format);

} // namespace db::oracle
