// The database backends run the same cases: the native SQLite backend and
// the ODBC backend through unixODBC and the SQLite ODBC driver, on one host
// database file whose functions the driver loads from the extension.

#include <QtTest>

#include <memory>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include "datasets/summarydatasets.h"
#include "db/database.h"
#include "db/error.h"
#include "db/odbc/connection.h"
#include "db/odbc/connectionstring.h"
#include "db/odbc/marks.h"
#include "db/oracle/oracletranslator.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "db/sqltext.h"
#include "host/ownlogin.h"
#include "hostdb/hostdb.h"
#include "support/sqliteexec.h"
#include "support/summaryrun.h"

namespace {

// Builds the driver connection string for a database file: the SQLite ODBC driver, the file as
// Database, and LoadExt naming the extension. It serves both the shared host file and the files
// that overwrittenDatabaseGivesItsMessage creates for itself; refusedConnectionMasksThePassword
// writes its own string because it needs a login.
QString connectionString(const QString& file)
{
    return QStringLiteral("DRIVER=%1;Database=%2;LoadExt=%3")
        .arg(QStringLiteral(EST03_SQLITE_ODBC_DRIVER), file, QStringLiteral(EST03_SQLITE_EXT));
}

// The module's logon statement, as the host folder keeps it.
std::string logonStatement()
{
    // The file is read again on each call, so every ODBC connection that connect opens runs the
    // statement as the file holds it.
    QFile file(QStringLiteral(EST03_LOGON_SQL));
    // A missing file ends the whole test run through qFatal, not just the current case, since no
    // ODBC case could log on without it.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("logon.sql is missing");
    // Trimming drops surrounding whitespace and the final newline before the text goes through
    // db::serverText.
    return db::serverText(file.readAll().trimmed().toStdString());
}

// Every row of a cursor, each value as text with its type.
QStringList rowsOf(db::Cursor& cursor)
{
    // Drains the cursor and turns each row into "Type:text" values joined with '|'; a one-column
    // integer row holding 1000 becomes "Integer:1000". The caller's cursor is exhausted
    // afterwards.
    QStringList rows;
    // One vector is reused, and fetch refills it for each row.
    std::vector<db::Value> row;
    while (cursor.fetch(row)) {
        QStringList values;
        for (const db::Value& v : row)
            values << db::typeName(v.type()) + QLatin1Char(':') + v.toText();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Each data-driven case runs once per backend against one database file that initTestCase builds.
// The sqlite backend reuses the native handle, while every odbc run opens a fresh connection and
// logs on.
class TestOdbc : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of host.db inside dir_, which every case uses except the ones that make their own file.
    QString file_;
    // Native handle on file_, open from initTestCase to cleanupTestCase. The sqlite backend wraps
    // it, and testsupport::queryInt reads through it to see what another connection committed.
    sqlite3* native_ = nullptr;
    // User and password returned by hostdb::build; connect binds them into the logon statement of
    // every ODBC connection.
    hostdb::Credentials credentials_;

    // The sqlite branch wraps native_, which initTestCase already logged on, so it opens nothing
    // and runs no logon. The odbc branch opens a new connection on file_ and runs the module's
    // logon statement, binding user first and password second.
    std::unique_ptr<db::Connection> connect(const QString& backend)
    {
        if (backend == QLatin1String("sqlite"))
            return db::sqlite::Connection::adopt(native_, db::oracle::makeOracleTranslator());
        auto connection = db::odbc::Connection::open(connectionString(file_));
        connection->execute(logonStatement(),
                            {db::Value::text(credentials_.user), db::Value::text(credentials_.password)});
        return connection;
    }

    // Opens an ODBC connection on the host file as the host does before it
    // hands the handle over; false when any step fails.
    bool connectAsHost(SQLHENV& env, SQLHDBC& dbc) const
    {
        // Each step returns false as soon as it fails. The caller owns env and dbc and must free
        // them once it is done.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            return false;
        // The ODBC 3 version has to be set on the environment before a connection handle is
        // allocated from it. ODBC requires this order.
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
            return false;
        // The UTF-8 bytes stay in a local so the pointer handed to SQLDriverConnect remains valid
        // for the whole call.
        const QByteArray text = connectionString(file_).toUtf8();
        // SQL_DRIVER_NOPROMPT makes the driver manager fail instead of showing a dialog. SQL_NTS
        // marks the string as null-terminated.
        return SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                              SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }

    // Adds a "backend" column with the rows "sqlite" and "odbc", so each test whose _data calls
    // this runs once on each backend.
    static void backends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("odbc") << QStringLiteral("odbc");
    }

private slots:
    // The order matters: open the file, build the host data, install the host's functions, log on,
    // then add the tables these cases use. The ODBC connections opened later see all of it in the
    // same file.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("host.db"));
        QCOMPARE(sqlite3_open(file_.toUtf8().constData(), &native_), SQLITE_OK);
        hostdb::Options options;
        options.labels = 1500;
        options.seed = 7;
        options.today = QDate::currentDate();
        // The credentials that build returns are the ones both the native logon below and every
        // ODBC logon use.
        credentials_ = hostdb::build(native_, options);
        hostdb::install(native_);
        hostdb::logon(native_, credentials_.user, credentials_.password);
        // T holds the rows written by the type and transaction cases. SEQUENCIA gets 1000 rows
        // from the recursive CTE, with ID running from 1 to 1000 and TEXTO reading 'linha '
        // followed by the ID. The long-result and count checks depend on those values.
        testsupport::execSql(native_, QStringLiteral(
            "CREATE TABLE T (ID NUMBER, N NUMBER, S VARCHAR2(40), D DATE, B BLOB);"
            "CREATE TABLE SEQUENCIA (ID NUMBER, TEXTO VARCHAR2(20));"
            "WITH RECURSIVE R(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM R WHERE I < 1000)"
            " INSERT INTO SEQUENCIA SELECT I, 'linha ' || I FROM R;"));
    }

    // Closes native_ only after every case has run; the sqlite-backend connections wrap this
    // handle.
    void cleanupTestCase() { sqlite3_close(native_); }

    // Each type binds and reads back as itself; the empty text is NULL and
    // the result columns are typed by the declared types.
    void bindsAndReadsEveryType_data() { backends(); }
    // T is shared by every case and both backends, so the DELETE at the start keeps rows from an
    // earlier run out of the checks.
    void bindsAndReadsEveryType()
    {
        QFETCH(QString, backend);
        auto c = connect(backend);
        c->execute("DELETE FROM T", {});
        const QDateTime when(QDate(2026, 12, 1), QTime(13, 45, 30));
        // The length is given explicitly because the literal starts with a NUL byte, which would
        // otherwise end the array at once. The value covers the bytes 0x00, 0x01 and 0xff.
        const QByteArray bytes("\x00\x01\xff", 3);
        const std::string insert = "INSERT INTO T (ID, N, S, D, B) VALUES (?, ?, ?, ?, ?)";
        c->execute(insert, {db::Value::integer(1), db::Value::integer(7), db::Value::text(QStringLiteral("ação")),
                            db::Value::dateTime(when), db::Value::binary(bytes)});
        // A null QString stands for the empty text, which must come back as NULL. db::Value()
        // binds SQL NULL.
        c->execute(insert, {db::Value::integer(2), db::Value::number(2.5), db::Value::text(QString()),
                            db::Value::date(QDate(2026, 1, 31)), db::Value()});
        c->execute(insert, {db::Value::integer(3), db::Value::number(5.0), db::Value::text(QStringLiteral("x")),
                            db::Value(), db::Value()});
        auto cursor = c->execute("SELECT ID, N, S, D, B FROM T ORDER BY ID", {});
        QList<db::Type> types;
        for (const db::Column& column : cursor->columns())
            types << column.type;
        // Column types come from the declared types, not from the values. NUMBER gives Float even
        // for ID, which only holds whole numbers; DATE gives DateTime and BLOB gives Binary.
        QCOMPARE(types, (QList<db::Type>{db::Type::Float, db::Type::Float, db::Type::Text, db::Type::DateTime,
                                         db::Type::Binary}));
        std::vector<db::Value> row;
        QVERIFY(cursor->fetch(row));
        // The value bound with Value::integer(7) must still compare equal to an integer value,
        // even though its column is typed Float.
        QCOMPARE(row[1], db::Value::integer(7));
        QCOMPARE(row[2], db::Value::text(QStringLiteral("ação")));
        QCOMPARE(row[3].toDateTime(), when);
        QCOMPARE(row[4], db::Value::binary(bytes));
        QVERIFY(cursor->fetch(row));
        QCOMPARE(row[1], db::Value::number(2.5));
        QVERIFY(row[2].isNull());
        // A value bound with Value::date comes back as a date-time at the start of that day.
        QCOMPARE(row[3].toDateTime(), QDate(2026, 1, 31).startOfDay());
        QVERIFY(row[4].isNull());
        QVERIFY(cursor->fetch(row));
        QCOMPARE(row[1].toFloat(), 5.0);
        QVERIFY(row[3].isNull());
        QVERIFY(!cursor->fetch(row));
        // Releases the first cursor before the connection runs its next statement.
        cursor.reset();
        // The whole float compares with a text as the host's database compares them.
        auto matched = c->execute("SELECT ID FROM T WHERE S IS NULL OR N = ?", {db::Value::number(5.0)});
        QCOMPARE(rowsOf(*matched), (QStringList{"Integer:2", "Integer:3"}));
    }

    // A long result streams through several blocks, in order and whole; a
    // statement prepared once runs again with other values.
    void readsALongResultInOrder_data() { backends(); }
    void readsALongResultInOrder()
    {
        QFETCH(QString, backend);
        auto c = connect(backend);
        // The same text runs twice, first with 1000 and then with 300. The second run must return
        // only the first 300 rows and nothing left over from the first.
        for (int limit : {1000, 300}) {
            auto cursor = c->execute("SELECT ID, TEXTO FROM SEQUENCIA WHERE ID <= ? ORDER BY ID", {db::Value::integer(limit)});
            std::vector<db::Value> row;
            int n = 0;
            while (cursor->fetch(row)) {
                ++n;
                // Since n counts rows in arrival order and IDs run from 1 with no gaps, any
                // skipped, repeated or reordered row breaks this check.
                QCOMPARE(row[0].toInteger(), n);
                QCOMPARE(row[1].toText(), QStringLiteral("linha %1").arg(n));
            }
            QCOMPARE(n, limit);
        }
    }

    // A unit of work leaves nothing on rollback and everything on commit,
    // as another connection to the file sees it; afterwards a statement
    // commits on its own again.
    void transactionCommitsOrRollsBack_data() { backends(); }
    void transactionCommitsOrRollsBack()
    {
        QFETCH(QString, backend);
        auto c = connect(backend);
        // The DELETE runs in autocommit before begin, so the rollback below can only undo the
        // insert of ID 1.
        c->execute("DELETE FROM T", {});
        const std::string insert = "INSERT INTO T (ID) VALUES (?)";
        c->begin();
        c->execute(insert, {db::Value::integer(1)});
        c->rollback();
        c->begin();
        c->execute(insert, {db::Value::integer(2)});
        c->execute(insert, {db::Value::integer(3)});
        c->commit();
        // Runs after commit with no begin. It has to commit by itself: ID 4 counts, and the rows
        // come to 2, 3 and 4, which gives count 3 and minimum 2.
        c->execute(insert, {db::Value::integer(4)});
        // The count goes through native_. For the odbc backend that is a separate connection, so
        // only committed rows can show up there.
        QCOMPARE(testsupport::queryInt(native_, "SELECT count(*) FROM T"), 3);
        QCOMPARE(testsupport::queryInt(native_, "SELECT min(ID) FROM T"), 2);
    }

    // A failing statement's message is the database's, its ORA- code first,
    // the same on both backends.
    void failingStatementGivesTheDatabaseMessage_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        for (const char* backend : {"sqlite", "odbc"}) {
            QTest::addRow("%s: host error", backend)
                << backend << "SELECT 1 FROM DUAL WHERE 'abc' = 1" << "ORA-01722: invalid number";
            // An unknown table fails when SQLite prepares the statement, and its own message is
            // expected with nothing added.
            QTest::addRow("%s: unknown table", backend) << backend << "SELECT X FROM NAO_EXISTE" << "no such table: NAO_EXISTE";
        }
    }
    void failingStatementGivesTheDatabaseMessage()
    {
        QFETCH(QString, backend);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        auto c = connect(backend);
        try {
            // Execute and the first fetch both sit inside the try, so an error raised at either
            // step is caught. If neither one throws, QFAIL ends the case.
            auto cursor = c->execute(sql.toStdString(), {});
            std::vector<db::Value> row;
            cursor->fetch(row);
            QFAIL("the statement ran");
        } catch (const db::Error& e) {
            // The comparison is exact, so neither backend may add a prefix or suffix to the
            // database's text.
            QCOMPARE(e.message(), message);
        }
    }

    // A summary dataset of the stock report gives the same rows, columns
    // and types through ODBC as through the native backend.
    void summaryGivesTheSameRowsOnBothBackends_data()
    {
        QTest::addColumn<QString>("dataset");
        for (const char* name : {"Q_Linha", "Q_Produto", "Q_Camara", "Q_Contrato"})
            QTest::newRow(name) << name;
    }
    void summaryGivesTheSameRowsOnBothBackends()
    {
        QFETCH(QString, dataset);
        // Slot 0 receives the sqlite rows and slot 1 the odbc rows, filled in that order through
        // i.
        QStringList results[2];
        int i = 0;
        for (const char* backend : {"sqlite", "odbc"}) {
            // Each backend gets its own Database holding the adopted connection, and it is
            // detached before the next iteration starts.
            db::Database database(QStringLiteral("Data_Base"));
            database.adopt(connect(QString::fromLatin1(backend)));
            db::Query q;
            testsupport::Run run;
            datasets::installSummaryDataset(q, datasets::summaryDataset(dataset), run.filter);
            testsupport::bindShared(q, run, dataset, QDate::currentDate());
            q.open();
            QStringList& out = results[i++];
            QStringList header;
            // The first line records each field as name:type, so a different column type counts as
            // a mismatch just like a different row.
            for (int f = 0; f < q.fieldCount(); ++f)
                header << q.field(f).name() + QLatin1Char(':') + db::typeName(q.field(f).dataType());
            out << header.join(QLatin1Char('|'));
            for (; !q.eof(); q.next()) {
                QStringList values;
                for (int f = 0; f < q.fieldCount(); ++f)
                    values << q.field(f).asString();
                out << values.join(QLatin1Char('|'));
            }
            q.close();
            database.detach();
        }
        // At least one data row must follow the header, so the comparison cannot pass on two empty
        // results.
        QVERIFY(results[0].size() > 1);
        QCOMPARE(results[1], results[0]);
    }

    // The module works in the ODBC connection the host handed over and
    // leaves it open.
    void adoptsAHandleWithoutClosingIt()
    {
        SQLHENV env = SQL_NULL_HENV;
        SQLHDBC dbc = SQL_NULL_HDBC;
        QVERIFY(connectAsHost(env, dbc));
        {
            // The raw dbc is passed the way the host passes it: a struct naming the backend,
            // handed over by pointer.
            const Est03Connection handed{"odbc", dbc};
            auto adopted = host::adoptHostConnection(&handed);
            QCOMPARE(adopted->backendName(), QStringLiteral("odbc"));
            QVERIFY(adopted->isAlive());
            auto cursor = adopted->execute("SELECT COUNT(*) FROM SEQUENCIA", {});
            // The 1000 comes from the rows initTestCase put into SEQUENCIA.
            QCOMPARE(rowsOf(*cursor), QStringList{"Integer:1000"});
        }
        // The adopted connection and its cursor went out of scope at the closing brace. The raw
        // handle must still run a statement and disconnect cleanly, which shows the module left it
        // open.
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        QVERIFY(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)));
        QVERIFY(SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT 1")), SQL_NTS)));
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        QVERIFY(SQL_SUCCEEDED(SQLDisconnect(dbc)));
        // The connection handle is freed before the environment it was allocated from, as ODBC
        // requires.
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }

    // The database file overwritten under an open connection: the next
    // statement fails with the database's own message.
    void overwrittenDatabaseGivesItsMessage_data() { backends(); }
    void overwrittenDatabaseGivesItsMessage()
    {
        QFETCH(QString, backend);
        // Each backend gets its own file, so the sqlite run's overwrite cannot affect the odbc
        // run.
        const QString file = dir_.filePath(backend + QStringLiteral("-lost.db"));
        sqlite3* made = nullptr;
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &made), SQLITE_OK);
        testsupport::execSql(made, QStringLiteral("CREATE TABLE PERDIDA (ID NUMBER); INSERT INTO PERDIDA VALUES (1);"));
        sqlite3_close(made);
        // Both backends open the new file themselves. The sqlite one does not wrap native_ here,
        // and neither runs a logon.
        auto c = backend == QLatin1String("sqlite") ? std::unique_ptr<db::Connection>(db::sqlite::Connection::open(file, db::oracle::makeOracleTranslator()))
                                                    : std::unique_ptr<db::Connection>(db::odbc::Connection::open(connectionString(file)));
        // The first query shows the table is readable before the file is damaged.
        QCOMPARE(rowsOf(*c->execute("SELECT ID FROM PERDIDA", {})), QStringList{"Integer:1"});
        QFile overwritten(file);
        QVERIFY(overwritten.open(QIODevice::ReadWrite));
        // Writing 4096 'x' bytes over the start of the file replaces SQLite's file header.
        QCOMPARE(overwritten.write(QByteArray(4096, 'x')), qint64(4096));
        overwritten.close();
        try {
            auto cursor = c->execute("SELECT ID FROM PERDIDA", {});
            std::vector<db::Value> row;
            cursor->fetch(row);
            QFAIL("the statement ran on the overwritten file");
        } catch (const db::Error& e) {
            // The check uses contains rather than an exact match, and QVERIFY2 prints the full
            // message when it fails.
            QVERIFY2(e.message().contains(QLatin1String("file is not a database")), qPrintable(e.message()));
        }
    }

    // The host closes its ODBC connection under the module (the SQLite
    // driver lets it only while the module holds no prepared statement):
    // the module sees it dead, and a statement fails with the driver
    // manager's message.
    void closedConnectionIsDeadAndSaysSo()
    {
        SQLHENV env = SQL_NULL_HENV;
        SQLHDBC dbc = SQL_NULL_HDBC;
        QVERIFY(connectAsHost(env, dbc));
        {
            // Wraps dbc directly instead of going through host::adoptHostConnection.
            auto adopted = db::odbc::Connection::adopt(dbc);
            QVERIFY(adopted->isAlive());
            // The host-side disconnect happens while the wrapper still exists and has only been
            // asked whether it is alive.
            QVERIFY(SQL_SUCCEEDED(SQLDisconnect(dbc)));
            QVERIFY(!adopted->isAlive());
            try {
                adopted->execute("SELECT COUNT(*) FROM SEQUENCIA", {});
                QFAIL("the statement ran on a closed connection");
            } catch (const db::Error& e) {
                // The exact text is expected, so the driver manager's message has to reach the
                // caller with nothing added.
                QCOMPARE(e.message(), QStringLiteral("Connection not open"));
            }
        }
        // There is no second SQLDisconnect because the handle was already disconnected inside the
        // block. Only the handles are freed, connection first and environment second.
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }

    // A refused connection names the connection string, never the password.
    void refusedConnectionMasksThePassword()
    {
        // The database path lies under directories that do not exist, so the driver cannot open
        // the file and refuses, and the error carries a string that includes UID and PWD.
        const QString text = QStringLiteral("DRIVER=%1;Database=%2;UID=u;PWD=segredo9")
                                 .arg(QStringLiteral(EST03_SQLITE_ODBC_DRIVER), dir_.filePath(QStringLiteral("no/such/dir/x.db")));
        try {
            db::odbc::Connection::open(text);
            QFAIL("the connection opened");
        } catch (const db::Error& e) {
            // The literal password must not appear anywhere in the message, and the PWD entry must
            // appear masked.
            QVERIFY2(!e.message().contains(QLatin1String("segredo9")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("PWD=***")), qPrintable(e.message()));
        }
    }

    void masksPasswords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("PWD") << "DSN=x;UID=u;PWD=p1" << "DSN=x;UID=u;PWD=***";
        // The braced value "{a;b}}c}" counts as one value: the doubled '}' is an escaped brace and
        // the ';' inside the braces does not end the entry. All of it up to the closing brace is
        // masked.
        QTest::newRow("braced, with ; and }}") << "PWD={a;b}}c};DSN=x" << "PWD=***;DSN=x";
        // The key matches regardless of case and may be written PASSWORD. Everything after the '='
        // is replaced, including the blank before p, while the text before the '=' stays as
        // written.
        QTest::newRow("PASSWORD, any case") << "dsn=x; password = p" << "dsn=x; password =***";
        QTest::newRow("no password") << "DSN=x;UID=u" << "DSN=x;UID=u";
    }
    void masksPasswords()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(db::odbc::maskPassword(text), masked);
    }

    // The login completes a connection string without changing what it
    // says: braced values keep ';' and '}', and the string's own entries win.
    void completesTheLogin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("completed");
        // Both appended values are braced, and the '}' in the password is doubled, so "p;}q"
        // becomes "{p;}}q}".
        QTest::newRow("both appended, braced") << "DSN=x" << "u" << "p;}q" << "DSN=x;UID={u};PWD={p;}}q}";
        // The string's own UID and PWD are kept and nothing is appended, not even after the
        // trailing ';'.
        QTest::newRow("the string's own login kept") << "DSN=x;UID=a;PWD=b;" << "u" << "p" << "DSN=x;UID=a;PWD=b;";
        // Password counts as the PWD entry, so only UID is appended, with a ';' added before it.
        QTest::newRow("PASSWORD stands for PWD") << "DSN=x;Password={b}" << "u" << "p" << "DSN=x;Password={b};UID={u}";
        QTest::newRow("nothing given") << "DSN=x" << "" << "" << "DSN=x";
    }
    void completesTheLogin()
    {
        QFETCH(QString, text);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, completed);
        const QString done = db::odbc::withLogin(text, user, password);
        QCOMPARE(done, completed);
        // An appended password reads back whole and is masked whole.
        if (!password.isEmpty() && !db::odbc::hasEntry(text, QStringLiteral("PWD"))) {
            // entryValue reverses the bracing, so "{p;}}q}" reads back as "p;}q".
            QCOMPARE(db::odbc::entryValue(done, QStringLiteral("PWD")), password);
            QVERIFY(!db::odbc::maskPassword(done).contains(password));
        }
    }

    // Numbered marks become plain ones in the order of their values;
    // quoted texts, names and comments keep theirs.
    void plainMarks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QList<int>>("numbers");
        // Each numbered mark becomes a plain '?', and numbers lists them in order of appearance,
        // so the value of mark 2 is bound twice.
        QTest::newRow("repeated") << "SELECT ?2, ?1 + ?2" << "SELECT ?, ? + ?" << QList<int>{2, 1, 2};
        // Plain marks after ?3 continue from the highest number so far and take 4 and 5.
        QTest::newRow("plain after numbered") << "?3 = ? AND ?" << "? = ? AND ?" << QList<int>{3, 4, 5};
        // The '?1' inside a quoted text, the '?' inside a quoted name, and the marks in the line
        // and block comments are all left alone. Only the ?1 after WHERE is rewritten.
        QTest::newRow("quoted and commented")
            << "SELECT '?1', \"a?\" FROM X -- ?9\nWHERE Y = ?1 /* ?4 */" << "SELECT '?1', \"a?\" FROM X -- ?9\nWHERE Y = ? /* ?4 */"
            << QList<int>{1};
    }
    void plainMarks()
    {
        QFETCH(QString, sql);
        QFETCH(QString, plain);
        QFETCH(QList<int>, numbers);
        const db::odbc::PlainMarks marks = db::odbc::plainMarks(sql.toStdString());
        QCOMPARE(QString::fromStdString(marks.sql), plain);
        QCOMPARE(QList<int>(marks.numbers.begin(), marks.numbers.end()), numbers);
    }
};

QTEST_GUILESS_MAIN(TestOdbc)
#include "test_odbc.moc"
