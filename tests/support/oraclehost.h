#pragma once
// A host database stand-in in memory for the dataset tests: built with the
// given options, its functions installed, its demo user logged on, and
// offered to the module as "Data_Base" through the Oracle-dialect adapter.
// The host's clock stays at `now` while the fixture lives.

#include <memory>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include "db/database.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "hostdb/clock.h"
#include "hostdb/hostdb.h"
#include "support/sqliteexec.h"

namespace testsupport {

class OracleHost {
public:
    OracleHost(const hostdb::Options& options, const QDateTime& now)
    {
        hostdb::setClock(now);
        if (sqlite3_open(":memory:", &handle_) != SQLITE_OK)
            throw std::runtime_error("cannot open an in-memory database");
        credentials_ = hostdb::build(handle_, options);
        hostdb::install(handle_);
        hostdb::logon(handle_, credentials_.user, credentials_.password);
        database_.adopt(db::sqlite::Connection::adopt(handle_, db::oracle::makeOracleTranslator()));
    }
    ~OracleHost()
    {
        database_.detach();
        sqlite3_close(handle_);
        hostdb::resetClock();
    }
    OracleHost(const OracleHost&) = delete;
    OracleHost& operator=(const OracleHost&) = delete;

    sqlite3* handle() const { return handle_; }
    const hostdb::Credentials& credentials() const { return credentials_; }

    // Builds the stock at `baseDate` as a base-date run asks the host to.
    void gerarEstoqueDataBase(const QDate& baseDate)
    {
        execSql(handle_, QStringLiteral("SELECT \"ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE\"(0, %1)")
                             .arg(hostdb::dayNumber(baseDate), 0, 'f', 6));
    }

private:
    sqlite3* handle_ = nullptr;
    hostdb::Credentials credentials_;
    db::Database database_{QStringLiteral("Data_Base")};
};

} // namespace testsupport
