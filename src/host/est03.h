/* The module's face to the host program: how the host hands over its open
 * database connection, and the three exported routines, called in this
 * order: DBSync once, Ex_F_REstoqueGeral for each window wanted, LibExit
 * before unloading. Failures propagate to the host as C++ exceptions
 * derived from std::exception (the host is a C++ program). */
#ifndef EST03_H
#define EST03_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's open connection. The module works in that session and never
 * closes it. The backend is "sqlite", whose handle is a sqlite3*, or
 * "odbc", whose handle is a connected ODBC connection handle (SQLHDBC). */
typedef struct Est03Connection {
    const char* backend;
    void* handle;
} Est03Connection;

/* Adopts the host's connection, consumes the host's session settings and
 * selects the language; the first and third arguments are not used. */
void DBSync(int32_t reserved1, const Est03Connection* connection, int32_t reserved2);

/* Opens a new stock report window: modally (after checking the server's
 * clock against the local one) or not; the first argument is not used. */
void Ex_F_REstoqueGeral(int32_t reserved, bool Modal);

/* Destroys the module's shared instances; only unloading may follow. */
void LibExit(void);

typedef void (*Est03DBSync)(int32_t, const Est03Connection*, int32_t);
typedef void (*Est03OpenWindow)(int32_t, bool);
typedef void (*Est03LibExit)(void);

#ifdef __cplusplus
}
#endif

#endif
