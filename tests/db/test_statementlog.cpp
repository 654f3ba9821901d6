// The statement log: what a record holds (the text as sent, the stand-in's
// translation, the values, the rows, a failure), that it stays off unless
// started, that it never grows past twice its size, and that no password of
// the module's own login or of its role reaches it in any form.

#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/error.h"
#include "db/oracle/oracletranslator.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "db/statementlog.h"
#include "host/lifecycle.h"
#include "host/rolestatement.h"
#include "host/tdatamodule_library.h"
#include "hostdb/hostdb.h"
#include "hostutils/dbutilities.h"
#include "support/hostsession.h"

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A database on the stand-in's adapter with one table, in memory.
class AdapterDatabase {
public:
    AdapterDatabase()
    {
        sqlite3_open(":memory:", &handle_);
        testsupport::execSql(handle_, QStringLiteral("CREATE TABLE \"ZEMRA.ITEM\" (CODIGO NUMBER, NOME VARCHAR2(20));"
                                                     "INSERT INTO \"ZEMRA.ITEM\" VALUES (1, 'um'), (2, 'dois'), (3, 'três');"));
        database_.adopt(db::sqlite::Connection::adopt(handle_, db::oracle::makeOracleTranslator()));
    }
    ~AdapterDatabase()
    {
        database_.detach();
        sqlite3_close(handle_);
    }

private:
    sqlite3* handle_ = nullptr;
    db::Database database_{QStringLiteral("Data_Base")};
};

} // namespace

class TestStatementLog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void cleanup() { db::stopStatementLog(); }

    // The installation's setting starts the log; the module's own login and
    // its role run with passwords that must appear nowhere in it.
    void noSecretReachesTheLog()
    {
        const QString file = dir_.filePath(QStringLiteral("host.db"));
        hostdb::Credentials login;
        { login = testsupport::HostSession(file).credentials(); }
        const QString log = dir_.filePath(QStringLiteral("login.log"));
        const QString config = dir_.filePath(QStringLiteral("est03.ini"));
        {
            QSettings ini(config, QSettings::IniFormat);
            ini.setValue(QStringLiteral("Database1/RolePassword"), login.rolePassword);
            ini.setValue(QStringLiteral("Support/StatementLog"), log);
        }
        qputenv("EST03_CONFIG", config.toUtf8());
        hostdb::registerAutoExtension();
        host::startUp();
        db::Database& database = host::DataModule_Library->Database1;
        database.setParams(QStringList{QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + login.user,
                                       QStringLiteral("PASSWORD=") + login.password});
        QVERIFY(hostutils::EmpresaAtual().isValid());
        // The role's statement as Oracle takes it, the password written in,
        // and a wrong one, which fails: masked in the failure's record too.
        for (const QString& password : {login.rolePassword, QStringLiteral("0UTRAERRADA")}) {
            db::Query query(database.name());
            host::setRoleStatement(query, password, true);
            try {
                query.exec();
            } catch (const db::Error&) {
            }
        }
        host::LibExit();
        qunsetenv("EST03_CONFIG");

        const QString text = readAll(log);
        QVERIFY2(text.contains(QStringLiteral("SYS.LOGON(?, ?)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("values: 1 :usuario = '") + login.user + u'\''), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2 :senha = ***")));
        QVERIFY2(text.contains(QStringLiteral("SET ROLE ZEMRA_USER IDENTIFIED BY ?")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("SET ROLE ZEMRA_USER IDENTIFIED BY ***")));
        QVERIFY(text.contains(QStringLiteral("failed after")));
        QVERIFY(!login.password.isEmpty() && !login.rolePassword.isEmpty());
        for (const QString& secret : {login.password, login.rolePassword, QStringLiteral("0UTRAERRADA")})
            QVERIFY2(!text.contains(secret, Qt::CaseInsensitive), qPrintable(secret + QStringLiteral(" is in the log")));
    }

    // A record: the text as sent, the translation, the values with their
    // names, the rows read and the time; a failing statement its message.
    void recordsTheStatement()
    {
        AdapterDatabase host;
        const QString log = dir_.filePath(QStringLiteral("record.log"));
        db::startStatementLog(log);
        {
            db::Query query;
            query.setSql(QStringLiteral("SELECT NOME FROM ZEMRA.ITEM\nWHERE CODIGO >= :minimo AND NOME <> :nome"));
            query.paramByName(QStringLiteral("minimo")).setAsInteger(2);
            query.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("d'x"));
            query.open();
            QCOMPARE(query.recordCount(), 2);
            query.close();
            query.setSql(QStringLiteral("SELECT NADA FROM ZEMRA.ITEM"));
            QVERIFY_THROWS_EXCEPTION(db::Error, query.open());
        }
        const QString text = readAll(log);
        QVERIFY2(text.contains(QStringLiteral("sent:\n  SELECT NOME FROM ZEMRA.ITEM\n  WHERE CODIGO >= ? AND NOME <> ?\n"
                                              "translated:\n  SELECT")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"ZEMRA.ITEM\"")));
        QVERIFY(text.contains(QStringLiteral("values: 1 :minimo = 2, 2 :nome = 'd''x'\n")));
        QVERIFY(QRegularExpression(QStringLiteral("#(\\d+) done: 2 rows, \\d+\\.\\d{3} ms\n")).match(text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("#(\\d+) failed after \\d+\\.\\d{3} ms: .*NADA")).match(text).hasMatch());
    }

    // Off, nothing is written; stopped, the file stays as it was.
    void offByDefault()
    {
        AdapterDatabase host;
        QVERIFY(!db::statementLogIsOn());
        const QString log = dir_.filePath(QStringLiteral("off.log"));
        db::startStatementLog(log);
        db::stopStatementLog();
        db::Query query;
        query.setSql(QStringLiteral("SELECT NOME FROM ZEMRA.ITEM"));
        query.open();
        query.close();
        QCOMPARE(QFileInfo(log).size(), 0);
    }

    // Past its size the file moves to FILE.1 and starts anew: at most two
    // files, each within the size, every record whole.
    void staysWithinItsSize()
    {
        AdapterDatabase host;
        const QString log = dir_.filePath(QStringLiteral("bounded.log"));
        const qint64 size = 2000;
        db::startStatementLog(log, size);
        for (int i = 0; i < 60; ++i) {
            db::Query query;
            query.setSql(QStringLiteral("SELECT NOME FROM ZEMRA.ITEM WHERE CODIGO = :codigo"));
            query.paramByName(QStringLiteral("codigo")).setAsInteger(i);
            query.open();
        }
        db::stopStatementLog();
        QVERIFY(QFileInfo::exists(log + QStringLiteral(".1")));
        QVERIFY(!QFileInfo::exists(log + QStringLiteral(".2")));
        for (const QString& path : {log, log + QStringLiteral(".1")}) {
            QVERIFY(QFileInfo(path).size() <= size);
            const QString text = readAll(path);
            QVERIFY(text.startsWith(u'#'));
            QVERIFY(text.endsWith(u'\n'));
            QCOMPARE(text.count(QStringLiteral("sent:\n  SELECT")), text.count(QStringLiteral("\nvalues: ")));
        }
        QVERIFY(readAll(log).contains(QStringLiteral("1 :codigo = 59\n")));
    }
};

QTEST_MAIN(TestStatementLog)
#include "test_statementlog.moc"
