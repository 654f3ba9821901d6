// The report run without a window: a frozen filter state and a break go in,
// the layout of the break comes out with its summary open, the value lists
// and the run state written, and nothing of the run stays open after it.

#include <QtTest>

#include "datasets/quebra.h"
#include "db/database.h"
#include "report/reportcatalogue.h"
#include "report/reportrun.h"
#include "reportengine/engine.h"
#include "reportengine/report.h"
#include "reportmodule.h"
#include "stocklabels.h"

using datasets::Quebra;
using reporttest::ReportModule;

namespace {

// A default snapshot with only the break and the report type set; the slaughter-classification
// break also clears the desossa, miudos and subProduto filters.
report::RunSnapshot snapshotOf(Quebra quebra, bool analitico)
{
    report::RunSnapshot s;
    s.filtros.quebra = quebra;
    s.filtros.analitico = analitico;
    if (quebra == Quebra::ClassificacaoAbate)
        s.filtros.desossa = s.filtros.miudos = s.filtros.subProduto = false;
    return s;
}

// The list counts as in use only when it has lines.
report::ListaValores lista(const QStringList& linhas, const std::vector<QVariant>& valores)
{
    return {!linhas.isEmpty(), linhas, valores};
}

} // namespace

Q_DECLARE_METATYPE(Quebra)

class TestReportRun : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;

private slots:
    void initTestCase()
    {
        // keepListedBoxes runs once here, before any test slot, and applies to all of them.
        m = std::make_unique<ReportModule>(400);
        reporttest::keepListedBoxes(*m);
    }
    void cleanupTestCase() { m.reset(); }

    // Every break in both report types gives its layout, titled with the
    // type, and leaves no statement active once the run is gone.
    void everyBreakAndType_data()
    {
        QTest::addColumn<Quebra>("quebra");
        QTest::addColumn<bool>("analitico");
        // One row for each break item and each report type, named like "3 Analítico".
        for (int item = 0; item < datasets::itensDeQuebra; ++item)
            for (bool analitico : {true, false})
                QTest::addRow("%d %s", item, analitico ? "Analítico" : "Sintético")
                    << reporttest::quebraDoItem(item) << analitico;
    }
    void everyBreakAndType()
    {
        QFETCH(Quebra, quebra);
        QFETCH(bool, analitico);
        report::ReportCatalogue catalogue;
        {
            // The inner scope ends the run before the checks below, so they see what it left
            // behind.
            report::ReportRun run(catalogue);
            reportengine::Report* layout = run.prepare(snapshotOf(quebra, analitico));
            QVERIFY(layout);
            const report::LayoutEntry* entry = catalogue.entry(quebra, analitico);
            // prepare hands back the catalogue's own layout for this break and type, not a copy.
            QCOMPARE(layout, &catalogue.layout(*entry));
            reportengine::Engine engine(*layout);
            const reportengine::Document& document = engine.run();
            QVERIFY(document.pageCount() >= 1);
            const QString suffix = analitico ? QStringLiteral(" (Analítico)") : QStringLiteral(" (Sintético)");
            bool titled = false;
            // Stops at the first page that has a text ending in the type suffix.
            for (int p = 0; p < document.pageCount() && !titled; ++p)
                for (const QString& text : document.pageTexts(p))
                    titled = titled || text.endsWith(suffix);
            QVERIFY2(titled, qPrintable(entry->layout));
            // The catalogue keeps the snapshot after the run is destroyed.
            QCOMPARE(catalogue.run().filtros.quebra, quebra);
        }
        QCOMPARE(m->activeStatements(), 0);
        // An autocommit of 1 means no transaction stays open on the module's connection.
        QCOMPARE(sqlite3_get_autocommit(m->handle()), 1);
    }

    // The run state a run computes from the lists and the filters, and the
    // lists it writes.
    void runStateAndValueLists()
    {
        const QVariant linha = m->scalar(QStringLiteral("SELECT CODIGO_LINHA FROM \"ZEMRA_VEN.LINHA\" ORDER BY 1 LIMIT 1"));
        const QVariant sequencial = m->scalar(
            QStringLiteral("SELECT SEQUENCIAL_LINHA FROM \"ZEMRA_VEN.LINHA\" WHERE CODIGO_LINHA = '%1'").arg(linha.toString()));
        report::RunSnapshot s = snapshotOf(Quebra::LinhaDeProduto, false);
        s.filtros.linha = linha.toString();
        // The header expected is " 12, 15": the first line's leading space stays and the second
        // line's trailing one does not.
        s.sif = lista({QStringLiteral(" 12"), QStringLiteral(" 15 ")}, {12.0, 15.0});
        s.especies = lista({QStringLiteral("ENT")}, {QStringLiteral("ENT")});
        report::ReportCatalogue catalogue;
        report::ReportRun run(catalogue);
        QVERIFY(run.prepare(s));
        const report::RunSnapshot& done = catalogue.run();
        QCOMPARE(done.filtros.v_sequencialLinha, sequencial.toDouble());
        // Each flag is 1.0 for a list that was given and 0.0 for one that was not.
        QCOMPARE(done.filtros.vUtilizaFiltroSIF, 1.0);
        QCOMPARE(done.filtros.vUtilizaFiltroEspecieMovimento, 1.0);
        QCOMPARE(done.filtros.vUtilizaFiltroLote, 0.0);
        QCOMPARE(done.filtros.vUtilizaFiltroMixProduto, 0.0);
        QCOMPARE(done.filtros.vUtilizaFiltroDataBase, 0.0);
        QCOMPARE(done.cabecalho.sif, QStringLiteral(" 12, 15"));
        QCOMPARE(done.cabecalho.especieMovimento, QStringLiteral("ENT"));
        // The written lists: key 2 holds the SIF numbers, key 3 the species text, and key 1 has no
        // rows.
        QCOMPARE(m->clausulaIn(2, "NUMERO"), (QVariantList{12.0, 15.0}));
        QCOMPARE(m->clausulaIn(3, "CARACTER"), (QVariantList{QStringLiteral("ENT")}));
        QVERIFY(m->clausulaIn(1, "NUMERO").isEmpty());
    }

    // What the database refuses ends the run with a Recusa, after the lists
    // are written; a line no line has is an error.
    void refusals_data()
    {
        QTest::addColumn<Quebra>("quebra");
        QTest::addColumn<QString>("diasIni");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("message");
        // A starting day count of 9990 leaves these breaks with no rows.
        QTest::newRow("empty nomenclature break") << Quebra::NomenclaturaELinhaDeProduto << "9990" << "0"
                                                  << "Não existe dados para Impressão";
        QTest::newRow("empty chamber-and-address break")
            << Quebra::CamaraEEndereco << "9990" << "0"
            << "Atenção! Para os parâmetros informados não existe dados para ser impresso!";
        QTest::newRow("line of no line") << Quebra::LinhaDeProduto << "0" << "999" << "Linha 999 não cadastrada.";
    }
    void refusals()
    {
        QFETCH(Quebra, quebra);
        QFETCH(QString, diasIni);
        QFETCH(QString, linha);
        QFETCH(QString, message);
        report::RunSnapshot s = snapshotOf(quebra, false);
        s.filtros.diasEstoqueIni = diasIni;
        s.filtros.linha = linha;
        s.sif = lista({QStringLiteral("12")}, {12.0});
        // Clears the value lists so no rows from earlier slots remain.
        m->exec(QStringLiteral("DELETE FROM \"ZEMRA.CLAUSULA_IN\""));
        report::ReportCatalogue catalogue;
        QString seen;
        // A Recusa gives its texto; any other std::runtime_error gives its what(). If nothing is
        // thrown, `seen` stays empty and the comparison fails.
        try {
            report::ReportRun run(catalogue);
            run.prepare(s);
        } catch (const report::Recusa& recusa) {
            seen = recusa.texto;
        } catch (const std::runtime_error& e) {
            seen = QString::fromUtf8(e.what());
        }
        QCOMPARE(seen, message);
        QCOMPARE(m->activeStatements(), 0);
        // Even a refused run leaves no transaction open on the database.
        QVERIFY(!db::Database::byName(QStringLiteral("Data_Base")).inTransaction());
    }
};

QTEST_MAIN(TestReportRun)
#include "test_reportrun.moc"
