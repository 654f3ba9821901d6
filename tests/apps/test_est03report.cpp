/*
 * Tests the est03-report command end to end by running it as a child process on a plant database
 * that est03-hostdb makes in a temporary folder. Refusals of arguments, filters and output paths
 * must exit with the expected code and message and leave the folder's files unchanged. snapshot
 * checks this by comparing every entry's SHA-256 digest before and after. Other cases break the
 * database, limit the file size, take away write permission or hold a lock, then check that an
 * earlier report survives and that the messages are the host's own. initTestCase must run first:
 * every case uses, copies or links the plant and its login from dir_.
 */
#include <QtTest>

#include <sys/stat.h>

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

// A file that cannot be opened digests to an empty array.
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
    // Lists only the folder's own entries, not those of its subfolders. A folder or device entry
    // records a fixed marker, so only its presence is compared.
    for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries[e.fileName()] = e.isFile() ? digest(e.filePath()) : QByteArray("(not a file)");
    return entries;
}

// The path of the program under test, from the macro EST03_REPORT.
const QString report = QStringLiteral(EST03_REPORT);

} // namespace

// Each _data slot feeds rows to the slot of the same name without the suffix. QtTest runs
// initTestCase once before all of them.
class TestEst03Report : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void refusedFiltersWriteNothing_data();
    void refusedFiltersWriteNothing();
    void errorWhileTheWindowOpensFailsTheRun();
    void pngSetReplacesTheOldSet();
    void fullDiskKeepsTheOldSet();
    void faultsKeepTheEarlierReport_data();
    void faultsKeepTheEarlierReport();
    void typesWinOverTheBaseDate_data();
    void typesWinOverTheBaseDate();
    void passwordWithoutTheCommandLine_data();
    void passwordWithoutTheCommandLine();
    void aReadingReportLetsAnotherRunWrite_data();
    void aReadingReportLetsAnotherRunWrite();
    void aWriterHoldingThePlantIsNamedInPortuguese();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Holds plant.db and plant.db.login for the whole run. Cases that break or alter the plant
    // work on copies in folders of their own.
    QTemporaryDir dir_;
    // Read from the login file, and used by passwordWithoutTheCommandLine to log in without the
    // command line.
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
    // The login file is read as INI, and its password key must be present and not empty.
    password_ = QSettings(path("plant.db.login"), QSettings::IniFormat).value("password").toString();
    QVERIFY(!password_.isEmpty());
    // The password must not appear on est03-hostdb's standard output.
    QVERIFY2(!made.out.contains(password_), qPrintable(made.out));
}

void TestEst03Report::refusalsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Every refusal of the command line expects exit code 2. Only the wrong password, which fails
    // at login, expects 1.
    const QStringList db{"--db", "plant.db"};
    QTest::newRow("empty output") << db + QStringList{"--out", ""} << 2 << "--out: caminho vazio";
    // The output is refused even when written as ./plant.db, a different string naming the same
    // file.
    QTest::newRow("output is the database") << db + QStringList{"--out", "./plant.db"} << 2 << "próprio banco";
    QTest::newRow("output is the login") << db + QStringList{"--out", "plant.db.login"} << 2 << "arquivo de login";
    // After this row, the test body checks that /dev/null is still a character device.
    QTest::newRow("output is a device") << db + QStringList{"--out", "/dev/null"} << 2 << "não é um arquivo comum";
    QTest::newRow("output is a folder") << db + QStringList{"--out", "."} << 2 << "não é um arquivo comum";
    QTest::newRow("output folder missing") << db + QStringList{"--out", "no/x.pdf"} << 2 << "não existe";
    QTest::newRow("output folder takes no file") << db + QStringList{"--out", "/proc/x.pdf"} << 2
                                                 << "não é possível gravar na pasta /proc";
    // The message must suggest the create command with the mistyped name exactly as given.
    QTest::newRow("mistyped database") << QStringList{"--db", "plnat.db", "--out", "x.pdf"} << 2
                                       << "crie-o com est03-hostdb create plnat.db";
    // With both a missing database and a bad --quebra, the error about the option is the one
    // expected.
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
    // The database named inside the --odbc string counts as the database too.
    QTest::newRow("output is the data source's database")
        << QStringList{"--odbc", "DRIVER=x;Database=plant.db", "--out", "plant.db"} << 2 << "próprio banco";
    QTest::newRow("password twice") << QStringList{"--odbc", "DSN=x;PWD=p", "--senha", "q", "--out", "x.pdf"} << 2
                                    << "--senha: a cadeia --odbc já tem PWD";
    QTest::newRow("wrong password") << db + QStringList{"--out", "x.pdf", "--usuario", "est03", "--senha", "errada"} << 1
                                    << "est03-report: Usuário ou senha inválidos.";
}

void TestEst03Report::refusalsChangeNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Taken before the run, so any entry the refused run creates, deletes or changes shows up as a
    // difference.
    const auto before = snapshot(dir_.path());
    const Run refused = runProgram(report, dir_.path(), arguments);
    // QVERIFY2 prints the program's standard error when the message is not found.
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(refused.exitCode, exitCode);
    QCOMPARE(snapshot(dir_.path()), before);
    struct stat st {};
    // The device row must not have left a regular file where /dev/null stood.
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
    // The run writes its session rows to the database; nothing else may change.
    auto before = snapshot(dir_.path());
    before.remove(QStringLiteral("plant.db"));
    // Every row's options follow the same --db and --out, so a run that was not refused would
    // write r.pdf in dir_.
    const Run refused = runProgram(report, dir_.path(), QStringList{"--db", "plant.db", "--out", "r.pdf"} + options);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(refused.exitCode, exitCode);
    // A refused filter prints no output path.
    QCOMPARE(refused.out, QString());
    auto after = snapshot(dir_.path());
    after.remove(QStringLiteral("plant.db"));
    QCOMPARE(after, before);
}

// A table the window needs while it opens is gone: the run stops with the
// error window's message and writes nothing.
void TestEst03Report::errorWhileTheWindowOpensFailsTheRun()
{
    QTemporaryDir broken;
    // Copies, so dropping the table leaves dir_'s plant whole for the other cases.
    QVERIFY(QFile::copy(path("plant.db"), broken.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), broken.filePath("plant.db.login")));
    {
        // The session ends with this block, before the report runs on the copy.
        host_program::HostSession session(broken.filePath("plant.db"), {}, QStringLiteral("-"));
        testsupport::execSql(session.handle(), QStringLiteral("DROP TABLE \"ZEMRA_VEN.PARAMETROS\""));
    }
    const Run failed = runProgram(report, broken.path(), {"--db", "plant.db", "--out", "r.pdf"});
    QCOMPARE(failed.exitCode, 1);
    // The message must name the missing table.
    QVERIFY2(failed.err.contains("ZEMRA_VEN.PARAMETROS"), qPrintable(failed.err));
    QVERIFY(!QFile::exists(broken.filePath("r.pdf")));
}

// A shorter set after a longer one leaves no page of the old one; the
// printed paths are the files written.
void TestEst03Report::pngSetReplacesTheOldSet()
{
    QTemporaryDir out;
    // A link rather than a copy: the runs write their session rows into dir_'s plant through it.
    QVERIFY(QFile::link(path("plant.db"), out.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), out.filePath("plant.db.login")));
    // The analytic type gives the longer set. More than two printed paths are required, so that
    // the default run can print fewer.
    const Run longer = runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png", "--tipo", "analitico"});
    QCOMPARE(longer.exitCode, 0);
    const QStringList longSet = longer.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(longSet.size() > 2, qPrintable(longer.out));
    const Run shorter = runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png"});
    QCOMPARE(shorter.exitCode, 0);
    const QStringList shortSet = shorter.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(shortSet.size() < longSet.size());
    // Only p-*.png files, with full paths, to compare with the printed list after sorting.
    QStringList pages = QDir(out.path()).entryList({"p-*.png"}, QDir::Files, QDir::Name);
    for (QString& page : pages)
        page = out.filePath(page);
    QStringList printed = shortSet;
    printed.sort();
    QCOMPARE(pages, printed);
    // The two extra entries are the link and the login file: nothing else of any kind may remain
    // beside the pages.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), pages.size() + 2);
}

// A write that fails part-way (a full disk) leaves the old set whole and
// no staging folder behind.
void TestEst03Report::fullDiskKeepsTheOldSet()
{
    QTemporaryDir out;
    QVERIFY(QFile::link(path("plant.db"), out.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), out.filePath("plant.db.login")));
    // A first, shorter set is written, so that there is an old set to keep.
    QCOMPARE(runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png"}).exitCode, 0);
    // The run writes its session rows to the database; the pages must not change.
    auto before = snapshot(out.path());
    before.remove(QStringLiteral("plant.db"));
    // A limit of 100000 bytes per file, with writes past it failing as a full disk does, so the
    // analytic set cannot be written whole.
    const Run full = runProgram(report, out.path(), {"--db", "plant.db", "--out", "p.png", "--tipo", "analitico"}, {}, {},
                         100000);
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.err.contains("não foi possível gravar o arquivo PNG"), qPrintable(full.err));
    auto after = snapshot(out.path());
    after.remove(QStringLiteral("plant.db"));
    // Equal snapshots also mean no staging folder was left in out.
    QCOMPARE(after, before);
}

// The break by slaughter class needs Tendal alone; the base date's own
// default (Tendal off) must not undo the types asked for.
void TestEst03Report::typesWinOverTheBaseDate_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("refusedForTheTypes");
    // Tendal is what the break needs, so the refusal must not appear even though --data-base is
    // given.
    QTest::newRow("tendal with a base date") << QStringList{"--tipos", "tendal", "--data-base", "13/12/2026"} << false;
    QTest::newRow("desossa with a base date") << QStringList{"--tipos", "desossa", "--data-base", "13/12/2026"} << true;
}

void TestEst03Report::typesWinOverTheBaseDate()
{
    QFETCH(QStringList, types);
    QFETCH(bool, refusedForTheTypes);
    // --quebra 11 is the break by slaughter class that the comment above describes.
    const Run done = runProgram(report, dir_.path(), QStringList{"--db", "plant.db", "--out", "abate.pdf", "--quebra", "11"} + types);
    // Only whether the refusal appears in standard error is compared; the exit code is not
    // checked.
    QCOMPARE(done.err.contains("só é possível para produtos do tipo Tendal"), refusedForTheTypes);
    // Removed whether or not it was written: QFile::remove only returns false for a missing file.
    QFile::remove(path("abate.pdf"));
}

void TestEst03Report::passwordWithoutTheCommandLine_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("environment");
    // "--senha -" makes the report read the password from standard input. %1 is filled in with the
    // real password.
    QTest::newRow("standard input") << "-" << QByteArray("%1\n") << "";
    // No --senha at all: the password comes from EST03_SENHA, which runProgram otherwise strips
    // from the inherited environment.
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
    // An empty input stays empty; otherwise %1 in the line becomes the password.
    const Run done = runProgram(report, dir_.path(), arguments, input.isEmpty() ? input : QString::fromUtf8(input).arg(password_).toUtf8(),
                         environment.isEmpty() ? QStringList() : QStringList{environment.arg(password_)});
    QCOMPARE(done.exitCode, 0);
    // The only output is the absolute path of the file written.
    QCOMPARE(done.out.trimmed(), path("senha.pdf"));
    QVERIFY(QFile::remove(path("senha.pdf")));
}

// Faults while the report is made or written: the run fails with the cause
// and the report of an earlier run is left as it was. A run killed in the
// middle of a write may leave its temporary file, never a report. A folder
// that takes no new file is refused before the run, with the folder named.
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
    // Each row works on its own copy, since the query row rewrites a view.
    QVERIFY(QFile::copy(path("plant.db"), dir.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), dir.filePath("plant.db.login")));
    // For the read-only rows the output folder is a subfolder that is made here. For the other
    // rows it is dir itself.
    const QString folder = QFileInfo(dir.filePath(out)).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    const QStringList arguments{"--db", "plant.db", "--out", out, "--tipo", "analitico"};
    // The first run, without a fault, leaves the earlier report whose survival is checked.
    QCOMPARE(runProgram(report, dir.path(), arguments).exitCode, 0);
    auto before = snapshot(folder);
    // plant.db is in folder only when folder is dir. Otherwise remove does nothing.
    before.remove(QStringLiteral("plant.db"));
    std::optional<testsupport::Account> account;
    if (fault == QLatin1String("read-only")) {
        try {
            // As root the folder's bits would not stop the write, so the run switches to nobody.
            // When that is not possible the row is skipped with the reason.
            account = testsupport::withoutRootRights(dir.path(), report);
        } catch (const std::runtime_error& e) {
            QSKIP(e.what());
        }
        // The owner and others may read and enter the folder, no one may write, and the group gets
        // nothing.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }
    // %1 in the expected message becomes the output folder's absolute path.
    if (message.contains(QLatin1String("%1")))
        message = message.arg(folder);
    // Gives the owner's write bit back when the case ends, even after a failed check, so the
    // temporary folder can be removed.
    const auto writable = qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (fault == QLatin1String("query")) {
        // The labels listed under each summary row fail on their box number,
        // which the summary itself never reads.
        host_program::HostSession session(dir.filePath("plant.db"), {}, QStringLiteral("-"));
        // Only the copy's view is replaced. The session closes at the end of the if block, before
        // the failing run.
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
    // Half the size of the earlier run's first file: a 60000-byte r.pdf gives a limit of 30000
    // bytes. 0 means no limit for the other rows.
    const rlim_t limit = atTheLimit ? static_cast<rlim_t>(QFileInfo(QDir(folder).filePath(first)).size() / 2) : 0;
    // account is set only for the read-only rows. Otherwise the run keeps this process's user.
    const Run failed = runProgram(report, dir.path(), arguments, {}, {}, limit,
                           fault == QLatin1String("signal") ? AtTheLimit::Signal : AtTheLimit::FullDisk, account);
    // The signal rows expect -1, which runProgram returns when the child did not exit normally.
    QCOMPARE(failed.exitCode, exitCode);
    QVERIFY2(failed.err.contains(message), qPrintable(failed.err));
    auto after = snapshot(folder);
    after.remove(QStringLiteral("plant.db"));
    // Every earlier entry must still be present with the same content. A missing entry reads as an
    // empty value and fails.
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry)
        QVERIFY2(after.value(entry.key()) == entry.value(), qPrintable(entry.key()));
    // Extra names are allowed only for the signal rows.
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
    QVERIFY(QFile::copy(path("plant.db"), dir.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), dir.filePath("plant.db.login")));
    if (olderPlant) {
        host_program::HostSession session(dir.filePath("plant.db"), {}, QStringLiteral("-"));
        // Sets the copy's journal mode to DELETE, the rollback journal.
        testsupport::execSql(session.handle(), QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    {
        // The reading session stays open through the second run, and its block closes it before
        // the folder is listed.
        host_program::HostSession reading(dir.filePath("plant.db"), {}, QStringLiteral("-"));
        sqlite3_stmt* labels = nullptr;
        QCOMPARE(sqlite3_prepare_v2(reading.handle(), "SELECT ID FROM \"ZEMRA_PCP.LOTE_ENTRADA\"", -1, &labels, nullptr),
                 SQLITE_OK);
        const auto finish = qScopeGuard([labels] { sqlite3_finalize(labels); });
        // One step leaves the statement in the middle of its read.
        QCOMPARE(sqlite3_step(labels), SQLITE_ROW);
        const Run second = runProgram(report, dir.path(), {"--db", "plant.db", "--out", "r.pdf"});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        // A second row after the other run shows that the read went on unbroken.
        QCOMPARE(sqlite3_step(labels), SQLITE_ROW);
    }
    // Hidden files are included, so no -wal, -shm or -journal file may remain once both sessions
    // are gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"plant.db", "plant.db.login", "r.pdf"}));
}

// Another session that holds the plant's write lock past the wait makes the
// run fail with the host's text for a busy database, not the engine's own
// words; the plant and the folder are left as they were.
void TestEst03Report::aWriterHoldingThePlantIsNamedInPortuguese()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(path("plant.db"), dir.filePath("plant.db")));
    QVERIFY(QFile::copy(path("plant.db.login"), dir.filePath("plant.db.login")));
    host_program::HostSession writer(dir.filePath("plant.db"), {}, QStringLiteral("-"));
    // BEGIN IMMEDIATE takes the write lock at once and keeps it until the guard's ROLLBACK at the
    // end of the case.
    testsupport::execSql(writer.handle(), QStringLiteral("BEGIN IMMEDIATE"));
    const auto release = qScopeGuard([&] { testsupport::execSql(writer.handle(), QStringLiteral("ROLLBACK")); });
    const Run locked = runProgram(report, dir.path(), {"--db", "plant.db", "--out", "r.pdf"});
    QCOMPARE(locked.exitCode, 1);
    QVERIFY2(locked.err.contains(QStringLiteral(
                 "est03-report: O banco de dados está ocupado com a gravação de outra sessão. Tente novamente em instantes.")),
             qPrintable(locked.err));
    // The engine's own English word must not reach the message.
    QVERIFY2(!locked.err.contains(QLatin1String("locked")), qPrintable(locked.err));
    // The run fails before any report is written.
    QVERIFY(!QFile::exists(dir.filePath("r.pdf")));
}

// Creates a QCoreApplication without a GUI and runs every slot in turn.
QTEST_GUILESS_MAIN(TestEst03Report)
#include "test_est03report.moc"
