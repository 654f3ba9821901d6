#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "hostsession/hostsession.h"
#include "programrun.h"
#include "support/sqliteexec.h"

namespace {

using Run = testsupport::ProgramRun;
using testsupport::AtTheLimit;
using testsupport::runProgram;

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every entry of a folder, hidden ones included, with its content's digest.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> entries;
    for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries[e.fileName()] = e.isFile() ? digest(e.filePath()) : QByteArray("(not a file)");
    return entries;
}

// The same but for the plant's database, its log and its shared memory,
// which a run writes (its session rows) or, stopped, leaves for the next
// session to take over.
QMap<QString, QByteArray> snapshotBesideThePlant(const QString& dir)
{
    auto entries = snapshot(dir);
    for (const char* database : {"plant.db", "plant.db-wal", "plant.db-shm"})
        entries.remove(QLatin1String(database));
    return entries;
}

const QString report = QStringLiteral(EST03_REPORT);

// Whether a staging folder of a run in `dir` holds a file matching `pattern`.
bool staging(const QString& dir, const QString& pattern)
{
    for (const QString& stage : QDir(dir).entryList({".est03-report-*"}, QDir::Dirs | QDir::Hidden))
        if (!QDir(QDir(dir).filePath(stage)).entryList({pattern}, QDir::Files | QDir::Hidden).isEmpty())
            return true;
    return false;
}

// The plant's own check of its file and its label count, read without
// writing: "ok 300" for the plant of the tests.
QString plantState(const QString& file)
{
    sqlite3* handle = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(handle); });
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return QStringLiteral("cannot open");
    QStringList state;
    for (const char* sql : {"PRAGMA integrity_check", "SELECT COUNT(*) FROM \"ZEMRA_PCP.LOTE_ENTRADA\""}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(handle));
        while (sqlite3_step(statement) == SQLITE_ROW)
            state << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    return state.join(u' ');
}

} // namespace

class TestEst03Report : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void refusedFiltersWriteNothing_data();
    void refusedFiltersWriteNothing();
    void outputsNeverReplaceTheDatabase_data();
    void outputsNeverReplaceTheDatabase();
    void outputsReplaceLinksAndTakeLongNames_data();
    void outputsReplaceLinksAndTakeLongNames();
    void errorWhileTheWindowOpensFailsTheRun();
    void pngSetReplacesTheOldSet();
    void fullDiskKeepsTheOldSet();
    void stopSignalLeavesNoStaging_data();
    void stopSignalLeavesNoStaging();
    void faultsKeepTheEarlierReport_data();
    void faultsKeepTheEarlierReport();
    void typesWinOverTheBaseDate_data();
    void typesWinOverTheBaseDate();
    void passwordWithoutTheCommandLine_data();
    void passwordWithoutTheCommandLine();
    void endlessPasswordInputIsRefused();
    void passwordIsWipedAfterLogon();
    void aReadingReportLetsAnotherRunWrite_data();
    void aReadingReportLetsAnotherRunWrite();
    void aWriterHoldingThePlantIsNamedInPortuguese();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Copies the plant and its login into `folder`.
    bool copyPlant(const QString& folder) const
    {
        return QFile::copy(path("plant.db"), QDir(folder).filePath("plant.db"))
            && QFile::copy(path("plant.db.login"), QDir(folder).filePath("plant.db.login"));
    }
    QTemporaryDir dir_;
    QString password_;
};

// The plant is made as a user makes it: est03-hostdb writes the login
// beside it and shows no password unless asked.
void TestEst03Report::initTestCase()
{
    const Run made = runProgram(QStringLiteral(EST03_HOSTDB), dir_.path(),
                         {"create", "plant.db", "--labels", "300", "--date", "2026-12-14"});
    QCOMPARE(made.exitCode, 0);
    QVERIFY(QFile::exists(path("plant.db.login")));
    password_ = QSettings(path("plant.db.login"), QSettings::IniFormat).value("password").toString();
    QVERIFY(!password_.isEmpty());
    QVERIFY2(!made.out.contains(password_), qPrintable(made.out));
    QFile empty(path("vazio.db"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
}

void TestEst03Report::refusalsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList db{"--db", "plant.db"};
    QTest::newRow("empty output") << db + QStringList{"--out", ""} << 2 << "--out: caminho vazio";
    QTest::newRow("output is the database") << db + QStringList{"--out", "./plant.db"} << 2 << "próprio banco";
    QTest::newRow("output is the login") << db + QStringList{"--out", "plant.db.login"} << 2 << "arquivo de login";
    QTest::newRow("output is a device") << db + QStringList{"--out", "/dev/null"} << 2 << "não é um arquivo comum";
    QTest::newRow("output is a folder") << db + QStringList{"--out", "."} << 2 << "não é um arquivo comum";
    QTest::newRow("output folder missing") << db + QStringList{"--out", "no/x.pdf"} << 2 << "não existe";
    QTest::newRow("output folder takes no file") << db + QStringList{"--out", "/proc/x.pdf"} << 2
                                                 << "não é possível gravar na pasta /proc";
    QTest::newRow("mistyped database") << QStringList{"--db", "plnat.db", "--out", "x.pdf"} << 2
                                       << "crie-o com est03-hostdb create plnat.db";
    QTest::newRow("mistyped database and bad break") << QStringList{"--db", "plnat.db", "--out", "x.pdf", "--quebra", "abc"}
                                                     << 2 << "--quebra: valor inválido \"abc\"";
    QTest::newRow("unknown option") << db + QStringList{"--out", "x.pdf", "--quebar", "1"} << 2
                                    << "opção desconhecida: --quebar";
    QTest::newRow("stray argument") << db + QStringList{"--out", "x.pdf", "extra"} << 2 << "argumento não esperado: \"extra\"";
    QTest::newRow("repeated option") << db + QStringList{"--out", "x.pdf", "--quebra", "1", "--quebra", "2"} << 2
                                     << "--quebra: opção repetida";
    QTest::newRow("malformed number") << db + QStringList{"--out", "x.pdf", "--empresa", "abc"} << 2
                                      << "--empresa: valor inválido \"abc\"";
    QTest::newRow("malformed number in a list") << db + QStringList{"--out", "x.pdf", "--sif", "1,x"} << 2
                                                << "--sif: valor inválido \"x\"";
    QTest::newRow("impossible date") << db + QStringList{"--out", "x.pdf", "--producao", "31/02/2026:01/03/2026"} << 2
                                     << "--producao: valor inválido \"31/02/2026\"";
    QTest::newRow("value missing") << db + QStringList{"--out", "x.pdf", "--senha"} << 2 << "--senha: falta o valor";
    QTest::newRow("database and data source") << db + QStringList{"--odbc", "DSN=x", "--out", "x.pdf"} << 2
                                              << "um de --db ou --odbc";
    QTest::newRow("neither database nor data source") << QStringList{"--out", "x.pdf"} << 2 << "um de --db ou --odbc";
    QTest::newRow("output is the data source's database")
        << QStringList{"--odbc", "DRIVER=x;Database=plant.db", "--out", "plant.db"} << 2 << "próprio banco";
    QTest::newRow("password twice") << QStringList{"--odbc", "DSN=x;PWD=p", "--senha", "q", "--out", "x.pdf"} << 2
                                    << "--senha: a cadeia --odbc já tem PWD";
    QTest::newRow("wrong password") << db + QStringList{"--out", "x.pdf", "--usuario", "est03", "--senha", "errada"} << 1
                                    << "est03-report: Usuário ou senha inválidos.";
    QTest::newRow("wrong password for the saved user") << db + QStringList{"--out", "x.pdf", "--senha", "errada"} << 1
                                                       << "est03-report: Usuário ou senha inválidos.";
    QTest::newRow("empty file for a database")
        << QStringList{"--db", "vazio.db", "--out", "x.pdf", "--usuario", "est03", "--senha", "x"} << 1
        << "est03-report: não foi possível abrir vazio.db: o arquivo não é um banco de dados";
}

void TestEst03Report::refusalsChangeNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const auto before = snapshot(dir_.path());
    const Run refused = runProgram(report, dir_.path(), arguments);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(refused.exitCode, exitCode);
    QCOMPARE(snapshot(dir_.path()), before);
    struct stat st {};
    QVERIFY(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
}

// A filter the window would warn about and drop, or take for "all" without a
// word, refuses the run: a code the window does not find with its own
// message (exit 3), a value out of the option's range with the option named
// (exit 2). Neither writes a report.
void TestEst03Report::refusedFiltersWriteNothing_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown product") << QStringList{"--produto", "999999"} << 3
                                     << "Produto não encontrado para esta linha ou não cadastrado no sistema!";
    QTest::newRow("product of another line") << QStringList{"--linha", "999", "--produto", "1"} << 3
                                             << "Produto não encontrado para esta linha";
    QTest::newRow("unknown warehouse") << QStringList{"--almoxarifado", "99"} << 3 << "Almoxarifado não localizado!";
    QTest::newRow("unknown mix") << QStringList{"--mix", "999999"} << 3 << "Mix de Produto não encontrado";
    QTest::newRow("unknown address") << QStringList{"--quebra", "14", "--endereco", "99999"} << 3
                                     << "Endereço inválido ou não cadastrado.";
    QTest::newRow("negative warehouse") << QStringList{"--almoxarifado", "-1"} << 2
                                        << "--almoxarifado: valor inválido \"-1\": o menor aceito é 0";
    QTest::newRow("chamber below none") << QStringList{"--camara", "-2"} << 2
                                        << "--camara: valor inválido \"-2\": o menor aceito é -1";
    QTest::newRow("contract below none") << QStringList{"--contrato", "-5"} << 2
                                         << "--contrato: valor inválido \"-5\": o menor aceito é -1";
    QTest::newRow("negative conservation") << QStringList{"--conservacao", "-3"} << 2
                                           << "--conservacao: valor inválido \"-3\": o menor aceito é 0";
    QTest::newRow("negative company") << QStringList{"--empresa", "-1"} << 2
                                      << "--empresa: valor inválido \"-1\": o menor aceito é 0";
    QTest::newRow("negative product") << QStringList{"--produto", "-7"} << 2 << "--produto: valor inválido \"-7\"";
    QTest::newRow("line longer than its field") << QStringList{"--linha", "12345678901"} << 2
                                                << "--linha: valor inválido \"12345678901\": no máximo 10 dígitos";
    QTest::newRow("line not digits") << QStringList{"--linha", "1a"} << 2 << "--linha: valor inválido \"1a\"";
}

void TestEst03Report::refusedFiltersWriteNothing()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const auto before = snapshotBesideThePlant(dir_.path());
    const Run refused = runProgram(report, dir_.path(), QStringList{"--db", "plant.db", "--out", "r.pdf"} + options);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(refused.exitCode, exitCode);
    QCOMPARE(refused.out, QString());
    const auto after = snapshotBesideThePlant(dir_.path());
    QCOMPARE(after, before);
}

// An output that is the database, one of the files SQLite keeps beside it,
// or its login, is refused however either is named: through a link to the
// database or to its folder, a hard link, relative parts, or the data
// source an ODBC connection opened. So is a name the folder cannot hold,
// before the run. Nothing is written and the plant stays whole.
void TestEst03Report::outputsNeverReplaceTheDatabase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList real{"--db", "real/plant.db"};
    const QStringList link{"--db", "link.db"};
    const QStringList source{"--odbc", "DSN=PLANT;UID=est03;LoadExt=" EST03_SQLITE_EXT};
    const QString database = "é o próprio banco de dados";
    const QString journal = "é um arquivo de trabalho do banco de dados";
    const QString login = "é o arquivo de login do banco";
    QTest::newRow("write-ahead log") << real + QStringList{"--out", "real/plant.db-wal"} << journal;
    QTest::newRow("shared memory") << real + QStringList{"--out", "real/plant.db-shm"} << journal;
    QTest::newRow("rollback journal") << real + QStringList{"--out", "real/plant.db-journal"} << journal;
    QTest::newRow("database by relative parts") << real + QStringList{"--out", "pasta/../real/./plant.db"} << database;
    QTest::newRow("database through a linked folder") << real + QStringList{"--out", "pasta/plant.db"} << database;
    QTest::newRow("database named through its link") << link + QStringList{"--out", "real/plant.db"} << database;
    QTest::newRow("hard link of the database") << real + QStringList{"--out", "hard.db"} << database;
    QTest::newRow("login of the linked database") << link + QStringList{"--out", "real/plant.db.login"} << login;
    QTest::newRow("log of the linked database") << link + QStringList{"--out", "pasta/plant.db-wal"} << journal;
    QTest::newRow("login beside the link") << link + QStringList{"--out", "./link.db.login"} << login;
    QTest::newRow("database of the data source") << source + QStringList{"--out", "real/plant.db"} << database;
    QTest::newRow("log of the data source") << source + QStringList{"--out", "pasta/plant.db-wal"} << journal;
    QTest::newRow("link to a folder") << real + QStringList{"--out", "pasta"} << "existe e não é um arquivo comum";
    QTest::newRow("name longer than the folder takes") << real + QStringList{"--out", QString(300, u'r') + ".pdf"}
                                                       << "é longo demais para a pasta";
    QTest::newRow("page names longer than the folder takes") << real + QStringList{"--out", QString(248, u'p') + ".png"}
                                                             << "é longo demais para a pasta";
}

void TestEst03Report::outputsNeverReplaceTheDatabase()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    QVERIFY(copyPlant(dir.filePath("real")));
    QVERIFY(QFile::link("real/plant.db", dir.filePath("link.db")));
    QVERIFY(QFile::link("real", dir.filePath("pasta")));
    QCOMPARE(::link(QFile::encodeName(dir.filePath("real/plant.db")).constData(),
                    QFile::encodeName(dir.filePath("hard.db")).constData()),
             0);
    QFile sources(dir.filePath("odbc.ini"));
    QVERIFY(sources.open(QIODevice::WriteOnly));
    sources.write("[PLANT]\nDriver=" EST03_SQLITE_ODBC_DRIVER "\nDatabase=" + QFile::encodeName(dir.filePath("link.db")) + "\n");
    sources.close();
    const auto before = snapshot(dir.path());
    const auto realBefore = snapshot(dir.filePath("real"));
    QStringList environment{"ODBCINI=" + dir.filePath("odbc.ini"), "EST03_SENHA=" + password_};
    // A connection through a data source's name leaks in the ODBC libraries
    // (on every such run, a finished one too), which are unloaded before
    // the leaks are counted, so no suppression can name them.
    if (arguments.first() == QLatin1String("--odbc"))
        environment << "ASAN_OPTIONS=detect_leaks=0";
    const Run refused = runProgram(report, dir.path(), arguments, {}, environment);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.out, QString());
    QCOMPARE(snapshot(dir.path()), before);
    QCOMPARE(snapshot(dir.filePath("real")), realBefore);
    QCOMPARE(plantState(dir.filePath("real/plant.db")), QStringLiteral("ok 300"));
}

// The report replaces a link at its name, never the file the link points
// to; a name as long as the folder takes is written whole, the staging of
// the writer notwithstanding.
void TestEst03Report::outputsReplaceLinksAndTakeLongNames_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("link to another file") << "ligado.pdf" << QByteArray("%PDF");
    QTest::newRow("spreadsheet named with 245 characters") << QString(240, u'x') + ".xlsx" << QByteArray("PK");
    QTest::newRow("PDF named with 250 characters") << QString(246, u'y') + ".pdf" << QByteArray("%PDF");
}

void TestEst03Report::outputsReplaceLinksAndTakeLongNames()
{
    QFETCH(QString, out);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    QVERIFY(copyPlant(dir.path()));
    QFile other(dir.filePath("outro.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("de outro programa") > 0);
    other.close();
    QVERIFY(QFile::link("outro.txt", dir.filePath("ligado.pdf")));
    const Run done = runProgram(report, dir.path(), {"--db", "plant.db", "--out", out});
    QVERIFY2(done.exitCode == 0, qPrintable(done.err));
    QCOMPARE(done.out.trimmed(), dir.filePath(out));
    QVERIFY(!QFileInfo(dir.filePath(out)).isSymLink());
    QFile written(dir.filePath(out));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.read(magic.size()), magic);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("de outro programa"));
    QStringList expected{"ligado.pdf", "outro.txt", "plant.db", "plant.db.login", out};
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

// A table the window needs while it opens is gone: the run stops with the
// error window's message and writes nothing.
void TestEst03Report::errorWhileTheWindowOpensFailsTheRun()
{
    QTemporaryDir broken;
    QVERIFY(copyPlant(broken.path()));
    {
        host_program::HostSession session(broken.filePath("plant.db"), {}, QStringLiteral("-"));
        testsupport::execSql(session.handle(), QStringLiteral("DROP TABLE \"ZEMRA_VEN.PARAMETROS\""));
    }
    const Run failed = runProgram(report, broken.path(), {"--db", "plant.db", "--out", "r.pdf"});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains("ZEMRA_VEN.PARAMETROS"), qPrintable(failed.err));
    QVERIFY(!QFile::exists(broken.filePath("r.pdf")));
}

// A shorter set after a longer one leaves no page of the old one; the
// printed paths are the files written.
void TestEst03Report::pngSetReplacesTheOldSet()
{
    QTemporaryDir out;
    QVERIFY(QFile::link(path("plant.db"), out.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), out.filePath("plant.db.login")));
    const Run longer = runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png", "--tipo", "analitico"});
    QCOMPARE(longer.exitCode, 0);
    const QStringList longSet = longer.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(longSet.size() > 2, qPrintable(longer.out));
    const Run shorter = runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png"});
    QCOMPARE(shorter.exitCode, 0);
    const QStringList shortSet = shorter.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(shortSet.size() < longSet.size());
    QStringList pages = QDir(out.path()).entryList({"p-*.png"}, QDir::Files, QDir::Name);
    for (QString& page : pages)
        page = out.filePath(page);
    QStringList printed = shortSet;
    printed.sort();
    QCOMPARE(pages, printed);
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), pages.size() + 2);
}

// A write that fails part-way (a full disk) leaves the old set whole and
// no staging folder behind.
void TestEst03Report::fullDiskKeepsTheOldSet()
{
    QTemporaryDir out;
    QVERIFY(QFile::link(path("plant.db"), out.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), out.filePath("plant.db.login")));
    QCOMPARE(runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png"}).exitCode, 0);
    const auto before = snapshotBesideThePlant(out.path());
    const Run full = runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png", "--tipo", "analitico"}, {}, {},
                         100000);
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.err.contains("não foi possível gravar o arquivo PNG"), qPrintable(full.err));
    const auto after = snapshotBesideThePlant(out.path());
    QCOMPARE(after, before);
}

// The break by slaughter class needs Tendal alone; the base date's own
// default (Tendal off) must not undo the types asked for.
void TestEst03Report::typesWinOverTheBaseDate_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("refusedForTheTypes");
    QTest::newRow("tendal with a base date") << QStringList{"--tipos", "tendal", "--data-base", "13/12/2026"} << false;
    QTest::newRow("desossa with a base date") << QStringList{"--tipos", "desossa", "--data-base", "13/12/2026"} << true;
}

void TestEst03Report::typesWinOverTheBaseDate()
{
    QFETCH(QStringList, types);
    QFETCH(bool, refusedForTheTypes);
    const Run done = runProgram(report, dir_.path(), QStringList{"--db", "plant.db", "--out", "abate.pdf", "--quebra", "11"} + types);
    QCOMPARE(done.err.contains("só é possível para produtos do tipo Tendal"), refusedForTheTypes);
    QFile::remove(path("abate.pdf"));
}

void TestEst03Report::passwordWithoutTheCommandLine_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("environment");
    QTest::newRow("standard input") << "-" << QByteArray("%1\n") << "";
    QTest::newRow("environment") << "" << QByteArray() << "EST03_SENHA=%1";
}

void TestEst03Report::passwordWithoutTheCommandLine()
{
    QFETCH(QString, senha);
    QFETCH(QByteArray, input);
    QFETCH(QString, environment);
    QStringList arguments{"--db", "plant.db", "--out", "senha.pdf", "--usuario", "est03"};
    if (!senha.isEmpty())
        arguments << "--senha" << senha;
    const Run done = runProgram(report, dir_.path(), arguments, input.isEmpty() ? input : QString::fromUtf8(input).arg(password_).toUtf8(),
                         environment.isEmpty() ? QStringList() : QStringList{environment.arg(password_)});
    QCOMPARE(done.exitCode, 0);
    QCOMPARE(done.out.trimmed(), path("senha.pdf"));
    QVERIFY(QFile::remove(path("senha.pdf")));
}

// "--senha -" given a stream that never ends a line reads no further than
// a password's length.
void TestEst03Report::endlessPasswordInputIsRefused()
{
    const Run refused = runProgram(QStringLiteral("/bin/sh"), dir_.path(),
                                   {"-c", "exec \"$0\" --db plant.db --out x.pdf --senha - < /dev/zero", report});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("--senha -: a linha da entrada padrão passa de 1024 caracteres"), qPrintable(refused.err));
    QVERIFY(!QFile::exists(path("x.pdf")));
}

// Once logged on, the run keeps no copy of the password read from standard
// input: the memory of the run, frozen while it writes its report, holds
// it neither in UTF-8 nor in UTF-16. The sanitizer fills freed memory, so
// only the copies still held are counted.
void TestEst03Report::passwordIsWipedAfterLogon()
{
    QTemporaryDir dir;
    QVERIFY(copyPlant(dir.path()));
    QProcess run;
    run.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:max_free_fill_size=1048576:free_fill_byte=0"));
    run.setProcessEnvironment(environment);
    run.start(report, {"--db", "plant.db", "--usuario", "est03", "--senha", "-", "--out", "p.png", "--tipo", "analitico"});
    QVERIFY(run.waitForStarted());
    run.write(password_.toUtf8() + '\n');
    while (!staging(dir.path(), "r-1.png"))
        QVERIFY2(!run.waitForFinished(1), "the run ended before its first page");
    const pid_t pid = pid_t(run.processId());
    ::kill(pid, SIGSTOP);
    const auto stop = qScopeGuard([&] {
        ::kill(pid, SIGKILL);
        ::kill(pid, SIGCONT);
        run.waitForFinished(60000);
    });
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QFile memory(QStringLiteral("/proc/%1/mem").arg(pid));
    QVERIFY(maps.open(QIODevice::ReadOnly) && memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const QByteArray utf8 = password_.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(password_.utf16()), password_.size() * 2);
    int copies = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith('r'))
            continue;
        const qulonglong from = fields[0].split('-')[0].toULongLong(nullptr, 16);
        const qulonglong to = fields[0].split('-')[1].toULongLong(nullptr, 16);
        if (to - from > (1ull << 30) || !memory.seek(qint64(from)))
            continue;
        const QByteArray bytes = memory.read(qint64(to - from));
        copies += int(bytes.count(utf8) + bytes.count(utf16));
    }
    QCOMPARE(copies, 0);
}

// Faults while the report is made or written: the run fails with the cause
// and the report of an earlier run is left as it was. A run killed in the
// middle of a write may leave its temporary file, never a report. A folder
// that takes no new file is refused before the run, with the folder named.
// A run stopped by SIGTERM in the middle of writing its report dies by the
// signal and leaves no staging behind (nor a temporary file of the engine),
// and the report of an earlier run as it was. The run is frozen (SIGSTOP)
// once its staging folder holds `staged`, so the signal falls inside the
// write.
void TestEst03Report::stopSignalLeavesNoStaging_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("staged");
    QTest::newRow("PNG set after its second page") << QStringList{"--out", "p.png", "--tipo", "analitico"} << "r-2.png";
    QTest::newRow("spreadsheet while the writer stages it") << QStringList{"--out", "x.xlsx"} << "r.xlsx.*.tmp";
}

void TestEst03Report::stopSignalLeavesNoStaging()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, staged);
    QTemporaryDir dir;
    QVERIFY(copyPlant(dir.path()));
    QVERIFY(QDir(dir.path()).mkpath("tmp/xdg"));
    QVERIFY(QFile::setPermissions(dir.filePath("tmp/xdg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    arguments = QStringList{"--db", "plant.db"} + arguments;
    QCOMPARE(runProgram(report, dir.path(), arguments).exitCode, 0);
    const auto before = snapshotBesideThePlant(dir.path());

    QProcess run;
    run.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath("tmp"));
    // Qt's runtime folder would go under TMPDIR otherwise.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath("tmp/xdg"));
    run.setProcessEnvironment(environment);
    run.start(report, arguments);
    QVERIFY(run.waitForStarted());
    bool frozen = false;
    while (!frozen && !run.waitForFinished(1)) {
        if (!staging(dir.path(), staged))
            continue;
        ::kill(pid_t(run.processId()), SIGSTOP);
        frozen = staging(dir.path(), staged);
        if (!frozen)
            ::kill(pid_t(run.processId()), SIGCONT);
    }
    QVERIFY2(frozen, "the run ended before its staging folder held the file");
    ::kill(pid_t(run.processId()), SIGTERM);
    ::kill(pid_t(run.processId()), SIGCONT);
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    QCOMPARE(run.exitCode(), SIGTERM);
    QCOMPARE(snapshotBesideThePlant(dir.path()), before);
    QCOMPARE(QDir(dir.filePath("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"xdg"});
}

void TestEst03Report::faultsKeepTheEarlierReport_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("query failing in the middle of the report") << "r.pdf" << "query" << 1 << "ORA-01722";
    QTest::newRow("PDF on a full disk") << "r.pdf" << "full" << 1
                                        << "não foi possível gravar o arquivo PDF %1/r.pdf: arquivo maior do que o permitido";
    QTest::newRow("signal while the PDF is written") << "r.pdf" << "signal" << -1 << "";
    QTest::newRow("signal while the PNG set is written") << "p.png" << "signal" << -1 << "";
    QTest::newRow("PDF to a read-only folder") << "somente-leitura/r.pdf" << "read-only" << 2
                                               << "gravar na pasta %1: sem permissão de gravação";
    QTest::newRow("PNG set to a read-only folder") << "somente-leitura/p.png" << "read-only" << 2
                                                   << "gravar na pasta %1: sem permissão de gravação";
}

void TestEst03Report::faultsKeepTheEarlierReport()
{
    QFETCH(QString, out);
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(copyPlant(dir.path()));
    const QString folder = QFileInfo(dir.filePath(out)).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    const QStringList arguments{"--db", "plant.db", "--out", out, "--tipo", "analitico"};
    QCOMPARE(runProgram(report, dir.path(), arguments).exitCode, 0);
    const auto before = snapshotBesideThePlant(folder);
    std::optional<testsupport::Account> account;
    if (fault == QLatin1String("read-only")) {
        try {
            account = testsupport::withoutRootRights(dir.path(), report);
        } catch (const std::runtime_error& e) {
            QSKIP(e.what());
        }
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }
    if (message.contains(QLatin1String("%1")))
        message = message.arg(folder);
    const auto writable = qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (fault == QLatin1String("query")) {
        // The labels listed under each summary row fail on their box number,
        // which the summary itself never reads.
        host_program::HostSession session(dir.filePath("plant.db"), {}, QStringLiteral("-"));
        testsupport::execSql(session.handle(), QStringLiteral(
            "DROP VIEW \"ZEMRA.V_POSICAO_ETIQUETA\";"
            "CREATE VIEW \"ZEMRA.V_POSICAO_ETIQUETA\" AS SELECT L.ID, ORA_NUMBER_VALUE('caixa ' || L.NUMERO_CAIXA) AS NUMERO_CAIXA,"
            " L.TIPO, P.TIPO_CLASSIFICACAO, L.PESO, L.QUANTIDADE, L.ID_CAMARA, L.ID_ENDERECO_ALMOXARIFADO, L.ID_PALLET,"
            " L.CODIGO_ALMOXARIFADO, P.SEQUENCIAL_LINHA, L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,"
            " P.DESCRICAO AS DESCRICAO_PRODUTO, P.CODIGO_MATERIAL, L.DATA_PRODUCAO, L.DATA_ETIQUETA, L.DATA_VALIDADE,"
            " L.DATA_MOVIMENTACAO_SAIDA, L.ID_ORDEM_VENDA, L.CODIGO_SIF, L.BLOQUEADO, L.CANCELADO, L.EXPEDIDO,"
            " L.LIBERADO_ENTRADA, L.LIBERADO_SAIDA, L.ESPECIE_MOVIMENTO, L.ID_TIPO_CONSERVACAO, L.ID_TABELA_PCP,"
            " L.ID_ITEM_TABELA_PCP, L.ID_NOMENCLATURA_ABATE, L.ID_QUALIDADE_CARCACA, L.ID_ITEM_RECEPCAO_PRODUTO,"
            " L.ID_ITEM_LOTE_DEVOLUCAO FROM \"ZEMRA_PCP.LOTE_ENTRADA\" L"
            " JOIN \"ZEMRA_VEN.PRODUTO\" P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO;"));
    }
    // Half-way through the report's first file.
    const QString first = out.endsWith(QLatin1String(".png")) ? QStringLiteral("p-1.png") : QFileInfo(out).fileName();
    const bool atTheLimit = fault == QLatin1String("full") || fault == QLatin1String("signal");
    const rlim_t limit = atTheLimit ? static_cast<rlim_t>(QFileInfo(QDir(folder).filePath(first)).size() / 2) : 0;
    const Run failed = runProgram(report, dir.path(), arguments, {}, {}, limit,
                           fault == QLatin1String("signal") ? AtTheLimit::Signal : AtTheLimit::FullDisk, account);
    QCOMPARE(failed.exitCode, exitCode);
    QVERIFY2(failed.err.contains(message), qPrintable(failed.err));
    const auto after = snapshotBesideThePlant(folder);
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry)
        QVERIFY2(after.value(entry.key()) == entry.value(), qPrintable(entry.key()));
    if (fault != QLatin1String("signal"))
        QCOMPARE(after.keys(), before.keys());
}

void TestEst03Report::aReadingReportLetsAnotherRunWrite_data()
{
    QTest::addColumn<bool>("olderPlant");
    QTest::newRow("plant as est03-hostdb makes it") << false;
    QTest::newRow("plant of an older make (rollback journal)") << true;
}

// A report in the middle of its reading (a statement stepped, not finished)
// does not keep a second run from writing its session rows, as readers
// never block writers on the host's database; the journal files go with
// the last session.
void TestEst03Report::aReadingReportLetsAnotherRunWrite()
{
    QFETCH(bool, olderPlant);
    QTemporaryDir dir;
    QVERIFY(copyPlant(dir.path()));
    if (olderPlant) {
        host_program::HostSession session(dir.filePath("plant.db"), {}, QStringLiteral("-"));
        testsupport::execSql(session.handle(), QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    {
        host_program::HostSession reading(dir.filePath("plant.db"), {}, QStringLiteral("-"));
        sqlite3_stmt* labels = nullptr;
        QCOMPARE(sqlite3_prepare_v2(reading.handle(), "SELECT ID FROM \"ZEMRA_PCP.LOTE_ENTRADA\"", -1, &labels, nullptr),
                 SQLITE_OK);
        const auto finish = qScopeGuard([labels] { sqlite3_finalize(labels); });
        QCOMPARE(sqlite3_step(labels), SQLITE_ROW);
        const Run second = runProgram(report, dir.path(), {"--db", "plant.db", "--out", "r.pdf"});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        QCOMPARE(sqlite3_step(labels), SQLITE_ROW);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"plant.db", "plant.db.login", "r.pdf"}));
}

// Another session that holds the plant's write lock past the wait makes the
// run fail with the host's text for a busy database, not the engine's own
// words; the plant and the folder are left as they were.
void TestEst03Report::aWriterHoldingThePlantIsNamedInPortuguese()
{
    QTemporaryDir dir;
    QVERIFY(copyPlant(dir.path()));
    host_program::HostSession writer(dir.filePath("plant.db"), {}, QStringLiteral("-"));
    testsupport::execSql(writer.handle(), QStringLiteral("BEGIN IMMEDIATE"));
    const auto release = qScopeGuard([&] { testsupport::execSql(writer.handle(), QStringLiteral("ROLLBACK")); });
    const Run locked = runProgram(report, dir.path(), {"--db", "plant.db", "--out", "r.pdf"});
    QCOMPARE(locked.exitCode, 1);
    QVERIFY2(locked.err.contains(QStringLiteral(
                 "est03-report: O banco de dados está ocupado com a gravação de outra sessão. Tente novamente em instantes.")),
             qPrintable(locked.err));
    QVERIFY2(!locked.err.contains(QLatin1String("locked")), qPrintable(locked.err));
    QVERIFY(!QFile::exists(dir.filePath("r.pdf")));
}

QTEST_GUILESS_MAIN(TestEst03Report)
#include "test_est03report.moc"
