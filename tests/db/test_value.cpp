#include <QtTest>

#include "db/error.h"
#include "db/value.h"

Q_DECLARE_METATYPE(db::Value)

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
        QTest::newRow("trailing blank is not an integer") << "15 " << false << 0LL << true << 15.0;
        QTest::newRow("negative") << "-1" << true << -1LL << true << -1.0;
        QTest::newRow("comma is the decimal separator") << "1,5" << false << 0LL << true << 1.5;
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
        QTest::newRow("whole float") << Value::number(3.0) << "3";
        QTest::newRow("date") << Value::date(QDate(2026, 12, 15)) << "15/12/2026";
        QTest::newRow("date and time") << Value::dateTime(QDateTime(QDate(2026, 1, 2), QTime(8, 30))) << "02/01/2026 08:30:00";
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
        QCOMPARE(Value::date(QDate(1900, 1, 1)).toFloat(), 2.0);
        QCOMPARE(Value::dateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0))).toDays(), 36526.5);
        QCOMPARE(Value::text(QStringLiteral("01/01/2000")).toDays(), 36526.0);
        QCOMPARE(Value::dateTime(36526.75).toDateTime(), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
        QVERIFY_THROWS_EXCEPTION(db::Error, Value::text(QStringLiteral("31/02/2026")).toDays());
    }
};

QTEST_GUILESS_MAIN(TestValue)
#include "test_value.moc"
