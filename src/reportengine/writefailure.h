#pragma once
// Why the system refused to write a file (an errno), in the words a user
// reads; shared by the output devices and the command line's checks.

#include <QString>

namespace reportengine {

// The reason for errno `error`, e.g. "disco cheio" for ENOSPC.
QString writeFailure(int error);

} // namespace reportengine
