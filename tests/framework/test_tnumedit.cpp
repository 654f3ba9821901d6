// The numeric edit: what typing does to its text and caret, how its text
// reads as a number, the range check when it is left, and what it paints
// without the focus.

#include <QTest>

#include "framework/tnumedit.h"

using framework::TNumEdit;

namespace {

// Counts the refusals instead of beeping.
class CountingNumEdit : public TNumEdit {
public:
    // Raised by refuse() in place of a beep; each typing row compares it with the refusals it
    // expects, and leavingOutOfRange reads it after a refused leave.
    int beeps = 0;

protected:
    // Overriding the protected hook keeps a refusal from sounding and makes it countable; the rest
    // of the edit's behaviour stays that of TNumEdit.
    void refuse() override { ++beeps; }
};

} // namespace

class TestTNumEdit : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void parsing_data();
    void parsing();
    void textStopsAtTheEdge();
    void rangeCheck_data();
    void rangeCheck();
    void leavingOutOfRange();
    void focusShowsFixedTextAndSelectsIt();
    void paintedText_data();
    void paintedText();
};

// Each row sets the edit to text with the caret at caret, sends one key, and states the text,
// caret and refusal count that must follow.
void TestTNumEdit::typing_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: whole text selected
    QTest::addColumn<QString>("typed"); // "\b" is Backspace
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("beeps");

    QTest::newRow("no decimals refuse the comma") << 0 << "12" << 2 << "," << "12" << 2 << 1;
    QTest::newRow("no decimals refuse the period") << 0 << "12" << 2 << "." << "12" << 2 << 1;
    QTest::newRow("a period types the decimal comma") << 2 << "12" << 2 << "." << "12," << 3 << 0;
    // "12,3" with the caret after "1": a comma is not inserted again, the caret jumps to 3, just
    // past the comma already there.
    QTest::newRow("a second separator moves the caret after the first") << 2 << "12,3" << 1 << "," << "12,3" << 3 << 0;
    // Digits further than the decimals from the caret go: "12345" with the caret after "1".
    QTest::newRow("a separator cuts what exceeds the decimals") << 2 << "12345" << 1 << "," << "1,23" << 2 << 0;
    QTest::newRow("full decimals refuse a digit at the end") << 2 << "12,34" << 5 << "5" << "12,34" << 5 << 1;
    // The caret sits between "3" and "4" of "12,34"; with both decimals taken, "5" overwrites the
    // last digit instead of pushing it out, so "12,35" with the caret at 5.
    QTest::newRow("a digit among full decimals replaces the last") << 2 << "12,34" << 4 << "5" << "12,35" << 5 << 0;
    QTest::newRow("a digit among free decimals is inserted") << 2 << "12,3" << 4 << "5" << "12,35" << 5 << 0;
    QTest::newRow("backspace at the end of full decimals") << 2 << "12,34" << 5 << "\b" << "12,3" << 4 << 0;
    QTest::newRow("minus makes the value negative") << 2 << "123" << 1 << "-" << "-123" << 2 << 0;
    // The sign goes and the caret moves one place left, from 2 to 1, so it stays after the same
    // "1".
    QTest::newRow("minus makes it positive again") << 2 << "-123" << 2 << "-" << "123" << 1 << 0;
    QTest::newRow("minus leaves zero as it is") << 2 << "0" << 1 << "-" << "0" << 1 << 0;
    QTest::newRow("minus replaces a whole selection") << 2 << "123" << -1 << "-" << "-" << 1 << 0;
    // Caret 0 of "-123" is before the sign; a digit there would follow it, so it is refused and
    // counted.
    QTest::newRow("nothing goes before the minus sign") << 2 << "-123" << 0 << "4" << "-123" << 0 << 1;
    QTest::newRow("minus at the front of a negative value") << 2 << "-123" << 0 << "-" << "123" << 0 << 0;
    QTest::newRow("a letter is refused") << 2 << "12" << 2 << "a" << "12" << 2 << 1;
    QTest::newRow("a blank is refused") << 2 << "12" << 1 << " " << "12" << 1 << 1;
    QTest::newRow("a digit replaces a whole selection") << 2 << "12,34" << -1 << "7" << "7" << 1 << 0;
}

// Each row uses a fresh edit, so beeps starts from zero.
void TestTNumEdit::typing()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    QFETCH(int, beeps);

    CountingNumEdit edit;
    // Wide enough that the width stop shown in textStopsAtTheEdge never refuses these short texts.
    edit.setFixedWidth(200);
    edit.setDecimals(decimals);
    edit.setText(text);
    // A negative caret in the data means the whole text is selected before the key.
    if (caret < 0)
        edit.selectAll();
    else
        edit.setCursorPosition(caret);
    // Backspace is sent as a key; any other typed text sends only its first character, by its
    // Latin-1 code.
    if (typed == QLatin1String("\b"))
        QTest::keyClick(&edit, Qt::Key_Backspace);
    else
        QTest::keyClick(&edit, typed.front().toLatin1());

    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), expectedCaret);
    QCOMPARE(edit.beeps, beeps);
}

void TestTNumEdit::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("thousands separators are dropped") << "1.234,56" << 1234.56;
    QTest::newRow("a leading comma") << ",5" << 0.5;
    QTest::newRow("a minus alone") << "-" << 0.0;
    // A minus that is not the first character is dropped and its digits kept: "12-3" reads as 123.
    QTest::newRow("a minus that is not first") << "12-3" << 123.0;
    QTest::newRow("a negative number") << "-1,5" << -1.5;
    // Only the first comma separates decimals; later ones are dropped and the digits joined:
    // "1,2,3" reads as 1.23.
    QTest::newRow("only the first decimal separator") << "1,2,3" << 1.23;
    // Anything but digits, a leading minus and the first comma is ignored, so the blank between
    // "1" and "000" vanishes: 1000.5.
    QTest::newRow("pasted letters and blanks") << "R$ 1 000,50x" << 1000.5;
    QTest::newRow("empty") << "" << 0.0;
}

void TestTNumEdit::parsing()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // parse is static, so the rows need no widget.
    QCOMPARE(TNumEdit::parse(text), value);
}

// Twenty digits typed into a 50-pixel edit: some are kept, but typing stops before the text's
// painted width reaches the widget's width.
void TestTNumEdit::textStopsAtTheEdge()
{
    CountingNumEdit edit;
    edit.setFixedWidth(50);
    edit.setDecimals(0);
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("12345678901234567890"));
    QVERIFY(!edit.text().isEmpty());
    QVERIFY2(edit.text().size() < 20, qPrintable(edit.text()));
    QVERIFY(edit.fontMetrics().horizontalAdvance(edit.text()) < edit.width());
}

void TestTNumEdit::rangeCheck_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("passes");
    // Both bounds at 0 mean no check at all, so even -5 passes.
    QTest::newRow("no range") << 0.0 << 0.0 << -5.0 << true;
    QTest::newRow("inside") << 1.0 << 10.0 << 5.0 << true;
    QTest::newRow("on the bounds") << 1.0 << 10.0 << 10.0 << true;
    QTest::newRow("above") << 1.0 << 10.0 << 10.5 << false;
    QTest::newRow("below") << 1.0 << 10.0 << 0.5 << false;
    // Both bounds apply as soon as either is not 0.
    QTest::newRow("only a lower bound refuses everything") << 1.0 << 0.0 << 5.0 << false;
}

void TestTNumEdit::rangeCheck()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, passes);
    TNumEdit edit;
    edit.setMinValue(minValue);
    edit.setMaxValue(maxValue);
    QCOMPARE(edit.inRange(value), passes);
}

// The window must be active so that focus changes between the two edits really happen.
void TestTNumEdit::leavingOutOfRange()
{
    QWidget window;
    auto* edit = new CountingNumEdit;
    auto* other = new QLineEdit;
    edit->setParent(&window);
    other->setParent(&window);
    other->move(0, 40);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int exits = 0;
    connect(edit, &TNumEdit::exited, this, [&exits] { ++exits; });

    // Without a handler the edit beeps and keeps the focus.
    edit->setFocus();
    // 11 lies outside 1..10; moving the focus away is undone, the edit beeps once and selects its
    // text in the fixed form "11,00".
    edit->setText(QStringLiteral("11"));
    other->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->beeps, 1);
    QCOMPARE(exits, 0);
    QCOMPARE(edit->selectedText(), QStringLiteral("11,00"));

    // The handler is told in place of the beep.
    QObject* told = nullptr;
    // With a handler set, it receives the edit as sender and the beep count stays at 1.
    edit->setOnOutOfRange([&told](QObject* sender) { told = sender; });
    other->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(told, edit);
    QCOMPARE(edit->beeps, 1);
    QCOMPARE(exits, 0);

    // A value in range lets the focus go and reports the exit.
    edit->setText(QStringLiteral("7"));
    other->setFocus();
    // Gives the focus change time to settle before the checks.
    QTest::qWait(20);
    QVERIFY(other->hasFocus());
    // The exited signal fires only on this accepted leave, not on either refused one.
    QCOMPARE(exits, 1);
}

// On entering, the edit replaces its text by the fixed form of its value, selects all of it and
// emits entered.
void TestTNumEdit::focusShowsFixedTextAndSelectsIt()
{
    QWidget window;
    auto* edit = new TNumEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->setValue(1234.5);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int enters = 0;
    connect(edit, &TNumEdit::entered, this, [&enters] { ++enters; });

    other->setFocus();
    // Text set while unfocused, with a thousands separator and one decimal; the tab focus turns it
    // into "1234,50".
    edit->setText(QStringLiteral("1.234,5"));
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->text(), QStringLiteral("1234,50"));
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(enters, 1);

    // A click into the unfocused edit selects everything too.
    other->setFocus();
    // A click 5 pixels in from the left edge also enters with the whole text selected, so entered
    // counts 2.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("1234,50"));
    QCOMPARE(enters, 2);
}

// The painted text is what shows without focus; fixed is text(). With the separator on, "." groups
// thousands; fixed never has it.
void TestTNumEdit::paintedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("painted");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("thousands and decimals") << 1234.5 << 2 << true << "1.234,50" << "1234,50";
    // -1234567.891 rounds to two decimals, ",89", and the sign stays in front of the groups.
    QTest::newRow("negative") << -1234567.891 << 2 << true << "-1.234.567,89" << "-1234567,89";
    QTest::newRow("no decimals") << 12345.0 << 0 << true << "12.345" << "12345";
    QTest::newRow("separators off") << 1234.5 << 2 << false << "1234,50" << "1234,50";
    // Zero shows all three decimals, and with no thousands the two forms match.
    QTest::newRow("zero") << 0.0 << 3 << true << "0,000" << "0,000";
}

void TestTNumEdit::paintedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, separator);
    QFETCH(QString, painted);
    QFETCH(QString, fixed);
    TNumEdit edit;
    edit.setDecimals(decimals);
    edit.setShowSeparator(separator);
    edit.setValue(value);
    QCOMPARE(edit.paintedText(), painted);
    QCOMPARE(edit.text(), fixed);
}

QTEST_MAIN(TestTNumEdit)
#include "test_tnumedit.moc"
