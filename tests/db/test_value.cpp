/*
 * Tests db::Value conversions: text to integer and to float with a comma decimal separator and
 * Portuguese messages on failure, and values to day-first text. Dates are day numbers counted from
 * 30/12/1899, and their fraction is local clock time across daylight-saving changes.
 * db::RowVariants must turn each value into the same QVariant as db::toVariant does. The clock
 * test sets TZ and calls tzset, restoring the previous zone before comparing, because a failing
 * QCOMPARE returns at once.
 */
#include <ctime>

#include <QtTest>

#include "db/error.h"
#include "db/value.h"
#include "db/variant.h"

// Lets Value and lists of it be columns of QTest data tables.
Q_DECLARE_METATYPE(db::Value)
Q_DECLARE_METATYPE(QList<db::Value>)

using db::Value;

class TestValue : public QObject {
    Q_OBJECT
private slots:
    void textToNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("integerOk");
        QTest::addColumn<qlonglong>("integer");
        QTest::addColumn<bool>("floatOk");
        QTest::addColumn<double>("number");
        QTest::newRow("plain") << "42" << true << 42LL << true << 42.0;
        QTest::newRow("leading blank reads, as the platform does") << " 15" << true << 15LL << true << 15.0;
        // A leading blank is accepted by both conversions, a trailing one only by the float
        // conversion.
        QTest::newRow("trailing blank is not an integer") << "15 " << false << 0LL << true << 15.0;
        QTest::newRow("negative") << "-1" << true << -1LL << true << -1.0;
        QTest::newRow("comma is the decimal separator") << "1,5" << false << 0LL << true << 1.5;
        // A dot is not accepted as a decimal point at all, not even read as 1.
        QTest::newRow("a dot is not accepted") << "1.5" << false << 0LL << false << 0.0;
        QTest::newRow("empty") << "" << false << 0LL << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0LL << false << 0.0;
    }
    void textToNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, integerOk);
        QFETCH(qlonglong, integer);
        QFETCH(bool, floatOk);
        QFETCH(double, number);
        const Value v = Value::text(text);
        try {
            // Each conversion either returns the expected number for a row marked valid, or throws
            // a db::Error naming the text for a row marked invalid.
            QCOMPARE(v.toInteger(), integer);
            QVERIFY(integerOk);
        } catch (const db::Error& e) {
            QVERIFY2(!integerOk, e.what());
            QCOMPARE(e.message(), QStringLiteral("'%1' não é um número inteiro válido").arg(text));
        }
        try {
            QCOMPARE(v.toFloat(), number);
            QVERIFY(floatOk);
        } catch (const db::Error& e) {
            QVERIFY2(!floatOk, e.what());
            QCOMPARE(e.message(), QStringLiteral("'%1' não é um número válido").arg(text));
        }
    }

    void toText_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << Value() << "";
        QTest::newRow("float with decimal comma") << Value::number(1234.5) << "1234,5";
        // A float with no fraction prints without a decimal part.
        QTest::newRow("whole float") << Value::number(3.0) << "3";
        QTest::newRow("date") << Value::date(QDate(2026, 12, 15)) << "15/12/2026";
        QTest::newRow("date and time") << Value::dateTime(QDateTime(QDate(2026, 1, 2), QTime(8, 30))) << "02/01/2026 08:30:00";
        // With no time of day only the date is printed.
        QTest::newRow("day number zero is 30/12/1899") << Value::dateTime(0.0) << "30/12/1899";
    }
    void toText()
    {
        QFETCH(Value, value);
        QFETCH(QString, text);
        QCOMPARE(value.toText(), text);
    }

    void datesAreDayNumbers()
    {
        // Day 1 is 31/12/1899, so 01/01/1900 is 2.0. Noon adds 0.5, giving 36526.5 for 01/01/2000
        // 12:00, and 0.75 is 18:00.
        QCOMPARE(Value::date(QDate(1900, 1, 1)).toFloat(), 2.0);
        QCOMPARE(Value::dateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0))).toDays(), 36526.5);
        QCOMPARE(Value::text(QStringLiteral("01/01/2000")).toDays(), 36526.0);
        QCOMPARE(Value::dateTime(36526.75).toDateTime(), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
        // 31/02/2026 is no real date, so reading it as days throws.
        QVERIFY_THROWS_EXCEPTION(db::Error, Value::text(QStringLiteral("31/02/2026")).toDays());
    }

    // A day number's fraction is the clock's time of day, also where the
    // local clock moves (Berlin: 31/03/2024 skips 02:00-03:00, 27/10/2024
    // repeats 02:00-03:00).
    void dayFractionIsClockTime_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("back");
        const double springForward = 45382; // 31/03/2024
        const double fallBack = 45592; // 27/10/2024
        QTest::newRow("noon of the day the clock skips an hour")
            << springForward + 0.5 << QDate(2024, 3, 31) << QTime(12, 0) << springForward + 0.5;
        QTest::newRow("18:00 of the day the clock repeats an hour")
            << fallBack + 0.75 << QDate(2024, 10, 27) << QTime(18, 0) << fallBack + 0.75;
        QTest::newRow("a fraction that rounds to midnight is the next day")
            << springForward + 0.9999999999 << QDate(2024, 4, 1) << QTime(0, 0) << springForward + 1;
    }
    void dayFractionIsClockTime()
    {
        QFETCH(double, days);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(double, back);
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        const QDateTime converted = Value::dateTime(days).toDateTime();
        const QDate convertedDate = converted.date();
        const QTime convertedTime = converted.time();
        const double convertedBack = Value::dateTime(converted).toDays();
        // The zone is restored before any comparison, so a failing check cannot leave TZ set to
        // Berlin for later tests.
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        QCOMPARE(convertedDate, date);
        QCOMPARE(convertedTime, time);
        QCOMPARE(convertedBack, back);
    }

    // Value after value, each variant is what toVariant gives, also when a
    // date changes, returns, gives way to another type, or returns after more
    // distinct dates than are kept.
    void rowVariantsFollowTheValues_data()
    {
        QTest::addColumn<QList<Value>>("values");
        const Value monday = Value::dateTime(45383.0);
        const Value tuesday = Value::dateTime(45384.25);
        QTest::newRow("a repeated date, then another") << QList<Value>{monday, monday, tuesday};
        QTest::newRow("two dates in turn") << QList<Value>{monday, tuesday, monday, tuesday};
        QTest::newRow("null and text after a date, then the date again")
            << QList<Value>{monday, Value(), Value::text(QStringLiteral("x")), monday};
        QTest::newRow("numbers pass through") << QList<Value>{Value::number(1.5), Value::integer(7), Value::number(45383.0)};
        QList<Value> many;
        // One date more than maxDates is appended. Then the first is appended again after newer
        // dates have pushed it out, and the last is repeated.
        for (qsizetype day = 0; day <= db::RowVariants::maxDates; ++day)
            many.append(Value::dateTime(40000.5 + static_cast<double>(day)));
        many.append(many.front());
        many.append(many.back());
        QTest::newRow("more dates than are kept, then the first again") << many;
    }
    void rowVariantsFollowTheValues()
    {
        QFETCH(QList<Value>, values);
        db::RowVariants variants;
        for (const Value& value : values) {
            const QVariant converted = variants.convert(value);
            // The value and the variant's type id must both match what a fresh toVariant gives,
            // including for a date met again.
            QCOMPARE(converted, db::toVariant(value));
            QCOMPARE(converted.typeId(), db::toVariant(value).typeId());
        }
    }
};

QTEST_GUILESS_MAIN(TestValue)
#include "test_value.moc"
