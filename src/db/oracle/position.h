#pragma once
// Positions in a statement's text as messages show them.

#include <string>
#include <string_view>

namespace db::oracle {

// "at line L, column C" for the byte offset `offset` of `text` (both from 1).
std::string describePosition(std::string_view text, std::size_t offset);

} // namespace db::oracle
