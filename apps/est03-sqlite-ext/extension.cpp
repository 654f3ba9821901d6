// est03_sqlite_ext: the host's functions and procedures and the functions
// of the module's Oracle-dialect adapter as an SQLite loadable extension,
// for handles this program does not open itself: the SQLite ODBC driver's
// (its LoadExt setting) and the sqlite3 shell's (.load). The registration
// is the code the native connections use; it calls the SQLite library this
// extension is linked with, which must be the one of the loading program
// (the system's libsqlite3, as the driver and the shell use).

#include <exception>

#include <sqlite3.h>

#include "db/oracle/oracletranslator.h"
#include "db/sqlite/handle.h"
#include "hostdb/hostdb.h"

extern "C" __attribute__((visibility("default"))) int
sqlite3_extension_init(sqlite3* handle, char** message, const sqlite3_api_routines*)
{
    try {
        db::sqlite::configureHandle(handle);
        db::oracle::prepareHandle(handle);
        hostdb::install(handle);
        return SQLITE_OK;
    } catch (const std::exception& e) {
        *message = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}
