#pragma once
// Parameter references of a query text, found as the host's query object
// finds them: a colon followed by a name that runs up to the next blank,
// comma, semicolon, closing parenthesis, carriage return or line feed; two
// colons in a row are one literal colon; nothing between single, double or
// back quotes is a reference. Comments are not special.

#include <string>
#include <string_view>
#include <vector>

namespace db {

struct ParameterReference {
    std::size_t position; // of the colon, in bytes of the UTF-8 text
    std::size_t length;   // colon included
    std::string_view name; // as written, a view into the scanned text
};

// Every reference of the text, in order of appearance.
std::vector<ParameterReference> findParameterReferences(std::string_view text);

// The text the server receives: each reference replaced by '?', each pair
// of colons outside quotes by one colon.
std::string serverText(std::string_view text);

} // namespace db
