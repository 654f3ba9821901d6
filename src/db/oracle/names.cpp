/*
 * Compares and prints names whose parts the tree keeps in double quotes when they were written
 * quoted. sameName ignores ASCII case whether or not a part was quoted, while qualifiedObjectName
 * upper-cases only the unquoted parts.
 */
#include "db/oracle/names.h"

#include "db/oracle/lexer.h"

namespace db::oracle {

bool isQuotedPart(std::string_view part)
{
    return part.size() >= 2 && part.front() == '"' && part.back() == '"';
}

std::string unquotedPart(std::string_view part)
{
    return isQuotedPart(part) ? std::string(part.substr(1, part.size() - 2)) : std::string(part);
}

bool sameName(std::string_view a, std::string_view b)
{
    const std::string x = unquotedPart(a);
    const std::string y = unquotedPart(b);
    return upperAscii(x) == upperAscii(y);
}

std::string exposedName(const FromItem& item)
{
    if (!item.alias.empty())
        return unquotedPart(item.alias);
    if (!item.table.empty())
        return unquotedPart(item.table.back());
    return {};
}

std::string qualifiedObjectName(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty())
            out += '.';
        // For example, the parts hr and "Emp" give HR.Emp.
        out += isQuotedPart(part) ? unquotedPart(part) : upperAscii(part);
    }
    return out;
}

} // namespace db::oracle
