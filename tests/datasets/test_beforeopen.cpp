/*
 * Tests the before-open pass that turns a summary template's marked blocks on or off from a
 * FilterState. openWith builds a fresh in-memory database from the fixture, gives a query the
 * template, installs runBeforeOpen as its before-open hook, binds the two parameters used outside
 * every block and opens it, returning the rewritten SQL with the row count and weight sum. Other
 * tests call runBeforeOpen by hand to see which parameters exist after a pass and how each block
 * is marked.
 */
#include <QtTest>

#include "datasets/beforeopen.h"
#include "db/error.h"
#include "db/query.h"
#include "support/memorydatabase.h"

using datasets::FilterState;

namespace {

// A small summary template in the shape of the real ones: alternative FROM
// heads, filter blocks, plain output columns carrying the shared parameters,
// two ordering blocks and the cancelled/expedited blocks.
const char* const templateSql =
    "SELECT :P_LINHA AS PL, :P_CONTRATO AS PC, COUNT(*) AS N, SUM(V.PESO) AS PESO FROM\n"
    "/*P_EXPEDIDO(I)*/ ETIQUETA V /*P_EXPEDIDO(F)*/\n"
    "/*P_DATA_BASE(I)*/ ETIQUETA_DBASE V /*P_DATA_BASE(F)*/\n"
    "WHERE 1 = 1\n"
    "/*P_LINHA(I)*/ AND V.LINHA = :P_LINHA /*P_LINHA(F)*/\n"
    "/*P_CONTRATO(I)*/ AND V.CONTRATO = :P_CONTRATO /*P_CONTRATO(F)*/\n"
    "/*SEM_CONTRATO(I)*/ AND V.CONTRATO IS NULL /*SEM_CONTRATO(F)*/\n"
    "/*P_ALMOXARIFADO(I)*/ AND V.ALMOX = :P_ALMOXARIFADO /*P_ALMOXARIFADO(F)*/\n"
    "/*P_DATA_EMBALAGEM(I)*/ AND V.EMB BETWEEN :P_DATA_EMBALAGEM_INI AND :P_DATA_EMBALAGEM_FIM /*P_DATA_EMBALAGEM(F)*/\n"
    "/*P_CANCELADO(I)*/ AND V.CANCELADO = 0 /*P_CANCELADO(F)*/\n"
    "/*P_EXPEDIDO(I)*/ AND V.EXPEDIDO = 0 /*P_EXPEDIDO(F)*/\n"
    "/*P_ORDER_CODIGO(I)*/ ORDER BY 1 /*P_ORDER_CODIGO(F)*/\n"
    "/*P_ORDER_DESCRICAO(I)*/ ORDER BY 2 /*P_ORDER_DESCRICAO(F)*/";

// Five labels: three live ones weighing 1.5, 2 and 4, one cancelled weighing 8 and one expedited
// weighing 16; the base-date table is a copy, so the two FROM heads differ only in which blocks
// the pass keeps.
const char* const fixture =
    "CREATE TABLE ETIQUETA(LINHA, CONTRATO, ALMOX, EMB DATE, PESO, CANCELADO, EXPEDIDO);"
    "CREATE TABLE ETIQUETA_DBASE AS SELECT * FROM ETIQUETA;"
    "INSERT INTO ETIQUETA VALUES (1, NULL, 10, 46000, 1.5, 0, 0), (1, 7, 10, 46001, 2.0, 0, 0),"
    " (2, 7, 20, 46002, 4.0, 0, 0), (1, NULL, 10, 46000, 8.0, 1, 0), (1, NULL, 10, 46000, 16.0, 0, 1);"
    "INSERT INTO ETIQUETA_DBASE SELECT * FROM ETIQUETA;";

datasets::BeforeOpenPlan plan()
{
    datasets::BeforeOpenPlan p;
    p.blocks = {"P_LINHA", "P_CONTRATO", "SEM_CONTRATO", "P_ALMOXARIFADO", "P_DATA_BASE", "P_ORDER_CODIGO",
                "P_ORDER_DESCRICAO", "P_DATA_EMBALAGEM", "P_CANCELADO", "P_EXPEDIDO"};
    // Blocks are listed by name; the decision for each comes from the catalogue, so the plan
    // mirrors what the real datasets use.
    p.decisions = datasets::catalogueDecisions(p.blocks);
    return p;
}

struct Opened {
    QString sql;
    double count = 0;
    double peso = 0;
};

Opened openWith(const FilterState& state)
{
    // The query runs while mem is alive, and the fields are read in the return statement before
    // mem is destroyed.
    testsupport::MemoryDatabase mem(fixture);
    db::Query q;
    q.setSql(QString::fromLatin1(templateSql));
    const datasets::BeforeOpenPlan p = plan();
    // p and state are captured by reference; both outlive q.open, the only place the hook runs.
    q.setBeforeOpen([&](db::Query& self) { datasets::runBeforeOpen(self, p, state); });
    // The run binds the parameters the template carries outside every block.
    q.paramByName(QStringLiteral("P_LINHA")).setAsFloat(state.linha.toDouble());
    q.paramByName(QStringLiteral("P_CONTRATO")).setAsFloat(state.contrato.toDouble());
    q.open();
    return {q.sql(), q.fieldByName(QStringLiteral("N")).asFloat(), q.fieldByName(QStringLiteral("PESO")).asFloat()};
}

} // namespace

class TestBeforeOpen : public QObject {
    Q_OBJECT
private slots:
    void filtersSelectRows_data()
    {
        QTest::addColumn<QString>("contrato");
        QTest::addColumn<QString>("almoxarifado");
        QTest::addColumn<bool>("dataBase");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("peso");
        // Only the three live rows pass: 1.5 + 2 + 4 = 7.5.
        QTest::newRow("no filter: cancelled and expedited left out") << "0" << "0" << false << 3.0 << 7.5;
        // Of the live rows only the first has no contract, weighing 1.5.
        QTest::newRow("contract -1: only labels without contract") << "-1" << "0" << false << 1.0 << 1.5;
        // The second and third rows carry contract 7: 2 + 4 = 6.
        QTest::newRow("contract 7") << "7" << "0" << false << 2.0 << 6.0;
        // Only the third row is in warehouse 20, so the bound value reached a parameter that
        // exists only once its block is enabled.
        QTest::newRow("warehouse bound after its block is enabled") << "0" << "20" << false << 1.0 << 4.0;
        // The cancelled and expedited filters are off, so all five rows count: 1.5 + 2 + 4 + 8 +
        // 16 = 31.5.
        QTest::newRow("base date: cancelled and expedited counted") << "0" << "0" << true << 5.0 << 31.5;
    }
    void filtersSelectRows()
    {
        QFETCH(QString, contrato);
        QFETCH(QString, almoxarifado);
        QFETCH(bool, dataBase);
        QFETCH(double, count);
        QFETCH(double, peso);
        FilterState s;
        s.contrato = contrato;
        s.almoxarifado = almoxarifado;
        s.dataBase = dataBase;
        s.vUtilizaFiltroDataBase = dataBase ? 1 : 0;
        const Opened o = openWith(s);
        QCOMPARE(o.count, count);
        QCOMPARE(o.peso, peso);
    }

    void baseDateChoosesTheFromHead()
    {
        FilterState s;
        const QString normal = openWith(s).sql;
        QVERIFY(normal.contains(QStringLiteral("/*P_EXPEDIDO(I)*/ ETIQUETA V")));
        // A disabled block stays in the text, turned into a comment whose markers read (R) instead
        // of (I) and (F).
        QVERIFY(normal.contains(QStringLiteral("/*P_DATA_BASE(R) ETIQUETA_DBASE V P_DATA_BASE(R)*/")));
        s.dataBase = true;
        s.vUtilizaFiltroDataBase = 1;
        const QString base = openWith(s).sql;
        QVERIFY(base.contains(QStringLiteral("/*P_DATA_BASE(I)*/ ETIQUETA_DBASE V")));
        QVERIFY(base.contains(QStringLiteral("/*P_EXPEDIDO(R) ETIQUETA V P_EXPEDIDO(R)*/")));
    }

    void outsideValuesSurviveAndBlockParametersFollowTheirBlocks()
    {
        testsupport::MemoryDatabase mem(fixture);
        db::Query q;
        q.setSql(QString::fromLatin1(templateSql));
        q.paramByName(QStringLiteral("P_LINHA")).setAsFloat(1);
        q.paramByName(QStringLiteral("P_CONTRATO")).setAsFloat(0);
        FilterState s;
        s.linha = QStringLiteral("1");
        s.ordenacao = 1;
        // ordenacao 1 enables the description ordering and disables the code ordering, as the
        // checks below show.
        datasets::runBeforeOpen(q, plan(), s);
        QCOMPARE(q.paramByName(QStringLiteral("P_LINHA")).value().toFloat(), 1.0);
        // These parameters appear only inside disabled blocks, so the pass leaves the query
        // without them.
        QVERIFY(q.findParam(QStringLiteral("P_ALMOXARIFADO")) == nullptr);
        QVERIFY(q.findParam(QStringLiteral("P_DATA_EMBALAGEM_INI")) == nullptr);
        QVERIFY(q.sql().contains(QStringLiteral("/*P_ORDER_DESCRICAO(I)*/ ORDER BY 2")));
        QVERIFY(q.sql().contains(QStringLiteral("/*P_ORDER_CODIGO(R)")));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asFloat(), 2.0);
    }

    // The run binds a block's parameter after the pass; a later pass that
    // enables the block again starts it without the earlier run's value.
    void blockParameterStartsEachPassUnbound()
    {
        testsupport::MemoryDatabase mem(fixture);
        db::Query q;
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ETIQUETA V WHERE 1 = 1\n"
                                "/*P_LINHA(I)*/ AND V.LINHA = :P_LINHA /*P_LINHA(F)*/"));
        datasets::BeforeOpenPlan p;
        p.blocks = {"P_LINHA"};
        p.decisions = datasets::catalogueDecisions(p.blocks);
        FilterState s;
        s.linha = QStringLiteral("1");
        datasets::runBeforeOpen(q, p, s);
        q.paramByName(QStringLiteral("P_LINHA")).setAsFloat(1);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asFloat(), 4.0);
        q.close();
        // A second pass after close must clear the value bound after the first one, leaving the
        // parameter null.
        datasets::runBeforeOpen(q, p, s);
        QCOMPARE(q.paramByName(QStringLiteral("P_LINHA")).dataType(), db::Type::Null);
        QVERIFY(q.paramByName(QStringLiteral("P_LINHA")).isNull());
    }

    void packingPeriodBindsDates()
    {
        FilterState s;
        s.dataEmbalagem = true;
        s.embalagemInicio = QDate(2025, 12, 9); // day 46000
        s.embalagemFim = QDate(2025, 12, 9);
        // Three labels fall on that day, but two are cancelled or expedited, leaving one.
        QCOMPARE(openWith(s).count, 1.0);
    }

    void fieldThatIsNotAnIntegerFailsTheOpen()
    {
        FilterState s;
        s.contrato = QStringLiteral("7a");
        try {
            openWith(s);
            QFAIL("the open must fail");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("'7a' não é um número inteiro válido"));
        }
    }
};

QTEST_GUILESS_MAIN(TestBeforeOpen)
#include "test_beforeopen.moc"
