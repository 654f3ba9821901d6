/*
 * Holds the tables of supported built-ins and session functions, each found by a linear search on
 * its exact upper-case name. A null result means the name is not supported. Each entry carries the
 * arity range and the rule that gives the kind of value the function returns.
 */
#include "db/oracle/builtins.h"

#include <array>

namespace db::oracle {

namespace {

// The fields are name, minimum and maximum argument count (-1 leaves the count open), kind rule,
// and whether the function is an aggregate. ROW_NUMBER, RANK and DENSE_RANK take no arguments and
// are marked aggregate, so they may take OVER.
constexpr std::array builtins = {
    Builtin{"NVL", 2, 2, KindRule::FirstKnown, false},
    Builtin{"NVL2", 3, 3, KindRule::DecodeResults, false},
    Builtin{"COALESCE", 1, -1, KindRule::FirstKnown, false},
    Builtin{"NULLIF", 2, 2, KindRule::FirstArgument, false},
    Builtin{"DECODE", 3, -1, KindRule::DecodeResults, false},
    Builtin{"UPPER", 1, 1, KindRule::Text, false},
    Builtin{"LOWER", 1, 1, KindRule::Text, false},
    Builtin{"TRIM", 1, 1, KindRule::Text, false},
    Builtin{"LTRIM", 1, 2, KindRule::Text, false},
    Builtin{"RTRIM", 1, 2, KindRule::Text, false},
    Builtin{"SUBSTR", 2, 3, KindRule::Text, false},
    Builtin{"LPAD", 2, 3, KindRule::Text, false},
    Builtin{"RPAD", 2, 3, KindRule::Text, false},
    Builtin{"REPLACE", 2, 3, KindRule::Text, false},
    Builtin{"CONCAT", 2, 2, KindRule::Text, false},
    Builtin{"LENGTH", 1, 1, KindRule::Number, false},
    Builtin{"INSTR", 2, 2, KindRule::Number, false},
    Builtin{"TO_CHAR", 1, 2, KindRule::Text, false},
    Builtin{"TO_NUMBER", 1, 1, KindRule::Number, false},
    Builtin{"TO_DATE", 1, 2, KindRule::Date, false},
    Builtin{"TRUNC", 1, 2, KindRule::Truncation, false},
    Builtin{"ROUND", 1, 2, KindRule::Truncation, false},
    Builtin{"ABS", 1, 1, KindRule::Number, false},
    Builtin{"GREATEST", 2, -1, KindRule::FirstArgument, false},
    Builtin{"LEAST", 2, -1, KindRule::FirstArgument, false},
    Builtin{"COUNT", 1, 1, KindRule::Number, true},
    Builtin{"SUM", 1, 1, KindRule::Number, true},
    Builtin{"AVG", 1, 1, KindRule::Number, true},
    Builtin{"MIN", 1, 1, KindRule::FirstArgument, true},
    Builtin{"MAX", 1, 1, KindRule::FirstArgument, true},
    Builtin{"ROW_NUMBER", 0, 0, KindRule::Number, true},
    Builtin{"RANK", 0, 0, KindRule::Number, true},
    Builtin{"DENSE_RANK", 0, 0, KindRule::Number, true},
};

// Both take no arguments, because they are written without parentheses.
constexpr std::array sessionFunctions = {
    Builtin{"SYSDATE", 0, 0, KindRule::Date, false},
    Builtin{"USER", 0, 0, KindRule::Text, false},
};

} // namespace

// The comparison is exact, so a name must already be upper-cased: "nvl" finds nothing, "NVL" finds
// its entry.
const Builtin* findBuiltin(std::string_view upperName)
{
    for (const Builtin& b : builtins) {
        if (b.name == upperName)
            return &b;
    }
    return nullptr;
}

// This search works like findBuiltin, but over the two session functions only.
const Builtin* findSessionFunction(std::string_view upperName)
{
    for (const Builtin& b : sessionFunctions) {
        if (b.name == upperName)
            return &b;
    }
    return nullptr;
}

} // namespace db::oracle
