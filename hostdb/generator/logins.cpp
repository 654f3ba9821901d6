// The demo login, its companies and the role ZEMRA_USER, with passwords
// stored as salted digests only. Passwords not given are drawn from the
// system's random source, never from the seed: two plants of one seed do
// not share a password.

#include <QRandomGenerator>

#include "hostdb/credentials.h"
#include "hostdb/generator/context.h"
#include "hostdb/statement.h"

namespace hostdb::generator {
namespace {

template <class Source>
QString randomText(Source& random, int length, const char* alphabet)
{
    const QString letters = QString::fromLatin1(alphabet);
    QString text;
    for (int i = 0; i < length; ++i)
        text += letters[qsizetype(random.next() % std::uint64_t(letters.size()))];
    return text;
}

// The system's random source, drawn as the seeded one is.
struct SystemRandom {
    std::uint64_t next() { return QRandomGenerator::system()->generate64(); }
};

const char* const hex = "0123456789abcdef";

} // namespace

Credentials generateLogins(Context& context, const Options& options)
{
    Random random = context.stream(1);
    SystemRandom secret;
    Credentials credentials;
    credentials.user = QStringLiteral("EST03");
    credentials.password = options.password.isEmpty()
        ? randomText(secret, 12, "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789")
        : options.password;
    credentials.role = QStringLiteral("ZEMRA_USER");
    credentials.rolePassword = options.rolePassword.isEmpty()
        ? randomText(secret, 29, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
        : options.rolePassword;

    const QString userSalt = randomText(random, 16, hex);
    Statement(context.db, QStringLiteral("sql/demo/insert_login.sql"))
        .execute(credentials.user, userSalt, passwordDigest(userSalt, credentials.password));
    const QString roleSalt = randomText(random, 16, hex);
    Statement(context.db, QStringLiteral("sql/demo/insert_role.sql"))
        .execute(credentials.role, roleSalt, passwordDigest(roleSalt, credentials.rolePassword));

    // The demo user works for companies 1 and 2, not for company 3.
    Statement(context.db, QStringLiteral("sql/demo/insert_user.sql"))
        .execute(credentials.user, QStringLiteral("Usuário de Demonstração"), std::int64_t(1));
    Statement company(context.db, QStringLiteral("sql/demo/insert_user_company.sql"));
    for (const std::int64_t code : {1, 2})
        company.execute(credentials.user, code);
    return credentials;
}

} // namespace hostdb::generator
