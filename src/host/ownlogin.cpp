/*
 * Makes the connections of Database1. adoptHostConnection wraps the handle the host hands over,
 * choosing ODBC or SQLite by the backend text. logInByItself opens the SQLite file named by SERVER
 * NAME and runs the logon statement with USER NAME and PASSWORD. speaksOracle tells whether a
 * connection is ODBC to an Oracle server, which other code uses to decide how to write statements.
 */
#include "host/ownlogin.h"

#include <stdexcept>

#include <QFileInfo>

#include "db/database.h"
#include "db/error.h"
#include "db/odbc/connection.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "db/sqltext.h"
#include "host/statements.h"

namespace host {

std::unique_ptr<db::Connection> adoptHostConnection(const Est03Connection* connection)
{
    // A null structure or a null handle is refused before the backend is read.
    if (!connection || !connection->handle)
        throw std::invalid_argument("The host handed over no database connection");
    // A null backend string becomes empty text and so ends in the unsupported-backend error.
    const QString backend = QString::fromUtf8(connection->backend ? connection->backend : "");
    if (backend == QLatin1String("odbc"))
        return db::odbc::Connection::adopt(static_cast<SQLHDBC>(connection->handle));
    if (backend != QLatin1String("sqlite"))
        throw std::invalid_argument("The host's database backend '" + backend.toStdString() + "' is not supported");
    // The adopted SQLite connection gets the same db::oracle translator as the module's own login.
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
        throw db::Error(QStringLiteral("Database '%1' cannot log in: SERVER NAME is not set").arg(database.name()));
    // A missing file is reported with its path before any open is tried.
    if (!QFileInfo::exists(server))
        throw db::Error(QStringLiteral("Database '%1' cannot log in: the database %2 does not exist")
                            .arg(database.name(), server));
    auto connection = db::sqlite::Connection::open(server, db::oracle::makeOracleTranslator());
    connection->execute(db::serverText(hostStatement("logon").toStdString()),
                        {db::Value::text(database.param(QStringLiteral("USER NAME"))),
                         db::Value::text(database.param(QStringLiteral("PASSWORD")))});
    return connection;
}

} // namespace host
