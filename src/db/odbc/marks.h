#pragma once
// Parameter marks as every ODBC driver takes them: a statement whose marks
// are numbered (?1, ?2, ?1 again, as the dialect adapter writes them)
// becomes one with plain '?' marks, and the order of the numbers tells
// which value each plain mark takes.
//
// No driver sees a mark in a comment: some Oracle client drivers have taken
// a '?' or ':NAME' inside a comment for a bind variable. The module's text
// counts a parameter reference inside a comment (its host platform does),
// so such a mark consumes its value without binding it, and the comment is
// not sent (an optimizer hint, /*+ ... */ or --+, is sent without its
// marks). Quoted texts and names are sent as they stand, their marks and
// colons being text.

#include <string>
#include <vector>

namespace db::odbc {

struct PlainMarks {
    std::string sql;          // the statement with plain '?' marks
    std::vector<int> numbers; // the number (1..N) of each mark, in order
    int highest = 0;          // N: how many of the text's values it consumes,
                              // those of marks in comments included
};

// Rewrites the marks of `sql` as above. A plain '?' takes the number after
// the highest so far, as SQLite numbers it.
PlainMarks plainMarks(const std::string& sql);

} // namespace db::odbc
