// Display formats as the layouts write them, printed with the module's
// settings (decimal ",", thousands ".").

#include <QTest>

#include "reportengine/displayformat.h"
#include "reportengine/error.h"

using namespace reportengine;

// QTest runs each slot once for every row of its _data twin.
class TestDisplayFormat : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void values_data();
    void values();
    void unsupportedPatterns_data();
    void unsupportedPatterns();
};

void TestDisplayFormat::numbers_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("weight groups thousands") << "#,0.000;-#,0.000" << 1234567.891 << "1.234.567,891";
    QTest::newRow("weight pads decimals") << "#,0.000;-#,0.000" << 12.5 << "12,500";
    QTest::newRow("weight negative section") << "#,0.000;-#,0.000" << -1234.5 << "-1.234,500";
    // 2.0005 has no exact binary form. The result "2,001" shows the half is judged on the decimal
    // value and rounded away from zero.
    QTest::newRow("weight rounds half away from zero") << "#,0.000;-#,0.000" << 2.0005 << "2,001";
    QTest::newRow("weight below one keeps the zero") << "#,0.000;-#,0.000" << 0.25 << "0,250";
    QTest::newRow("count") << "#,0;-#,0" << 1500.0 << "1.500";
    QTest::newRow("count rounds") << "#,0;-#,0" << 2.5 << "3";
    QTest::newRow("count negative rounds away from zero") << "#,0;-#,0" << -2.5 << "-3";
    // -0.4 rounds to 0, and the minus sign is dropped instead of printing "-0".
    QTest::newRow("negative rounding to zero has no sign") << "#,0;-#,0" << -0.4 << "0";
    QTest::newRow("one decimal average") << "#,0.0;-#,0.0" << 23.45 << "23,5";
    QTest::newRow("two decimal average") << "#,##0.00" << 1234.5 << "1.234,50";
    QTest::newRow("plain integer") << "0" << 41.7 << "42";
    QTest::newRow("no thousands without comma") << "0" << 1234567.0 << "1234567";
    QTest::newRow("zero padded code") << "000000" << 42.0 << "000042";
    QTest::newRow("padding never truncates") << "000" << 123456.0 << "123456";
    QTest::newRow("optional decimals trimmed") << "0.##" << 3.1 << "3,1";
    QTest::newRow("optional decimals dropped with separator") << "0.##" << 3.0 << "3";
    // "#" is an optional digit, so zero leaves no digit at all and the result is empty.
    QTest::newRow("hash alone prints nothing for zero") << "#" << 0.0 << "";
    QTest::newRow("negative without a negative section") << "#,##0.00" << -5.0 << "-5,00";
    // A third section applies to zero only; here it holds just a quoted literal.
    QTest::newRow("zero section") << "#,0;-#,0;\"zero\"" << 0.0 << "zero";
    // An empty negative section falls back to the positive one with a leading minus: -7 prints
    // "-7".
    QTest::newRow("empty negative section uses the positive one") << "#,0;;\"z\"" << -7.0 << "-7";
    QTest::newRow("quoted prefix and suffix") << "\"R$ \"#,##0.00\" kg\"" << 1000.0 << "R$ 1.000,00 kg";
    // Quotes protect the ";", so it is printed and does not start a new section.
    QTest::newRow("literal semicolon inside quotes") << "0\";\"" << 5.0 << "5;";
    // 999.999 rounds to 1000.00, which gains a digit and a thousands separator.
    QTest::newRow("carry into a new digit") << "#,0.00" << 999.999 << "1.000,00";
    // 0.285 is stored as a value just below 0.285. Taking 15 significant digits first restores
    // 0.285, which then rounds up to "0,29" instead of "0,28".
    QTest::newRow("fifteen significant digits") << "0.00" << 0.285 << "0,29";
}

void TestDisplayFormat::numbers()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatFloat(pattern, value), expected);
    // Both entry points must agree when blankWhenZero is false.
    QCOMPARE(DisplayFormat(pattern).apply(value, false), expected);
}

void TestDisplayFormat::dates_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime morning(QDate(2024, 3, 1), QTime(8, 5, 9));
    const QDateTime evening(QDate(2024, 12, 31), QTime(23, 59, 0));
    QTest::newRow("short date") << "dd/mm/yyyy" << morning << "01/03/2024";
    // "nn" stands for minutes, because "mm" is the month.
    QTest::newRow("date and time uses nn for minutes") << "dd/mm/yyyy hh:nn" << morning << "01/03/2024 08:05";
    QTest::newRow("time with seconds") << "hh:nn:ss" << morning << "08:05:09";
    // Straight after "hh", "mm" means minutes, not the month: 23:59 prints "23:59".
    QTest::newRow("mm after hh is minutes") << "hh:mm" << evening << "23:59";
    QTest::newRow("single letters drop padding") << "d/m/yy h:n" << morning << "1/3/24 8:5";
    // "mmmm" gives the full month name in Portuguese, and the single-quoted text is copied as it
    // is.
    QTest::newRow("quoted literal") << "dd 'de' mmmm" << morning << "01 de março";
}

void TestDisplayFormat::dates()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(formatDateTime(pattern, value), expected);
}

void TestDisplayFormat::values_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("blankWhenZero");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null prints nothing") << "#,0" << QVariant() << false << "";
    QTest::newRow("zero is blank when asked") << "#,0.000;-#,0.000" << QVariant(0.0) << true << "";
    QTest::newRow("zero prints when not blank") << "#,0;-#,0" << QVariant(0) << false << "0";
    // The integer is formatted through the float pattern with grouping. blankWhenZero has no
    // effect, since the value is not zero.
    QTest::newRow("integer field through a float pattern") << "#,0;-#,0" << QVariant(qlonglong(12345)) << true << "12.345";
    QTest::newRow("date field") << "dd/mm/yyyy" << QVariant(QDate(2024, 3, 31)) << false << "31/03/2024";
    // With no pattern, a date gets the short day/month/year form and a date-time adds the time
    // with seconds.
    QTest::newRow("date without pattern uses the short date") << "" << QVariant(QDate(2024, 3, 31)) << false << "31/03/2024";
    QTest::newRow("date and time without pattern") << "" << QVariant(QDateTime(QDate(2024, 3, 31), QTime(7, 30)))
                                                   << false << "31/03/2024 07:30:00";
    // With no pattern a float prints with "," for decimals but no thousands grouping.
    QTest::newRow("float without pattern") << "" << QVariant(1234.5) << false << "1234,5";
    // Text is printed as stored, whatever the pattern and blankWhenZero say.
    QTest::newRow("text is printed as stored") << "#,0" << QVariant(QStringLiteral("ABC-1")) << true << "ABC-1";
}

void TestDisplayFormat::values()
{
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(bool, blankWhenZero);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat(pattern).apply(value, blankWhenZero), expected);
}

void TestDisplayFormat::unsupportedPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("message");
    QTest::newRow("scientific") << "0.00E+00" << "display format \"0.00E+00\": scientific notation is not supported";
    QTest::newRow("text between digits") << "00-00" << "display format \"00-00\": text between digit placeholders is not supported";
}

void TestDisplayFormat::unsupportedPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, message);
    try {
        // The pattern is rejected when apply runs. The Error message quotes the pattern and names
        // the feature that is not supported.
        DisplayFormat(pattern).apply(1.0, false);
        QFAIL("the pattern was accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(), message);
    }
}

// QTEST_GUILESS_MAIN is used because only text formatting is exercised here.
QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
