// The search dialogs on a small host database: a table of texts searched
// with every comparison and case choice, hostile texts searched as text,
// the title-click ordering, the one-row confirmation, what a call returns,
// the situation filter and the multiple selection.

#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "db/database.h"
#include "db/sqlite/connection.h"
#include "db/sqlite/oracle/oracletranslator.h"
#include "lookup/tf_pesquisaglobal2.h"
#include "lookup/tf_pesquisaglobal5.h"
#include "lookup/tf_pesquisaglobal5report.h"
#include "lookup/tf_pesquisamultiplaselecao5.h"
#include "support/hostsession.h"
#include "ui/querymodel.h"
#include "ui/scripteddialogs.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal5.h"

using lookup::pgStyle;
using lookup::TF_PesquisaGlobal5;

namespace {

const QString longText = QString(300, u'x');

// Texts of the searches, one row each; 15 has no text.
const char* const textos = R"(
CREATE TABLE "ZEMRA.TEXTOS" (CODIGO INTEGER, TEXTO VARCHAR2(400), ATIVO INTEGER);
INSERT INTO "ZEMRA.TEXTOS" VALUES
 (1, 'abcdef', 1), (2, 'ABCxyz', 1), (3, 'xyzabc', 0), (4, 'AbC', 1), (5, '50% off', 1), (6, '50 off', 1),
 (7, 'a_b', 1), (8, 'axb', 1), (9, 'O''Brien', 1), (10, 'back\slash', 1), (11, '-- comment', 1),
 (12, '; drop', 1), (13, 'São Paulo ÇÃ', 1), (14, '日本語', 1), (15, NULL, 1), (16, ''' OR ''1''=''1', 0);
)";

const QString lista = QStringLiteral(R"(select codigo "Código", texto "Texto" from zemra.textos order by codigo)");
const QString listaComRowid = QStringLiteral(R"(select codigo "Código", texto "Texto", 'x' "RowId" from zemra.textos order by codigo)");
const QString listaSituacao = QStringLiteral(R"(select codigo "Código", texto "Descrição", ativo from zemra.textos order by codigo)");

struct Session {
    testsupport::HostSession host;
    db::Database database{QStringLiteral("Data_Base")};
    Session()
    {
        host.exec(QString::fromUtf8(textos));
        database.adopt(db::sqlite::Connection::adopt(host.handle(), db::sqlite::makeOracleTranslator()));
    }
    ~Session() { database.detach(); }
    QString contents() { return host.scalar(QStringLiteral("SELECT group_concat(CODIGO || ':' || ifnull(TEXTO, '-'), '|') FROM \"ZEMRA.TEXTOS\"")).toString(); }
};

// The first column of every row the grid shows, as text.
QStringList codes(const TF_PesquisaGlobal5& dialog)
{
    QAbstractItemModel* model = dialog.ui->DBGrid1->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

QStringList list(const char* text) { return QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts); }

void chooseCase(TF_PesquisaGlobal5& dialog, const QString& caso)
{
    QRadioButton* radio = caso == QStringLiteral("Maiúsculas")   ? dialog.ui->RadioMaiuscula
                          : caso == QStringLiteral("Minúsculas") ? dialog.ui->RadioMinuscula
                                                                 : dialog.ui->RadioIdentico;
    radio->setChecked(true);
}

// Searches for `texto` with the column and comparison chosen, through the
// Enter key of the search box; gives the rows the grid then shows.
QStringList search(TF_PesquisaGlobal5& dialog, const QString& coluna, const QString& comparacao, const QString& caso, const QString& texto)
{
    dialog.ui->ComboBox1->setCurrentText(coluna);
    dialog.ui->ComboBox2->setCurrentText(comparacao);
    chooseCase(dialog, caso);
    dialog.ui->Word_Search->setText(texto);
    dialog.ui->Word_Search->setFocus();
    QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
    return codes(dialog);
}

QString shown(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); }

} // namespace

class TestPesquisa : public QObject {
    Q_OBJECT
private slots:
    void comparisons_data();
    void comparisons();
    void hostileTexts_data();
    void hostileTexts();
    void titleClickKeepsTheFilter();
    void confirmation_data();
    void confirmation();
    void rowidAndSingleStyle();
    void searchBoxAndCaseStayForTheNextCall();
    void largeListReadsOnePage();
    void situationFilter();
    void situationSingleActiveRowConfirmsOnShow();
    void multipleSelection_data();
    void multipleSelection();
    void earlierDialogKeepsOneRowOpen();
};

void TestPesquisa::comparisons_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("comparacao");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("starts with, upper case: any mix of case") << "Texto" << "Iniciado" << "Maiúsculas" << "abc" << list("1,2,4");
    QTest::newRow("starts with, lower case") << "Texto" << "Iniciado" << "Minúsculas" << "ABC" << list("1,2,4");
    QTest::newRow("starts with, identical: lower case only") << "Texto" << "Iniciado" << "Idêntico" << "abc" << list("1");
    QTest::newRow("ends with") << "Texto" << "Finalizado" << "Maiúsculas" << "abc" << list("3,4");
    QTest::newRow("contains, identical") << "Texto" << "Contendo" << "Idêntico" << "abc" << list("1,3");
    QTest::newRow("contains, blanks around the value trimmed") << "Texto" << "Contendo" << "Idêntico" << "  xyz " << list("2,3");
    QTest::newRow("contains nothing: every row with a text") << "Texto" << "Contendo" << "Maiúsculas" << ""
                                                             << list("1,2,3,4,5,6,7,8,9,10,11,12,13,14,16");
    QTest::newRow("upper case of accented letters") << "Texto" << "Iniciado" << "Maiúsculas" << "são paulo çã" << list("13");
    QTest::newRow("equal, identical") << "Texto" << "=" << "Idêntico" << "AbC" << list("4");
    QTest::newRow("equal, upper case") << "Texto" << "=" << "Maiúsculas" << "abc" << list("4");
    QTest::newRow("less than, number column") << "Código" << "<" << "Idêntico" << "3" << list("1,2");
    QTest::newRow("at most") << "Código" << "<=" << "Idêntico" << "3" << list("1,2,3");
    QTest::newRow("more than") << "Código" << ">" << "Idêntico" << "14" << list("15,16");
    QTest::newRow("at least") << "Código" << ">=" << "Idêntico" << "14" << list("14,15,16");
    QTest::newRow("different") << "Texto" << "<>" << "Minúsculas" << "abc" << list("1,2,3,5,6,7,8,9,10,11,12,13,14,16");
    QTest::newRow("nothing found leaves an empty grid") << "Texto" << "Iniciado" << "Idêntico" << "zzz" << QStringList();
}

void TestPesquisa::comparisons()
{
    QFETCH(QString, coluna);
    QFETCH(QString, comparacao);
    QFETCH(QString, caso);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    Session s;
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    QStringList found;
    dialogs.onModal([&](QDialog&) {
        found = search(dialog, coluna, comparacao, caso, texto);
        return 0;
    });
    const QVariant result = dialog.Open(lista, 1, 2, 1, pgStyle::pgWordSearch, QString());
    QCOMPARE(found, esperado);
    // One row found confirms it at once; otherwise the dialog waits.
    QCOMPARE(shown(result), esperado.size() == 1 ? esperado.first() : QStringLiteral("null"));
    QVERIFY(dialogs.messages().empty());
}

void TestPesquisa::hostileTexts_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("a single quote") << "'" << list("9,16");
    QTest::newRow("an always-true condition") << "' OR '1'='1" << list("16");
    QTest::newRow("a percent sign") << "%" << list("5");
    QTest::newRow("an underscore") << "_" << list("7");
    QTest::newRow("a backslash") << "\\" << list("10");
    QTest::newRow("a comment start") << "--" << list("11");
    QTest::newRow("a statement end") << "; drop" << list("12");
    QTest::newRow("a statement after a quote") << "'; DELETE FROM zemra.textos; --" << QStringList();
    QTest::newRow("very long") << longText << QStringList();
    QTest::newRow("non-Latin") << QStringLiteral("本語") << list("14");
}

void TestPesquisa::hostileTexts()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    Session s;
    const QString before = s.contents();
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    for (const char* comparacao : {"Contendo", "="}) {
        QStringList found;
        dialogs.onModal([&](QDialog&) {
            found = search(dialog, QStringLiteral("Texto"), QString::fromLatin1(comparacao), QStringLiteral("Idêntico"), texto);
            return 0;
        });
        dialog.Open(lista, 1, 2, 1, pgStyle::pgWordSearch, QString());
        if (QLatin1String(comparacao) == QLatin1String("Contendo"))
            QCOMPARE(found, esperado);
        else
            QVERIFY(found.size() <= 1);
    }
    QVERIFY(dialogs.messages().empty());
    QCOMPARE(s.contents(), before);
}

void TestPesquisa::titleClickKeepsTheFilter()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    QStringList byText, byCode, searchedAgain;
    int filterLines = 0;
    dialogs.onModal([&](QDialog&) {
        search(dialog, "Texto", "Contendo", "Maiúsculas", "b");
        search(dialog, "Texto", "Contendo", "Maiúsculas", "ab");
        dialog.DBGrid1TitleClick(1);
        byText = codes(dialog);
        dialog.DBGrid1TitleClick(0);
        byCode = codes(dialog);
        dialog.DBGrid1TitleClick(1);
        searchedAgain = search(dialog, "Texto", "Contendo", "Maiúsculas", "c");
        for (const QString& line : dialog.Query.sqlLines())
            filterLines += line.startsWith(QLatin1String("WHERE ")) ? 1 : 0;
        return 0;
    });
    dialog.Open(lista, 1, 2, 1, pgStyle::pgWordSearch, QStringLiteral(" Texto "));
    // Binary order of the texts: upper case before lower case.
    QCOMPARE(byText, list("2,4,1,3"));
    QCOMPARE(byCode, list("1,2,3,4"));
    QCOMPARE(searchedAgain, list("11,2,4,1,10,3"));
    QCOMPARE(filterLines, 1);
}

void TestPesquisa::confirmation_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("OK returns the current row's result column") << "ok" << "xyzabc";
    QTest::newRow("Enter in the grid confirms") << "enter" << "xyzabc";
    QTest::newRow("a double click confirms") << "double" << "xyzabc";
    QTest::newRow("Cancela returns null") << "cancel" << "null";
    QTest::newRow("Esc returns null") << "esc" << "null";
}

void TestPesquisa::confirmation()
{
    QFETCH(QString, acao);
    QFETCH(QString, esperado);
    Session s;
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    bool focusStayed = false;
    dialogs.onModal([&](QDialog&) {
        // Rows 2, 3 and 8 hold an x.
        search(dialog, "Texto", "Contendo", "Minúsculas", "x");
        focusStayed = dialog.focusWidget() == dialog.ui->Word_Search;
        QTableView* grid = dialog.ui->DBGrid1;
        grid->setCurrentIndex(grid->model()->index(1, 0));
        grid->setFocus();
        if (acao == QLatin1String("ok"))
            dialog.B_OK->click();
        else if (acao == QLatin1String("enter"))
            QTest::keyClick(grid, Qt::Key_Return);
        else if (acao == QLatin1String("double"))
            emit grid->doubleClicked(grid->currentIndex());
        else if (acao == QLatin1String("cancel"))
            dialog.B_Cancela->click();
        else
            QTest::keyClick(grid, Qt::Key_Escape);
        return 0;
    });
    QCOMPARE(shown(dialog.Open(lista, 2, 2, 1, pgStyle::pgWordSearch, QString())), esperado);
    // Two or more rows found: the search stops and the box keeps the focus.
    QVERIFY(focusStayed);
    QVERIFY(!dialog.Query.isActive());

    // A row whose result column is null returns null, as a cancel does.
    dialogs.onModal([&](QDialog&) {
        search(dialog, "Código", "=", "Idêntico", "15");
        return 0;
    });
    QCOMPARE(shown(dialog.Open(lista, 2, 2, 1, pgStyle::pgWordSearch, QString())), QStringLiteral("null"));
}

void TestPesquisa::rowidAndSingleStyle()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    QStringList columns;
    bool rowidHidden = false;
    dialogs.onModal([&](QDialog&) {
        for (int i = 0; i < dialog.ui->ComboBox1->count(); ++i)
            columns << dialog.ui->ComboBox1->itemText(i);
        rowidHidden = dialog.ui->DBGrid1->isColumnHidden(2) && !dialog.ui->DBGrid1->isColumnHidden(1);
        search(dialog, "Texto", "Contendo", "Idêntico", "b");
        rowidHidden = rowidHidden && dialog.ui->DBGrid1->isColumnHidden(2);
        return 0;
    });
    dialog.Open(listaComRowid, 1, 2, 3, pgStyle::pgWordSearch, QString());
    QCOMPARE(columns, QStringList({"Código", "Texto"}));
    QVERIFY(rowidHidden);

    bool panelHidden = false, gridFocused = false;
    QStringList afterF3;
    dialogs.onModal([&](QDialog&) {
        panelHidden = dialog.ui->Panel1->isHidden() && dialog.B_Localiza->isHidden();
        gridFocused = dialog.focusWidget() == dialog.ui->DBGrid1;
        QTest::keyClick(dialog.ui->DBGrid1, Qt::Key_F3);
        afterF3 = codes(dialog);
        return 0;
    });
    dialog.Open(lista, 1, 2, 1, pgStyle::pgSingle, QString());
    QVERIFY(panelHidden);
    QVERIFY(gridFocused);
    QCOMPARE(afterF3.size(), 16);
}

void TestPesquisa::searchBoxAndCaseStayForTheNextCall()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    dialogs.onModal([&](QDialog&) {
        search(dialog, "Texto", "Finalizado", "Idêntico", "off");
        return 0;
    });
    dialog.Open(lista, 1, 2, 1, pgStyle::pgWordSearch, QString());
    QString box, comparison;
    bool identical = false, searchEnabled = false;
    dialogs.onModal([&](QDialog&) {
        box = dialog.ui->Word_Search->text();
        identical = dialog.ui->RadioIdentico->isChecked();
        searchEnabled = dialog.B_Localiza->isEnabled();
        comparison = dialog.ui->ComboBox2->currentText();
        return 0;
    });
    dialog.Open(lista, 1, 2, 3, pgStyle::pgWordSearch, QString());
    QCOMPARE(box, QStringLiteral("off"));
    QVERIFY(identical);
    QVERIFY(searchEnabled);
    QCOMPARE(comparison, QStringLiteral("Contendo"));
}

void TestPesquisa::largeListReadsOnePage()
{
    Session s;
    s.host.exec(QStringLiteral("CREATE TABLE \"ZEMRA.MUITOS\" (CODIGO INTEGER);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"
                               " INSERT INTO \"ZEMRA.MUITOS\" SELECT i FROM n;"));
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    int rows = 0, afterScroll = 0;
    bool more = false;
    qint64 elapsed = 0;
    QElapsedTimer timer;
    dialogs.onModal([&](QDialog&) {
        elapsed = timer.elapsed();
        rows = dialog.DataSource1->rowCount();
        more = dialog.DataSource1->canFetchMore();
        dialog.ui->DBGrid1->scrollToBottom();
        afterScroll = dialog.DataSource1->rowCount();
        return 0;
    });
    timer.start();
    dialog.Open(QStringLiteral(R"(select codigo "Código", codigo * 2 "Dobro" from zemra.muitos)"), 1, 2, 1, pgStyle::pgWordSearch, QString());
    QCOMPARE(rows, TF_PesquisaGlobal5::linhasPorPagina);
    QVERIFY(more);
    QVERIFY(afterScroll <= 2 * TF_PesquisaGlobal5::linhasPorPagina);
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
}

void TestPesquisa::situationFilter()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal5Report dialog;
    dialog.ui->Word_Search->clear();
    QStringList active, inactive, both, refused;
    QList<QColor> inactiveColours;
    dialogs.onModal([&](QDialog&) {
        active = codes(dialog);
        dialog.ui->chkInativos->click();
        both = codes(dialog);
        dialog.ui->chkAtivos->click();
        inactive = codes(dialog);
        QAbstractItemModel* model = dialog.ui->DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            inactiveColours << model->index(r, 1).data(Qt::ForegroundRole).value<QColor>();
        dialog.ui->chkInativos->click();
        refused = codes(dialog);
        return 0;
    });
    dialog.parametrosPesquisa.Sql = listaSituacao;
    QVERIFY(!dialog.Open().has_value());
    // Row 15 has no text, so "Contendo" with an empty box leaves it out.
    QCOMPARE(active.size(), 13);
    QCOMPARE(both.size(), 15);
    QCOMPARE(inactive, list("3,16"));
    QCOMPARE(inactiveColours, QList<QColor>({Qt::red, Qt::red}));
    QCOMPARE(refused, inactive);
    QCOMPARE(dialogs.messages().size(), std::size_t(1));
    QCOMPARE(dialogs.messages()[0].text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    QVERIFY(dialog.parametrosPesquisa.Sql.isEmpty());
}

void TestPesquisa::situationSingleActiveRowConfirmsOnShow()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal5Report dialog;
    // "xyz" is in rows 2 and 3, of which only 2 is active.
    dialog.ui->Word_Search->setText(QStringLiteral("xyz"));
    dialog.parametrosPesquisa.Sql = listaSituacao;
    const std::optional<QStringList> chosen = dialog.Open();
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QStringList({"2"}));
    QVERIFY(dialogs.modalRuns().empty());

    // With the company's parameter bound by the caller; OK on the current row.
    dialogs.onModal([&](QDialog&) {
        dialog.ui->DBGrid1->setCurrentIndex(dialog.ui->DBGrid1->model()->index(1, 0));
        dialog.B_OK->click();
        return 0;
    });
    dialog.ui->Word_Search->setText(QStringLiteral("b"));
    dialog.parametrosPesquisa.Sql = QStringLiteral(R"(select codigo "Código", texto "Descrição", ativo from zemra.textos where codigo > :minimo order by codigo)");
    dialog.parametrosPesquisa.bind = [](db::Query& q) { q.paramByName(QStringLiteral("minimo")).setAsInteger(7); };
    QCOMPARE(dialog.Open(), std::optional<QStringList>(QStringList({"9"})));
}

void TestPesquisa::multipleSelection_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("the selected rows in row order") << "rows 3 and 1" << "abcdef|AbC";
    QTest::newRow("select all returns every row of the result") << "all" << "abcdef|ABCxyz|xyzabc|AbC";
    QTest::newRow("nothing selected returns an empty list") << "none" << "";
    QTest::newRow("cancel returns no list") << "cancel" << "no list";
    QTest::newRow("a search finding one row returns it") << "one row" << "xyzabc";
}

void TestPesquisa::multipleSelection()
{
    QFETCH(QString, acao);
    QFETCH(QString, esperado);
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaMultiplaSelecao5 dialog;
    dialogs.onModal([&](QDialog&) {
        search(dialog, "Texto", "Iniciado", "Maiúsculas", "ab");
        QTableView* grid = dialog.ui->DBGrid1;
        if (acao == QLatin1String("rows 3 and 1")) {
            grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        } else if (acao == QLatin1String("all")) {
            search(dialog, "Texto", "Contendo", "Maiúsculas", "abc");
            dialog.B_SelecionarTudo->click();
        } else if (acao == QLatin1String("one row")) {
            search(dialog, "Texto", "Finalizado", "Idêntico", "zabc");
            return 0;
        }
        if (acao == QLatin1String("cancel"))
            dialog.B_Cancela->click();
        else
            dialog.B_OK->click();
        return 0;
    });
    const std::optional<QStringList> chosen = dialog.Open(lista, 2, 2, 3, lookup::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, QString());
    QCOMPARE(chosen ? chosen->join(u'|') : QStringLiteral("no list"), esperado);
}

void TestPesquisa::earlierDialogKeepsOneRowOpen()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal2 dialog;
    QStringList columns, comparisons, found;
    bool stayedOpen = false, gridFocused = false, rowidShown = false;
    dialogs.onModal([&](QDialog&) {
        for (int i = 0; i < dialog.ui->ComboBox1->count(); ++i)
            columns << dialog.ui->ComboBox1->itemText(i);
        for (int i = 0; i < dialog.ui->ComboBox2->count(); ++i)
            comparisons << dialog.ui->ComboBox2->itemText(i);
        rowidShown = !dialog.ui->DBGrid1->isColumnHidden(2);
        found = search(dialog, "Texto", "Contendo", "Idêntico", "Brien");
        stayedOpen = dialog.isVisible();
        gridFocused = dialog.focusWidget() == dialog.ui->DBGrid1;
        dialog.B_OK->click();
        return 0;
    });
    QCOMPARE(shown(dialog.Open(listaComRowid, 2, 2, 1, pgStyle::pgWordSearch)), QStringLiteral("O'Brien"));
    QCOMPARE(columns, QStringList({"Código", "Texto", "RowId"}));
    QCOMPARE(comparisons, QStringList({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    QVERIFY(rowidShown);
    QCOMPARE(found, list("9"));
    QVERIFY(stayedOpen);
    QVERIFY(gridFocused);
    QVERIFY(dialog.B_Localiza->isHidden());
    QVERIFY(dialog.B_Pesquisa->isEnabled());
}

QTEST_MAIN(TestPesquisa)
#include "test_pesquisa.moc"
