/*
 * Exercises db::Database as the named owner of one connection that db::Query instances find by
 * name. It covers lookup regardless of case, parameter lists, adopting and detaching an existing
 * sqlite3 handle, connecting through a connector callback with an after-connect hook, and
 * transactions. Adopting a handle closes the datasets of the previous connection. Detaching leaves
 * the handle to its owner, so the tests that adopt a raw handle detach first and close it
 * themselves afterwards.
 */
#include <QtTest>

#include <chrono>
#include <thread>

#include "db/error.h"
#include "db/query.h"
#include "support/memorydatabase.h"

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void namesMatchWithoutCase()
    {
        testsupport::MemoryDatabase mem;
        // byName must return the very object the helper registered, compared by address. So a
        // lookup in another case finds the same database, not a copy.
        QCOMPARE(&db::Database::byName(QStringLiteral("data_base")), &mem.database());
        db::Query q(QStringLiteral("DATA_BASE"));
        q.setSql(QStringLiteral("select 1"));
        q.open();
        QVERIFY(q.isActive());
    }

    // Of duplicate keys in a parameter list, compared without case, the first one counts. A
    // connected database refuses new parameters until it is detached.
    void parametersFirstWinAndAreFrozenWhileConnected()
    {
        db::Database d(QStringLiteral("Other"));
        // Lines are separated by line breaks. LANGUAGE and language are one key, so the first
        // value, 3, is the one read back under Language.
        d.setParams(QStringLiteral("LANGUAGE=3\nUSER NAME=ana\nlanguage=2\n"));
        QCOMPARE(d.param(QStringLiteral("Language")), QStringLiteral("3"));
        QVERIFY(!d.hasParam(QStringLiteral("PASSWORD")));
        // A missing key reads as a null QString instead of throwing. Only hasParam tells absence
        // from an empty value.
        QCOMPARE(d.param(QStringLiteral("PASSWORD")), QString());

        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        d.adopt(db::sqlite::Connection::adopt(handle, db::oracle::makePassThroughTranslator()));
        // While a connection is adopted the parameter list is fixed and setParams throws. After
        // detach a new list replaces the old one entirely, so only A=1 remains.
        QVERIFY_THROWS_EXCEPTION(db::Error, d.setParams(QStringList{}));
        d.detach();
        d.setParams(QStringList{QStringLiteral("A=1")});
        QCOMPARE(d.params(), QStringList{QStringLiteral("A=1")});
        // Detaching released the wrapper only: the owner's handle still works.
        QCOMPARE(sqlite3_exec(handle, "select 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }

    // A write lock held by another connection is waited for, not failed at
    // once: the statement runs as soon as the other writer commits.
    void waitsForAnotherWriter()
    {
        QTemporaryDir dir;
        const QByteArray path = dir.filePath(QStringLiteral("locked.db")).toUtf8();
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(path.constData(), &other), SQLITE_OK);
        // begin immediate takes the write lock and holds it with an uncommitted row, so the
        // wrapper's insert meets a locked file.
        QCOMPARE(sqlite3_exec(other, "create table t (x); begin immediate; insert into t values (1)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        db::Database d(QStringLiteral("Locked"));
        d.adopt(db::sqlite::Connection::open(QString::fromUtf8(path), db::oracle::makePassThroughTranslator()));
        QElapsedTimer waited;
        waited.start();
        // The other writer commits after 300 ms. The elapsed check then requires at least 250 ms,
        // which an insert that gave up at once would not reach.
        std::thread committer([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
        });
        db::Query q(QStringLiteral("Locked"));
        q.setSql(QStringLiteral("insert into t values (2)"));
        q.exec();
        committer.join();
        QVERIFY(waited.elapsed() >= 250);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(other, "select count(*) from t", -1, &count, nullptr);
        QCOMPARE(sqlite3_step(count), SQLITE_ROW);
        // Two rows: the one the other writer committed and the one the wrapper inserted once the
        // lock was released.
        QCOMPARE(sqlite3_column_int(count, 0), 2);
        sqlite3_finalize(count);
        d.detach();
        sqlite3_close(other);
    }

    // A database with a connector connects on its own when a query opens, and the hook runs once
    // for that connection. The query names it in lower case, unlike Own.
    void logsInByItselfAndRunsAfterConnect()
    {
        db::Database d(QStringLiteral("Own"));
        int afterConnect = 0;
        d.setConnector([](const db::Database&) {
            return db::sqlite::Connection::open(QStringLiteral(":memory:"), db::oracle::makePassThroughTranslator());
        });
        d.setAfterConnect([&](db::Database&) { ++afterConnect; });
        db::Query q(QStringLiteral("own"));
        q.setSql(QStringLiteral("select 1"));
        q.open();
        QCOMPARE(afterConnect, 1);

        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        d.adopt(db::sqlite::Connection::adopt(handle, db::oracle::makePassThroughTranslator()));
        QVERIFY(!q.isActive()); // adopting closed the datasets of the old connection
        q.open();
        QCOMPARE(afterConnect, 1); // adopting never runs the hook
        d.detach();
        sqlite3_close(handle);
    }

    // If the after-connect hook throws, open passes the error on and the database is left without
    // a connection.
    void failingAfterConnectLeavesNoConnection()
    {
        db::Database d(QStringLiteral("Failing"));
        d.setConnector([](const db::Database&) {
            return db::sqlite::Connection::open(QStringLiteral(":memory:"), db::oracle::makePassThroughTranslator());
        });
        d.setAfterConnect([](db::Database&) { throw db::Error(QStringLiteral("role refused")); });
        QVERIFY_THROWS_EXCEPTION(db::Error, d.open());
        QVERIFY(!d.isConnected());
    }

    // Queries built without a database name bind to the helper's database, and closeDataSets
    // deactivates each one open on it.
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

    // A unit of work keeps its rows on commit and none of them when it is
    // left otherwise; the host's adopted handle is never left inside it.
    void transactionKeepsOrUndoesItsRows_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("rowsKept");
        // Each row names how the unit ends and how many of the three inserted rows remain
        // afterwards.
        QTest::newRow("commit keeps every row") << QStringLiteral("commit") << 3;
        QTest::newRow("an exception undoes every row") << QStringLiteral("throw") << 0;
        QTest::newRow("detaching undoes every row") << QStringLiteral("detach") << 0;
    }
    void transactionKeepsOrUndoesItsRows()
    {
        QFETCH(QString, ending);
        QFETCH(int, rowsKept);
        testsupport::MemoryDatabase mem("create table t (x)");
        try {
            // In the throw and detach cases the unit leaves scope without commit. The checks after
            // the try block show its rows undone.
            db::Transaction unit(mem.database());
            db::Query insert;
            insert.setSql(QStringLiteral("insert into t values (:x)"));
            for (int x = 1; x <= 3; ++x) {
                insert.paramByName(QStringLiteral("x")).setAsInteger(x);
                insert.exec();
            }
            // Autocommit is off on the raw handle while the unit is open, so the inserts are not
            // yet committed.
            QVERIFY(!sqlite3_get_autocommit(mem.handle()));
            if (ending == QLatin1String("commit"))
                unit.commit();
            else if (ending == QLatin1String("throw"))
                throw db::Error(QStringLiteral("line refused"));
            else
                mem.database().detach();
        } catch (const db::Error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("line refused"));
        }
        // Even in the detach case the raw handle is back in autocommit with zero rows. Detaching
        // with a unit open rolls it back rather than leaving it to the handle's owner.
        QVERIFY(sqlite3_get_autocommit(mem.handle()));
        QVERIFY(!mem.database().inTransaction());
        QCOMPARE(testsupport::queryInt(mem.handle(), "select count(*) from t"), rowsKept);
    }

    // One unit at a time; a unit inside the host's own transaction is a part
    // of it, and the host's rollback undoes what the unit committed.
    void transactionMisuseAndTheHostsOwnTransaction()
    {
        testsupport::MemoryDatabase mem("create table t (x)");
        // commit with no unit open throws, and so does begin while one is open: only one unit at a
        // time.
        QVERIFY_THROWS_EXCEPTION(db::Error, mem.database().commit());
        db::Transaction unit(mem.database());
        QVERIFY_THROWS_EXCEPTION(db::Error, mem.database().begin());
        unit.commit();

        // The host starts its own transaction with raw SQL. The inner unit's commit does not end
        // it, as the still-off autocommit shows, and the host's rollback discards the unit's row.
        mem.exec("begin");
        db::Transaction inner(mem.database());
        db::Query insert;
        insert.setSql(QStringLiteral("insert into t values (1)"));
        insert.exec();
        inner.commit();
        QVERIFY(!sqlite3_get_autocommit(mem.handle()));
        mem.exec("rollback");
        QCOMPARE(testsupport::queryInt(mem.handle(), "select count(*) from t"), 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
