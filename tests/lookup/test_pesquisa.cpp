// The search dialogs on a small host database: a table of texts searched
// with every comparison and case choice, hostile texts searched as text,
// the title-click ordering, the one-row confirmation, what a call returns,
// the situation filter with its marking mode, the multiple selection, the
// earliest dialog with its re-sort of the whole text, a date column
// searched by the text the grid shows, and the keys that lead from the
// search box into the grid.

#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "db/database.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "lookup/filtro.h"
#include "lookup/tf_pesquisaglobal.h"
#include "lookup/tf_pesquisaglobal2.h"
#include "lookup/tf_pesquisaglobal5.h"
#include "lookup/tf_pesquisaglobal5report.h"
#include "lookup/tf_pesquisamultiplaselecao5.h"
#include "support/hostsession.h"
#include "ui/abort.h"
#include "ui/querymodel.h"
#include "ui/scripteddialogs.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal.h"
#include "ui_tf_pesquisaglobal5.h"

using lookup::pgStyle;
using lookup::TF_PesquisaGlobal5;

namespace {

// No row holds 300 x's, so a search for it finds nothing.
const QString longText = QString(300, u'x');

// Texts of the searches, one row each; 15 has no text.
const char* const textos = R"(
CREATE TABLE "ZEMRA.TEXTOS" (CODIGO INTEGER, TEXTO VARCHAR2(400), ATIVO INTEGER);
INSERT INTO "ZEMRA.TEXTOS" VALUES
 (1, 'abcdef', 1), (2, 'ABCxyz', 1), (3, 'xyzabc', 0), (4, 'AbC', 1), (5, '50% off', 1), (6, '50 off', 1),
 (7, 'a_b', 1), (8, 'axb', 1), (9, 'O''Brien', 1), (10, 'back\slash', 1), (11, '-- comment', 1),
 (12, '; drop', 1), (13, 'São Paulo ÇÃ', 1), (14, '日本語', 1), (15, NULL, 1), (16, ''' OR ''1''=''1', 0);
)";

// Lots and their slaughter dates (day numbers from 30/12/1899, as the host
// stand-in keeps dates); 6 is slaughtered at 10:30, 7 has no date.
QString lotes()
{
    // Whole day numbers counted from 30/12/1899; lot 6 adds 0.4375, that is 10.5/24, for 10:30.
    // Lots 1 and 6 fall on 13/12/2026, 2 on 01/12/2026, 3 on 28/11/2026, 4 on 01/01/2027 and 5 on
    // 13/12/2025.
    const QDate zero(1899, 12, 30);
    const auto day = [&](int y, int m, int d) { return QString::number(zero.daysTo(QDate(y, m, d))); };
    return QStringLiteral(R"(CREATE TABLE "ZEMRA.LOTES" (NUMERO INTEGER, DATA DATE);
INSERT INTO "ZEMRA.LOTES" VALUES (1, %1), (2, %2), (3, %3), (4, %4), (5, %5), (6, %1 + 0.4375), (7, NULL);)")
        .arg(day(2026, 12, 13), day(2026, 12, 1), day(2026, 11, 28), day(2027, 1, 1), day(2025, 12, 13));
}
// The quoted aliases become the dialogs' column titles, so a search chooses "Data Abate" by that
// name.
const QString listaLotes = QStringLiteral(R"(select numero "Número Lote", data "Data Abate" from zemra.lotes order by numero)");

// Open's second argument picks the result column by position: with 1 the tests expect the code
// back, with 2 the text.
const QString lista = QStringLiteral(R"(select codigo "Código", texto "Texto" from zemra.textos order by codigo)");
// The constant third column is named RowId; TF_PesquisaGlobal5 keeps it out of the column list and
// the grid, while TF_PesquisaGlobal2 lists and shows it.
const QString listaComRowid = QStringLiteral(R"(select codigo "Código", texto "Texto", 'x' "RowId" from zemra.textos order by codigo)");
// The third column, ativo, is what the situation dialog filters on; rows 3 and 16 are the inactive
// ones.
const QString listaSituacao = QStringLiteral(R"(select codigo "Código", texto "Descrição", ativo from zemra.textos order by codigo)");
// The leading SEL column of zeros is the column that marking mode turns into check boxes.
const QString listaMarcas = QStringLiteral(R"(select 0 "SEL", codigo "Código", texto "Descrição", ativo from zemra.textos order by codigo)");
// The earliest dialog's own text: the typed pattern compared as text.
const QString listaAntiga = QStringLiteral(R"(select codigo "Código", texto "Texto" from zemra.textos where upper(texto) like :WordSearch escape '\')");

// Each test builds its own host database, so no rows or ordering carry over between tests.
struct Session {
    testsupport::HostSession host;
    db::Database database{QStringLiteral("Data_Base")};
    Session()
    {
        host.exec(QString::fromUtf8(textos));
        host.exec(lotes());
        // The dialogs reach the host tables through this Database; their Oracle spelling,
        // zemra.textos, goes through the translator to tables created as "ZEMRA.TEXTOS".
        database.adopt(db::sqlite::Connection::adopt(host.handle(), db::oracle::makeOracleTranslator()));
    }
    // Detached before the members are destroyed, so the Database lets go of the handle that host
    // opened.
    ~Session() { database.detach(); }
    // All rows as "code:text", with '-' for a null text; taken before and after a search, it shows
    // that a typed text changed no data.
    QString contents() { return host.scalar(QStringLiteral("SELECT group_concat(CODIGO || ':' || ifnull(TEXTO, '-'), '|') FROM \"ZEMRA.TEXTOS\"")).toString(); }
};

// The first column of every row the grid shows, as text.
QStringList codes(const TF_PesquisaGlobal5& dialog)
{
    // Only rows the model has already fetched count; with a paged list this is the first page.
    QAbstractItemModel* model = dialog.ui->DBGrid1->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// Empty parts are skipped, so list("") gives an empty list.
QStringList list(const char* text) { return QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts); }

void chooseCase(TF_PesquisaGlobal5& dialog, const QString& caso)
{
    // Any other name, such as "Idêntico", picks the identical-case button.
    QRadioButton* radio = caso == QStringLiteral("Maiúsculas")   ? dialog.ui->RadioMaiuscula
                          : caso == QStringLiteral("Minúsculas") ? dialog.ui->RadioMinuscula
                                                                 : dialog.ui->RadioIdentico;
    radio->setChecked(true);
}

// Searches for `texto` with the column and comparison chosen, through the
// Enter key of the search box; gives the rows the grid then shows.
QStringList search(TF_PesquisaGlobal5& dialog, const QString& coluna, const QString& comparacao, const QString& caso, const QString& texto)
{
    // setCurrentText selects the item with exactly that text; with no such item the choice stays
    // as it was.
    dialog.ui->ComboBox1->setCurrentText(coluna);
    dialog.ui->ComboBox2->setCurrentText(comparacao);
    chooseCase(dialog, caso);
    dialog.ui->Word_Search->setText(texto);
    // The box is focused first, as it would be for a user typing Enter.
    dialog.ui->Word_Search->setFocus();
    QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
    return codes(dialog);
}

// Keeps a null result apart from an empty text.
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
    void marking_data();
    void marking();
    void markingPanelAndColumns();
    void earliestDialogSearch_data();
    void earliestDialogSearch();
    void earliestDialogWithoutSearchPanel();
    void earliestResortText_data();
    void earliestResortText();
    void earliestDialogTitleClick();
    void dateColumnByShownText_data();
    void dateColumnByShownText();
    void lotSearchFindsMonthAndYear();
    void downGoesIntoTheGrid_data();
    void downGoesIntoTheGrid();
};

void TestPesquisa::comparisons_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("comparacao");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");

    // "Maiúsculas" and "Minúsculas" compare both sides in one case, so abc and ABC find the same
    // rows 1, 2 and 4; "Idêntico" compares as typed.
    QTest::newRow("starts with, upper case: any mix of case") << "Texto" << "Iniciado" << "Maiúsculas" << "abc" << list("1,2,4");
    QTest::newRow("starts with, lower case") << "Texto" << "Iniciado" << "Minúsculas" << "ABC" << list("1,2,4");
    QTest::newRow("starts with, identical: lower case only") << "Texto" << "Iniciado" << "Idêntico" << "abc" << list("1");
    QTest::newRow("ends with") << "Texto" << "Finalizado" << "Maiúsculas" << "abc" << list("3,4");
    QTest::newRow("contains, identical") << "Texto" << "Contendo" << "Idêntico" << "abc" << list("1,3");
    QTest::newRow("contains, blanks around the value trimmed") << "Texto" << "Contendo" << "Idêntico" << "  xyz " << list("2,3");
    // Row 15's null text matches no comparison, not even an empty "Contendo".
    QTest::newRow("contains nothing: every row with a text") << "Texto" << "Contendo" << "Maiúsculas" << ""
                                                             << list("1,2,3,4,5,6,7,8,9,10,11,12,13,14,16");
    QTest::newRow("upper case of accented letters") << "Texto" << "Iniciado" << "Maiúsculas" << "são paulo çã" << list("13");
    QTest::newRow("equal, identical") << "Texto" << "=" << "Idêntico" << "AbC" << list("4");
    QTest::newRow("equal, upper case") << "Texto" << "=" << "Maiúsculas" << "abc" << list("4");
    // Código compares as a number.
    QTest::newRow("less than, number column") << "Código" << "<" << "Idêntico" << "3" << list("1,2");
    QTest::newRow("at most") << "Código" << "<=" << "Idêntico" << "3" << list("1,2,3");
    QTest::newRow("more than") << "Código" << ">" << "Idêntico" << "14" << list("15,16");
    QTest::newRow("at least") << "Código" << ">=" << "Idêntico" << "14" << list("14,15,16");
    // Every text but AbC, whose lower case equals abc, and not row 15's null.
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
    // Runs while the dialog is modal; found is read right after the Enter, so it shows the grid
    // that search produced.
    dialogs.onModal([&](QDialog&) {
        found = search(dialog, coluna, comparacao, caso, texto);
        return 0;
    });
    const QVariant result = dialog.Open(lista, 1, 2, 1, pgStyle::pgWordSearch, QString());
    QCOMPARE(found, esperado);
    // One row found confirms it at once; otherwise the dialog waits.
    QCOMPARE(shown(result), esperado.size() == 1 ? esperado.first() : QStringLiteral("null"));
    // No message box may come up in any of these cases.
    QVERIFY(dialogs.messages().empty());
}

void TestPesquisa::hostileTexts_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    // Rows 9 (O'Brien) and 16 hold a quote.
    QTest::newRow("a single quote") << "'" << list("9,16");
    // The text is matched as a value, so only row 16, which holds it literally, comes back.
    QTest::newRow("an always-true condition") << "' OR '1'='1" << list("16");
    QTest::newRow("a percent sign") << "%" << list("5");
    QTest::newRow("an underscore") << "_" << list("7");
    QTest::newRow("a backslash") << "\\" << list("10");
    QTest::newRow("a comment start") << "--" << list("11");
    QTest::newRow("a statement end") << "; drop" << list("12");
    // No row holds this text, and the unchanged contents at the end show that nothing after the
    // quote was run.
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
    // Each text goes through "Contendo" and "="; the table's texts all differ, so "=" finds at
    // most one row.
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
    // The table after both searches must equal the table before them.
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
        // The second search replaces the first: the grid holds the "ab" rows 1 to 4, not a
        // narrowing of the "b" rows.
        search(dialog, "Texto", "Contendo", "Maiúsculas", "b");
        search(dialog, "Texto", "Contendo", "Maiúsculas", "ab");
        dialog.DBGrid1TitleClick(1);
        byText = codes(dialog);
        dialog.DBGrid1TitleClick(0);
        byCode = codes(dialog);
        dialog.DBGrid1TitleClick(1);
        // The order of the last title click survives a new search: the rows holding a c come back
        // in binary text order, "-- comment" first.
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
    // Exactly one WHERE line in the query text, so searches replace the filter instead of stacking
    // it.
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
        // Grid row 1 is code 3, whose text column, the result column 2, is xyzabc.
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
    // However the dialog ends, its query is closed afterwards.
    QVERIFY(!dialog.Query.isActive());

    // A row whose result column is null returns null, as a cancel does.
    dialogs.onModal([&](QDialog&) {
        // One row found confirms it at once, and that row's text is null.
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
        // Grid column 2 is RowId, hidden before the search and still hidden after it, while column
        // 1 stays shown.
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
        // In pgSingle the search panel and its button are hidden, and the grid takes the focus.
        panelHidden = dialog.ui->Panel1->isHidden() && dialog.B_Localiza->isHidden();
        gridFocused = dialog.focusWidget() == dialog.ui->DBGrid1;
        // F3 in the grid leaves all 16 rows in place.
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
        // "off" ends rows 5 and 6, so the dialog waits and this call returns null.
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
    // A second call on the same dialog object.
    dialog.Open(lista, 1, 2, 3, pgStyle::pgWordSearch, QString());
    QCOMPARE(box, QStringLiteral("off"));
    QVERIFY(identical);
    QVERIFY(searchEnabled);
    // The box text and the case choice carry over, but the comparison is back to "Contendo".
    QCOMPARE(comparison, QStringLiteral("Contendo"));
}

void TestPesquisa::largeListReadsOnePage()
{
    Session s;
    // 200000 rows built with a recursive count.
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
        // Time from just before Open to the moment the dialog is shown.
        elapsed = timer.elapsed();
        rows = dialog.DataSource1->rowCount();
        more = dialog.DataSource1->canFetchMore();
        dialog.ui->DBGrid1->scrollToBottom();
        afterScroll = dialog.DataSource1->rowCount();
        return 0;
    });
    timer.start();
    dialog.Open(QStringLiteral(R"(select codigo "Código", codigo * 2 "Dobro" from zemra.muitos)"), 1, 2, 1, pgStyle::pgWordSearch, QString());
    // Showing reads one page, linhasPorPagina rows, and leaves the rest to be fetched.
    QCOMPARE(rows, TF_PesquisaGlobal5::linhasPorPagina);
    QVERIFY(more);
    // Scrolling to the bottom fetches at most one more page, not the whole table.
    QVERIFY(afterScroll <= 2 * TF_PesquisaGlobal5::linhasPorPagina);
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
}

void TestPesquisa::situationFilter()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal5Report dialog;
    // Cleared so that no text narrows the rows and only the situation boxes do.
    dialog.ui->Word_Search->clear();
    QStringList active, inactive, both, refused;
    QList<QColor> inactiveColours;
    dialogs.onModal([&](QDialog&) {
        active = codes(dialog);
        // From active only, adding the inactive rows gives 15; then dropping the active ones
        // leaves 3 and 16.
        dialog.ui->chkInativos->click();
        both = codes(dialog);
        dialog.ui->chkAtivos->click();
        inactive = codes(dialog);
        QAbstractItemModel* model = dialog.ui->DBGrid1->model();
        // Column 1's foreground colour: inactive rows are painted red.
        for (int r = 0; r < model->rowCount(); ++r)
            inactiveColours << model->index(r, 1).data(Qt::ForegroundRole).value<QColor>();
        // Unchecking the last situation is refused with a message, and the grid keeps the inactive
        // rows.
        dialog.ui->chkInativos->click();
        refused = codes(dialog);
        return 0;
    });
    dialog.parametrosPesquisa.Sql = listaSituacao;
    // Returning from the callback without OK gives no list.
    QVERIFY(!dialog.Open().has_value());
    // Row 15 has no text, so "Contendo" with an empty box leaves it out.
    QCOMPARE(active.size(), 13);
    QCOMPARE(both.size(), 15);
    QCOMPARE(inactive, list("3,16"));
    QCOMPARE(inactiveColours, QList<QColor>({Qt::red, Qt::red}));
    QCOMPARE(refused, inactive);
    QCOMPARE(dialogs.messages().size(), std::size_t(1));
    QCOMPARE(dialogs.messages()[0].text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    // After Open the search parameters are reset, so each call must set Sql again.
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
    // One active row is confirmed before the dialog is shown, so the modal callback never runs.
    QVERIFY(dialogs.modalRuns().empty());

    // With the company's parameter bound by the caller; OK on the current row.
    dialogs.onModal([&](QDialog&) {
        // Past code 7, the rows holding a b in either case are 8, 9 and 10; grid row 1 is code 9.
        dialog.ui->DBGrid1->setCurrentIndex(dialog.ui->DBGrid1->model()->index(1, 0));
        dialog.B_OK->click();
        return 0;
    });
    dialog.ui->Word_Search->setText(QStringLiteral("b"));
    dialog.parametrosPesquisa.Sql = QStringLiteral(R"(select codigo "Código", texto "Descrição", ativo from zemra.textos where codigo > :minimo order by codigo)");
    // The bind callback fills :minimo before the query runs.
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
        // Starting with "ab" in any case gives codes 1, 2 and 4, in grid rows 0, 1 and 2.
        search(dialog, "Texto", "Iniciado", "Maiúsculas", "ab");
        QTableView* grid = dialog.ui->DBGrid1;
        if (acao == QLatin1String("rows 3 and 1")) {
            // Grid rows 2 and 0 are codes 4 and 1; the result keeps row order and gives the text
            // column.
            grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        } else if (acao == QLatin1String("all")) {
            // "Contendo" with abc brings row 3 in as well.
            search(dialog, "Texto", "Contendo", "Maiúsculas", "abc");
            dialog.B_SelecionarTudo->click();
        } else if (acao == QLatin1String("one row")) {
            // Only xyzabc ends in "zabc" as typed, so that row returns at once and the callback
            // just returns.
            search(dialog, "Texto", "Finalizado", "Idêntico", "zabc");
            return 0;
        }
        if (acao == QLatin1String("cancel"))
            dialog.B_Cancela->click();
        else
            dialog.B_OK->click();
        return 0;
    });
    // Result column 2, so each chosen row comes back as its text.
    const std::optional<QStringList> chosen = dialog.Open(lista, 2, 2, 3, lookup::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, QString());
    // An empty list (OK with nothing chosen) and no list (cancel) are kept apart.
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
        // Unlike TF_PesquisaGlobal5, this dialog lists RowId and shows its column.
        rowidShown = !dialog.ui->DBGrid1->isColumnHidden(2);
        found = search(dialog, "Texto", "Contendo", "Idêntico", "Brien");
        // A single row found leaves this dialog open with the grid focused; OK then returns row
        // 9's text.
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

void TestPesquisa::marking_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("esperado");
    // The active rows holding "abc" are codes 1, 2 and 4, in this order.
    QTest::newRow("the marked rows, in the grid's order") << "check 2nd and 3rd" << "2|4";
    QTest::newRow("marks follow the grid's sorting") << "check 1st and 3rd, sort descending" << "4|1";
    QTest::newRow("mark all") << "all" << "1|2|4";
    QTest::newRow("mark all, then unmark all") << "all, none" << "";
    QTest::newRow("reverse after marking the first") << "check 1st, invert" << "2|4";
    QTest::newRow("reverse twice gives the marks back") << "check 2nd, invert, invert" << "2";
    QTest::newRow("a double click marks the current row and confirms") << "check 1st, double click 3rd" << "1|4";
    QTest::newRow("a new search drops the marks") << "all, search again" << "";
    QTest::newRow("the marking buttons leave an empty result alone") << "empty, all" << "";
    QTest::newRow("a one-row result returns its row unmarked") << "search one row" << "2";
    QTest::newRow("cancel returns no list") << "check 1st, cancel" << "no list";
}

void TestPesquisa::marking()
{
    QFETCH(QString, acao);
    QFETCH(QString, esperado);
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal5Report dialog;
    // With this text and the default situation, the grid opens on the active rows holding abc.
    dialog.ui->Word_Search->setText(QStringLiteral("abc"));
    int currentBefore = -1, currentAfter = -1;
    dialogs.onModal([&](QDialog&) {
        QTableView* grid = dialog.ui->DBGrid1;
        QAbstractItemModel* model = grid->model();
        // A mark is the check state of column 0.
        auto check = [&](int row) { model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole); };
        // The current row is set before any button, so it can be shown that "mark all" leaves it
        // where it was.
        grid->setCurrentIndex(model->index(1, 1));
        currentBefore = grid->currentIndex().row();
        // The steps run in a fixed order whatever the action's wording: empty search, marks,
        // buttons, inverts, sorting, new search, then the way the dialog ends. The expected lists
        // depend on that order.
        if (acao.startsWith(QLatin1String("empty")))
            search(dialog, "Descrição", "=", "Idêntico", "zzz");
        if (acao.contains(QLatin1String("check 1st")))
            check(0);
        if (acao.contains(QLatin1String("2nd")))
            check(1);
        if (acao.contains(QLatin1String("3rd")) && !acao.contains(QLatin1String("double")))
            check(2);
        if (acao.contains(QLatin1String("all"))) {
            dialog.b_SelecionarTodos->click();
            currentAfter = grid->currentIndex().row();
        }
        if (acao.contains(QLatin1String("none")))
            dialog.b_DesmarcarTodos->click();
        // One click for each "invert" in the action, so "invert, invert" clicks twice.
        for (qsizetype at = acao.indexOf(QLatin1String("invert")); at >= 0; at = acao.indexOf(QLatin1String("invert"), at + 1))
            dialog.b_InverterSelecao->click();
        if (acao.contains(QLatin1String("sort descending"))) {
            // The first click on Código sorts ascending and the second descending; the marks stay
            // with their rows.
            dialog.DBGrid1TitleClick(1);
            dialog.DBGrid1TitleClick(1);
        }
        if (acao.contains(QLatin1String("search again")))
            search(dialog, "Descrição", "Contendo", "Maiúsculas", "abc");
        if (acao == QLatin1String("search one row")) {
            // Of the rows ending in xyz only code 2 is active.
            search(dialog, "Descrição", "Finalizado", "Idêntico", "xyz");
            return 0;
        }
        if (acao.contains(QLatin1String("double click"))) {
            grid->setCurrentIndex(model->index(2, 1));
            // The double click marks code 4 and confirms, joining the mark already on code 1.
            emit grid->doubleClicked(grid->currentIndex());
            return 0;
        }
        if (acao.contains(QLatin1String("cancel")))
            dialog.B_Cancela->click();
        else
            dialog.B_OK->click();
        return 0;
    });
    // Marking needs both a list with a leading mark column and the flag.
    dialog.parametrosPesquisa.Sql = listaMarcas;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> chosen = dialog.Open();
    QCOMPARE(chosen ? chosen->join(u'|') : QStringLiteral("no list"), esperado);
    if (acao == QLatin1String("all"))
        QCOMPARE(currentAfter, currentBefore);
}

void TestPesquisa::markingPanelAndColumns()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal5Report dialog;
    QStringList columns;
    QString markCaption;
    bool panelShown = false, markIsCheckBox = false, panelShownAfter = true;
    dialogs.onModal([&](QDialog&) {
        for (int i = 0; i < dialog.ui->ComboBox1->count(); ++i)
            columns << dialog.ui->ComboBox1->itemText(i);
        QAbstractItemModel* model = dialog.ui->DBGrid1->model();
        markCaption = model->headerData(0, Qt::Horizontal).toString();
        // The mark cells hold an unchecked state and show no text.
        markIsCheckBox = model->index(0, 0).data(Qt::CheckStateRole) == QVariant(Qt::Unchecked)
                         && model->index(0, 0).data().toString().isEmpty();
        panelShown = dialog.ui->pnlMultiplasSelecao->isVisible();
        return 0;
    });
    dialog.parametrosPesquisa.Sql = listaMarcas;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    QVERIFY(!dialog.Open().has_value());
    QCOMPARE(columns, QStringList({"Código", "Descrição"}));
    QCOMPARE(markCaption, QString());
    QVERIFY(markIsCheckBox);
    QVERIFY(panelShown);
    // Open resets the flag too, as it does Sql.
    QVERIFY(!dialog.parametrosPesquisa.utilizaMultiplasSelecao);

    // The single-choice mode hides the marking panel.
    dialogs.onModal([&](QDialog&) {
        panelShownAfter = dialog.ui->pnlMultiplasSelecao->isVisible();
        return 0;
    });
    dialog.parametrosPesquisa.Sql = listaSituacao;
    dialog.Open();
    QVERIFY(!panelShownAfter);

    // Marking needs the mark as the first column; the record is reset all the same.
    dialog.parametrosPesquisa.Sql = listaSituacao;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // The flag asks for marks, but this list's first column is Código, so Open throws; the
    // parameters are still reset and the query closed.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, dialog.Open());
    QVERIFY(dialog.parametrosPesquisa.Sql.isEmpty());
    QVERIFY(!dialog.Query.isActive());
}

namespace {

// Searches the earliest dialog for `texto` in the mode of `radio` (Enter in the box).
QStringList searchEarliest(lookup::TF_PesquisaGlobal& dialog, QRadioButton* radio, const QString& texto)
{
    // The radio picks the mode; earliestDialogSearch pairs buttons 1, 2 and 3 with contains,
    // starts with and ends with.
    radio->setChecked(true);
    dialog.ui->Word_Search->setText(texto);
    dialog.ui->Word_Search->setFocus();
    QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
    return codes(dialog);
}

} // namespace

void TestPesquisa::earliestDialogSearch_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QString>("primeiroTexto");
    QTest::newRow("containing, in any case") << "Conteúdo" << "abc" << list("1,2,3,4") << "abcdef";
    // Blanks around the value are trimmed before the pattern is built.
    QTest::newRow("starting with, blanks trimmed") << "Iniciado por" << " abc " << list("1,2,4") << "abcdef";
    QTest::newRow("ending with") << "Finalizado por" << "ABC" << list("3,4") << "xyzabc";
    // The percent sign matches only itself, so only row 5 comes back.
    QTest::newRow("a percent sign is searched as text") << "Conteúdo" << "%" << list("5") << "50% off";
    QTest::newRow("an always-true condition is searched as text") << "Conteúdo" << "' OR '1'='1" << list("16") << "' OR '1'='1";
}

void TestPesquisa::earliestDialogSearch()
{
    QFETCH(QString, modo);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    QFETCH(QString, primeiroTexto);
    Session s;
    const QString before = s.contents();
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal dialog;
    QStringList opened, found;
    bool stayedOpen = false;
    dialogs.onModal([&](QDialog&) {
        opened = codes(dialog);
        // The three modes map onto the three radio buttons of uiModo.
        QRadioButton* radio = modo == QStringLiteral("Conteúdo")       ? dialog.uiModo->RadioButton1
                              : modo == QStringLiteral("Iniciado por") ? dialog.uiModo->RadioButton2
                                                                       : dialog.uiModo->RadioButton3;
        found = searchEarliest(dialog, radio, texto);
        stayedOpen = dialog.isVisible();
        dialog.B_OK->click();
        return 0;
    });
    // This dialog runs the caller's own query text; ResultField 2 makes it return the text column.
    dialog.Query.setSql(listaAntiga + QStringLiteral(" order by codigo"));
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    // Text left in the box by an earlier call must not filter the rows shown.
    dialog.ui->Word_Search->setText(QStringLiteral("left by the last call"));
    const QVariant chosen = dialog.Open();
    // The box is emptied on showing: every row with a text.
    QCOMPARE(opened, list("1,2,3,4,5,6,7,8,9,10,11,12,13,14,16"));
    QCOMPARE(found, esperado);
    // Even a single row found waits for a confirmation.
    QVERIFY(stayedOpen);
    // OK returns the current (first) row's ResultField and keeps all its columns.
    QCOMPARE(chosen.toString(), primeiroTexto);
    // GetResults reads the confirmed row's columns by position, starting at 1.
    QCOMPARE(dialog.GetResults(1).toString(), esperado.first());
    QCOMPARE(dialog.GetResults(2).toString(), primeiroTexto);
    QVERIFY(!dialog.Query.isActive());
    QCOMPARE(s.contents(), before);
}

void TestPesquisa::earliestDialogWithoutSearchPanel()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal dialog;
    bool panelHidden = false;
    QStringList rows, afterF3;
    dialogs.onModal([&](QDialog&) {
        // Without WordSearch the search panel is hidden and its menu action disabled.
        panelHidden = dialog.ui->Panel1->isHidden() && !dialog.ui->Pesquisar1->isEnabled();
        rows = codes(dialog);
        dialog.uiModo->RadioButton2->setChecked(true);
        dialog.ui->Word_Search->setText(QStringLiteral("abc"));
        // F3 does not search here, even with a mode chosen and text in the box.
        QTest::keyClick(dialog.ui->DBGrid1, Qt::Key_F3);
        afterF3 = codes(dialog);
        dialog.B_OK->click();
        return 0;
    });
    dialog.Query.setSql(listaAntiga);
    // OK returns "1", the code of the first row.
    QCOMPARE(dialog.Open().toString(), QStringLiteral("1"));
    QVERIFY(panelHidden);
    QCOMPARE(rows.size(), 15);
    QCOMPARE(afterF3, rows);

    // A cancel returns null and keeps the last confirmed row.
    dialogs.onModal([&](QDialog&) {
        dialog.B_Cancela->click();
        return 0;
    });
    QVERIFY(dialog.Open().isNull());
    QCOMPARE(dialog.GetResults(2).toString(), QStringLiteral("abcdef"));
    // The query has two columns, so position 3 throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, dialog.GetResults(3));
}

void TestPesquisa::earliestResortText_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // The blank before a where or order by stays in the head, and the
    // rebuilt text brings its own: blanks add up, harmlessly.
    const QString asc = QStringLiteral(R"( order by "Código" ASC /* ORDER ASC */)");
    const QString desc = QStringLiteral(R"( order by "Código" DESC /* ORDER DESC */)");
    QTest::newRow("no condition: ascending") << "select * from t" << "select * from t" + asc;
    // WHERE is found in any case; the condition "a = 1" is trimmed and re-joined after the head's
    // own blank, giving two blanks.
    QTest::newRow("the condition is kept, trimmed; a final line break dropped")
        << "select * from t WHERE  a = 1 \n" << "select * from t  where a = 1" + asc;
    QTest::newRow("ascending by it becomes descending") << "select * from t where a = 1" + asc << "select * from t  where a = 1" + desc;
    QTest::newRow("descending by it becomes ascending") << "select * from t" + desc << "select * from t " + asc;
    QTest::newRow("ordered by another column: ascending by this one")
        << R"(select * from t where a = 1 order by "Texto" ASC /* ORDER ASC */)" << "select * from t  where a = 1" + asc;
    // Ordered by "Código" with no ASC or DESC marker, so no order by is added.
    QTest::newRow("ordered by exactly this name: left unordered") << R"(select * from t where a = 1 order by "Código")"
                                                                   << "select * from t  where a = 1";
    QTest::newRow("the first where of a sub-select splits there")
        << R"(select (select max(b) from u where u.k = t.k) m from t where a = 1)"
        << R"(select (select max(b) from u  where u.k = t.k) m from t where a = 1)" + asc;
}

void TestPesquisa::earliestResortText()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    // reordenado takes the query text and the title of the clicked column.
    QCOMPARE(lookup::reordenado(texto, QStringLiteral("Código")), esperado);
}

void TestPesquisa::earliestDialogTitleClick()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaGlobal dialog;
    QStringList ascending, descending, afterFailure, searched;
    QString textBefore, textAfter;
    dialogs.onModal([&](QDialog&) {
        searched = searchEarliest(dialog, dialog.uiModo->RadioButton1, QStringLiteral("abc"));
        // Each click on column 0 flips between ascending and descending order by Código.
        dialog.DBGrid1TitleClick(0);
        ascending = codes(dialog);
        dialog.DBGrid1TitleClick(0);
        descending = codes(dialog);
        return 0;
    });
    dialog.Query.setSql(listaAntiga);
    dialog.WordSearch = true;
    dialog.Open();
    QCOMPARE(searched, list("1,2,3,4"));
    // The filter's value survives the new text.
    QCOMPARE(ascending, list("1,2,3,4"));
    QCOMPARE(descending, list("4,3,2,1"));

    // The first "order by" stands inside a sub-select: the rebuilt text is cut
    // there and fails; the old text comes back with its rows.
    dialogs.onModal([&](QDialog&) {
        searchEarliest(dialog, dialog.uiModo->RadioButton2, QStringLiteral("ab"));
        textBefore = dialog.Query.sql();
        try {
            // This click fails with "Erro no filtro!" and a ui::Abort; had it not, "no abort"
            // would make the list comparison fail.
            dialog.DBGrid1TitleClick(1);
            afterFailure << QStringLiteral("no abort");
        } catch (const ui::Abort&) {
        }
        afterFailure << codes(dialog);
        textAfter = dialog.Query.sql();
        return 0;
    });
    // The sub-select's order by is the first one in the text.
    dialog.Query.setSql(listaAntiga + QStringLiteral(" and codigo in (select codigo from zemra.textos order by codigo)"));
    dialog.Open();
    QCOMPARE(dialogs.messages().size(), std::size_t(1));
    QCOMPARE(dialogs.messages()[0].text, QStringLiteral("Erro no filtro!"));
    // Starting with "ab" in any case, rows 1, 2 and 4 are still shown after the failure.
    QCOMPARE(afterFailure, list("1,2,4"));
    QCOMPARE(textAfter, textBefore);
}

void TestPesquisa::dateColumnByShownText_data()
{
    QTest::addColumn<QString>("comparacao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    // Text comparisons work on the shown dd/MM/yyyy text: "12/2026" is in lots 1, 2 and 6.
    QTest::newRow("contains month and year as shown") << "Contendo" << "12/2026" << list("1,2,6");
    QTest::newRow("starts with day and month") << "Iniciado" << "13/12" << list("1,5,6");
    QTest::newRow("ends with the year") << "Finalizado" << "2025" << list("5");
    // "=" compares whole days, so lot 6 at 10:30 matches; lot 7's null date matches no comparison,
    // not even "<>".
    QTest::newRow("equal to the day shown, whatever its time") << "=" << "13/12/2026" << list("1,6");
    QTest::newRow("different") << "<>" << "13/12/2026" << list("2,3,4,5");
    // As text "01/01/2027" would come before "13/12/2026"; as days it comes after.
    QTest::newRow("before a day, in date order") << "<" << "13/12/2026" << list("2,3,5");
    // "1/12/2026" is still read as a date; the lots on or after 01/12/2026 are 1, 2, 4 and 6.
    QTest::newRow("from a day on, typed without leading zero") << ">=" << "1/12/2026" << list("1,2,4,6");
    QTest::newRow("up to a day") << "<=" << " 28/11/2026 " << list("3,5");
    // Lot 6 is later in the day but on the same day, so ">" leaves it out.
    QTest::newRow("after a day") << ">" << "13/12/2026" << list("4");
}

void TestPesquisa::dateColumnByShownText()
{
    QFETCH(QString, comparacao);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    Session s;
    ui::ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialog;
    QStringList found, shownDates;
    // The grid shows dates as dd/MM/yyyy, not as day numbers.
    dialogs.onModal([&](QDialog&) {
        for (int r = 0; r < dialog.ui->DBGrid1->model()->rowCount(); ++r)
            shownDates << dialog.ui->DBGrid1->model()->index(r, 1).data().toString();
        found = search(dialog, QStringLiteral("Data Abate"), comparacao, QStringLiteral("Maiúsculas"), texto);
        return 0;
    });
    const QVariant result = dialog.Open(listaLotes, 1, 2, 3, pgStyle::pgWordSearch, QString());
    QCOMPARE(shownDates.first(), QStringLiteral("13/12/2026"));
    QCOMPARE(found, esperado);
    QCOMPARE(shown(result), esperado.size() == 1 ? esperado.first() : QStringLiteral("null"));
    QVERIFY(dialogs.messages().empty());

    // A value that is not a date, where days are compared, is said so and the dialog stays.
    bool stayed = false;
    dialogs.onModal([&](QDialog&) {
        // "12/2026" works as text but is not a date, which ">" needs.
        search(dialog, QStringLiteral("Data Abate"), QStringLiteral(">"), QStringLiteral("Maiúsculas"), QStringLiteral("12/2026"));
        stayed = dialog.isVisible();
        return 0;
    });
    dialog.Open(listaLotes, 1, 2, 3, pgStyle::pgWordSearch, QString());
    QVERIFY(stayed);
    QCOMPARE(dialogs.messages().size(), std::size_t(1));
    QCOMPARE(dialogs.messages()[0].text, QStringLiteral("'12/2026' não é uma data válida"));
}

// The lot search as the filter panel opens it: date column, "Contendo".
void TestPesquisa::lotSearchFindsMonthAndYear()
{
    Session s;
    ui::ScriptedDialogs dialogs;
    lookup::TF_PesquisaMultiplaSelecao5 dialog;
    QString column, comparison;
    QStringList found;
    dialogs.onModal([&](QDialog&) {
        // The dialog opens with the date column and "Contendo" already chosen.
        column = dialog.ui->ComboBox1->currentText();
        comparison = dialog.ui->ComboBox2->currentText();
        dialog.ui->Word_Search->setText(QStringLiteral("12/2026"));
        QTest::keyClick(dialog.ui->Word_Search, Qt::Key_Return);
        found = codes(dialog);
        // Select all, then OK, returns the lot numbers of the rows found, as result column 1.
        dialog.B_SelecionarTudo->click();
        dialog.B_OK->click();
        return 0;
    });
    const std::optional<QStringList> chosen =
        dialog.Open(listaLotes, 1, 2, 3, lookup::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, QString());
    QCOMPARE(column, QStringLiteral("Data Abate"));
    QCOMPARE(comparison, QStringLiteral("Contendo"));
    QCOMPARE(found, list("1,2,6"));
    QCOMPARE(chosen, std::optional<QStringList>(list("1,2,6")));
}

void TestPesquisa::downGoesIntoTheGrid_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("search dialog") << "global5";
    QTest::newRow("multiple selection") << "multipla";
    QTest::newRow("situation filter") << "situacao";
    QTest::newRow("earlier dialog") << "global2";
}

// Down in the search box moves into the grid on the current row; Down and
// Up then move between rows, and the box keeps its text.
void TestPesquisa::downGoesIntoTheGrid()
{
    QFETCH(QString, dialogo);
    Session s;
    ui::ScriptedDialogs dialogs;
    // Owned through the base type so one callback drives every kind of dialog.
    std::unique_ptr<TF_PesquisaGlobal5> owned;
    if (dialogo == QLatin1String("multipla"))
        owned = std::make_unique<lookup::TF_PesquisaMultiplaSelecao5>();
    else if (dialogo == QLatin1String("situacao"))
        owned = std::make_unique<lookup::TF_PesquisaGlobal5Report>();
    else if (dialogo == QLatin1String("global2"))
        owned = std::make_unique<lookup::TF_PesquisaGlobal2>();
    else
        owned = std::make_unique<TF_PesquisaGlobal5>();
    TF_PesquisaGlobal5& dialog = *owned;
    // Plenty of rows hold a b, so the grid has at least two rows to move between.
    dialog.ui->Word_Search->setText(QStringLiteral("b"));
    struct Step {
        const char* key;
        QString focus;
        int row;
    };
    QList<Step> seen;
    dialogs.onModal([&](QDialog&) {
        dialog.ui->Word_Search->setFocus();
        for (const auto& [name, key] : {std::pair{"Down", Qt::Key_Down}, {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}}) {
            // The key goes to whatever holds the focus now: the box at first, then the grid.
            QWidget* focus = dialog.focusWidget();
            QTest::keyClick(focus, key);
            seen << Step{name, dialog.focusWidget()->objectName(), dialog.ui->DBGrid1->currentIndex().row()};
        }
        return 0;
    });
    // The derived dialogs are tried before the base, since each kind is opened through its own
    // Open.
    if (auto* situacao = dynamic_cast<lookup::TF_PesquisaGlobal5Report*>(&dialog)) {
        situacao->parametrosPesquisa.Sql = listaSituacao;
        situacao->Open();
    } else if (auto* multipla = dynamic_cast<lookup::TF_PesquisaMultiplaSelecao5*>(&dialog)) {
        multipla->Open(lista, 1, 2, 3, lookup::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, QString());
    } else if (auto* anterior = dynamic_cast<lookup::TF_PesquisaGlobal2*>(&dialog)) {
        anterior->Open(lista, 1, 2, 3, pgStyle::pgWordSearch);
    } else {
        dialog.Open(lista, 1, 2, 3, pgStyle::pgWordSearch, QString());
    }
    QCOMPARE(seen.size(), 3);
    // Down from the box enters the grid on row 0; the second Down moves to row 1, and Up goes back
    // to 0.
    QCOMPARE(seen[0].focus, QStringLiteral("DBGrid1"));
    QCOMPARE(seen[0].row, 0);
    QCOMPARE(seen[1].focus, QStringLiteral("DBGrid1"));
    QCOMPARE(seen[1].row, 1);
    QCOMPARE(seen[2].row, 0);
    QCOMPARE(dialog.ui->Word_Search->text(), QStringLiteral("b"));
    QVERIFY(dialogs.messages().empty());
}

QTEST_MAIN(TestPesquisa)
#include "test_pesquisa.moc"
