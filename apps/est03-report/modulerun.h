#pragma once
// The module started for one run as the host starts it, on a session's
// connection, with the command's dialogs installed; on the way out (also by
// an exception) the dialogs are restored and the module's exit runs.

#include "host/est03.h"

namespace host_program {
class HostSession;
}

namespace report_command {

class ConsoleDialogs;

class ModuleRun {
public:
    ModuleRun(const host_program::HostSession& session, ConsoleDialogs& dialogs);
    ~ModuleRun();
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

private:
    const Est03Connection connection_;
};

} // namespace report_command
