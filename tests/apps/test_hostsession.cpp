#include <QtTest>

#include <sys/stat.h>

#include <QSettings>
#include <QTemporaryDir>

#include "hostsession/hostsession.h"
#include "hostsession/loginfile.h"

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return st.st_mode & 07777;
}

hostdb::Options small()
{
    hostdb::Options options;
    options.labels = 20;
    options.today = QDate(2026, 12, 15);
    return options;
}

// Restores the process's file creation mask.
struct Umask {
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

private:
    QTemporaryDir dir_;
};

// Even with a mask that lets everyone read, both files are 0600.
void TestHostSession::plantAndLoginAreOwnerOnly()
{
    const Umask open(0);
    const QString db = dir_.filePath(QStringLiteral("owner.db"));
    const hostdb::Credentials created = host_program::createPlant(db, small());
    QCOMPARE(modeOf(db), mode_t(0600));
    QCOMPARE(modeOf(host_program::loginFile(db)), mode_t(0600));
    host_program::HostSession session(db, {}, QStringLiteral("--user"));
    QVERIFY(session.handle());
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
    QTest::newRow("wrong password") << "good.db" << "EST03" << "wrong" << "ORA-01017";
    QTest::newRow("not a database") << "text.db" << "EST03" << "x" << "file is not a database";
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
    QFile::copy(good, dir_.filePath(QStringLiteral("nologin.db")));
    QFile text(dir_.filePath(QStringLiteral("text.db")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    try {
        host_program::HostSession session(dir_.filePath(file), {user, password}, QStringLiteral("--opcoes"));
        QFAIL("the session opened");
    } catch (const std::exception& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
}

QTEST_GUILESS_MAIN(TestHostSession)
#include "test_hostsession.moc"
