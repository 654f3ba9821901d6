#pragma once
// A password kept no longer than it is needed: its characters overwritten
// before its memory is given back.

#include <string>

#include <QString>

namespace host_program {

// Overwrites the characters of `text` and empties it. A QString shared with
// another copy only lets go of the characters, which the last copy to be
// wiped overwrites.
void wipe(QString& text);
void wipe(std::string& text);

} // namespace host_program
