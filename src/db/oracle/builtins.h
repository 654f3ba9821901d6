#pragma once
// The built-in functions of the host's dialect that the adapter knows:
// their arity and the kind of value each returns. How each is written in
// SQLite is the printer's matter (functionprinter.cpp).

#include <string_view>

#include "db/oracle/ast.h"

namespace db::oracle {

enum class KindRule {
    Number,
    Text,
    Date,
    FirstArgument,   // MIN, MAX, GREATEST, LEAST
    FirstKnown,      // NVL, COALESCE: the first argument whose kind is known
    DecodeResults,   // DECODE: the kind of its first non-null result
    Truncation,      // TRUNC, ROUND: a date stays a date, a number a number
};

struct Builtin {
    std::string_view name; // upper case
    int minArguments;
    int maxArguments;      // -1: any number
    KindRule kind;
    bool aggregate;        // may take DISTINCT and OVER
};

// The built-in named `upperName`, or null when the dialect has none of
// that name that the adapter supports.
const Builtin* findBuiltin(std::string_view upperName);

// The session functions written without parentheses (SYSDATE, USER), or
// null. Each becomes a call of the host's function of the same name.
const Builtin* findSessionFunction(std::string_view upperName);

} // namespace db::oracle
