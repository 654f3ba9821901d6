// How each built-in of the host's dialect is written in SQLite: natively
// where SQLite's function means the same (NVL, DECODE, TRUNC, TO_NUMBER,
// aggregates and window sums stay fast over large tables), through the
// ORA_ functions of oraclefunctions.h where it does not.

#include <algorithm>

#include "db/oracle/builtins.h"
#include "db/oracle/lexer.h"
#include "db/oracle/names.h"
#include "db/oracle/printer.h"

namespace db::oracle {

namespace {

bool isNonNegativeInteger(const Expr& e)
{
    return e.kind == ExprKind::Number && std::all_of(e.text.begin(), e.text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isPositiveInteger(const Expr& e)
{
    return isNonNegativeInteger(e) && std::any_of(e.text.begin(), e.text.end(), [](char c) { return c != '0'; });
}

// Whether a TO_CHAR format writes a date.
bool isDateFormat(const Expr& format)
{
    if (format.kind != ExprKind::String)
        return false;
    const std::string f = upperAscii(format.text);
    for (const char* element : {"DD", "MM", "YY", "HH", "MI", "SS", "MON", "DAY"}) {
        if (f.find(element) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

class FunctionPrinter {
public:
    FunctionPrinter(Printer& printer, const Expr& e) : p_(printer), e_(e), name_(upperAscii(e.parts[0])) {}

    std::string run()
    {
        const auto& a = e_.args;
        if (name_ == "NVL")
            return "ifnull(" + list() + ")";
        if (name_ == "NVL2")
            return "CASE WHEN " + arg(0) + " IS NOT NULL THEN " + arg(1) + " ELSE " + arg(2) + " END";
        if (name_ == "COALESCE")
            return a.size() == 1 ? arg(0) : "coalesce(" + list() + ")";
        if (name_ == "NULLIF")
            return "nullif(" + list() + ")";
        if (name_ == "DECODE")
            return decode();
        if (name_ == "UPPER" || name_ == "LOWER" || name_ == "LPAD" || name_ == "RPAD" || name_ == "REPLACE")
            return "ORA_" + name_ + "(" + list() + ")";
        if (name_ == "TRIM" || name_ == "LTRIM" || name_ == "RTRIM")
            return "nullif(" + lower(name_) + "(" + textList() + "), '')";
        if (name_ == "SUBSTR")
            return substr();
        if (name_ == "CONCAT") {
            std::vector<const Expr*> operands{a[0].get(), a[1].get()};
            return p_.concatenation(operands);
        }
        if (name_ == "LENGTH" || name_ == "INSTR")
            return lower(name_) + "(" + textList() + ")";
        if (name_ == "TO_CHAR")
            return toChar();
        if (name_ == "TO_NUMBER")
            return a[0]->valueKind == ValueKind::Number ? arg(0) : "CAST(" + arg(0) + " AS NUMERIC)";
        if (name_ == "TO_DATE")
            return "ORA_TO_DATE(" + list() + ")";
        if (name_ == "TRUNC" || name_ == "ROUND")
            return truncation();
        if (name_ == "ABS")
            return "abs(" + list() + ")";
        if (name_ == "GREATEST")
            return "max(" + list() + ")";
        if (name_ == "LEAST")
            return "min(" + list() + ")";
        return aggregate();
    }

private:
    static std::string lower(const std::string& s)
    {
        std::string out = s;
        std::transform(out.begin(), out.end(), out.begin(), [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        return out;
    }

    std::string arg(std::size_t i) { return p_.expr(*e_.args[i]); }

    std::string list()
    {
        std::string out;
        for (std::size_t i = 0; i < e_.args.size(); ++i)
            out += (i ? ", " : "") + arg(i);
        return out;
    }

    std::string textList()
    {
        std::string out;
        for (std::size_t i = 0; i < e_.args.size(); ++i)
            out += (i ? ", " : "") + p_.textOf(*e_.args[i]);
        return out;
    }

    // DECODE compares its value with each search value after converting
    // both to the type of the first search value, matches NULL with NULL,
    // and converts its results to the type of the first result (see
    // Printer::converted for what gets a conversion). With only non-null
    // literals of one kind to match, the plain CASE form compares the same
    // and evaluates the value once.
    std::string decode()
    {
        const auto& a = e_.args;
        const std::size_t pairs = (a.size() - 1) / 2;
        const bool hasDefault = a.size() % 2 == 0;
        const ValueKind compared = a[1]->valueKind;
        const ValueKind result = a[2]->valueKind;
        bool literalsOnly = true;
        for (std::size_t i = 0; i < pairs; ++i) {
            const Expr& search = *a[1 + 2 * i];
            const bool literal = search.kind == ExprKind::Number || (search.kind == ExprKind::String && !search.text.empty());
            if (!literal || search.kind != a[1]->kind)
                literalsOnly = false;
        }
        std::string out = "CASE";
        const std::string value = p_.converted(*a[0], compared);
        if (literalsOnly)
            out += " " + value;
        for (std::size_t i = 0; i < pairs; ++i) {
            const Expr& search = *a[1 + 2 * i];
            out += " WHEN ";
            if (literalsOnly)
                out += arg(1 + 2 * i);
            else if (isNullLiteral(search))
                out += value + " IS NULL";
            else
                out += value + " IS " + p_.converted(search, compared);
            out += " THEN " + p_.converted(*a[2 + 2 * i], result);
        }
        if (hasDefault)
            out += " ELSE " + p_.converted(*a.back(), result);
        return out + " END";
    }

    // SUBSTR from a fixed positive position is SQLite's substr; position 0
    // (read as 1 by the host), negative or computed positions and lengths
    // go through ORA_SUBSTR.
    std::string substr()
    {
        const auto& a = e_.args;
        const bool native = a[0]->valueKind == ValueKind::Text && isPositiveInteger(*a[1])
            && (a.size() == 2 || isNonNegativeInteger(*a[2]));
        if (!native)
            return "ORA_SUBSTR(" + list() + ")";
        return "nullif(substr(" + list() + "), '')";
    }

    std::string toChar()
    {
        const auto& a = e_.args;
        const bool date = a[0]->valueKind == ValueKind::Date || (a.size() == 2 && isDateFormat(*a[1]));
        if (date)
            return "ORA_TO_CHAR_DATE(" + list() + ")";
        if (a.size() == 1)
            return p_.textOf(*a[0]);
        return "ORA_TO_CHAR(" + list() + ")";
    }

    // TRUNC of a date is the midnight of its day, of a number its integer
    // part: for day numbers after 1899 both are SQLite's CAST to integer.
    std::string truncation()
    {
        const auto& a = e_.args;
        if (a[0]->valueKind == ValueKind::Date && a.size() == 2)
            p_.unsupported(name_ + " of a date to a format", e_.position);
        if (name_ == "TRUNC")
            return a.size() == 1 ? "CAST(" + arg(0) + " AS INTEGER)" : "ORA_TRUNC(" + list() + ")";
        if (a[0]->valueKind == ValueKind::Date)
            p_.unsupported("ROUND of a date", e_.position);
        if (a.size() == 2 && !isNonNegativeInteger(*a[1]))
            p_.unsupported("ROUND to a computed or negative number of places", e_.position);
        return "round(" + list() + ")";
    }

    std::string aggregate()
    {
        std::string out = lower(name_) + "(" + (e_.distinct ? "DISTINCT " : "") + list() + ")";
        if (!e_.window)
            return out;
        out += " OVER (";
        if (!e_.partitionBy.empty()) {
            out += "PARTITION BY ";
            for (std::size_t i = 0; i < e_.partitionBy.size(); ++i)
                out += (i ? ", " : "") + p_.expr(*e_.partitionBy[i]);
        }
        if (!e_.windowOrder.empty())
            out += std::string(e_.partitionBy.empty() ? "" : " ") + "ORDER BY " + p_.orderBy(e_.windowOrder);
        return out + ")";
    }

    Printer& p_;
    const Expr& e_;
    std::string name_;
};

std::string Printer::call(const Expr& e)
{
    if (grouped_ && !branch_) {
        std::string combined = partialResult(e);
        if (!combined.empty())
            return combined;
    }
    if (e.parts.size() > 1) {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < e.parts.size(); ++i)
            parts.push_back(e.quoted[i] ? "\"" + e.parts[i] + "\"" : e.parts[i]);
        std::string out = identifier(qualifiedObjectName(parts), true) + "(";
        for (std::size_t i = 0; i < e.args.size(); ++i)
            out += (i ? ", " : "") + expr(*e.args[i]);
        return out + ")";
    }
    return FunctionPrinter(*this, e).run();
}

} // namespace db::oracle
