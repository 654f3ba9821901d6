#pragma once
// Name resolution and value kinds. For every query it finds the row
// sources of each FROM clause (tables through the catalog, inline views
// through their own columns), decides for every dotted name whether it is
// a column (and of which source) or a host function written without
// parentheses, gives every expression its value kind, names the output
// columns as the host's database names them, and rewrites (+) joins.
//
// Value kinds follow the host's rules: a column has the kind of its
// declared type; SYSDATE, TO_DATE, TRUNC/ROUND of a date, a date plus or
// minus a number, and NVL/COALESCE/DECODE/CASE/MIN/MAX/GREATEST/LEAST whose
// (first known) operand or result is a date are dates; a date minus a date
// is a number; parameters are of unknown kind.

#include <string_view>

#include "db/oracle/ast.h"
#include "db/oracle/catalog.h"

namespace db::oracle {

// Resolves `statement` in place. Throws db::Error naming the position of an
// unknown built-in function, a wrong number of arguments, or a (+) join the
// dialect does not allow.
void resolveStatement(ParsedStatement& statement, Catalog& catalog, std::string_view text);

} // namespace db::oracle
