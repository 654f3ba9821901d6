// Registration of the host's functions on SQLite handles. Each handle gets
// one Session, owned by its registration of "SYS.USER": SQLite destroys it
// when the handle closes.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <sqlite3.h>

#include "hostdb/error.h"
#include "hostdb/functions/hostfunction.h"
#include "hostdb/hostdb.h"
#include "hostdb/login.h"
#include "hostdb/session.h"
#include "hostdb/statement.h"

namespace hostdb {
namespace {

std::mutex registryMutex;
std::unordered_map<sqlite3*, Session*> installed;

void destroySession(void* data)
{
    auto* session = static_cast<Session*>(data);
    {
        const std::lock_guard lock(registryMutex);
        // Erasing here, before the delete, keeps logon() from finding a freed Session. It also
        // drops the entry when SQLite destroys the session because the owner's registration
        // failed.
        installed.erase(session->handle());
    }
    delete session;
}

void registerFunction(sqlite3* handle, Session* session, const HostFunction& f,
                      void (*destroy)(void*))
{
    int flags = SQLITE_UTF8;
    // Deterministic host functions are also marked innocuous, which SQLite requires before they
    // may be used from schema objects or views.
    if (f.deterministic)
        flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Every function shares the same Session as user data. Only the owner's registration carries a
    // destructor, so the session is deleted once.
    const int rc = sqlite3_create_function_v2(handle, f.name, f.arguments, flags, session,
                                              f.callback, nullptr, nullptr, destroy);
    if (rc != SQLITE_OK)
        throw Error(std::string("cannot register host function ") + f.name + ": "
                    + sqlite3_errmsg(handle));
}

std::vector<HostFunction> allFunctions()
{
    std::vector<HostFunction> all;
    // Functions are gathered in this group order, which is the order they are registered after the
    // owner.
    for (auto part : {sessionFunctions, formatFunctions, lookupFunctions, procedureFunctions}) {
        const auto functions = part();
        all.insert(all.end(), functions.begin(), functions.end());
    }
    return all;
}

int autoInstall(sqlite3* handle, const char** message, const struct sqlite3_api_routines*)
{
    // An exception must not cross into SQLite's C code. The message is built with sqlite3_mprintf
    // because SQLite frees the auto-extension's error text itself.
    try {
        install(handle);
        return SQLITE_OK;
    } catch (const std::exception& e) {
        *message = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

// The server's page cache (sql/page_cache.sql).
void setPageCache(sqlite3* handle)
{
    try {
        execScript(handle, sqlResource(QStringLiteral("sql/page_cache.sql")));
    } catch (const Error& e) {
        throw Error(std::string("cannot set the page cache: ") + e.what());
    }
}

} // namespace

void install(sqlite3* handle)
{
    // The page cache script runs on every call, even when the handle already has its functions and
    // registration is skipped below.
    setPageCache(handle);
    const auto functions = allFunctions();
    const auto owner = std::find_if(functions.begin(), functions.end(), [](const HostFunction& f) {
        return std::string_view(f.name) == "SYS.USER";
    });
    auto newSession = std::make_unique<Session>(handle);
    {
        const std::lock_guard lock(registryMutex);
        // A handle already in the registry keeps its session; the fresh one is freed by its
        // unique_ptr on return.
        if (!installed.emplace(handle, newSession.get()).second)
            return;
    }
    // From the owner's registration on, SQLite owns the session: it
    // destroys it when the handle closes, or at once if that registration
    // fails.
    Session* session = newSession.release();
    // The owner is registered first so that SQLite owns the session before any other registration
    // can fail.
    registerFunction(handle, session, *owner, destroySession);
    for (const HostFunction& f : functions) {
        if (&f != &*owner)
            registerFunction(handle, session, f, nullptr);
    }
}

void logon(sqlite3* handle, const QString& user, const QString& password)
{
    // install() guarantees the registry has an entry for this handle before the lookup.
    install(handle);
    Session* session = nullptr;
    {
        const std::lock_guard lock(registryMutex);
        session = installed.at(handle);
    }
    // The registry lock is released first because logOn runs SQL on the handle.
    logOn(*session, user, password);
}

void registerAutoExtension()
{
    using EntryPoint = void (*)();
    // sqlite3_auto_extension takes a generic function pointer; SQLite calls it back with the
    // entry-point signature autoInstall has.
    if (sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&autoInstall)) != SQLITE_OK)
        throw Error("cannot register the host functions as an SQLite auto extension");
}

} // namespace hostdb
