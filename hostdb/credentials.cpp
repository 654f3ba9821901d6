/*
 * Hashes the salt followed by the password, as UTF-8, with SHA-256 and returns the 64 lower-case
 * hex digits.
 */
#include "hostdb/credentials.h"

#include <QCryptographicHash>

namespace hostdb {

QString passwordDigest(const QString& salt, const QString& password)
{
    const QByteArray digest = QCryptographicHash::hash((salt + password).toUtf8(),
                                                       QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

} // namespace hostdb
