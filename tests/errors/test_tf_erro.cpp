/*
 * Tests how the error window, TF_Erro, handles exceptions raised under ui::guard. ErrorFixture
 * routes every guarded exception to the window's Translate. It also replaces the inconsistency
 * report with a hook that counts its calls and records how many published rows it sees. An
 * ordinary error is shown in a modal run whose memo holds the host's text for the error code, or
 * the raw text. A message containing the upper-case CTB_ONLINE marker runs the report instead and
 * leaves both inconsistency tables empty. Both hooks are global and are reset in the fixture's
 * destructor.
 */
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolButton>

#include "db/database.h"
#include "db/error.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "errors/inconsistencyreport.h"
#include "errors/tf_erro.h"
#include "support/hostsession.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/scripteddialogs.h"

namespace {

// The error window on a logged-on host session, with the report of
// inconsistencies recording what it finds when it is called.
struct ErrorFixture {
    testsupport::HostSession host;
    db::Database database{QStringLiteral("Data_Base")};
    ui::ScriptedDialogs dialogs;
    errors::TF_Erro window;
    // Number of times the report hook ran.
    int reportCalls = 0;
    // Count of published rows at the moment the hook ran, so a test can tell the rows were
    // published before the report.
    QVariant rowsSeenByReport;

    ErrorFixture()
    {
        database.adopt(db::sqlite::Connection::adopt(host.handle(), db::oracle::makeOracleTranslator()));
        errors::setInconsistencyReport([this] {
            ++reportCalls;
            rowsSeenByReport = host.scalar(QStringLiteral("select count(*) from \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\""));
        });
        // Sends exceptions caught by ui::guard to this fixture's window.
        ui::setExceptionHandler([this](QObject* sender, const std::exception& e) { window.Translate(sender, e); });
    }
    ~ErrorFixture()
    {
        // Resets the handler, whose lambda captures this fixture's window, before the fixture goes
        // away.
        ui::setExceptionHandler({});
        errors::setInconsistencyReport({});
    }

    void raise(const QString& message)
    {
        // Throwing inside ui::guard makes the error reach the installed handler.
        ui::guard(nullptr, [&] { throw db::Error(message); });
    }
};

} // namespace

class TestTfErro : public QObject {
    Q_OBJECT
private slots:
    void anOrdinaryErrorShowsTheHostsTextAndCopiesFiveLines()
    {
        ErrorFixture f;
        // insert or replace keeps a single row if the table already holds this code.
        f.host.exec(QStringLiteral("insert or replace into \"ZEMRA.MENSAGEM_ERRO\" values ('ORA-00001', 'Registro duplicado.')"));
        QString shownMemo;
        // Reads the memo while the window is shown, before the run ends.
        f.dialogs.onModal([&](QDialog&) {
            shownMemo = f.window.Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
        const QString raw = QStringLiteral("ORA-00001: unique constraint (ZEMRA.PK) violated");
        f.raise(raw);

        QCOMPARE(f.dialogs.modalRuns().size(), std::size_t(1));
        QCOMPARE(f.dialogs.modalRuns()[0].window.data(), &f.window);
        QCOMPARE(shownMemo, QStringLiteral("Registro duplicado."));
        // The technical message keeps the unmapped text.
        QCOMPARE(f.window.sMensagemTecnica, raw);
        f.window.Copiarinformaestcnicas1->trigger();
        // Six lines: a heading and the shown text, a blank line, a heading and the raw text, and
        // an empty last entry from the trailing newline.
        QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n'),
                 (QStringList{QStringLiteral("****** Mensagem Exibida ******"), QStringLiteral("Registro duplicado."),
                              QString(), QStringLiteral("****** Mensagem Técnica ******"), raw, QString()}));
    }

    void okAndEnterEndTheShowing()
    {
        ErrorFixture f;
        QList<int> results;
        for (int i = 0; i < 2; ++i) {
            // Run 0 ends with SpeedButton1 and run 1 with the Fechar1 action; each records the
            // dialog's result.
            f.dialogs.onModal([&, i](QDialog& d) {
                if (i == 0)
                    f.window.SpeedButton1->click();
                else
                    f.window.Fechar1->trigger();
                results << d.result();
                return d.result();
            });
            f.raise(QStringLiteral("falha %1").arg(i));
        }
        QCOMPARE(results, (QList<int>{QDialog::Accepted, QDialog::Accepted}));
        // Fechar1 is bound to Return, so Enter also ends the showing.
        QCOMPARE(f.window.Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
    }

    void anAccountingErrorOpensTheInconsistencyReport_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("marker after a database error number")
            << QStringLiteral("ORA-20100: CTB_ONLINE: lançamento sem conta contábil");
        QTest::newRow("marker alone") << QStringLiteral("CTB_ONLINE");
    }
    void anAccountingErrorOpensTheInconsistencyReport()
    {
        QFETCH(QString, message);
        ErrorFixture f;
        // Set beforehand to show that an accounting error leaves the technical message untouched.
        f.window.sMensagemTecnica = QStringLiteral("anterior");
        // Two pending rows, which must be published before the report runs.
        f.host.exec(QStringLiteral(
            "insert into \"ZEMRA_FIS.INCONSISTENCIA_PENDENTE\" (CODIGO_EMPRESA, CHAVE, DESCRICAO_ERRO) values (1, 'NF 10', 'sem conta'), (1, 'NF 11', 'sem centro')"));
        f.raise(message);

        QCOMPARE(f.reportCalls, 1);
        QCOMPARE(f.rowsSeenByReport, QVariant(qlonglong(2))); // published before the report
        QCOMPARE(f.host.scalar(QStringLiteral("select count(*) from \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\"")),
                 QVariant(qlonglong(0))); // cleared after it
        QCOMPARE(f.host.scalar(QStringLiteral("select count(*) from \"ZEMRA_FIS.INCONSISTENCIA_PENDENTE\"")),
                 QVariant(qlonglong(0)));
        // An accounting error shows no error window.
        QVERIFY(f.dialogs.modalRuns().empty());
        QCOMPARE(f.window.sMensagemTecnica, QStringLiteral("anterior"));
    }

    void theCleanupRunsWhenTheReportFails()
    {
        ErrorFixture f;
        f.host.exec(QStringLiteral(
            "insert into \"ZEMRA_FIS.INCONSISTENCIA_PENDENTE\" (CODIGO_EMPRESA, CHAVE) values (1, 'NF 12')"));
        // Replaces the fixture's hook with one that throws.
        errors::setInconsistencyReport([] { throw std::runtime_error("relatório indisponível"); });
        f.raise(QStringLiteral("CTB_ONLINE"));
        QCOMPARE(f.host.scalar(QStringLiteral("select count(*) from \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\"")),
                 QVariant(qlonglong(0)));
        // The handler does not fail: the raw message is shown.
        QCOMPARE(f.dialogs.modalRuns().size(), std::size_t(1));
        QCOMPARE(f.window.Memo1->toPlainText(), QStringLiteral("CTB_ONLINE"));
    }

    void aLowerCaseMarkerIsAnOrdinaryError()
    {
        ErrorFixture f;
        // The marker is matched case-sensitively, so this lower-case one goes the ordinary way.
        f.raise(QStringLiteral("ctb_online: falhou"));
        QCOMPARE(f.reportCalls, 0);
        QCOMPARE(f.dialogs.modalRuns().size(), std::size_t(1));
        QCOMPARE(f.window.Memo1->toPlainText(), QStringLiteral("ctb_online: falhou"));
    }

    void theSilentAbortShowsNothing()
    {
        ErrorFixture f;
        // ui::Abort passes through the guard with no window, message or report.
        ui::guard(nullptr, [] { throw ui::Abort(); });
        QVERIFY(f.dialogs.modalRuns().empty());
        QVERIFY(f.dialogs.messages().empty());
        QCOMPARE(f.reportCalls, 0);
    }

    void withTheConnectionGoneTheRawMessageIsShown()
    {
        ErrorFixture f;
        // With no connection, the host's text for the code cannot be looked up.
        f.database.detach();
        f.raise(QStringLiteral("ORA-03113: end-of-file on communication channel"));
        QCOMPARE(f.dialogs.modalRuns().size(), std::size_t(1));
        QCOMPARE(f.window.Memo1->toPlainText(), QStringLiteral("ORA-03113: end-of-file on communication channel"));
        // Both the shown and the technical message hold the raw text.
        QCOMPARE(f.window.sMensagemTecnica, QStringLiteral("ORA-03113: end-of-file on communication channel"));
    }
};

QTEST_MAIN(TestTfErro)
#include "test_tf_erro.moc"
