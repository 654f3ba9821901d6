/*
 * Tests the base windows of the form chain. For TF_Single_Form5 it checks keyboard handling; for
 * TF_Consult_Form5 it checks ORDER BY rewriting, sorting on a title click, the toolbar and the
 * find button. KeyWindow builds a shown, active single form holding two line edits, a memo and a
 * grid, so key clicks reach the form's own handling. The ordering tests first check
 * framework::withOrderBy on plain line lists. They then check a grid whose header click reopens a
 * live query through that rewriting.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "db/query.h"
#include "framework/createform.h"
#include "framework/orderbyclause.h"
#include "framework/tf_consult_form5.h"
#include "support/memorydatabase.h"
#include "ui/querymodel.h"
#include "ui/speedbutton.h"

using framework::TF_Consult_Form5;
using framework::TF_Single_Form5;

namespace {

// A window of the chain with two fields, a memo and a grid of 2 × 3 cells.
struct KeyWindow {
    // Declared first, because the widget members below take its client area as their parent, and
    // members are initialised in declaration order.
    std::unique_ptr<TF_Single_Form5> form = framework::createForm<TF_Single_Form5>();
    QLineEdit* first = new QLineEdit(form->clientArea());
    QLineEdit* second = new QLineEdit(form->clientArea());
    QPlainTextEdit* memo = new QPlainTextEdit(form->clientArea());
    QTableView* grid = new QTableView(form->clientArea());
    // Two rows of three columns, so the wrap test can start in the last column.
    QStandardItemModel model{2, 3};

    KeyWindow()
    {
        auto* column = new QVBoxLayout(form->clientArea());
        // Stacks the four widgets top to bottom in the client area.
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(grid)})
            column->addWidget(w);
        grid->setModel(&model);
        form->show();
        // Made active so key clicks are delivered to the form.
        QApplication::setActiveWindow(form.get());
    }
};

} // namespace

class TestBaseForms : public QObject {
    Q_OBJECT
private slots:
    void enterInAFieldMovesToTheNextAndIsSwallowed()
    {
        KeyWindow w;
        QSignalSpy returned(w.first, &QLineEdit::returnPressed);
        w.first->setFocus();
        // Enter moves the focus to the next field.
        QTest::keyClick(w.first, Qt::Key_Return);
        QCOMPARE(w.form->focusWidget(), w.second);
        // The form takes the key before the field does, so returnPressed is never emitted.
        QCOMPARE(returned.count(), 0);
    }

    void enterInAGridMovesTheColumnAndWraps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("next column") << 0 << 1;
        // From column 2, the last of three, Enter goes back to column 0 and stays in row 1.
        QTest::newRow("last column wraps to the first of the same row") << 2 << 0;
    }
    void enterInAGridMovesTheColumnAndWraps()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        KeyWindow w;
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.model.index(1, from));
        QTest::keyClick(w.grid, Qt::Key_Return);
        QCOMPARE(w.grid->currentIndex(), w.model.index(1, to));
        // The focus stays in the grid.
        QCOMPARE(w.form->focusWidget(), w.grid);
    }

    void enterInAMemoIsALineBreak()
    {
        KeyWindow w;
        w.memo->setFocus();
        QTest::keyClicks(w.memo, QStringLiteral("a"));
        // In a memo, Return breaks the line instead of moving the focus.
        QTest::keyClick(w.memo, Qt::Key_Return);
        QTest::keyClicks(w.memo, QStringLiteral("b"));
        QCOMPARE(w.memo->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(w.form->focusWidget(), w.memo);
    }

    void escClosesTheWindowAsBSairDoes()
    {
        KeyWindow w;
        // Waits until the window is active, so Escape reaches it.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        int sairClicks = 0;
        connect(w.form->B_Sair, &QToolButton::clicked, this, [&] { ++sairClicks; });
        w.first->setFocus();
        QTest::keyClick(w.first, Qt::Key_Escape);
        // Escape hides the form and clicks B_Sair exactly once.
        QVERIFY(!w.form->isVisible());
        QCOMPARE(sairClicks, 1);
    }

    void orderingClauseReplacesTheMarkedTail_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        const QString where = QStringLiteral("/* Clausula WHERE */");
        const QString order = QStringLiteral("/* Clausula ORDER BY */");
        // Without the ORDER BY marker, both marker lines and the clause are appended.
        QTest::newRow("no marker: three lines appended")
            << QStringList{QStringLiteral("select * from t")} << QStringLiteral("NOME")
            << QStringList{QStringLiteral("select * from t"), where, order, QStringLiteral("ORDER BY \"NOME\"")};
        // Everything from the marker on is replaced, including a trailing comment line.
        QTest::newRow("marked tail replaced, whatever followed it dropped")
            << QStringList{QStringLiteral("select * from t"), where, order, QStringLiteral("ORDER BY X DESC"), QStringLiteral("-- fim")}
            << QStringLiteral("NOME")
            << QStringList{QStringLiteral("select * from t"), where, order, QStringLiteral("ORDER BY \"NOME\"")};
        QTest::newRow("marker on the first line: nothing deleted")
            << QStringList{order + QStringLiteral(" select * from t")} << QStringLiteral("A")
            << QStringList{order + QStringLiteral(" select * from t"), where, order, QStringLiteral("ORDER BY \"A\"")};
        // A double quote in the field name is doubled inside the quoted identifier.
        QTest::newRow("double quote in the name doubled")
            << QStringList{QStringLiteral("select 1")} << QStringLiteral("A\"B")
            << QStringList{QStringLiteral("select 1"), where, order, QStringLiteral("ORDER BY \"A\"\"B\"")};
    }
    void orderingClauseReplacesTheMarkedTail()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        const QStringList once = framework::withOrderBy(lines, field);
        QCOMPARE(once, expected);
        // Applying it again to its own output gives the same lines.
        QCOMPARE(framework::withOrderBy(once, field), expected); // a second click changes nothing
    }

    void titleClickReopensTheGridSortedByThatColumn()
    {
        testsupport::MemoryDatabase mem("create table t(nome text, codigo integer);"
                                        "insert into t values ('Carla', 1), ('Ana', 3), ('Bruno', 2);");
        auto form = framework::createForm<TF_Consult_Form5>();
        db::Query query;
        // The query starts ordered by codigo descending: Ana (3), Bruno (2), Carla (1).
        query.setSql(QStringList{QStringLiteral("select nome, codigo from t"), QStringLiteral("/* Clausula WHERE */"),
                                 QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("order by codigo desc")});
        query.open();
        ui::QueryModel model(query);
        QTableView grid(form->clientArea());
        grid.setModel(&model);
        form->attachTitleClick(&grid);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Ana"));

        form->show();
        // Clicks 5 pixels inside section 0 of the header.
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        QVERIFY(query.isActive());
        // The tail is rewritten with the quoted column name.
        QCOMPARE(query.sqlLines().last(), QStringLiteral("ORDER BY \"nome\""));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Ana"));
        // Sorted by nome: Ana, Bruno, Carla.
        QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("Carla"));

        // Calls the same handler directly for column 1: ORDER BY "codigo" puts Carla (1) first.
        form->CliqueTitulo(&grid, 1);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Carla"));
        // Still four lines, because the tail is replaced, not appended.
        QCOMPARE(query.sqlLines().size(), 4);
        // No override cursor is left after the reopen.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void consultationToolBar()
    {
        auto form = framework::createForm<TF_Consult_Form5>();
        QCOMPARE(form->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
        const QStringList names{QStringLiteral("B_Sair"), QStringLiteral("ToolButton1"), QStringLiteral("B_Localiza"),
                                QStringLiteral("b_detalhe"), QStringLiteral("b_imprime"), QStringLiteral("b_grafico")};
        QWidget* toolBar = form->findChild<QWidget*>(QStringLiteral("ToolBar1"));
        QStringList order;
        // Walks the toolbar layout and keeps only the named buttons, in layout order.
        for (int i = 0; i < toolBar->layout()->count(); ++i)
            if (QWidget* w = toolBar->layout()->itemAt(i)->widget(); w && names.contains(w->objectName()))
                order << w->objectName();
        QCOMPARE(order, names);
        // The chart button exists but is hidden.
        QVERIFY(form->b_grafico->isHidden());
    }

    void findTakesTheFocusSoTheFieldFinishesItsEdit()
    {
        auto form = framework::createForm<TF_Consult_Form5>();
        auto* field = new QLineEdit(form->clientArea());
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        field->setFocus();
        QSignalSpy finished(field, &QLineEdit::editingFinished);
        QTest::keyClicks(field, QStringLiteral("12"));
        // Clicking B_Localiza takes the focus from the field, which ends its edit and emits
        // editingFinished once.
        form->B_Localiza->click();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!field->hasFocus());
    }
};

QTEST_MAIN(TestBaseForms)
#include "test_baseforms.moc"
