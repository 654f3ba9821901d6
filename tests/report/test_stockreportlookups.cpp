// The search buttons of the filter panel and their key F3, scripted: each
// opens its search dialog, the chosen code lands in its field and the
// field's description in its label; the two list memos get every chosen
// value appended; a cancelled search changes nothing.

#include <QtTest>

#include <functional>
#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "lookup/tf_pesquisaglobal5.h"
#include "lookup/tf_pesquisamultiplaselecao5.h"
#include "reportmodule.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal5.h"
#include "ui_tf_restoquegeral.h"

using report::TF_REstoqueGeral;
using reporttest::ReportModule;

namespace {

using Control = std::function<QWidget*(TF_REstoqueGeral&)>;

// Searches for `text` in the dialog and confirms the first row it shows
// (a search that finds one row has confirmed it already).
ui::ScriptedDialogs::ModalAction choose(const QString& text)
{
    // The action runs while the dialog is modal: it types the text, presses Return to run the
    // search, and then confirms unless the dialog has already closed.
    return [text](QDialog& window) {
        // A reference dynamic_cast throws std::bad_cast when the modal window is of another class,
        // so a button that opens the wrong kind of search fails the test instead of being
        // scripted.
        auto& dialog = dynamic_cast<lookup::TF_PesquisaGlobal5&>(window);
        dialog.ui->Word_Search->setText(text);
        // The search box gets the focus first, so Return reaches it the way it would from a user's
        // keyboard.
        dialog.ui->Word_Search->setFocus();
        QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
        // OK is clicked only on a dialog still shown, since a search that found one row has closed
        // it already.
        if (dialog.isVisible())
            dialog.B_OK->click();
        return 0;
    };
}

// Searches for `text` in the multiple-selection dialog and selects every row found.
ui::ScriptedDialogs::ModalAction chooseAll(const QString& text)
{
    // The same script as choose, but for the multiple-selection dialog: B_SelecionarTudo marks
    // every row the search returned, and OK hands them all back.
    return [text](QDialog& window) {
        auto& dialog = dynamic_cast<lookup::TF_PesquisaMultiplaSelecao5&>(window);
        dialog.ui->Word_Search->setText(text);
        dialog.ui->Word_Search->setFocus();
        QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
        // When the search has closed the dialog itself, nothing more is selected or confirmed.
        if (dialog.isVisible()) {
            dialog.B_SelecionarTudo->click();
            dialog.B_OK->click();
        }
        return 0;
    };
}

// Turns a pointer to a widget member of the generated Ui class into a Control, so data rows can
// name widgets before any window exists and each test reads them from its own fresh window; T may
// be any widget type because the result is returned as QWidget*.
template <class T>
Control control(T* Ui_TF_REstoqueGeral::*member)
{
    // The ->* operator reads the member from this window's ui, and the T* is converted to QWidget*
    // on return.
    return [member](TF_REstoqueGeral& w) -> QWidget* { return w.ui->*member; };
}

} // namespace

// Registering the std::function type lets QTest store it in data columns through
// addColumn<Control> and read it back with QFETCH.
Q_DECLARE_METATYPE(Control)

class TestStockReportLookups : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    // The window under test; cleanup destroys it before the module.
    std::unique_ptr<TF_REstoqueGeral> window;

    // Creates a new window for each test, replacing any previous one, prepares it for break 0 and
    // makes it the active window so focus changes and key clicks land on it.
    TF_REstoqueGeral& open()
    {
        window = std::make_unique<TF_REstoqueGeral>();
        reporttest::prepare(*window, 0);
        QApplication::setActiveWindow(window.get());
        return *window;
    }

private slots:
    // QtTest calls init before every test function, so each test starts with a new module whose
    // scripted dialogs, modal runs and messages are empty, which is what the size checks rely on.
    void init() { m = std::make_unique<ReportModule>(40); }
    void cleanup()
    {
        // The window is released first and the module last, the reverse of the order in which they
        // are created.
        window.reset();
        m.reset();
    }

    void searchButtonWritesCodeAndDescription_data();
    void searchButtonWritesCodeAndDescription();
    void f3OpensTheFieldsSearch_data();
    void f3OpensTheFieldsSearch();
    void cancelChangesNothing();
    void memosReceiveTheChosenValues();
    void addressSearchOfTheChamberBreak();
    void screenshot();
};

// Each row names a search button, the field that receives the code and the label that receives the
// description, with the text typed into the search and the expected result; the rows cover whole
// words, accents and contained text, for example "lgad" finding "Salgado".
void TestStockReportLookups::searchButtonWritesCodeAndDescription_data()
{
    QTest::addColumn<Control>("button");
    QTest::addColumn<Control>("field");
    QTest::addColumn<Control>("label");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");

    // For example, searching "zemra a" must write code 2 into edt_empresa and "Zemra Alimentos
    // S.A." into Label4.
    QTest::newRow("company") << control(&Ui::TF_REstoqueGeral::btn_empresa) << control(&Ui::TF_REstoqueGeral::edt_empresa)
                             << control(&Ui::TF_REstoqueGeral::Label4) << "zemra a" << "2" << "Zemra Alimentos S.A.";
    QTest::newRow("warehouse, active ones") << control(&Ui::TF_REstoqueGeral::b_almoxarifado)
                                            << control(&Ui::TF_REstoqueGeral::Edt_Almoxarifado)
                                            << control(&Ui::TF_REstoqueGeral::lbl_AlmoxarifadoDescricao) << "frias matriz" << "10"
                                            << "Câmaras Frias Matriz";
    QTest::newRow("line") << control(&Ui::TF_REstoqueGeral::b_Linha) << control(&Ui::TF_REstoqueGeral::edLinha)
                          << control(&Ui::TF_REstoqueGeral::lblLinha) << "miú" << "10" << "Miúdos";
    QTest::newRow("chamber") << control(&Ui::TF_REstoqueGeral::b_Camara) << control(&Ui::TF_REstoqueGeral::edCamara)
                             << control(&Ui::TF_REstoqueGeral::lblCamara) << "câmara 02" << "102" << "Câmara 02 Congelados";
    QTest::newRow("contract of any company") << control(&Ui::TF_REstoqueGeral::b_Contrato) << control(&Ui::TF_REstoqueGeral::edContrato)
                                             << control(&Ui::TF_REstoqueGeral::lblContrato) << "contrato 2026/004" << "4"
                                             << "Contrato 2026/004 - Churrascaria Gaúcha";
    QTest::newRow("conservation type, contained text") << control(&Ui::TF_REstoqueGeral::btnConservacao)
                                                       << control(&Ui::TF_REstoqueGeral::edtConservacao)
                                                       << control(&Ui::TF_REstoqueGeral::txtConservacao) << "lgad" << "3" << "Salgado";
    QTest::newRow("product") << control(&Ui::TF_REstoqueGeral::SpeedButton1) << control(&Ui::TF_REstoqueGeral::EdtProduto)
                             << control(&Ui::TF_REstoqueGeral::Label8) << "língua" << "4003" << "Língua";
    QTest::newRow("product mix") << control(&Ui::TF_REstoqueGeral::btnMixProduto) << control(&Ui::TF_REstoqueGeral::edtMixProduto)
                                 << control(&Ui::TF_REstoqueGeral::txtMixProduto) << "mix miú" << "2" << "Mix Miúdos";
}

// Queues one choose action, clicks the row's button, and then checks that exactly one dialog ran,
// that the field and label hold the expected code and description, and that no message was
// recorded.
void TestStockReportLookups::searchButtonWritesCodeAndDescription()
{
    QFETCH(Control, button);
    QFETCH(Control, field);
    QFETCH(Control, label);
    QFETCH(QString, search);
    QFETCH(QString, code);
    QFETCH(QString, description);
    TF_REstoqueGeral& w = open();
    // The product-mix check box is clicked before every search, both here and in the F3 test.
    w.ui->ckbMixProduto->click();
    m->dialogs.onModal(choose(search));
    // The button column is read as a QToolButton so that click can be called on it.
    static_cast<QToolButton*>(button(w))->click();
    // Exactly one modal run shows that the button opened a single search, the one the queued
    // action answered.
    QCOMPARE(m->dialogs.modalRuns().size(), std::size_t(1));
    QCOMPARE(static_cast<QLineEdit*>(field(w))->text(), code);
    QCOMPARE(static_cast<QLabel*>(label(w))->text(), description);
    QCOMPARE(m->dialogs.messages().size(), std::size_t(0));
}

// Each row pairs a field with the class name of the dialog that F3 must open: the plain search for
// most fields, the multiple-selection dialog for the two memos, and the Report variant for
// warehouse and storage address.
void TestStockReportLookups::f3OpensTheFieldsSearch_data()
{
    QTest::addColumn<Control>("field");
    QTest::addColumn<QString>("dialog");
    const QString single = QStringLiteral("lookup::TF_PesquisaGlobal5");
    const QString multiple = QStringLiteral("lookup::TF_PesquisaMultiplaSelecao5");
    const QString situation = QStringLiteral("lookup::TF_PesquisaGlobal5Report");
    QTest::newRow("company") << control(&Ui::TF_REstoqueGeral::edt_empresa) << single;
    QTest::newRow("warehouse") << control(&Ui::TF_REstoqueGeral::Edt_Almoxarifado) << situation;
    QTest::newRow("line") << control(&Ui::TF_REstoqueGeral::edLinha) << single;
    QTest::newRow("chamber") << control(&Ui::TF_REstoqueGeral::edCamara) << single;
    QTest::newRow("contract") << control(&Ui::TF_REstoqueGeral::edContrato) << single;
    QTest::newRow("conservation type") << control(&Ui::TF_REstoqueGeral::edtConservacao) << single;
    QTest::newRow("product") << control(&Ui::TF_REstoqueGeral::EdtProduto) << single;
    QTest::newRow("product mix") << control(&Ui::TF_REstoqueGeral::edtMixProduto) << single;
    QTest::newRow("movement species") << control(&Ui::TF_REstoqueGeral::edtEspecieMovimento) << multiple;
    QTest::newRow("slaughter lots") << control(&Ui::TF_REstoqueGeral::memoLoteAbate) << multiple;
    QTest::newRow("storage address") << control(&Ui::TF_REstoqueGeral::Edt_Endereco) << situation;
}

// No action is queued here; the test reads only what modalRuns recorded for the dialog that F3
// opened.
void TestStockReportLookups::f3OpensTheFieldsSearch()
{
    QFETCH(Control, field);
    QFETCH(QString, dialog);
    TF_REstoqueGeral& w = open();
    w.ui->ckbMixProduto->click();
    QTest::keyClick(field(w), Qt::Key_F3);
    QCOMPARE(m->dialogs.modalRuns().size(), std::size_t(1));
    QCOMPARE(m->dialogs.modalRuns()[0].className, dialog);
    // Every field's search carries the same caption, "Pesquisa " with a trailing space.
    QCOMPARE(m->dialogs.modalRuns()[0].caption, QStringLiteral("Pesquisa "));
}

void TestStockReportLookups::cancelChangesNothing()
{
    TF_REstoqueGeral& w = open();
    w.ui->edLinha->setText(QStringLiteral("20"));
    w.edLinhaExit(w.ui->edLinha);
    w.ui->lblLinha->setText(QStringLiteral("marca"));
    w.ui->Edt_Almoxarifado->setText(QStringLiteral("10"));
    w.Edt_AlmoxarifadoExit(w.ui->Edt_Almoxarifado);
    // Both actions close their dialog without choosing anything; they are consumed in order, one
    // for each of the two clicks below.
    m->dialogs.onModal([](QDialog&) { return 0; });
    m->dialogs.onModal([](QDialog&) { return 0; });
    w.ui->b_Linha->click();
    w.ui->b_almoxarifado->click();
    // Two runs, one for each button, confirm that both searches opened.
    QCOMPARE(m->dialogs.modalRuns().size(), std::size_t(2));
    QCOMPARE(w.ui->edLinha->text(), QStringLiteral("20"));
    QCOMPARE(w.ui->lblLinha->text(), QStringLiteral("marca"));
    QCOMPARE(w.ui->Edt_Almoxarifado->text(), QStringLiteral("10"));
    // The warehouse description still holds what the exit handler wrote, because the cancelled
    // search left it alone.
    QCOMPARE(w.ui->lbl_AlmoxarifadoDescricao->text(), QStringLiteral("Câmaras Frias Matriz"));
}

// The memo already holds "PRD", so the expected text shows that chosen values are added after the
// existing lines rather than replacing them.
void TestStockReportLookups::memosReceiveTheChosenValues()
{
    TF_REstoqueGeral& w = open();
    w.ui->edtEspecieMovimento->setPlainText(QStringLiteral("PRD"));
    m->dialogs.onModal(chooseAll(QStringLiteral("de")));
    w.ui->btnEspecieMovimento->click();
    // "Contendo" in upper case: the species whose description holds "DE".
    QCOMPARE(w.ui->edtEspecieMovimento->toPlainText(), QStringLiteral("PRD\nAJE\nDEV\nREC"));

    // Lots of the session's company, latest first; chosen twice, appended twice.
    QStringList lots;
    // The query reads the expected lots straight from the database, in the order the memo must
    // receive them.
    for (const QVariantList& row : m->rows(QStringLiteral(
             "SELECT l.NUMERO_LOTE FROM \"ZEMRA_PEC.LOTE_ABATE\" l JOIN \"ZEMRA_PEC.ORDEM_COMPRA_GADO\" o"
             " ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO WHERE o.CODIGO_EMPRESA = 1 ORDER BY l.DATA DESC")))
        lots << row[0].toString();
    // At least two lots are needed for the order of the appended values to be checked at all.
    QVERIFY(lots.size() >= 2);
    // An empty search must show every lot of the query above, because the memo has to end up equal
    // to that list twice; the second selection is appended after the first, with no duplicates
    // removed.
    m->dialogs.onModal(chooseAll(QString()));
    w.ui->btnLoteAbate->click();
    m->dialogs.onModal(chooseAll(QString()));
    w.ui->btnLoteAbate->click();
    QCOMPARE(w.ui->memoLoteAbate->toPlainText().split(u'\n'), lots + lots);

    // The window's key preview is off while a memo has the focus.
    w.ui->memoLoteAbate->setFocus();
    // The state is captured before the focus moves on, because key preview comes back as soon as
    // the focus leaves the memo.
    const bool offInMemo = !w.keyPreview();
    w.ui->edLinha->setFocus();
    QVERIFY(offInMemo);
    QVERIFY(w.keyPreview());
}

// The INSERT adds two rows for chamber 101: n = 0 gives id 99900, code 99001, "Doca Teste",
// active; n = 1 gives id 99901, code 99002, "Doca Teste Inativa", inactive.
void TestStockReportLookups::addressSearchOfTheChamberBreak()
{
    // Two addresses of warehouse 10 in chamber 101, one of them inactive.
    m->exec(QStringLiteral("INSERT INTO \"ZEMRA_MAT.ENDERECO_ALMOXARIFADO\" SELECT 99900 + n, ID_CAMARA, 10, 99001 + n, d, a"
                           " FROM \"ZEMRA_MAT.CAMARA\", (SELECT 0 n, 'Doca Teste' d, 1 a UNION ALL SELECT 1, 'Doca Teste Inativa', 0)"
                           " WHERE CODIGO_CAMARA = 101"));
    TF_REstoqueGeral& w = open();
    // Index 14 is the chamber-and-address break; the change handler is called by hand so the
    // window reacts as it would to a user's choice.
    w.ui->cmbQuebra->setCurrentIndex(14);
    w.cmbQuebraChange(w.ui->cmbQuebra);
    // Typed in the warehouse field, which the search button's focus move leaves.
    w.ui->Edt_Almoxarifado->setFocus();
    w.ui->Edt_Almoxarifado->setText(QStringLiteral("10"));
    // "doca teste" matches both descriptions, but only the active address is listed, so the dialog
    // confirms its single row by itself.
    m->dialogs.onModal(choose(QStringLiteral("doca teste")));
    w.ui->SpB_Endereco->click();
    // The search found one active address and confirmed it at once.
    QCOMPARE(w.ui->Edt_Endereco->text(), QStringLiteral("99001"));
    QCOMPARE(w.ui->Lbl_Endereco->text(), QStringLiteral("Doca Teste"));
    // The window keeps the address id, 99900, apart from the code shown in the field, 99001.
    QCOMPARE(w.V_Id_EnderecoAlmoxarifado, QStringLiteral("99900"));
    // The warehouse description was filled when the button's focus move left the warehouse field.
    QCOMPARE(w.ui->lbl_AlmoxarifadoDescricao->text(), QStringLiteral("Câmaras Frias Matriz"));
}

// The line search over the report window; under a display server the
// screen is saved to $EST03_SCREENSHOT when it is set.
void TestStockReportLookups::screenshot()
{
    TF_REstoqueGeral& w = open();
    // This test needs a shown window, which depends on a display server.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QImage dialogShot, screen;
    QStringList titles;
    m->dialogs.onModal([&](QDialog& window) {
        auto& dialog = dynamic_cast<lookup::TF_PesquisaGlobal5&>(window);
        // Centring the dialog over the report window puts both of them into the full-screen grab.
        dialog.move(w.geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        dialog.ui->Word_Search->setText(QStringLiteral("cortes"));
        dialog.ui->Word_Search->setFocus();
        QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
        // Without an exposed dialog, the action returns before any titles or images are taken.
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 0;
        // The short wait lets the result grid fill and paint before its headers are read and the
        // dialog is grabbed.
        QTest::qWait(200);
        for (int c = 0; c < dialog.ui->DBGrid1->model()->columnCount(); ++c)
            titles << dialog.ui->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        dialogShot = dialog.grab().toImage();
        // grabWindow(0) grabs the whole primary screen rather than a single window.
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return 0;
    });
    w.ui->b_Linha->click();
    QCOMPARE(titles, QStringList({"Código", "Linha"}));
    // The dialog's tool bar strip is white across its top.
    QCOMPARE(QColor(dialogShot.pixel(dialogShot.width() - 5, 2)), QColor(Qt::white));
    const QString path = qEnvironmentVariable("EST03_SCREENSHOT");
    // The screen is saved only when the variable names a path; a failed save fails the test.
    if (!path.isEmpty())
        QVERIFY(screen.save(path));
}

// QTEST_MAIN creates the application and runs every private slot; including the moc output is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStockReportLookups)
#include "test_stockreportlookups.moc"
