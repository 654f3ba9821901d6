#include <QtTest>

#include "datasets/blockengine.h"
#include "db/error.h"
#include "db/query.h"

using datasets::switchBlocks;

namespace {

// Two blocks of one name (one per branch of a union) and one of another.
const std::string twoBranches =
    "SELECT 1 FROM T WHERE A = 1 /*P_LINHA(I)*/ AND L = :P_LINHA /*P_LINHA(F)*/\n"
    "UNION ALL SELECT 2 FROM T WHERE A = 2 /*P_LINHA(I)*/ AND L = :P_LINHA /*P_LINHA(F)*/\n"
    "/*P_TXT(I)*/ AND S = 'a:b' AND Q = :P_Q /*P_TXT(F)*/";

} // namespace

class TestBlockEngine : public QObject {
    Q_OBJECT
private slots:
    void substituiTodos_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        // Scanning resumes after the inserted text, so each of the two colons in "a:b:c" is
        // replaced once.
        QTest::newRow("every colon doubled") << "a:b:c" << ":" << "::" << "a::b::c";
        // The first two colons of ":::" become one colon and the leftover single colon stays,
        // giving "::".
        QTest::newRow("three colons: pairs left to right") << ":::" << "::" << ":" << "::";
        QTest::newRow("inserted text is not searched again") << "aa" << "a" << "aa" << "aaaa";
        QTest::newRow("empty pattern is never found") << "abc" << "" << "x" << "abc";
        QTest::newRow("case-sensitive") << "Aa" << "a" << "b" << "Ab";
        QTest::newRow("not found") << "abc" << "z" << "y" << "abc";
    }
    // Compares SubstituiTodos with the expected result of each data row.
    void substituiTodos()
    {
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, result);
        QCOMPARE(datasets::SubstituiTodos(text, from, to), result);
    }

    void disablingTurnsEveryBlockOfTheNameIntoAComment()
    {
        // Only blocks named in the list change: the P_TXT block stays as it is, and both P_LINHA
        // blocks in the UNION branches are rewritten.
        const std::string off = switchBlocks(twoBranches, {"P_LINHA"}, false);
        QCOMPARE(QString::fromStdString(off),
                 QStringLiteral("SELECT 1 FROM T WHERE A = 1 /*P_LINHA(R) AND L = ::P_LINHA P_LINHA(R)*/\n"
                                "UNION ALL SELECT 2 FROM T WHERE A = 2 /*P_LINHA(R) AND L = ::P_LINHA P_LINHA(R)*/\n"
                                "/*P_TXT(I)*/ AND S = 'a:b' AND Q = :P_Q /*P_TXT(F)*/"));
        // Enabling must restore the text byte for byte, which shows the colons were halved.
        QCOMPARE(switchBlocks(off, {"P_LINHA"}, true), twoBranches);
    }

    void switchingIsIdempotent()
    {
        const std::string off = switchBlocks(twoBranches, {"P_LINHA", "P_TXT"}, false);
        // Disabling text that is already disabled leaves it unchanged, and so does enabling text
        // that is already enabled.
        QCOMPARE(switchBlocks(off, {"P_LINHA", "P_TXT"}, false), off);
        QCOMPARE(switchBlocks(twoBranches, {"P_LINHA"}, true), twoBranches);
    }

    void colonInsideQuotedStringRoundTrips()
    {
        const std::string off = switchBlocks(twoBranches, {"P_TXT"}, false);
        // Colons inside quotes are doubled too, so 'a:b' reads 'a::b' while the block is off.
        QVERIFY(off.find("'a::b'") != std::string::npos);
        QCOMPARE(switchBlocks(off, {"P_TXT"}, true), twoBranches);
    }

    void unknownNamesAndMissingEndsChangeNothing()
    {
        QCOMPARE(switchBlocks(twoBranches, {"P_NONE"}, false), twoBranches);
        // A start marker with no matching end marker is left unchanged.
        const std::string noEnd = "x /*P_A(I)*/ and y = :Y";
        QCOMPARE(switchBlocks(noEnd, {"P_A"}, false), noEnd);
    }

    void rewritesUnusualBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("ativar");
        QTest::addColumn<QString>("result");
        QTest::newRow("disabling doubles a run of colons")
            << "/*P_A(I)*/ x = ':::' /*P_A(F)*/" << QStringList{"P_A"} << false << "/*P_A(R) x = '::::::' P_A(R)*/";
        QTest::newRow("enabling halves colons in pairs, left to right")
            << "/*P_A(R) a:::b P_A(R)*/" << QStringList{"P_A"} << true << "/*P_A(I)*/ a::b /*P_A(F)*/";
        // Every start marker of the name inside the block is turned into the (R) form.
        QTest::newRow("a start marker repeated inside the block is rewritten too")
            << "/*P_A(I)*/ a /*P_A(I)*/ :b /*P_A(F)*/" << QStringList{"P_A"} << false
            << "/*P_A(R) a /*P_A(R) ::b P_A(R)*/";
        // Matching P_DATA does not touch P_DATA_EMBALAGEM, so a name is not found as the prefix of
        // a longer name.
        QTest::newRow("a name that begins another is only itself")
            << "/*P_DATA(I)*/ :D /*P_DATA(F)*/ /*P_DATA_EMBALAGEM(I)*/ :E /*P_DATA_EMBALAGEM(F)*/"
            << QStringList{"P_DATA"} << false
            << "/*P_DATA(R) ::D P_DATA(R)*/ /*P_DATA_EMBALAGEM(I)*/ :E /*P_DATA_EMBALAGEM(F)*/";
        // Names that appear nowhere in the text are skipped, and each matching block is rewritten
        // wherever it occurs.
        QTest::newRow("every name of a long list, each met twice")
            << "/*P_B(R) ::B P_B(R)*/ /*P_C(R) ::C P_C(R)*/ /*P_B(R) ::B P_B(R)*/ /*P_C(R) ::C P_C(R)*/"
            << QStringList{"P_A", "P_B", "P_C", "P_D"} << true
            << "/*P_B(I)*/ :B /*P_B(F)*/ /*P_C(I)*/ :C /*P_C(F)*/ /*P_B(I)*/ :B /*P_B(F)*/ /*P_C(I)*/ :C /*P_C(F)*/";
    }
    void rewritesUnusualBlocks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(bool, ativar);
        QFETCH(QString, result);
        QCOMPARE(QString::fromStdString(switchBlocks(text.toStdString(), names, ativar)), result);
    }

    void ativaBlocosSetsTheTextOnceAndRederivesParameters()
    {
        db::Query q;
        q.setSqlUtf8(twoBranches);
        // This value is bound before the switch so the test can check that it is kept afterwards.
        q.paramByName(QStringLiteral("P_Q")).setAsString(QStringLiteral("kept"));
        datasets::AtivaBlocosSQL(q, {QStringLiteral("P_LINHA")}, false);
        // Once its block is disabled, P_LINHA exists in the text only as "::P_LINHA", so it is no
        // longer a parameter.
        QVERIFY(q.findParam(QStringLiteral("P_LINHA")) == nullptr);
        QCOMPARE(q.paramByName(QStringLiteral("P_Q")).value().toText(), QStringLiteral("kept"));
        try {
            // Binding by name throws db::Error when the parameter is missing, so reaching QFAIL
            // means the parameter was still there.
            q.paramByName(QStringLiteral("P_LINHA")).setAsFloat(1);
            QFAIL("binding a disabled block's parameter must fail");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Parameter 'P_LINHA' not found"));
        }
        datasets::AtivaBlocosSQL(q, {QStringLiteral("P_LINHA")}, true);
        // The enabled block brings P_LINHA back as a new parameter with no value, so its type is
        // Null.
        QCOMPARE(q.paramByName(QStringLiteral("P_LINHA")).dataType(), db::Type::Null);
    }
};

QTEST_GUILESS_MAIN(TestBlockEngine)
#include "test_blockengine.moc"
