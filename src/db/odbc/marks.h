#pragma once
// Parameter marks as every ODBC driver takes them: a statement whose marks
// are numbered (?1, ?2, ?1 again, as the dialect adapter writes them)
// becomes one with plain '?' marks, and the order of the numbers tells
// which value each plain mark takes.

#include <string>
#include <vector>

namespace db::odbc {

struct PlainMarks {
    std::string sql;          // the statement with plain '?' marks
    std::vector<int> numbers; // the number (1..N) of each mark, in order
    int highest = 0;          // N: how many of the text's values it consumes
};

// Rewrites the marks of `sql`, leaving quoted texts, quoted names and
// comments as they are. A plain '?' takes the number after the highest so
// far, as SQLite numbers it.
PlainMarks plainMarks(const std::string& sql);

} // namespace db::odbc
