// Breaks of the summary report run through the real window on a small
// generated plant: the pages carry the break's title, the filters in the
// header, one footer per group and grand totals equal to the labels in
// stock that pass the filters, counted straight from the label table.

#include <QtTest>

#include <QTemporaryDir>

#include "db/query.h"
#include "documentcolumns.h"
#include "hostdb/clock.h"
#include "report/reportcatalogue.h"
#include "reportengine/engine.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using reporttest::Filters;
using reporttest::ReportModule;
using enum reporttest::TipoProduto;
using reporttest::busiest;
using reporttest::stockFrom;
using reporttest::stockWhere;

namespace {

// Takes its list by value and returns it sorted, so the caller's copy keeps its page order; the
// footer check uses it because pages may print groups in an order other than the one GROUP BY
// returns.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Lets Filters be a QTest data column of summaryPages_data and be read back with QFETCH.
Q_DECLARE_METATYPE(Filters)

class TestStockReportBreaks : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    // Holds each row's PDF, named by break, so no row overwrites another's file.
    QTemporaryDir dir;

    // The code of the company or chamber holding most labels in stock.
    QString busiestCode(const QString& column)
    {
        // Counts labels in stock under the open filters, grouped by the given column, and keeps
        // the code with most rows; ties go to the lowest code, so the choice is the same on every
        // run. Rows with a null code are left out.
        return m->scalar(QStringLiteral("SELECT %1%2%3 AND %1 IS NOT NULL GROUP BY %1 ORDER BY COUNT(*) DESC, %1 LIMIT 1")
                             .arg(column, QLatin1String(stockFrom), stockWhere({})))
            .toString();
    }

private slots:
    void initTestCase()
    {
        // One module serves every row of summaryPages, so all rows read the same generated plant.
        m = std::make_unique<ReportModule>(400);
        reporttest::keepListedBoxes(*m);
        QVERIFY(dir.isValid());
    }
    void cleanupTestCase() { m.reset(); }

    // Each row names a break and its filters; busiest in a filter stands for the busiest company
    // or chamber, which summaryPages looks up before typing it.
    void summaryPages_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QString>("title");
        // SQL key of the layout's groups over L, P, A, C; empty: not checked.
        QTest::addColumn<QString>("groupKey");
        // Joins a break's summary adds to the labels in stock.
        QTest::addColumn<QString>("joins");
        // SQL of the text a group header prints; empty: not checked.
        QTest::addColumn<QString>("groupCaption");
        const QString noCaption;
        const QString noJoin;
        // Only the separation-lot break counts its labels through these joins; every other row
        // adds none to the label count.
        const QString separationLots = QLatin1String(reporttest::separationLotJoins);

        // The caption subquery yields CODIGO_LINHA, a space and DESCRICAO for each line in stock,
        // and each must appear on some page.
        QTest::newRow("0 line, all filters open")
            << 0 << Filters{} << "Estoque Físico por Linha de Produto" << "P.SEQUENCIAL_LINHA" << noJoin
            << "(SELECT CODIGO_LINHA || ' ' || DESCRICAO FROM \"ZEMRA_VEN.LINHA\" LI WHERE LI.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA)";
        QTest::newRow("1 contract, busiest company")
            << 1 << Filters{busiest, "0", 0, 9999, Todos} << "Estoque Físico por Contrato" << "COALESCE(L.ID_ORDEM_VENDA, 0)" << noJoin << noCaption;
        QTest::newRow("2 production date, days 3 to 40")
            << 2 << Filters{"0", "0", 3, 40, Todos} << "Estoque Físico por Data de Produção" << "P.SEQUENCIAL_LINHA" << noJoin << noCaption;
        QTest::newRow("3 packing date, boned and offal")
            << 3 << Filters{"0", "0", 0, 9999, Desossa | Miudos} << "Estoque Físico por Data de Embalagem / Produção"
            << "P.SEQUENCIAL_LINHA" << noJoin << noCaption;
        QTest::newRow("4 product, busiest chamber")
            << 4 << Filters{"0", busiest, 0, 9999, Todos} << "Estoque Físico por Produto e Data de Produção" << "" << noJoin << noCaption;
        QTest::newRow("5 chamber, all")
            << 5 << Filters{} << "Estoque Físico por Câmara" << "L.ID_CAMARA" << noJoin << noCaption;
        QTest::newRow("6 traceability, by-products out")
            << 6 << Filters{"0", "0", 0, 9999, Tendal | Desossa | Miudos}
            << "Estoque Físico por Código de Rastreabilidade" << "" << noJoin << noCaption;
        QTest::newRow("7 product and validity, days 0 to 20")
            << 7 << Filters{"0", "0", 0, 20, Todos} << "Estoque Físico Produto, Data Produção e Validade" << "" << noJoin << noCaption;
        // Chamber "-1" asks for labels with no chamber; the header then shows "-1 - <Sem Câmara>".
        QTest::newRow("8 product and SIF, no chamber")
            << 8 << Filters{"0", "-1", 0, 9999, Todos} << "Estoque Físico Produto, Data Produção e SIF" << "" << noJoin << noCaption;
        QTest::newRow("9 family and group")
            << 9 << Filters{} << "Estoque Físico por Família e Grupo" << "" << noJoin << noCaption;
        QTest::newRow("10 conservation type, busiest company")
            << 10 << Filters{busiest, "0", 0, 9999, Todos} << "Estoque Físico por Tipo Conservação"
            << "L.ID_TIPO_CONSERVACAO" << noJoin << noCaption;
        QTest::newRow("12 nomenclature")
            << 12 << Filters{} << "Estoque Físico por Nomenclatura e Linha Produto" << "" << noJoin << noCaption;
        QTest::newRow("13 separation lot")
            << 13 << Filters{} << "Lote Separação" << "" << separationLots << noCaption;
        QTest::newRow("15 warehouse, busiest chamber")
            << 15 << Filters{"0", busiest, 0, 9999, Todos} << "Estoque Físico por Almoxarifado"
            << "L.CODIGO_ALMOXARIFADO" << noJoin << "A.NOME";
        QTest::newRow("16 production date and supplier, days 1 to 9999")
            << 16 << Filters{"0", "0", 1, 9999, Todos} << "Estoque Físico por Data de Produção e Fornecedor" << "" << noJoin << noCaption;
    }
    void summaryPages()
    {
        // The fetched filters are a copy, so replacing busiest here leaves the data row as it was
        // for later runs.
        QFETCH(int, quebra);
        QFETCH(Filters, filters);
        QFETCH(QString, title);
        QFETCH(QString, groupKey);
        QFETCH(QString, joins);
        QFETCH(QString, groupCaption);
        if (filters.empresa == busiest)
            filters.empresa = busiestCode(QStringLiteral("A.CODIGO_EMPRESA"));
        if (filters.camara == busiest)
            filters.camara = busiestCode(QStringLiteral("C.CODIGO_CAMARA"));

        report::TF_REstoqueGeral window;
        reporttest::prepare(window, quebra);
        Ui::TF_REstoqueGeral& ui = *window.ui;
        // Each code is typed and its exit handler called, as leaving the field would; the
        // warehouse is always left at "0".
        reporttest::typeAndLeave(window, ui.edt_empresa, filters.empresa, &report::TF_REstoqueGeral::edt_empresaExit);
        reporttest::typeAndLeave(window, ui.Edt_Almoxarifado, QStringLiteral("0"),
                                 &report::TF_REstoqueGeral::Edt_AlmoxarifadoExit);
        reporttest::typeAndLeave(window, ui.edCamara, filters.camara, &report::TF_REstoqueGeral::edCamaraExit);
        ui.EdtDiasEstoqueIni->setText(QString::number(filters.diasIni));
        ui.EdtDiasEstoqueFim->setText(QString::number(filters.diasFim));
        // Bit i of filters.tipos checks box i, in the order Tendal, Desossa, Miúdos, Sub-Produto.
        QCheckBox* tipos[] = {ui.chkTendal, ui.chkDesossa, ui.chkMiudos, ui.chkSubProduto};
        for (int i = 0; i < 4; ++i)
            tipos[i]->setChecked(filters.tipos & (1 << i));
        window.arquivoSaida = dir.filePath(QStringLiteral("quebra%1.pdf").arg(quebra));

        // Printing must raise no dialog and leave a non-empty PDF.
        window.Imprime_Visualiza(window.B_Imprime);
        QVERIFY(m->dialogs.messages().empty());
        QVERIFY(QFileInfo(window.arquivoSaida).size() > 0);

        // The layout is run again in an engine after its summary dataset is reopened, so the
        // checks read a document built from the same layout and data the print used.
        const report::LayoutEntry* entry = window.catalogue().entry(reporttest::quebraDoItem(quebra), false);
        QVERIFY(entry);
        window.catalogue().dataset(entry->resumo).open();
        reportengine::Report& layout = window.catalogue().layout(*entry);
        reportengine::Engine engine(layout);
        const reportengine::Document& document = engine.run();
        QVERIFY(document.pageCount() >= 1);

        // Every summary title carries the " (Sintético)" suffix.
        QVERIFY2(reporttest::hasText(document, title + QStringLiteral(" (Sintético)")), qPrintable(title));
        // The header shows the days range as, for example, "3 à 40" for days 3 to 40.
        const QString dias = QStringLiteral("%1 à %2").arg(filters.diasIni).arg(filters.diasFim);
        QVERIFY2(reporttest::hasText(document, dias), qPrintable(dias));
        if (filters.camara != QLatin1String("0")) {
            const QString camara = filters.camara + QStringLiteral(" - ") +
                (filters.camara == QLatin1String("-1")
                     ? QStringLiteral("<Sem Câmara>")
                     : m->scalar(QStringLiteral("SELECT DESCRICAO FROM \"ZEMRA_MAT.CAMARA\" WHERE CODIGO_CAMARA = ") +
                                 filters.camara)
                           .toString());
            QVERIFY2(reporttest::hasText(document, camara), qPrintable(camara));
        }
        // The company may print as one text holding both code and name, so every text of every
        // page is searched for one that contains both.
        if (filters.empresa != QLatin1String("0")) {
            const QString razao =
                m->scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM \"ZEMRA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = ") +
                          filters.empresa)
                    .toString();
            bool shown = false;
            for (int p = 0; p < document.pageCount(); ++p)
                for (const QString& t : document.pageTexts(p))
                    shown = shown || (t.contains(razao) && t.contains(filters.empresa));
            QVERIFY2(shown, qPrintable(razao));
        }

        // The expected figures count labels in stock with the row's joins and the same filters the
        // window was given.
        const QString from = QLatin1String(stockFrom) + joins;
        const QString where = stockWhere(filters);
        // The aggregate query returns one row: count, quantity sum and weight sum.
        const QVariantList totals =
            m->rows(QStringLiteral("SELECT COUNT(*), SUM(L.QUANTIDADE), SUM(L.PESO)") + from + where)
                .first();
        QVERIFY2(totals[0].toInt() > 0, "the case lists no label: choose other filters");
        const QMap<QString, QVariant> expected{
            {QStringLiteral("CAIXAS"), totals[0]}, {QStringLiteral("QUANTIDADE"), totals[1]}, {QStringLiteral("PESO"), totals[2]}};
        // For each figure, every DBCalc component of that field in the summary band is checked;
        // the last text printed in its column is the grand total, formatted with the component's
        // own display format.
        const reportengine::Band* summary = layout.band(reportengine::BandType::Summary);
        int checked = 0;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            for (const reportengine::Component* c :
                 reporttest::fieldComponents(summary, it.key(), reportengine::ComponentKind::DBCalc)) {
                const QStringList printed = reporttest::textsAt(document, c->geometry().x(), true);
                QVERIFY2(!printed.isEmpty(), qPrintable(it.key()));
                QCOMPARE(printed.last(), c->displayFormat().apply(it.value(), false));
                ++checked;
            }
        }
        // At least two figures must have been compared, or the band's totals were not found at
        // all.
        QVERIFY2(checked >= 2, "the summary band prints no boxes and weight total");

        // Each distinct caption value of the labels that pass the filters must appear somewhere in
        // the document.
        if (!groupCaption.isEmpty()) {
            const QList<QVariantList> captions =
                m->rows(QStringLiteral("SELECT DISTINCT ") + groupCaption + from + where);
            QVERIFY(!captions.isEmpty());
            for (const QVariantList& caption : captions)
                QVERIFY2(reporttest::hasText(document, caption[0].toString()), qPrintable(caption[0].toString()));
        }
        // Rows with no group key stop after the grand totals.
        if (groupKey.isEmpty())
            return;
        QStringList expectedFooters;
        // For each boxes counter in the first group's footer, the expected footers are the label
        // counts per group key, formatted as the counter prints them.
        for (const reportengine::Component* c : reporttest::fieldComponents(
                 &layout.groups().front()->footer(), QStringLiteral("CAIXAS"), reportengine::ComponentKind::DBCalc)) {
            for (const QVariantList& row :
                 m->rows(QStringLiteral("SELECT COUNT(*)") + from + where + " GROUP BY " + groupKey))
                expectedFooters << c->displayFormat().apply(row[0], false);
            QStringList printed = reporttest::textsAt(document, c->geometry().x(), true);
            // The column's last text is the grand total, not a footer.
            printed.removeLast(); // the grand total below the last footer
            // Empty texts and texts not starting with a digit, such as headings, are dropped,
            // leaving only the footer counts.
            printed.removeIf([](const QString& t) { return t.isEmpty() || !t.front().isDigit(); });
            QCOMPARE(sorted(printed), sorted(expectedFooters));
        }
        // Guards against a footer with no boxes counter, which would let the comparison pass on
        // two empty lists.
        QVERIFY(!expectedFooters.isEmpty());
    }
};

QTEST_MAIN(TestStockReportBreaks)
#include "test_stockreportbreaks.moc"
