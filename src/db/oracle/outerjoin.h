#pragma once
// Outer joins written with (+) in WHERE become LEFT JOINs.
//
// The conditions of a WHERE clause (its top-level AND terms) that mark the
// columns of one FROM item with (+) make that item the optional side of a
// LEFT JOIN, whose ON clause is the AND of all those conditions (several
// columns of one item join into one ON). The other items those conditions
// name must come before it, so the items without (+) keep their order and
// the optional ones follow in an order that respects their conditions;
// chains (A(+) = B and B(+) = C) come out as successive LEFT JOINs. The
// remaining conditions stay in WHERE, where they apply after the joins, as
// in the host's database. An item that one of them rejects when it has no
// row (a comparison of its column, or its column IS NOT NULL) joins as an
// inner one, as the host's database also reads it: the rows are the same,
// and SQLite may then order the joins freely. A select list `*` keeps the original order of
// the items (the printer lists them).

#include <string_view>

#include "db/oracle/ast.h"

namespace db::oracle {

// Rewrites the (+) conditions of `core` (already resolved). Throws
// db::Error naming the position of a (+) that the host's database also
// refuses: inside OR, on columns of two items in one condition, together
// with ANSI joins, in a cycle, or outside WHERE.
void rewriteOuterJoins(SelectCore& core, std::string_view text);

} // namespace db::oracle
