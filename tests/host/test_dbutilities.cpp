/*
 * Exercises the hostutils helpers on an SQLite host session. Each test builds a Session whose
 * db::Database adopts the host's own handle, so rows seeded through host.exec are what the helpers
 * read. The server clock is pinned through hostdb::setClock and put back by cleanup after every
 * test function. Data-driven tests pair a _data table with its body, and each row gets a fresh
 * Session. Some cases detach the database to show that an answer comes without any query. Refused
 * input arrives as std::invalid_argument.
 */
#include <QtTest>

#include <QBuffer>

#include <stdexcept>

#include "db/database.h"
#include "db/error.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "hostdb/clock.h"
#include "hostutils/dbutilities.h"
#include "support/hostsession.h"

namespace {

// Fixture owning one host session and one database. Members are built in declaration order, so
// host exists before the constructor hands its handle to the database.
struct Session {
    testsupport::HostSession host;
    db::Database database{QStringLiteral("Data_Base")};
    // adopt wraps the host's existing handle instead of opening a second connection, which is why
    // inserts made through host.exec are visible to the helpers.
    Session() { database.adopt(db::sqlite::Connection::adopt(host.handle(), db::oracle::makeOracleTranslator())); }
};

} // namespace

class TestDbUtilities : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a clock pinned by one test never reaches the next.
    void cleanup() { hostdb::resetClock(); }

    void sessionValues()
    {
        Session s;
        const QDateTime fixed(QDate(2026, 12, 14), QTime(9, 30, 15));
        hostdb::setClock(fixed);
        // The server time comes back as the day number hostdb::dayNumber gives for the pinned
        // moment, not as a QDateTime.
        QCOMPARE(hostutils::DataHoraServidor(), hostdb::dayNumber(fixed));
        // No parameters are set on this Session's database, and the current company still reads as
        // 1, as a qlonglong.
        QCOMPARE(hostutils::EmpresaAtual(), QVariant(qlonglong(1)));
        // The database user is the one the host session logged in with.
        QCOMPARE(hostutils::UsuarioBanco(), s.host.credentials().user);
    }

    void nomeEmpresa_data()
    {
        QTest::addColumn<double>("codigo");
        QTest::addColumn<QString>("nome");
        // Any code of 0 or below names all companies and gives the fixed text <Todas>.
        QTest::newRow("0 is every company") << 0.0 << QStringLiteral("<Todas>");
        QTest::newRow("negative is every company") << -5.0 << QStringLiteral("<Todas>");
        // Only ASCII letters are upper-cased: 'Frigorífico São João ltda' becomes 'FRIGORíFICO SãO
        // JOãO LTDA'.
        QTest::newRow("accented letters stay as they are") << 900.0 << QStringLiteral("FRIGORíFICO SãO JOãO LTDA");
        // An unknown code yields a null QString rather than an error.
        QTest::newRow("no such company") << 12345.0 << QString();
    }
    void nomeEmpresa()
    {
        QFETCH(double, codigo);
        QFETCH(QString, nome);
        Session s;
        // Company 900 is seeded in this row's own Session, so no row of the table sees another's
        // data.
        s.host.exec(QStringLiteral("insert into \"ZEMRA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                   "values (900, 'Frigorífico São João ltda')"));
        QCOMPARE(hostutils::NomeEmpresa(codigo), nome);
    }

    // The code-0 shortcut must answer before any database access, which the detached database
    // proves.
    void nomeEmpresaOfEveryCompanyQueriesNothing()
    {
        Session s;
        s.database.detach(); // any query would fail now
        QCOMPARE(hostutils::NomeEmpresa(0), QStringLiteral("<Todas>"));
    }

    void buscaValor_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("matching row") << QVariant(900) << QString() << QVariant(QStringLiteral("Frigorífico São João ltda"));
        // A key given as text still matches the numeric column value 900.
        QTest::newRow("key sent as text") << QVariant(QStringLiteral("900")) << QString()
                                          << QVariant(QStringLiteral("Frigorífico São João ltda"));
        QTest::newRow("no matching row") << QVariant(901) << QString() << QVariant();
        // A matching row whose column is NULL gives the same invalid QVariant as no row at all.
        QTest::newRow("matching row, null column") << QVariant(902) << QString() << QVariant();
        // A null key matches nothing and does not raise an error.
        QTest::newRow("null key matches nothing") << QVariant() << QString() << QVariant();
        // The extra condition narrows the key match: row 900 fails CODIGO_EMPRESA > 900, so
        // nothing comes back.
        QTest::newRow("condition on a second line") << QVariant(900) << QStringLiteral("CODIGO_EMPRESA > 900") << QVariant();
    }
    void buscaValor()
    {
        QFETCH(QVariant, key);
        QFETCH(QString, condition);
        QFETCH(QVariant, expected);
        Session s;
        s.host.exec(QStringLiteral("insert into \"ZEMRA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA) "
                                   "values (900, 'Frigorífico São João ltda', 'Frigorífico São João ltda'), (902, 'Sem fantasia', NULL)"));
        // Arguments in order: table, column to return, key column, extra condition, key value.
        const QVariant found = hostutils::BuscaValor(QStringLiteral("ZEMRA_FIS.EMPRESA"), QStringLiteral("NOME_FANTASIA"),
                                                QStringLiteral("CODIGO_EMPRESA"), condition, key);
        QCOMPARE(found, expected);
    }

    void buscaValorTakesOnlyNamesIntoTheText()
    {
        Session s;
        // Table and column names are written into the SQL text rather than bound, so a name that
        // is not a plain identifier must be refused with std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 hostutils::BuscaValor(QStringLiteral("ZEMRA_FIS.EMPRESA; delete"), QStringLiteral("X"),
                                                  QStringLiteral("Y"), QString(), QVariant(1)));
    }

    void gravaClausulaIn_data()
    {
        QTest::addColumn<int>("chave");
        QTest::addColumn<QVariant>("valor");
        // Names the CLAUSULA_IN column that must receive the value; stored is what reads back,
        // left invalid where the test does not compare it.
        QTest::addColumn<QString>("column"); // empty: refused
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text into CARACTER") << 3 << QVariant(QStringLiteral("ABT")) << QStringLiteral("CARACTER")
                                            << QVariant(QStringLiteral("ABT"));
        // A double goes to NUMERO and reads back as an integer: 15234.0 becomes qlonglong 15234.
        QTest::newRow("double into NUMERO") << 1 << QVariant(15234.0) << QStringLiteral("NUMERO") << QVariant(qlonglong(15234));
        QTest::newRow("32-bit integer into NUMERO") << 2 << QVariant(int(3011)) << QStringLiteral("NUMERO") << QVariant(qlonglong(3011));
        QTest::newRow("16-bit integer into NUMERO") << 4 << QVariant::fromValue<short>(7) << QStringLiteral("NUMERO") << QVariant(qlonglong(7));
        // Small signed integers and bytes are accepted, while the rows below refuse 64-bit and
        // unsigned 16- and 32-bit integers.
        QTest::newRow("byte into NUMERO") << 4 << QVariant::fromValue<uchar>(9) << QStringLiteral("NUMERO") << QVariant(qlonglong(9));
        // Only the column placement of a date is checked; its stored form is not compared.
        QTest::newRow("date into DATA") << 5 << QVariant(QDate(2026, 12, 1)) << QStringLiteral("DATA") << QVariant();
        QTest::newRow("boolean refused") << 1 << QVariant(true) << QString() << QVariant();
        QTest::newRow("64-bit integer refused") << 1 << QVariant(qlonglong(5)) << QString() << QVariant();
        QTest::newRow("unsigned 32-bit refused") << 1 << QVariant(uint(5)) << QString() << QVariant();
        QTest::newRow("unsigned 16-bit refused") << 1 << QVariant::fromValue<ushort>(5) << QString() << QVariant();
        QTest::newRow("null refused") << 1 << QVariant() << QString() << QVariant();
        QTest::newRow("array refused") << 1 << QVariant(QVariantList{1, 2}) << QString() << QVariant();
    }
    void gravaClausulaIn()
    {
        QFETCH(int, chave);
        QFETCH(QVariant, valor);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        Session s;
        const QString rows = QStringLiteral("select count(*) from \"ZEMRA.CLAUSULA_IN\"");
        // Refused values must throw with exactly this message and leave the table empty.
        if (column.isEmpty()) {
            try {
                hostutils::GravaClausulaIn(chave, valor);
                QFAIL("the value was accepted");
            } catch (const std::invalid_argument& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Tipo de dado inválido!"));
            }
            QCOMPARE(s.host.scalar(rows), QVariant(qlonglong(0)));
            return;
        }
        hostutils::GravaClausulaIn(chave, valor);
        // One call inserts exactly one row.
        QCOMPARE(s.host.scalar(rows), QVariant(qlonglong(1)));
        // Exactly the one column is filled.
        const QString filled = QStringLiteral("select count(*) from \"ZEMRA.CLAUSULA_IN\" where CHAVE = %1 and %2 is not null"
                                              " and (NUMERO is not null) + (DATA is not null) + (CARACTER is not null) = 1")
                                   .arg(chave).arg(column);
        QCOMPARE(s.host.scalar(filled), QVariant(qlonglong(1)));
        // Skipped for DATA, whose stored form is not compared.
        if (stored.isValid())
            QCOMPARE(s.host.scalar(QStringLiteral("select %1 from \"ZEMRA.CLAUSULA_IN\"").arg(column)), stored);
    }

    void limpaClausulaInEmptiesOneList()
    {
        Session s;
        // Two values under one key make a list of two rows.
        hostutils::GravaClausulaIn(1, QVariant(10));
        hostutils::GravaClausulaIn(1, QVariant(11));
        hostutils::GravaClausulaIn(2, QVariant(20));
        // Only rows with key 1 are deleted, so of 1:10, 1:11 and 2:20 only 2:20 remains.
        hostutils::LimpaClausulaIn(1);
        QCOMPARE(s.host.scalar(QStringLiteral("select group_concat(CHAVE || ':' || NUMERO) from \"ZEMRA.CLAUSULA_IN\"")),
                 QVariant(QStringLiteral("2:20")));
    }

    void logotipoEmpresa_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("hasLogo");
        // In the seeded host database company 1 has a logo and company 2 has none.
        QTest::newRow("company with a logo") << 1 << true;
        QTest::newRow("company without logo") << 2 << false;
    }
    void logotipoEmpresa()
    {
        QFETCH(int, company);
        QFETCH(bool, hasLogo);
        Session s;
        // The current company is switched on the server side through the package function, not
        // through the helper.
        s.host.exec(QStringLiteral("select \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(%1)").arg(company));
        QCOMPARE(!hostutils::LogotipoEmpresa().isNull(), hasLogo);
    }

    // Each page header asks again: one decoding while the logo stays, the
    // other company's logo as soon as the company changes, and back.
    void logotipoEmpresaDecodedOncePerLogo()
    {
        Session s;
        const QImage first = hostutils::LogotipoEmpresa();
        QVERIFY(!first.isNull());
        // An equal cacheKey means the same decoded image is handed back rather than a fresh
        // decode.
        QCOMPARE(hostutils::LogotipoEmpresa().cacheKey(), first.cacheKey());

        // A 3x2 red PNG is encoded in memory to become company 2's logo.
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(red.save(&buffer, "PNG"));
        // The PNG bytes go in as an SQLite blob literal built from their hex form.
        s.host.exec(QStringLiteral("update \"ZEMRA_FIS.EMPRESA\" set LOGOTIPO = x'%1' where CODIGO_EMPRESA = 2")
                        .arg(QString::fromLatin1(png.toHex())));
        s.host.exec(QStringLiteral("select \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(2)"));
        const QImage second = hostutils::LogotipoEmpresa();
        QCOMPARE(second.size(), QSize(3, 2));
        // The corner pixel checks the decoded content, not just the size.
        QCOMPARE(second.pixelColor(2, 1), QColor(Qt::red));

        s.host.exec(QStringLiteral("select \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(1)"));
        const QImage again = hostutils::LogotipoEmpresa();
        QCOMPARE(again.size(), first.size());
        // Both sides are converted to one format so the comparison tests pixels, not storage
        // format.
        QCOMPARE(again.convertToFormat(QImage::Format_ARGB32), first.convertToFormat(QImage::Format_ARGB32));
    }

    void logotipoEmpresaFailsToNothing()
    {
        Session s;
        // Bytes that are not an image decode to a null QImage rather than an error.
        s.host.exec(QStringLiteral("update \"ZEMRA_FIS.EMPRESA\" set LOGOTIPO = x'00010203' where CODIGO_EMPRESA = 1"));
        QVERIFY(hostutils::LogotipoEmpresa().isNull());
        // Without a connection the helper still returns a null image instead of throwing.
        s.database.detach();
        QVERIFY(hostutils::LogotipoEmpresa().isNull());
    }
};

QTEST_MAIN(TestDbUtilities)
#include "test_dbutilities.moc"
