// The keys of the filter panel as a user presses them, on the real window:
// Tab and Enter move on from every field, the list memos included (no tab
// character, no line glued to the next), Shift+Tab goes back, and only
// Ctrl+Enter starts a new line in a list memo.

#include <QtTest>

#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "reportmodule.h"
#include "ui_tf_restoquegeral.h"

using report::TF_REstoqueGeral;
using reporttest::ReportModule;

namespace {

using Control = std::function<QWidget*(TF_REstoqueGeral&)>;

template <class T>
Control control(T* Ui_TF_REstoqueGeral::*member)
{
    return [member](TF_REstoqueGeral& w) -> QWidget* { return w.ui->*member; };
}

QString textOf(QWidget* w)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    return static_cast<QLineEdit*>(w)->text();
}

// Presses `keys` one after the other, each on the control that has the
// focus at that moment: a named key ("Tab", "Ctrl+Enter", ...) or a text
// typed character by character.
void press(const QStringList& keys)
{
    static const QMap<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
        {QStringLiteral("Shift+Tab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Shift+Enter"), {Qt::Key_Return, Qt::ShiftModifier}},
        {QStringLiteral("Keypad Enter"), {Qt::Key_Enter, Qt::KeypadModifier}},
        {QStringLiteral("Ctrl+Enter"), {Qt::Key_Return, Qt::ControlModifier}},
    };
    for (const QString& key : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, qPrintable(QStringLiteral("no control has the focus before ") + key));
        if (named.contains(key))
            QTest::keyClick(focus, named[key].first, named[key].second);
        else
            QTest::keyClicks(focus, key);
    }
}

} // namespace

Q_DECLARE_METATYPE(Control)

class TestFilterKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;

private slots:
    void initTestCase() { m = std::make_unique<ReportModule>(40); }
    void cleanupTestCase() { m.reset(); }

    void keys_data();
    void keys();
};

void TestFilterKeys::keys_data()
{
    QTest::addColumn<Control>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("text");

    const Control especie = control(&Ui::TF_REstoqueGeral::edtEspecieMovimento);
    const Control lote = control(&Ui::TF_REstoqueGeral::memoLoteAbate);
    const Control sif = control(&Ui::TF_REstoqueGeral::MemoSIF);
    // After the species comes the packing-date check; the lot list is the
    // last field before the check of boxes available for sale (the packing
    // dates are disabled while their check is clear).
    QTest::newRow("species: Tab moves on and types no tab") << especie << QStringList{"PRD", "Tab"} << "chk_dataEmbalagem" << "PRD";
    QTest::newRow("species: Enter moves on") << especie << QStringList{"PRD", "Enter"} << "chk_dataEmbalagem" << "PRD";
    QTest::newRow("species: Shift+Enter moves on") << especie << QStringList{"PRD", "Shift+Enter"} << "chk_dataEmbalagem" << "PRD";
    QTest::newRow("species: Shift+Tab goes back") << especie << QStringList{"PRD", "Shift+Tab"} << "EdtDiasEstoqueFim" << "PRD";
    QTest::newRow("species: Ctrl+Enter starts a line") << especie << QStringList{"PRD", "Ctrl+Enter", "AJE"}
                                                      << "edtEspecieMovimento" << "PRD\nAJE";
    QTest::newRow("lots: 5 Enter 6 leaves 5 alone, never lot 56") << lote << QStringList{"5", "Enter", "6"}
                                                                  << "chkListarSomenteCaixasDisponivel" << "5";
    QTest::newRow("lots: keypad Enter moves on") << lote << QStringList{"7", "Keypad Enter"} << "chkListarSomenteCaixasDisponivel"
                                                 << "7";
    QTest::newRow("lots: Tab moves on") << lote << QStringList{"7", "Tab"} << "chkListarSomenteCaixasDisponivel" << "7";
    QTest::newRow("lots: Ctrl+Enter between two lots") << lote << QStringList{"5", "Ctrl+Enter", "6", "Ctrl+Enter", "8"}
                                                       << "memoLoteAbate" << "5\n6\n8";
    QTest::newRow("SIF: Tab moves on") << sif << QStringList{"12", "Tab"} << "chkTendal" << "12";
    QTest::newRow("SIF: Enter moves on") << sif << QStringList{"12", "Enter"} << "chkTendal" << "12";
    QTest::newRow("SIF: Ctrl+Enter starts a line") << sif << QStringList{"12", "Ctrl+Enter", "15"} << "MemoSIF" << "12\n15";
    QTest::newRow("days field: Enter moves on, as the memos do")
        << control(&Ui::TF_REstoqueGeral::EdtDiasEstoqueIni) << QStringList{"5", "Enter"} << "EdtDiasEstoqueFim" << "5";
}

void TestFilterKeys::keys()
{
    QFETCH(Control, start);
    QFETCH(QStringList, keys);
    QFETCH(QString, focusAfter);
    QFETCH(QString, text);
    TF_REstoqueGeral w;
    reporttest::prepare(w, 0);
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget* field = start(w);
    QVERIFY2(field->isVisible(), "the field is shown on the demo plant");
    field->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->clear();
    press(keys);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(textOf(field), text);
    QVERIFY(!textOf(field).contains(u'\t'));
    QCOMPARE(m->dialogs.messages().size(), std::size_t(0));
}

QTEST_MAIN(TestFilterKeys)
#include "test_filterkeys.moc"
