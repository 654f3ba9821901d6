/*
 * Tests the host program's session layer on plants made in a temporary directory: createPlant
 * writes a database and its login file, writeLoginFile stores a user and password in an INI file
 * that QSettings reads back, and HostSession opens a plant from a file path or an ODBC connection
 * string. All test functions share one temporary directory, so files from one function stay
 * visible to the later ones. Results are checked by what is left on disk: file modes, INI values,
 * the directory listing, and the session rows read back through the SQLite C API after the session
 * is destroyed.
 */
#include <QtTest>

#include <sys/stat.h>

#include <QSettings>
#include <QTemporaryDir>

#include "db/odbc/connectionstring.h"
#include "hostsession/hostsession.h"
#include "hostsession/loginfile.h"
#include "support/sqliteexec.h"

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits that st_mode also carries.
    return st.st_mode & 07777;
}

hostdb::Options small()
{
    hostdb::Options options;
    options.labels = 20;
    // A fixed day keeps the generated plant from depending on the clock.
    options.today = QDate(2026, 12, 15);
    return options;
}

// Restores the process's file creation mask.
struct Umask {
    // umask returns the previous mask, which the destructor puts back when the guard leaves scope.
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

} // namespace

class TestHostSession : public QObject {
    Q_OBJECT
private slots:
    void plantAndLoginAreOwnerOnly();
    void loginFileKeepsAnyPassword_data();
    void loginFileKeepsAnyPassword();
    void loginFileNeverReplacesOne();
    void sessionRefusals_data();
    void sessionRefusals();
    void writesTheSettingsOnEitherConnection_data();
    void writesTheSettingsOnEitherConnection();

private:
    // One directory for the whole class, so names must not collide between tests; sessionRefusals
    // creates good.db only if it is not already there.
    QTemporaryDir dir_;
};

// Even with a mask that lets everyone read, both files are 0600.
void TestHostSession::plantAndLoginAreOwnerOnly()
{
    // With a mask of 0 nothing is stripped from the requested modes, so the 0600 checks below only
    // pass if the code sets owner-only modes itself.
    const Umask open(0);
    const QString db = dir_.filePath(QStringLiteral("owner.db"));
    const hostdb::Credentials created = host_program::createPlant(db, small());
    QCOMPARE(modeOf(db), mode_t(0600));
    QCOMPARE(modeOf(host_program::loginFile(db)), mode_t(0600));
    host_program::HostSession session(db, {}, QStringLiteral("--user"));
    QVERIFY(session.handle());
    // Opening with an empty login reads the saved one, and the login file still holds the password
    // createPlant returned.
    QCOMPARE(QSettings(host_program::loginFile(db), QSettings::IniFormat).value("password").toString(), created.password);
}

void TestHostSession::loginFileKeepsAnyPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QStringLiteral("abc123");
    QTest::newRow("commas and quotes") << QStringLiteral("a,b\"c'd;e=f");
    QTest::newRow("backslashes and brackets") << QStringLiteral("\\x41\\[General]\\");
    QTest::newRow("accents and spaces") << QStringLiteral(" senha çã ");
}

void TestHostSession::loginFileKeepsAnyPassword()
{
    QFETCH(QString, password);
    // Each row writes its own file, named by its data tag, because writeLoginFile refuses to
    // replace an existing one.
    const QString path = dir_.filePath(QStringLiteral("%1.login").arg(QTest::currentDataTag()));
    host_program::writeLoginFile(path, QStringLiteral("EST03"), password);
    QSettings saved(path, QSettings::IniFormat);
    QCOMPARE(saved.value("user").toString(), QStringLiteral("EST03"));
    QCOMPARE(saved.value("password").toString(), password);
}

void TestHostSession::loginFileNeverReplacesOne()
{
    const QString path = dir_.filePath(QStringLiteral("kept.login"));
    host_program::writeLoginFile(path, QStringLiteral("A"), QStringLiteral("first"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, host_program::writeLoginFile(path, QStringLiteral("B"), QStringLiteral("x")));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("password").toString(), QStringLiteral("first"));
    // A plant whose login file is in the way is not left behind.
    const QString db = dir_.filePath(QStringLiteral("kept"));
    // The database is named kept so that its login file lands on the kept.login written above;
    // createPlant must throw and remove the database it started.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, host_program::createPlant(db, small()));
    QVERIFY(!QFile::exists(db));
}

// Each refusal names its cause; none creates a file (and under the leak
// checker none leaks the handle it opened).
void TestHostSession::sessionRefusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing database") << "missing.db" << "" << "" << "crie-o com est03-hostdb create";
    QTest::newRow("no saved login names the options") << "nologin.db" << "" << "" << "informe --opcoes";
    QTest::newRow("wrong password") << "good.db" << "EST03" << "wrong" << "Usuário ou senha inválidos.";
    QTest::newRow("not a database") << "text.db" << "EST03" << "x" << "text.db: o arquivo não é um banco de dados";
}

void TestHostSession::sessionRefusals()
{
    QFETCH(QString, file);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    const QString good = dir_.filePath(QStringLiteral("good.db"));
    if (!QFile::exists(good))
        host_program::createPlant(good, small());
    // QFile::copy does not overwrite, so after the first row this leaves the earlier copy, which
    // has no login file beside it.
    QFile::copy(good, dir_.filePath(QStringLiteral("nologin.db")));
    QFile text(dir_.filePath(QStringLiteral("text.db")));
    // WriteOnly truncates, so text.db holds exactly 4096 'x' bytes on every row and is never a
    // valid SQLite file.
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    // The listing is taken after the setup files exist, so the comparison below only sees files
    // the refused session would have made, such as missing.db.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    try {
        host_program::HostSession session(dir_.filePath(file), {user, password}, QStringLiteral("--opcoes"));
        QFAIL("the session opened");
    } catch (const std::exception& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
}

void TestHostSession::writesTheSettingsOnEitherConnection_data()
{
    QTest::addColumn<bool>("odbc");
    QTest::newRow("database file") << false;
    QTest::newRow("ODBC data source, logged on by the string's login") << true;
}

// The module finds the same rows whichever way the host connected; the
// data source is named without its password.
void TestHostSession::writesTheSettingsOnEitherConnection()
{
    QFETCH(bool, odbc);
    const QString db = dir_.filePath(odbc ? QStringLiteral("odbc.db") : QStringLiteral("file.db"));
    const hostdb::Credentials created = host_program::createPlant(db, small());
    const QString source = QStringLiteral("DRIVER=%1;Database=%2;LoadExt=%3")
                               .arg(QStringLiteral(EST03_SQLITE_ODBC_DRIVER), db, QStringLiteral(EST03_SQLITE_EXT));
    // The ODBC row expects the data source with the user in braces and the password replaced by
    // ***; the file row expects just the path.
    const QString server = odbc ? source + QStringLiteral(";UID={EST03};PWD=***") : db;
    {
        // The session lives in its own scope so its connection is closed before the file is opened
        // again with sqlite3 below.
        const auto session = odbc ? std::make_unique<host_program::HostSession>(
                                        host_program::OdbcSource{db::odbc::withLogin(source, created.user, created.password)})
                                  : std::make_unique<host_program::HostSession>(db, host_program::Login{}, QStringLiteral("--user"));
        QCOMPARE(QByteArray(session->connection().backend), odbc ? QByteArray("odbc") : QByteArray("sqlite"));
        QVERIFY(session->connection().handle);
        // The argument 3 comes back as the *BDE*LANGUAGE row.
        session->writeSessionSettings(3);
    }
    sqlite3* handle = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db).constData(), &handle), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Ordering by N_VALUE gives the rows a fixed order for the list comparison.
    QCOMPARE(sqlite3_prepare_v2(handle, "SELECT NAME, C_VALUE FROM \"ZEMRA.ZEMRA_SESSION\" ORDER BY N_VALUE", -1, &stmt, nullptr),
             SQLITE_OK);
    QStringList rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + u'='
                    + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    // No company chosen since the logon: company 1.
    QCOMPARE(rows, (QStringList{"*BDE*SERVER NAME=" + server, "*BDE*USER NAME=EST03", "*BDE*LANGUAGE=3",
                                "*BDE*DEFAULT COMPANY=1"}));
}

QTEST_GUILESS_MAIN(TestHostSession)
#include "test_hostsession.moc"
