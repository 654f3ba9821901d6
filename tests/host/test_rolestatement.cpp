// The statement that enables the role: bound on the stand-in, the password
// written in as a quoted identifier on Oracle, which binds nothing there.

#include <QtTest>

#include <stdexcept>

#include "db/query.h"
#include "host/rolestatement.h"

class TestRoleStatement : public QObject {
    Q_OBJECT
private slots:
    void buildsTheStatement_data()
    {
        QTest::addColumn<bool>("oracle");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("stand-in: bound") << false << "AB12CD" << "SET ROLE ZEMRA_USER IDENTIFIED BY :senha"
                                         << QStringList{"senha=AB12CD"};
        // Only Oracle's quoted identifier cannot hold a double quote.
        QTest::newRow("stand-in: a double quote is bound too") << false << "A\"B" << "SET ROLE ZEMRA_USER IDENTIFIED BY :senha"
                                                               << QStringList{"senha=A\"B"};
        QTest::newRow("oracle: quoted identifier") << true << "AB12CD" << "SET ROLE ZEMRA_USER IDENTIFIED BY \"AB12CD\""
                                                   << QStringList{};
        // Inside the quotes a colon is no parameter and a quote mark no string.
        QTest::newRow("oracle: colon and apostrophe stay text")
            << true << "A:b'1" << "SET ROLE ZEMRA_USER IDENTIFIED BY \"A:b'1\"" << QStringList{};
    }
    void buildsTheStatement()
    {
        QFETCH(bool, oracle);
        QFETCH(QString, password);
        QFETCH(QString, sql);
        QFETCH(QStringList, params);
        db::Query query;
        host::setRoleStatement(query, password, oracle);
        QCOMPARE(query.sql().trimmed(), sql);
        QStringList bound;
        for (const db::Param& p : query.params())
            bound << p.name() + u'=' + p.value().toText();
        QCOMPARE(bound, params);
    }

    // A password that would end the quoted identifier or break the line is
    // refused before anything runs.
    void refusesWhatNoQuotedIdentifierHolds_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("double quote") << "AB\"; DROP ROLE X; --";
        QTest::newRow("line break") << "AB\nCD";
        QTest::newRow("tab") << "AB\tCD";
        QTest::newRow("delete") << QStringLiteral("AB\u007fCD");
    }
    void refusesWhatNoQuotedIdentifierHolds()
    {
        QFETCH(QString, password);
        db::Query query;
        try {
            host::setRoleStatement(query, password, true);
            QFAIL("the password was written into the statement");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("A senha do papel ZEMRA_USER (RolePassword) não pode conter aspas duplas nem "
                                    "caracteres de controle"));
        }
        QVERIFY(query.sql().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRoleStatement)
#include "test_rolestatement.moc"
