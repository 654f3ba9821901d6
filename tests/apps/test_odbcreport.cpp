// est03-report through unixODBC and the SQLite ODBC driver against the same
// plant read natively: the same pages, the same database messages, and a
// password that no output shows. The driver is named by its file in the
// connection string, so the machine's ODBC files are never read or touched.

#include <QtTest>

#include <sqlite3.h>

#include <QSettings>
#include <QTemporaryDir>

#include "programrun.h"
#include "support/sqliteexec.h"

namespace {

using testsupport::runProgram;

const QString report = QStringLiteral(EST03_REPORT);

QString odbcSource(const QString& database)
{
    return QStringLiteral("DRIVER=%1;Database=%2;LoadExt=%3")
        .arg(QStringLiteral(EST03_SQLITE_ODBC_DRIVER), database, QStringLiteral(EST03_SQLITE_EXT));
}

} // namespace

class TestOdbcReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void samePagesOnBothBackends_data();
    void samePagesOnBothBackends();
    void databaseMessageOnBothBackends();
    void passwordNeverShown_data();
    void passwordNeverShown();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Runs the report on the plant in `dir` through `backend` ("db" or
    // "odbc", logged on with the password from standard input).
    testsupport::ProgramRun runOn(const QString& backend, const QString& dir, const QStringList& options) const;

    QTemporaryDir dir_;
    QString password_;
};

void TestOdbcReport::initTestCase()
{
    const testsupport::ProgramRun made = runProgram(QStringLiteral(EST03_HOSTDB), dir_.path(),
                                                    {"create", "plant.db", "--labels", "300", "--date", "2026-12-14"});
    QCOMPARE(made.exitCode, 0);
    password_ = QSettings(path("plant.db.login"), QSettings::IniFormat).value("password").toString();
    QVERIFY(!password_.isEmpty());
}

testsupport::ProgramRun TestOdbcReport::runOn(const QString& backend, const QString& dir, const QStringList& options) const
{
    if (backend == QLatin1String("db"))
        return runProgram(report, dir, QStringList{"--db", "plant.db"} + options);
    return runProgram(report, dir,
                      QStringList{"--odbc", odbcSource(QDir(dir).filePath("plant.db")), "--usuario", "est03", "--senha", "-"}
                          + options,
                      password_.toUtf8() + '\n');
}

// Every break's summary, two breaks label by label, and filters whose
// descriptions the window looks up when their fields are left.
void TestOdbcReport::samePagesOnBothBackends_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("shown");
    for (int quebra = 0; quebra <= 16; ++quebra) {
        QStringList options{"--quebra", QString::number(quebra)};
        // The slaughter classification runs on Tendal alone.
        if (quebra == 11)
            options << "--tipos" << "tendal";
        QTest::addRow("quebra %d, sintético", quebra) << options << QStringList{"(Sintético)"};
    }
    QTest::newRow("quebra 0, analítico") << QStringList{"--quebra", "0", "--tipo", "analitico"} << QStringList{"(Analítico)"};
    QTest::newRow("quebra 5, analítico") << QStringList{"--quebra", "5", "--tipo", "analitico"} << QStringList{"(Analítico)"};
    QTest::newRow("looked-up filters") << QStringList{"--linha", "1", "--produto", "1001"}
                                       << QStringList{"1 - Cortes do Traseiro", "1001 - Picanha Resfriada"};
}

void TestOdbcReport::samePagesOnBothBackends()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, shown);
    QString pages[2];
    int i = 0;
    for (const char* backend : {"db", "odbc"}) {
        const QString pdf = path(QStringLiteral("%1.pdf").arg(QLatin1String(backend)));
        const testsupport::ProgramRun done = runOn(QLatin1String(backend), dir_.path(), options + QStringList{"--out", pdf});
        QVERIFY2(done.exitCode == 0, qPrintable(backend + (": " + done.err)));
        pages[i++] = testsupport::pagesOf(pdf);
        QVERIFY(QFile::remove(pdf));
    }
    QVERIFY2(pages[0].contains(QStringLiteral("Página 1 de")), qPrintable(pages[0]));
    for (const QString& text : shown)
        QVERIFY2(pages[1].contains(text), qPrintable(text));
    QCOMPARE(pages[1], pages[0]);
}

// A table the window needs is gone: through either backend the run fails
// with the error window's message, which is the database's.
void TestOdbcReport::databaseMessageOnBothBackends()
{
    QTemporaryDir broken;
    QVERIFY(QFile::copy(path("plant.db"), broken.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), broken.filePath("plant.db.login")));
    sqlite3* handle = nullptr;
    QCOMPARE(sqlite3_open(broken.filePath("plant.db").toUtf8().constData(), &handle), SQLITE_OK);
    testsupport::execSql(handle, QStringLiteral("DROP TABLE \"ZEMRA_VEN.PARAMETROS\""));
    sqlite3_close(handle);
    QStringList messages;
    for (const char* backend : {"db", "odbc"}) {
        const testsupport::ProgramRun failed = runOn(QLatin1String(backend), broken.path(), {"--out", "r.pdf"});
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.err.contains("no such table: ZEMRA_VEN.PARAMETROS"), qPrintable(failed.err));
        messages << failed.err.split(u'\n').filter(QStringLiteral("est03-report:"));
        QVERIFY(!QFile::exists(broken.filePath("r.pdf")));
    }
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[1], messages[0]);
}

// A refused logon or connection names no password, from standard input or
// from the connection string.
void TestOdbcReport::passwordNeverShown_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    const QString source = odbcSource(path("plant.db"));
    QTest::newRow("wrong password from standard input")
        << QStringList{"--odbc", source, "--usuario", "est03", "--senha", "-"} << QByteArray("Segredo-71\n") << "est03-report: Usuário ou senha inválidos.";
    QTest::newRow("wrong password in the string")
        << QStringList{"--odbc", source + ";UID=est03;PWD={Segredo-71}"} << QByteArray() << "est03-report: Usuário ou senha inválidos.";
    QTest::newRow("driver missing")
        << QStringList{"--odbc", "DRIVER=" + path("nao-existe.so") + ";UID=est03;PWD=Segredo-71"} << QByteArray()
        << "PWD=***";
}

void TestOdbcReport::passwordNeverShown()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    const testsupport::ProgramRun refused = runProgram(report, dir_.path(), options + QStringList{"--out", "x.pdf"}, input);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QVERIFY2(!(refused.out + refused.err).contains(QLatin1String("Segredo-71")), qPrintable(refused.err));
    QVERIFY(!QFile::exists(path("x.pdf")));
}

QTEST_GUILESS_MAIN(TestOdbcReport)
#include "test_odbcreport.moc"
