#pragma once
// The ORA_ functions that translated statements call where no SQLite
// function means what the host's built-in means. Each follows the host's
// rules: '' is NULL (an empty result is NULL), numbers become text as the
// host writes them (5, not 5.0; .5, not 0.5), dates are day numbers since
// 1899-12-30 and become text as "dd/mm/yyyy" unless a format says otherwise.
//
//   ORA_TEXT(x)                 text of x
//   ORA_UPPER(x), ORA_LOWER(x)  Unicode case mapping
//   ORA_SUBSTR(x, p[, n])       position 0 read as 1, negative from the end
//   ORA_LPAD/ORA_RPAD(x, n[, pad])
//   ORA_REPLACE(x, from[, to])
//   ORA_TO_CHAR(x, format)      number formats of 9, 0, ',', 'G', '.', 'D', FM
//   ORA_TO_CHAR_DATE(d[, format])  DD MM YYYY YY RR RRRR HH HH12 HH24 MI SS
//   ORA_TO_DATE(x[, format])    the same elements; a number is a day number
//   ORA_TRUNC(x, places)
//   ORA_DATE_VALUE(x)           a value stored into a date column
//   ORA_NUMBER_VALUE(x)         x as a number, as the host converts a value
//                               stored into a number column or compared with
//                               a number; "ORA-01722: invalid number" for a
//                               text that is no number

struct sqlite3;

namespace db::oracle {

// Registers the ORA_ functions on `handle`. Throws db::Error when SQLite
// refuses one.
void registerOracleFunctions(sqlite3* handle);

} // namespace db::oracle
