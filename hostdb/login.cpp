/*
 * Checks a user name and password against the stored account row, then starts the session with the
 * user's default company. Two resource statements run on the session's handle in order: the
 * account lookup, then the default-company lookup.
 */
#include "hostdb/login.h"

#include "hostdb/credentials.h"
#include "hostdb/error.h"
#include "hostdb/session.h"
#include "hostdb/statement.h"

namespace hostdb {

// Unknown user and wrong password fail alike, as the host's database does.
void logOn(Session& session, const QString& user, const QString& password)
{
    // " scott " and "Scott" both become "SCOTT"; an empty result fails before the account row is
    // read.
    const QString name = user.trimmed().toUpper();
    Statement account(session.handle(), QStringLiteral("sql/logon_user.sql"));
    account.bind(1, name);
    // Column 0 is the value the digest is computed with, column 1 the stored digest.
    if (name.isEmpty() || !account.next()
        || account.text(1) != passwordDigest(account.text(0), password)) {
        throw Error("ORA-01017: invalid username/password; logon denied");
    }
    // The lock is checked only after the password matches, so a locked account with a wrong
    // password reports ORA-01017.
    if (account.text(2) != QLatin1String("OPEN"))
        throw Error("ORA-28000: the account is locked");

    Statement company(session.handle(), QStringLiteral("sql/user_default_company.sql"));
    company.bind(1, name);
    std::optional<std::int64_t> defaultCompany;
    // No row, or a NULL company, leaves the session without a current company.
    if (company.next() && !company.isNull(0))
        defaultCompany = company.integer(0);
    session.logon(name, defaultCompany);
}

} // namespace hostdb
