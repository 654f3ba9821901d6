#include <QtTest>

#include "db/error.h"
#include "db/query.h"
#include "support/memorydatabase.h"

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void namesMatchWithoutCase()
    {
        testsupport::MemoryDatabase mem;
        QCOMPARE(&db::Database::byName(QStringLiteral("data_base")), &mem.database());
        db::Query q(QStringLiteral("DATA_BASE"));
        q.setSql(QStringLiteral("select 1"));
        q.open();
        QVERIFY(q.isActive());
    }

    void parametersFirstWinAndAreFrozenWhileConnected()
    {
        db::Database d(QStringLiteral("Other"));
        d.setParams(QStringLiteral("LANGUAGE=3\nUSER NAME=ana\nlanguage=2\n"));
        QCOMPARE(d.param(QStringLiteral("Language")), QStringLiteral("3"));
        QVERIFY(!d.hasParam(QStringLiteral("PASSWORD")));
        QCOMPARE(d.param(QStringLiteral("PASSWORD")), QString());

        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        d.adopt(db::sqlite::Connection::adopt(handle, db::sqlite::makePassThroughTranslator()));
        QVERIFY_THROWS_EXCEPTION(db::Error, d.setParams(QStringList{}));
        d.detach();
        d.setParams(QStringList{QStringLiteral("A=1")});
        QCOMPARE(d.params(), QStringList{QStringLiteral("A=1")});
        // Detaching released the wrapper only: the owner's handle still works.
        QCOMPARE(sqlite3_exec(handle, "select 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }

    void logsInByItselfAndRunsAfterConnect()
    {
        db::Database d(QStringLiteral("Own"));
        int afterConnect = 0;
        d.setConnector([](const db::Database&) {
            return db::sqlite::Connection::open(QStringLiteral(":memory:"), db::sqlite::makePassThroughTranslator());
        });
        d.setAfterConnect([&](db::Database&) { ++afterConnect; });
        db::Query q(QStringLiteral("own"));
        q.setSql(QStringLiteral("select 1"));
        q.open();
        QCOMPARE(afterConnect, 1);

        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        d.adopt(db::sqlite::Connection::adopt(handle, db::sqlite::makePassThroughTranslator()));
        QVERIFY(!q.isActive()); // adopting closed the datasets of the old connection
        q.open();
        QCOMPARE(afterConnect, 1); // adopting never runs the hook
        d.detach();
        sqlite3_close(handle);
    }

    void failingAfterConnectLeavesNoConnection()
    {
        db::Database d(QStringLiteral("Failing"));
        d.setConnector([](const db::Database&) {
            return db::sqlite::Connection::open(QStringLiteral(":memory:"), db::sqlite::makePassThroughTranslator());
        });
        d.setAfterConnect([](db::Database&) { throw db::Error(QStringLiteral("role refused")); });
        QVERIFY_THROWS_EXCEPTION(db::Error, d.open());
        QVERIFY(!d.isConnected());
    }

    void closeDataSetsClosesOpenQueries()
    {
        testsupport::MemoryDatabase mem;
        db::Query a, b;
        a.setSql(QStringLiteral("select 1"));
        b.setSql(QStringLiteral("select 2"));
        a.open();
        b.open();
        mem.database().closeDataSets();
        QVERIFY(!a.isActive());
        QVERIFY(!b.isActive());
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
