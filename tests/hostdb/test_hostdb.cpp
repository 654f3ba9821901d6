// The host database stand-in: schema, demo data, host functions and
// procedures, sessions and the server clock. Most cases are SQL files in
// cases/, run each on a fresh copy of one demo database.

#include <memory>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include "casefile.h"
#include "hostdb/clock.h"
#include "hostdb/error.h"
#include "hostdb/hostdb.h"
#include "support/sqliteexec.h"

using hostdb::test::readCases;
using hostdb::test::runCase;

namespace {

// Deleter for Handle, so every connection a test opens is closed when its Handle leaves scope,
// even when a failed QCOMPARE returns early.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

// The handle is wrapped before rc is checked, since sqlite3_open can hand back a connection even
// when it fails; qFatal then ends the whole run rather than one test.
Handle open(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(QFile::encodeName(path).constData(), &db);
    Handle handle(db);
    if (rc != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    return handle;
}

// Hex SHA-256 of the file's bytes, so two database files can be compared byte for byte.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Only the label count and seed vary between calls; the date and both passwords stay fixed, which
// is what lets two builds with one seed give identical files.
hostdb::Options demoOptions(int labels, std::uint64_t seed)
{
    hostdb::Options options;
    options.labels = labels;
    options.seed = seed;
    options.today = QDate(2026, 12, 15);
    options.password = QStringLiteral("Demo-Pass-1");
    options.rolePassword = QStringLiteral("ROLEPASSWORD0123456789ABCDEFG");
    return options;
}

// Given by the build as a macro; the case files are read from this directory at run time.
const QString casesDir = QStringLiteral(HOSTDB_CASES_DIR);

} // namespace

class TestHostDb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sqlCases_data();
    void sqlCases();
    void plansUseTheirIndex_data();
    void plansUseTheirIndex();
    void dateColumnsAreDeclaredDate();
    void sameSeedBuildsTheSameDatabase();
    void sessionStateIsPerConnection();
    void newHandlesGetTheHostFunctions();
    void serverClockCanBeFixed();
    void createRefuses_data();
    void createRefuses();

private:
    // A fresh in-memory copy of the demo database, with the host functions.
    Handle copyOfDemo();
    QString copyOfDemoFile();

    // Holds the file databases; QTemporaryDir removes it together with the test object.
    QTemporaryDir dir_;
    // Built once in initTestCase and only read after that: plansUseTheirIndex queries it directly,
    // and every other test works on a copy.
    Handle demo_;
};

void TestHostDb::initTestCase()
{
    QVERIFY(dir_.isValid());
    demo_ = open(QStringLiteral(":memory:"));
    // 20000 labels with seed 7; the credentials returned must be the demo user and role that the
    // case files log on with.
    const hostdb::Credentials credentials = hostdb::build(demo_.get(), demoOptions(20000, 7));
    QCOMPARE(credentials.user, QStringLiteral("EST03"));
    QCOMPARE(credentials.role, QStringLiteral("ZEMRA_USER"));
}

Handle TestHostDb::copyOfDemo()
{
    Handle copy = open(QStringLiteral(":memory:"));
    // A step count of -1 copies every page in one step, so that single step must end in
    // SQLITE_DONE; finish is checked as well, since it reports errors from the copy.
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", demo_.get(), "main");
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE || sqlite3_backup_finish(backup) != SQLITE_OK)
        qFatal("cannot copy the demo database: %s", sqlite3_errmsg(copy.get()));
    // Installed on the copy because the host functions belong to a connection, not to the copied
    // data.
    hostdb::install(copy.get());
    return copy;
}

QString TestHostDb::copyOfDemoFile()
{
    // Removing any file left by an earlier test makes the backup start from an empty database; the
    // Handle closes when the method returns, so the file is complete before other connections open
    // it. No host functions are installed on it.
    const QString path = dir_.filePath(QStringLiteral("shared.db"));
    QFile::remove(path);
    Handle file = open(path);
    sqlite3_backup* backup = sqlite3_backup_init(file.get(), "main", demo_.get(), "main");
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE || sqlite3_backup_finish(backup) != SQLITE_OK)
        qFatal("cannot copy the demo database to %s", qPrintable(path));
    return path;
}

void TestHostDb::sqlCases_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    for (const QString& file : {QStringLiteral("schema.sql"), QStringLiteral("edges.sql"),
                               QStringLiteral("functions.sql")}) {
        // Rows are named "file: case", so cases with the same name in two files stay apart.
        for (const auto& c : readCases(casesDir + QLatin1Char('/') + file))
            QTest::newRow(qPrintable(file + QStringLiteral(": ") + c.name)) << c.sql << c.expected;
    }
}

void TestHostDb::sqlCases()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const Handle db = copyOfDemo();
    // Each case gets its own copy, so statements that change data cannot leak into later cases.
    QCOMPARE(runCase(db.get(), sql), expected);
}

void TestHostDb::plansUseTheirIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("step");
    for (const auto& c : readCases(casesDir + QStringLiteral("/plans.sql")))
        QTest::newRow(qPrintable(c.name)) << c.sql << c.expected;
}

// The demo database, with the statistics its build gathers, reads each
// case's table through the index the case names.
void TestHostDb::plansUseTheirIndex()
{
    QFETCH(QString, sql);
    QFETCH(QString, step);
    // Read on demo_ itself, which holds the statistics gathered at build time; on failure the
    // message shows the whole plan joined with " | ".
    const QStringList plan = testsupport::queryPlan(demo_.get(), sql);
    QVERIFY2(plan.contains(step), qPrintable(plan.join(QStringLiteral(" | "))));
}

void TestHostDb::dateColumnsAreDeclaredDate()
{
    QFile file(casesDir + QStringLiteral("/date_columns.sql"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const Handle db = copyOfDemo();
    int checked = 0;
    // prepare_v2 moves rest past the statement it compiled; a tail holding only blanks or comments
    // yields a null stmt, and the loop goes on with rest at the end of the text, which stops it.
    for (const char* rest = text.constData(); rest && *rest;) {
        sqlite3_stmt* stmt = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db.get(), rest, -1, &stmt, &rest), SQLITE_OK);
        if (!stmt)
            continue;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i, ++checked) {
            const char* type = sqlite3_column_decltype(stmt, i);
            // Every result column of every statement must declare DATE; checked counts them, and
            // the file holds twelve.
            QVERIFY2(type && QByteArray(type) == "DATE", sqlite3_column_name(stmt, i));
        }
        sqlite3_finalize(stmt);
    }
    QCOMPARE(checked, 12);
}

// Same seed and passwords, same file to the byte; another seed, other data.
void TestHostDb::sameSeedBuildsTheSameDatabase()
{
    const QString first = dir_.filePath(QStringLiteral("seed7a.db"));
    const QString second = dir_.filePath(QStringLiteral("seed7b.db"));
    const QString other = dir_.filePath(QStringLiteral("seed8.db"));
    hostdb::create(first, demoOptions(3000, 7));
    hostdb::create(second, demoOptions(3000, 7));
    hostdb::create(other, demoOptions(3000, 8));
    QCOMPARE(fileDigest(first), fileDigest(second));
    QVERIFY(fileDigest(first) != fileDigest(other));

    hostdb::Options generated = demoOptions(3000, 7);
    // With both passwords empty, create generates them; the role password then has 29 characters,
    // the length of the demo one.
    generated.password.clear();
    generated.rolePassword.clear();
    const QString third = dir_.filePath(QStringLiteral("seed7c.db"));
    const auto c = hostdb::create(third, generated);
    QCOMPARE(c.rolePassword.size(), 29);
    QVERIFY(!c.password.isEmpty());
    // Generated passwords are random, not the seed's: two plants share none.
    const auto d = hostdb::create(dir_.filePath(QStringLiteral("seed7d.db")), generated);
    QVERIFY(d.password != c.password);
    QVERIFY(d.rolePassword != c.rolePassword);
}

void TestHostDb::sessionStateIsPerConnection()
{
    // Two connections to one file see the same data but keep separate sessions. Only a gets the
    // host functions; b is driven through the C++ logon.
    const QString path = copyOfDemoFile();
    const Handle a = open(path);
    const Handle b = open(path);
    hostdb::install(a.get());
    const QString logon = QStringLiteral("SELECT \"SYS.LOGON\"('EST03', 'Demo-Pass-1');");
    // A successful logon returns NULL.
    QCOMPARE(runCase(a.get(), logon), QStringLiteral("NULL"));
    try {
        // The user name matches in lower case, but the wrong password must throw the host's error
        // text.
        hostdb::logon(b.get(), QStringLiteral("est03"), QStringLiteral("Demo-Pass-2"));
        QFAIL("a wrong password logged on");
    } catch (const hostdb::Error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }
    hostdb::logon(b.get(), QStringLiteral("est03"), QStringLiteral("Demo-Pass-1"));
    // Company 2 is set on a; b, logged on by itself, still has the user's default company 1.
    QCOMPARE(runCase(a.get(), QStringLiteral("SELECT \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(2);"
                                             "SELECT \"ZEMRA.PKG_ZEMRA.GET_EMPRESA\"();")),
             QStringLiteral("2"));
    QCOMPARE(runCase(b.get(), QStringLiteral("SELECT \"ZEMRA.PKG_ZEMRA.GET_EMPRESA\"();")), QStringLiteral("1"));

    // A new logon starts a new session: the company is the user's default again.
    QCOMPARE(runCase(a.get(), logon + QStringLiteral("SELECT \"ZEMRA.PKG_ZEMRA.GET_EMPRESA\"();")),
             QStringLiteral("1"));
}

void TestHostDb::newHandlesGetTheHostFunctions()
{
    // From here on every newly opened handle gets the host functions without install; SO_NUMERO
    // keeps the digits of 'x1y2', giving 12.
    hostdb::registerAutoExtension();
    const Handle db = open(QStringLiteral(":memory:"));
    const QString call = QStringLiteral("SELECT \"ZEMRA.SO_NUMERO\"('x1y2');");
    QCOMPARE(runCase(db.get(), call), QStringLiteral("12"));
    // Installing again on such a handle still works, and with no logon SYS.USER fails; runCase
    // reports that first failing statement.
    hostdb::install(db.get());
    QCOMPARE(runCase(db.get(), call + QStringLiteral("SELECT \"SYS.USER\"();")),
             QStringLiteral("error: ORA-01012: not logged on"));
}

void TestHostDb::serverClockCanBeFixed()
{
    const Handle db = copyOfDemo();
    const QString now = QStringLiteral("SELECT \"SYS.SYSDATE\"();");
    // 15/12/2026 10:30 as a day number: 46371 whole days from 30/12/1899, plus 10.5/24 = 0.4375
    // for the time.
    hostdb::setClock(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    QCOMPARE(runCase(db.get(), now).toDouble(), 46371.4375);
    hostdb::resetClock();
    // Back on the machine clock, the two readings differ only by the time between them; the
    // tolerance is one minute, 1/1440 of a day.
    const double machine = hostdb::dayNumber(QDateTime::currentDateTime());
    QVERIFY(qAbs(runCase(db.get(), now).toDouble() - machine) < 1.0 / 1440);
}

void TestHostDb::createRefuses_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QString>("message");
    QTest::newRow("a file that exists") << true << 10 << QStringLiteral("already exists");
    QTest::newRow("a negative number of labels") << false << -1 << QStringLiteral("cannot be negative");
}

void TestHostDb::createRefuses()
{
    QFETCH(bool, existing);
    QFETCH(int, labels);
    QFETCH(QString, message);
    const QString path = dir_.filePath(QStringLiteral("refused.db"));
    // Every row reuses refused.db, so leftovers from an earlier row are removed first.
    QFile::remove(path);
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    try {
        hostdb::create(path, demoOptions(labels, 1));
        QFAIL("create succeeded");
    } catch (const hostdb::Error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
    // A refused create leaves no file behind where none existed, and an existing file keeps its
    // bytes.
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(fileDigest(path), QCryptographicHash::hash("keep me", QCryptographicHash::Sha256).toHex());
}

QTEST_GUILESS_MAIN(TestHostDb)
#include "test_hostdb.moc"
