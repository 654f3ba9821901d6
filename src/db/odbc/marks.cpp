#include "db/odbc/marks.h"

#include <algorithm>
#include <cctype>

namespace db::odbc {

namespace {

// The position after the quoted stretch or comment that starts at `i`, or
// `i` when none starts there.
std::size_t skipQuoted(const std::string& s, std::size_t i)
{
    const char c = s[i];
    if (c == '\'' || c == '"') {
        for (std::size_t j = i + 1; j < s.size(); ++j) {
            if (s[j] == c) {
                if (j + 1 < s.size() && s[j + 1] == c)
                    ++j;
                else
                    return j + 1;
            }
        }
        return s.size();
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
        const std::size_t end = s.find('\n', i);
        return end == std::string::npos ? s.size() : end;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
        const std::size_t end = s.find("*/", i + 2);
        return end == std::string::npos ? s.size() : end + 2;
    }
    return i;
}

} // namespace

PlainMarks plainMarks(const std::string& sql)
{
    PlainMarks out;
    out.sql.reserve(sql.size());
    std::size_t i = 0;
    while (i < sql.size()) {
        const std::size_t skipped = skipQuoted(sql, i);
        if (skipped != i) {
            out.sql.append(sql, i, skipped - i);
            i = skipped;
            continue;
        }
        if (sql[i] != '?') {
            out.sql += sql[i++];
            continue;
        }
        std::size_t j = i + 1;
        while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
            ++j;
        const int number = j > i + 1 ? std::stoi(sql.substr(i + 1, j - i - 1)) : out.highest + 1;
        out.numbers.push_back(number);
        out.highest = std::max(out.highest, number);
        out.sql += '?';
        i = j;
    }
    return out;
}

} // namespace db::odbc
