/*
 * Starts the module for one run: startUp, then the console dialogs, then DBSync on the held
 * connection. The destructor restores the dialogs before LibExit.
 */
#include "modulerun.h"

#include "consoledialogs.h"
#include "host/lifecycle.h"
#include "hostsession/hostsession.h"
#include "ui/dialogs.h"

namespace report_command {

ModuleRun::ModuleRun(const host_program::HostSession& session, ConsoleDialogs& dialogs) : connection_(session.connection())
{
    host::startUp();
    ui::setDialogs(&dialogs);
    host::DBSync(&connection_);
}

ModuleRun::~ModuleRun()
{
    ui::setDialogs(nullptr);
    host::LibExit();
}

} // namespace report_command
