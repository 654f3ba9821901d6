#pragma once
// The login check of the host's database.

#include <QString>

namespace hostdb {

class Session;

// Checks `user` (any case) and `password` against the stored digests and
// starts the session of that user. Throws Error "ORA-01017: invalid
// username/password; logon denied" for an unknown user or a wrong
// password, "ORA-28000: the account is locked" for a locked account.
void logOn(Session& session, const QString& user, const QString& password);

} // namespace hostdb
