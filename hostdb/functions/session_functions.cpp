// The session built-ins of the host's database and the ZEMRA packages that
// keep session state: clock, user, logon, roles, NLS, current company.

#include <cmath>

#include "hostdb/clock.h"
#include "hostdb/credentials.h"
#include "hostdb/error.h"
#include "hostdb/functions/hostfunction.h"
#include "hostdb/login.h"
#include "hostdb/session.h"
#include "hostdb/statement.h"

namespace hostdb {
namespace {

Result sysdate(Session&, const Args&)
{
    // Goes through serverNow, so a clock pinned by setClock also fixes SYSDATE.
    return serverNow();
}

Result user(Session& session, const Args&)
{
    return session.user();
}

Result logon(Session& session, const Args& args)
{
    logOn(session, args.text(0), args.text(1));
    return {};
}

Result setRole(Session& session, const Args& args)
{
    session.requireLogon();
    // The role name is trimmed and upper-cased before the lookup, so " dba " finds DBA.
    const QString role = args.text(0).trimmed().toUpper();
    Statement stored(session.handle(), QStringLiteral("sql/role_password.sql"));
    stored.bind(1, role);
    if (!stored.next())
        throw Error(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role).toStdString());
    // Column 0 is read as the salt and column 1 as the stored digest; a NULL password fails with
    // the same error as a wrong one.
    if (args.isNull(1) || stored.text(1) != passwordDigest(stored.text(0), args.text(1))) {
        throw Error(QStringLiteral("ORA-01979: missing or invalid password for role '%1'")
                        .arg(role).toStdString());
    }
    session.enableRole(role);
    return {};
}

Result setNlsParameters(Session& session, const Args&)
{
    session.requireLogon();
    session.setNls();
    return {};
}

Result getEmpresa(Session& session, const Args&)
{
    session.requireLogon();
    // Returns NULL while no company is set.
    if (const auto company = session.company())
        return *company;
    return {};
}

Result setEmpresa(Session& session, const Args& args)
{
    session.requireLogon();
    const auto value = args.number(0);
    // A NULL argument clears the current company without any lookup.
    if (!value) {
        session.setCompany(std::nullopt);
        return {};
    }
    // The value is truncated, so 12.9 selects company 12; an unknown company throws before
    // setCompany, which leaves the previous company in place.
    const auto company = std::int64_t(std::trunc(*value));
    Statement exists(session.handle(), QStringLiteral("sql/empresa_existe.sql"));
    exists.bind(1, company);
    if (!exists.next())
        throw Error(QStringLiteral("ORA-20001: Empresa %1 não cadastrada.").arg(company).toStdString());
    session.setCompany(company);
    return {};
}

// Unlike its neighbours this does not call requireLogon; it returns 0 for a NULL company and
// otherwise 1 exactly when the lookup for the user and company returns a row.
Result permissaoEmpresa(Session& session, const Args& args)
{
    const QString& name = session.user();
    const auto company = args.number(0);
    if (!company)
        return std::int64_t(0);
    Statement allowed(session.handle(), QStringLiteral("sql/permissao_empresa.sql"));
    allowed.bind(1, name);
    allowed.bind(2, *company);
    return std::int64_t(allowed.next() ? 1 : 0);
}

} // namespace

std::vector<HostFunction> sessionFunctions()
{
    // None of these is marked deterministic: each reads or changes session state, the clock or the
    // database.
    return {
        {"SYS.SYSDATE", 0, false, &trampoline<sysdate>},
        {"SYS.USER", 0, false, &trampoline<user>},
        {"SYS.LOGON", 2, false, &trampoline<logon>},
        {"SYS.SET_ROLE", 2, false, &trampoline<setRole>},
        {"ZEMRA.SET_NLS_PARAMETERS", 0, false, &trampoline<setNlsParameters>},
        {"ZEMRA.PKG_ZEMRA.GET_EMPRESA", 0, false, &trampoline<getEmpresa>},
        {"ZEMRA.PKG_ZEMRA.SET_EMPRESA", 1, false, &trampoline<setEmpresa>},
        {"ZEMRA.PERMISSAO_EMPRESA", 1, false, &trampoline<permissaoEmpresa>},
    };
}

} // namespace hostdb
