#include "host/ownlogin.h"

#include <stdexcept>

#include <QFileInfo>

#include "db/database.h"
#include "db/error.h"
#include "db/odbc/connection.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "db/statementlog.h"
#include "host/statements.h"

namespace host {

std::unique_ptr<db::Connection> adoptHostConnection(const Est03Connection* connection)
{
    if (!connection || !connection->handle)
        throw std::invalid_argument("O sistema principal não entregou ao módulo a conexão com o banco de dados");
    const QString backend = QString::fromUtf8(connection->backend ? connection->backend : "");
    if (backend == QLatin1String("odbc"))
        return db::odbc::Connection::adopt(static_cast<SQLHDBC>(connection->handle));
    if (backend != QLatin1String("sqlite"))
        throw std::invalid_argument("O sistema principal entregou uma conexão de um tipo que o módulo não conhece ('"
                                    + backend.toStdString() + "')");
    return db::sqlite::Connection::adopt(static_cast<sqlite3*>(connection->handle), db::oracle::makeOracleTranslator());
}

bool speaksOracle(const db::Connection& connection)
{
    const auto* odbc = dynamic_cast<const db::odbc::Connection*>(&connection);
    return odbc && odbc->dbms() == db::odbc::Dbms::Oracle;
}

std::unique_ptr<db::Connection> logInByItself(const db::Database& database)
{
    const QString server = database.param(QStringLiteral("SERVER NAME"));
    if (server.isEmpty())
        throw db::Error(QStringLiteral("O módulo não pode entrar no banco de dados sozinho: o banco não está "
                                       "configurado (ServerName na seção [Database1] de est03.ini)"));
    if (!QFileInfo::exists(server))
        throw db::Error(QStringLiteral("O módulo não pode entrar no banco de dados sozinho: o banco %1 não existe "
                                       "(ServerName na seção [Database1] de est03.ini)")
                            .arg(server));
    auto connection = db::sqlite::Connection::open(server, db::oracle::makeOracleTranslator());
    db::runStatement(*connection, hostStatement("logon").toStdString(),
                     {db::Value::text(database.param(QStringLiteral("USER NAME"))),
                      db::Value::text(database.param(QStringLiteral("PASSWORD")))});
    return connection;
}

} // namespace host
