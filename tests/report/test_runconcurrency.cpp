// Two sessions on one plant file: the report window runs reports of several
// breaks, printed, previewed and closed, cancelled and failed, while another
// session writes value lists and the base-date snapshot between them. No run
// leaves a statement active or a transaction open, so every write of either
// session goes through and the other session can checkpoint the journal.

#include <QtTest>

#include <chrono>
#include <thread>

#include <QTemporaryDir>

#include "db/database.h"
#include "db/error.h"
#include "framework/previewrunner.h"
#include "framework/tf_preview.h"
#include "hostdb/clock.h"
#include "reportengine/engine.h"
#include "reportmodule.h"
#include "ui/abort.h"
#include "ui_tf_restoquegeral.h"

using reporttest::ReportModule;

namespace {

// How a run ends.
enum class Fim { Impresso, Visualizado, Cancelado, Falhou, Recusado };

// Another session of the host on the plant's file, a writer that takes its
// write lock up front as the module does.
class OtherSession {
public:
    OtherSession(const QString& file, const hostdb::Credentials& login)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(handle_, 10000);
        hostdb::logon(handle_, login.user, login.password);
    }
    ~OtherSession() { sqlite3_close(handle_); }
    OtherSession(const OtherSession&) = delete;
    OtherSession& operator=(const OtherSession&) = delete;

    sqlite3* handle() const { return handle_; }

    // Rewrites value list 2 and builds the base-date snapshot of every warehouse.
    void writeListsAndSnapshot(int round)
    {
        testsupport::execSql(handle_, QStringLiteral("BEGIN IMMEDIATE;"
                                                     "DELETE FROM \"ZEMRA.CLAUSULA_IN\" WHERE CHAVE = 2;"
                                                     "INSERT INTO \"ZEMRA.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (2, %1);"
                                                     "SELECT \"ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE\"(0, %2);"
                                                     "COMMIT")
                                          .arg(round)
                                          .arg(hostdb::dayNumber(QDate(2026, 12, 1))));
    }

    // Whether a full checkpoint of the journal was kept from finishing by a
    // reader of an older state of the database.
    bool checkpointBlocked()
    {
        return testsupport::queryInt(handle_, "PRAGMA wal_checkpoint(TRUNCATE)") != 0;
    }

private:
    sqlite3* handle_ = nullptr;
};

// Lays out the first page of the report, as a preview shows it, then ends as `fim` says.
framework::PreviewRunner previewEndingIn(Fim fim)
{
    return [fim](reportengine::Report& layout) {
        reportengine::Engine engine(layout);
        while (engine.document().pageCount() < 1 && engine.step()) {
        }
        if (fim == Fim::Cancelado)
            throw ui::Abort();
        if (fim == Fim::Falhou)
            throw db::Error(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    };
}

} // namespace

Q_DECLARE_METATYPE(Fim)

class TestRunConcurrency : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<ReportModule> m;
    std::unique_ptr<OtherSession> other;

    QString plant() const { return dir.filePath(QStringLiteral("plant.db")); }

    void checkNothingHeld(const char* when)
    {
        QVERIFY2(m->activeStatements() == 0, when);
        QVERIFY2(sqlite3_get_autocommit(m->handle()) != 0, when);
        QVERIFY2(!db::Database::byName(QStringLiteral("Data_Base")).inTransaction(), when);
        QVERIFY2(!other->checkpointBlocked(), when);
    }

private slots:
    void initTestCase()
    {
        m = std::make_unique<ReportModule>(1500, plant());
        other = std::make_unique<OtherSession>(plant(), m->credentials);
    }
    void cleanupTestCase()
    {
        other.reset();
        m.reset();
    }
    void cleanup() { framework::installPreview(); }

    void runsLeaveNothingOpen();
    void theWriteLockIsTakenFirst();
    void aWriterIsWaitedFor();
};

void TestRunConcurrency::runsLeaveNothingOpen()
{
    struct Caso {
        int quebra;
        bool analitico;
        Fim fim;
        bool listas; // a SIF list and the base date of the other session's round
    };
    const Caso casos[] = {
        {0, false, Fim::Impresso, false},     {0, true, Fim::Visualizado, true},  {1, true, Fim::Visualizado, false},
        {2, false, Fim::Cancelado, true},     {3, true, Fim::Impresso, false},    {4, true, Fim::Falhou, false},
        {5, true, Fim::Visualizado, true},    {6, true, Fim::Cancelado, false},   {7, false, Fim::Impresso, true},
        {8, true, Fim::Visualizado, true},    {9, true, Fim::Falhou, true},       {10, false, Fim::Visualizado, false},
        {11, true, Fim::Visualizado, false},  {12, false, Fim::Recusado, false},  {13, true, Fim::Impresso, false},
        {14, true, Fim::Visualizado, false},  {14, false, Fim::Recusado, false},  {15, true, Fim::Cancelado, true},
        {16, true, Fim::Visualizado, false},  {16, false, Fim::Impresso, true},
    };
    m->exec(QStringLiteral("UPDATE \"ZEMRA_PCP.LOTE_ENTRADA\" SET DATA_MOVIMENTACAO_SAIDA = DATA_ETIQUETA + 1"
                           " WHERE EXPEDIDO + CANCELADO > 0 AND DATA_MOVIMENTACAO_SAIDA IS NULL"));
    report::TF_REstoqueGeral window;
    reporttest::prepare(window, 0);
    checkNothingHeld("window shown");
    int round = 0;
    for (const Caso& c : casos) {
        other->writeListsAndSnapshot(++round);
        const QByteArray name = QStringLiteral("round %1, break %2").arg(round).arg(c.quebra).toUtf8();
        window.ui->cmbQuebra->setCurrentIndex(c.quebra);
        window.cmbQuebraChange(window.ui->cmbQuebra);
        window.ui->rgTipoRelatorio->setItemIndex(c.analitico ? 0 : 1);
        window.rgTipoRelatorioClick(window.ui->rgTipoRelatorio);
        window.ui->MemoSIF->setPlainText(c.listas ? QStringLiteral("226") : QString());
        window.ui->ckbDataBase->setChecked(c.listas);
        window.ckbDataBaseClick(window.ui->ckbDataBase);
        if (c.listas)
            window.ui->edtDataBase->setDate(QDate(2026, 12, 1));
        if (c.quebra == 11)
            reporttest::onlyTendal(window);
        window.ui->EdtDiasEstoqueIni->setText(c.fim == Fim::Recusado ? QStringLiteral("9990") : QStringLiteral("0"));
        window.arquivoSaida = dir.filePath(QStringLiteral("r%1.pdf").arg(round));
        framework::setPreviewRunner(previewEndingIn(c.fim));
        const bool preview = c.fim == Fim::Visualizado || c.fim == Fim::Cancelado || c.fim == Fim::Falhou;
        QObject* sender = preview ? window.B_Visualiza : window.B_Imprime;
        switch (c.fim) {
        case Fim::Impresso:
            window.Imprime_Visualiza(sender);
            QVERIFY2(QFileInfo(window.arquivoSaida).size() > 0, name);
            break;
        case Fim::Visualizado:
            window.Imprime_Visualiza(sender);
            break;
        case Fim::Cancelado:
        case Fim::Recusado:
            QVERIFY_THROWS_EXCEPTION(ui::Abort, window.Imprime_Visualiza(sender));
            break;
        case Fim::Falhou:
            QVERIFY_THROWS_EXCEPTION(db::Error, window.Imprime_Visualiza(sender));
            break;
        }
        checkNothingHeld(name.constData());
        if (QTest::currentTestFailed())
            return;
        // The run's own lists are what it wrote, not the other session's.
        QCOMPARE(m->scalar(QStringLiteral("SELECT COUNT(*) FROM \"ZEMRA.CLAUSULA_IN\" WHERE CHAVE = 2")).toInt(),
                 c.listas ? 1 : 0);
    }
    QCOMPARE(round, 20);
    QCOMPARE(int(m->dialogs.messages().size()), 2);
}

// A unit of work of the module holds the write lock from its start: another
// writer finds the database busy before the unit has written anything.
void TestRunConcurrency::theWriteLockIsTakenFirst()
{
    db::Database& database = db::Database::byName(QStringLiteral("Data_Base"));
    {
        db::Transaction unit(database);
        sqlite3_busy_timeout(other->handle(), 0);
        QCOMPARE(sqlite3_exec(other->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
        sqlite3_busy_timeout(other->handle(), 10000);
        QCOMPARE(sqlite3_get_autocommit(m->handle()), 0);
    }
    QCOMPARE(sqlite3_get_autocommit(m->handle()), 1);
    QVERIFY(!database.inTransaction());
}

// A unit of work that starts while another session writes waits for it
// and then begins.
void TestRunConcurrency::aWriterIsWaitedFor()
{
    testsupport::execSql(other->handle(), QStringLiteral("BEGIN IMMEDIATE"));
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        testsupport::execSql(other->handle(), QStringLiteral("COMMIT"));
    });
    db::Database& database = db::Database::byName(QStringLiteral("Data_Base"));
    QString failure;
    try {
        db::Transaction unit(database);
        unit.commit();
    } catch (const db::Error& e) {
        failure = e.message();
    }
    writer.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(sqlite3_get_autocommit(other->handle()), 1);
}

QTEST_MAIN(TestRunConcurrency)
#include "test_runconcurrency.moc"
