#pragma once
// The question the print window asks before replacing a file.

#include <QString>

namespace framework {

// True when no file exists at `path`, or when the user answers Yes to
// replacing it.
bool confirmOverwrite(const QString& path);

} // namespace framework
