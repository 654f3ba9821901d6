// The shared library's entry points: the start-up block, run when the host
// loads the library, and the three exported routines with C linkage.

#include <QApplication>

#include "host/est03.h"
#include "host/lifecycle.h"

#define EST03_EXPORT __attribute__((visibility("default")))

namespace {

// A host without a QApplication gets one of the module's; it is destroyed
// by LibExit, after the module's windows.
QApplication* ownApplication = nullptr;

void createApplicationIfMissing()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "est03";
    static char* argv[] = {name, nullptr};
    ownApplication = new QApplication(argc, argv);
}

__attribute__((constructor)) void startUpBlock()
{
    createApplicationIfMissing();
    host::startUp();
}

} // namespace

extern "C" {

EST03_EXPORT void DBSync(int32_t, const Est03Connection* connection, int32_t)
{
    host::DBSync(connection);
}

EST03_EXPORT void Ex_F_REstoqueGeral(int32_t, bool Modal)
{
    host::Ex_F_REstoqueGeral(Modal);
}

EST03_EXPORT void LibExit(void)
{
    host::LibExit();
    delete ownApplication;
    ownApplication = nullptr;
}

} // extern "C"
