/*
 * Exercises db::Query: parsing :name references out of SQL into a parameter list and into the ?
 * text sent to the server, keeping values across setSql, type checks on open, the beforeOpen and
 * afterOpen hooks, row navigation with and without forward-only cursors, and value typing at the
 * sqlite connection. Most tests open queries against a MemoryDatabase that queries built without a
 * name reach. Two local helpers list parameter names in order and turn an expected db::Error into
 * its message string.
 */
#include <QtTest>

#include "db/error.h"
#include "db/query.h"
#include "db/sqltext.h"
#include "support/memorydatabase.h"

namespace {

// Names in the order the query lists them, which the parse test compares with the order of first
// appearance.
QStringList paramNames(const db::Query& q)
{
    QStringList names;
    for (const db::Param& p : q.params())
        names << p.name();
    return names;
}

// Returns the message of a db::Error thrown by f, or an empty QString when f returns normally.
// Other exception types are not caught here.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestQuery : public QObject {
    Q_OBJECT
private slots:
    void parsesReferences_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("server");
        QTest::newRow("names end at blank, comma, semicolon, parenthesis, line break")
            << "f(:A, :B) = :C;\n:D\r\n:E" << QStringList{"A", "B", "C", "D", "E"} << "f(?, ?) = ?;\n?\r\n?";
        // Characters such as + and digits do not end a name, so :P_1+1 is one reference and the
        // whole run becomes a single ?.
        QTest::newRow("a name runs over other characters") << "x=:P_1+1 " << QStringList{"P_1+1"} << "x=? ";
        // A doubled colon is sent as one colon and starts no reference, so only :P is listed.
        QTest::newRow("two colons are one literal colon") << "a::b :P" << QStringList{"P"} << "a:b ?";
        // Single, double and back quotes all hide references; only :D outside them becomes a
        // parameter.
        QTest::newRow("nothing inside quotes") << "':A' \":B\" `:C` :D" << QStringList{"D"} << "':A' \":B\" `:C` ?";
        QTest::newRow("doubled colons inside a disabled block")
            << "select 1 /*B(R) and x = ::P B(R)*/" << QStringList{} << "select 1 /*B(R) and x = :P B(R)*/";
        // Three spellings of one name give one parameter, named Ab as first written, while each
        // occurrence still becomes its own ?.
        QTest::newRow("names are case-insensitive, first spelling kept") << ":Ab :aB :AB" << QStringList{"Ab"} << "? ? ?";
        QTest::newRow("a lone colon is not a reference") << "a : b" << QStringList{} << "a : b";
    }
    void parsesReferences()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        QFETCH(QString, server);
        db::Query q;
        q.setSql(sql);
        QCOMPARE(paramNames(q), names);
        QCOMPARE(QString::fromStdString(db::serverText(q.sqlUtf8())), server);
    }

    // setSql rebuilds the list. KEEP keeps its value and type, GONE is dropped so looking it up
    // fails, and a later GONE comes back as a fresh null parameter, not as x.
    void valuesSurviveOnlyForNamesStillReferenced()
    {
        db::Query q;
        q.setSql(QStringLiteral("select :KEEP, :GONE"));
        q.paramByName(QStringLiteral("keep")).setAsFloat(7);
        q.paramByName(QStringLiteral("GONE")).setAsString(QStringLiteral("x"));

        q.setSql(QStringLiteral("select :KEEP"));
        QCOMPARE(q.paramByName(QStringLiteral("KEEP")).value().toFloat(), 7.0);
        QCOMPARE(q.paramByName(QStringLiteral("KEEP")).dataType(), db::Type::Float);
        QCOMPARE(errorOf([&] { q.paramByName(QStringLiteral("GONE")); }), QStringLiteral("Parameter 'GONE' not found"));

        q.setSql(QStringLiteral("select :KEEP, :GONE"));
        QCOMPARE(q.paramByName(QStringLiteral("GONE")).dataType(), db::Type::Null);
        QVERIFY(q.paramByName(QStringLiteral("GONE")).isNull());
    }

    // Opening with a parameter that has neither value nor type fails, naming it as first written
    // (b), and leaves the query closed. A data type alone is enough to bind it as null.
    void openingChecksParameterTypes()
    {
        testsupport::MemoryDatabase mem;
        db::Query q;
        q.setSql(QStringLiteral("select :A as a, :b as b"));
        q.paramByName(QStringLiteral("A")).setAsInteger(1);
        QCOMPARE(errorOf([&] { q.open(); }), QStringLiteral("No value for parameter 'b'"));
        QVERIFY(!q.isActive());

        q.paramByName(QStringLiteral("B")).setDataType(db::Type::Float);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("a")).asInteger(), 1);
        // Field lookup ignores case, so B finds the column aliased b.
        QVERIFY(q.fieldByName(QStringLiteral("B")).isNull());
    }

    // :x and :X are one parameter, so setting it once binds 21 to both occurrences: 21 + 21 = 42.
    void oneNameSharesOneValue()
    {
        testsupport::MemoryDatabase mem;
        db::Query q;
        q.setSql(QStringLiteral("select :x + :X as s"));
        q.paramByName(QStringLiteral("x")).setAsInteger(21);
        q.open();
        QCOMPARE(q.field(0).asInteger(), 42);
    }

    // beforeOpen may replace the SQL and bind new parameters, and the open runs that rewritten
    // text. afterOpen then sees the rewritten row, so calls reaches 2 and the stored text never
    // runs.
    void beforeOpenRewriteIsWhatOpens()
    {
        testsupport::MemoryDatabase mem;
        db::Query q;
        q.setSql(QStringLiteral("select 'stored' as t"));
        int calls = 0;
        q.setBeforeOpen([&](db::Query& self) {
            ++calls;
            self.setSql(QStringLiteral("select :V as t"));
            self.paramByName(QStringLiteral("V")).setAsString(QStringLiteral("rewritten"));
        });
        q.setAfterOpen([&](db::Query& self) { QCOMPARE(self.field(0).asString(), QStringLiteral("rewritten")); ++calls; });
        q.open();
        QCOMPARE(calls, 2);
        QCOMPARE(q.field(0).asString(), QStringLiteral("rewritten"));
    }

    // A statement the backend rejects throws the backend's message, here no such column for frm.
    // It leaves the query inactive without blocking a later open of valid SQL.
    void backendErrorLeavesQueryClosed()
    {
        testsupport::MemoryDatabase mem;
        db::Query q;
        q.setSql(QStringLiteral("select frm nowhere"));
        const QString message = errorOf([&] { q.open(); });
        QVERIFY2(message.contains(QStringLiteral("no such column")), qPrintable(message));
        QVERIFY(!q.isActive());
        q.setSql(QStringLiteral("select 1"));
        q.open();
        QVERIFY(q.isActive());
    }

    void navigatesRows_data()
    {
        QTest::addColumn<bool>("forwardOnly");
        QTest::newRow("keeping every row") << false;
        QTest::newRow("forward-only, moving back runs the statement again") << true;
    }

    void navigatesRows()
    {
        QFETCH(bool, forwardOnly);
        // born is declared date, so its values read as DateTime. Day 36526 is 01/01/2000 00:00 and
        // 36527.5 is 02/01/2000 12:00, printed day first with seconds.
        testsupport::MemoryDatabase mem("create table t(id integer, name varchar(10), born date, w number);"
                                        "insert into t values (1,'a',36526,1.5),(2,'b',36527.5,null),(3,'c',null,3);");
        db::Query q;
        q.setForwardOnly(forwardOnly);
        q.setSql(QStringLiteral("select id, name, born, w from t order by id"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("BORN")).dataType(), db::Type::DateTime);
        QCOMPARE(q.fieldByName(QStringLiteral("Name")).dataType(), db::Type::Text);
        QCOMPARE(q.fieldByName(QStringLiteral("born")).asDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        q.next();
        const db::Query::Bookmark second = q.bookmark();
        QCOMPARE(q.fieldByName(QStringLiteral("born")).value().type(), db::Type::DateTime);
        QCOMPARE(q.fieldByName(QStringLiteral("born")).asString(), QStringLiteral("02/01/2000 12:00:00"));
        q.next();
        q.next();
        // Past the third row eof is true but the fields still hold row 3, and recordCount is 3 in
        // both modes.
        QVERIFY(q.eof());
        QCOMPARE(q.field(0).asInteger(), 3);
        QCOMPARE(q.recordCount(), 3);
        // Going back to a saved bookmark clears eof. In forward-only mode this moving back runs
        // the statement again, as the data row's name says.
        q.gotoBookmark(second);
        QVERIFY(!q.eof());
        QCOMPARE(q.field(1).asString(), QStringLiteral("b"));
        q.first();
        // recNo counts rows from 1.
        QCOMPARE(q.recNo(), 1);
        QCOMPARE(q.field(1).asString(), QStringLiteral("a"));
        QCOMPARE(errorOf([&] { q.fieldByName(QStringLiteral("nope")); }), QStringLiteral("Field 'nope' not found"));
    }

    // A rewind of a forward-only query reruns the statement with the values bound at the open, not
    // with later ones, and without running beforeOpen again.
    void forwardOnlyRewindRereadsTheRowsOfTheOpen()
    {
        testsupport::MemoryDatabase mem("create table t(id integer);"
                                        "insert into t values (1),(2),(3),(4);");
        db::Query q;
        q.setForwardOnly(true);
        q.setSql(QStringLiteral("select id from t where id >= :LOW order by id"));
        q.paramByName(QStringLiteral("LOW")).setAsInteger(2);
        int opens = 0;
        q.setBeforeOpen([&](db::Query&) { ++opens; });
        q.open();
        q.next();
        QCOMPARE(q.field(0).asInteger(), 3);
        // A value bound after the open belongs to the next open, not to the rewind.
        q.paramByName(QStringLiteral("LOW")).setAsInteger(4);
        q.first();
        // LOW=2 still applies, so rows 2, 3 and 4 come back rather than only 4.
        QCOMPARE(q.field(0).asInteger(), 2);
        QCOMPARE(opens, 1);
        QCOMPARE(q.recordCount(), 3);
        // After recordCount the query stands at eof on the last row, 4, so counting moves through
        // the rows. first then rewinds to row 1 again.
        QVERIFY(q.eof());
        QCOMPARE(q.field(0).asInteger(), 4);
        q.first();
        QCOMPARE(q.recNo(), 1);
        QCOMPARE(q.field(0).asInteger(), 2);
    }

    // An empty result is eof and isEmpty at once and counts 0 rows. Its fields still exist by
    // position but read as null.
    void emptyResultIsEof()
    {
        testsupport::MemoryDatabase mem;
        db::Query q;
        q.setSql(QStringLiteral("select 1 as one where 0"));
        q.open();
        QVERIFY(q.eof());
        QVERIFY(q.isEmpty());
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.field(0).isNull());
    }

    // A float with no fraction, 5.0, is bound so that it equals the text '5' in a varchar column,
    // and one of the two rows matches.
    void wholeFloatsCompareWithTextColumns()
    {
        testsupport::MemoryDatabase mem("create table t(code varchar(5)); insert into t values ('5'),('7');");
        db::Query q;
        q.setSql(QStringLiteral("select count(*) from t where code = :P"));
        q.paramByName(QStringLiteral("P")).setAsFloat(5.0);
        q.open();
        QCOMPARE(q.field(0).asInteger(), 1);
    }

    // The translation cannot know the type of a column that gives a
    // parameter back: it takes the bound value's, so a date stays a date.
    void echoedParameterTakesTheBoundType()
    {
        struct Echoes : db::oracle::Translator {
            db::oracle::Translation translate(const std::string& text) const override
            {
                // The text is kept as given. The third member pairs column 0 with ?2 and column 1
                // with ?1, which is why the first column takes the date's type and the second the
                // text's.
                return {{db::oracle::Statement{text, {}, {{0, 2}, {1, 1}}}}};
            }
            void prepare(sqlite3*) const override {}
        };
        auto connection = db::sqlite::Connection::open(QStringLiteral(":memory:"), std::make_unique<Echoes>());
        const db::Value day = db::Value::date(QDate(2026, 12, 1));
        auto cursor = connection->execute("select ?2, ?1, ?2 + 0", {db::Value::text(QStringLiteral("a")), day});
        const std::vector<db::Column>& columns = cursor->columns();
        QCOMPARE(columns.size(), std::size_t(3));
        QCOMPARE(columns[0].type, db::Type::DateTime);
        QCOMPARE(columns[1].type, db::Type::Text);
        // ?2 + 0 is in no pair, so its declared type is Null, while its fetched value comes back
        // as a Float.
        QCOMPARE(columns[2].type, db::Type::Null);
        std::vector<db::Value> row;
        QVERIFY(cursor->fetch(row));
        QCOMPARE(row[0], day);
        QCOMPARE(row[1], db::Value::text(QStringLiteral("a")));
        QCOMPARE(row[2].type(), db::Type::Float);
    }

    void execChangesData()
    {
        testsupport::MemoryDatabase mem("create table t(a integer);");
        db::Query q;
        q.setSql(QStringLiteral("insert into t values (:A)"));
        q.paramByName(QStringLiteral("A")).setAsInteger(9);
        // The same insert runs twice with A=9, so the sum is 18.
        q.exec();
        q.exec();
        db::Query c;
        c.setSql(QStringLiteral("select sum(a) from t"));
        c.open();
        QCOMPARE(c.field(0).asInteger(), 18);
    }
};

QTEST_GUILESS_MAIN(TestQuery)
#include "test_query.moc"
