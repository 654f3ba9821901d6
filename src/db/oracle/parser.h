#pragma once
// Recursive-descent parser of the statements the module sends: queries
// (with set operators, inline views, sub-selects, (+) marks, window sums),
// INSERT, UPDATE, DELETE (with or without FROM), SET ROLE, and anonymous
// blocks of procedure calls and data changes.

#include <string_view>
#include <vector>

#include "db/oracle/ast.h"
#include "db/oracle/lexer.h"

namespace db::oracle {

// Parses the whole text into its statements (several for a block). Throws
// db::Error naming the construct and its position when the text is outside
// the dialect.
std::vector<ParsedStatement> parse(std::string_view text, const LexedText& lexed);

} // namespace db::oracle
