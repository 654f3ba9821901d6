/*
 * Turns a byte offset into a one-based line and column for error messages, counting characters
 * rather than bytes within a line.
 */
#include "db/oracle/position.h"

namespace db::oracle {

std::string describePosition(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    // An offset past the end of the text stops at the text's end rather than failing.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace db::oracle
