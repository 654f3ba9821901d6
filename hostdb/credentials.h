#pragma once
// Password digests as the host stores them: SHA-256 of salt and password,
// in lower-case hex. Passwords are compared case-sensitively.

#include <QString>

namespace hostdb {

QString passwordDigest(const QString& salt, const QString& password);

} // namespace hostdb
