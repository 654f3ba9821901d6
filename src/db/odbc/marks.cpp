#include "db/odbc/marks.h"

#include <algorithm>
#include <cctype>

namespace db::odbc {

namespace {

bool startsComment(const std::string& s, std::size_t i)
{
    return i + 1 < s.size() && ((s[i] == '-' && s[i + 1] == '-') || (s[i] == '/' && s[i + 1] == '*'));
}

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
    if (c == '-' && startsComment(s, i)) {
        const std::size_t end = s.find('\n', i);
        return end == std::string::npos ? s.size() : end;
    }
    if (c == '/' && startsComment(s, i)) {
        const std::size_t end = s.find("*/", i + 2);
        return end == std::string::npos ? s.size() : end + 2;
    }
    return i;
}

// Reads the mark at `i` ('?' and its digits, if any) into `out`: its
// number, the one after the highest for a plain mark. Returns the position
// after it.
std::size_t readMark(const std::string& s, std::size_t i, int& number, const PlainMarks& out)
{
    std::size_t j = i + 1;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
        ++j;
    number = j > i + 1 ? std::stoi(s.substr(i + 1, j - i - 1)) : out.highest + 1;
    return j;
}

// A comment's marks consume their numbers; a hint is kept without them,
// any other comment becomes one blank.
void dropComment(const std::string& s, std::size_t begin, std::size_t end, PlainMarks& out)
{
    const bool hint = begin + 2 < end && s[begin + 2] == '+';
    if (!hint)
        out.sql += ' ';
    for (std::size_t i = begin; i < end;) {
        if (s[i] == '?') {
            int number = 0;
            i = readMark(s, i, number, out);
            out.highest = std::max(out.highest, number);
        } else {
            if (hint)
                out.sql += s[i];
            ++i;
        }
    }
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
            if (startsComment(sql, i))
                dropComment(sql, i, skipped, out);
            else
                out.sql.append(sql, i, skipped - i);
            i = skipped;
            continue;
        }
        if (sql[i] != '?') {
            out.sql += sql[i++];
            continue;
        }
        int number = 0;
        i = readMark(sql, i, number, out);
        out.numbers.push_back(number);
        out.highest = std::max(out.highest, number);
        out.sql += '?';
    }
    return out;
}

} // namespace db::odbc
