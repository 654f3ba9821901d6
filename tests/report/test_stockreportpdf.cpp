// The summary report of every break written to PDF for a demo plant of a
// few thousand labels, read back with pdftotext: each file names its break
// and closes with the number of boxes in stock counted from the label table.
// The analytic report lists chosen boxes under the rows of their products,
// four to a line.

#include <QtTest>

#include <algorithm>
#include <iterator>

#include <QProcess>
#include <QTemporaryDir>

#include "reportengine/displayformat.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using reporttest::ReportModule;

namespace {

// The text of a PDF file; empty when pdftotext fails.
QString pdfText(const QString& file)
{
    // With -layout, pdftotext keeps the printed columns side by side, so one text line holds one
    // printed row; "-" sends the text to standard output.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A run that fails to start, takes more than 30 seconds or exits with a nonzero code yields
    // the empty string the callers check for.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Whether line prints descricao, whole or cut at the end of its column
// ("Farinha de Ca…").
bool printsDescription(const QString& line, const QString& descricao)
{
    if (line.contains(descricao))
        return true;
    // Without an ellipsis (U+2026), the line cannot hold a cut description.
    if (!line.contains(QChar(0x2026)))
        return false;
    // Tries every shorter prefix followed by an ellipsis, down to six characters; for "Farinha de
    // Carne" the match comes at n = 13, "Farinha de Ca…". A description of six characters or fewer
    // only ever matches whole.
    for (qsizetype n = descricao.size() - 1; n >= 6; --n)
        if (line.contains(descricao.left(n) + QChar(0x2026)))
            return true;
    return false;
}

} // namespace

// The window is run for each break and written to PDF, and the text pdftotext reads back is
// compared with counts taken from the database.
class TestStockReportPdf : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    QTemporaryDir dir;
    // Boxes in stock as the totals print them: the labels, and the
    // separation-lot rows of break 13.
    QString caixas, caixasLoteSeparacao;
    // Tendal boxes with a slaughter classification (break 11), and the labels
    // of the chamber-and-address break besides the stock's.
    QString caixasClassificadas;

    // Formats a COUNT query the way the totals print it, with grouping separators and no decimals.
    QString count(const QString& sql)
    {
        return reportengine::formatFloat(QStringLiteral("#,0;-#,0"), m->scalar(sql).toDouble());
    }

    // Counts the stock labels under the default filters of stockWhere, with extra joins appended
    // after the FROM part.
    QString boxesTotal(const char* joins)
    {
        const QVariant count = m->scalar(QStringLiteral("SELECT COUNT(*)") + QLatin1String(reporttest::stockFrom) +
                                         QLatin1String(joins) + reporttest::stockWhere({}));
        return reportengine::formatFloat(QStringLiteral("#,0;-#,0"), count.toDouble());
    }

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test of the class.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m = std::make_unique<ReportModule>(2000);
        reporttest::keepListedBoxes(*m);
        caixas = boxesTotal("");
        caixasLoteSeparacao = boxesTotal(reporttest::separationLotJoins);
        // The joins keep only labels that reach a slaughter weighing through their quarter and
        // slaughter record, filtered to Tendal as break 11 is run.
        caixasClassificadas = count(
            QStringLiteral("SELECT COUNT(*)") + QLatin1String(reporttest::stockFrom) +
            " JOIN \"ZEMRA_PCP.QUARTEIO\" Q ON Q.ID_LOTE_ENTRADA = L.ID"
            " JOIN \"ZEMRA_PEC.REGISTRO_ABATE\" R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"
            " JOIN \"ZEMRA_PEC.CARCACA_PESAGEM\" CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM" +
            reporttest::stockWhere({"0", "0", 0, 9999, reporttest::Tendal}));
        // A grouping separator in the formatted count shows that there are at least a thousand
        // boxes, which is what makes the reports run over several pages.
        QVERIFY2(caixas.contains(u'.'), "a plant of thousands of boxes in stock");
    }
    void cleanupTestCase() { m.reset(); }

    void pdfOfABreak_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<QString>("title");
        // One title for each break, indexed by its number from 0 to 16.
        const char* titles[] = {"Estoque Físico por Linha de Produto",
                                "Estoque Físico por Contrato",
                                "Estoque Físico por Data de Produção",
                                "Estoque Físico por Data de Embalagem / Produção",
                                "Estoque Físico por Produto e Data de Produção",
                                "Estoque Físico por Câmara",
                                "Estoque Físico por Código de Rastreabilidade",
                                "Estoque Físico Produto, Data Produção e Validade",
                                "Estoque Físico Produto, Data Produção e SIF",
                                "Estoque Físico por Família e Grupo",
                                "Estoque Físico por Tipo Conservação",
                                "Estoque Físico por Classificação Abate",
                                "Estoque Físico por Nomenclatura e Linha Produto",
                                "Lote Separação",
                                "Estoque Físico por Câmara e Endereço",
                                "Estoque Físico por Almoxarifado",
                                "Estoque Físico por Data de Produção e Fornecedor"};
        for (int quebra = 0; quebra < 17; ++quebra)
            if (titles[quebra])
                QTest::addRow("break %d", quebra) << quebra << QString::fromUtf8(titles[quebra]);
    }
    void pdfOfABreak()
    {
        QFETCH(int, quebra);
        QFETCH(QString, title);
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, quebra);
        if (quebra == 11)
            reporttest::onlyTendal(window);
        window.arquivoSaida = dir.filePath(QStringLiteral("quebra%1.pdf").arg(quebra));
        window.Imprime_Visualiza(window.B_Imprime);
        QVERIFY(m->dialogs.messages().empty());

        const QString text = pdfText(window.arquivoSaida);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // Left as prepare sets it, the window prints the summary type, hence "(Sintético)" after
        // the title.
        QVERIFY2(text.contains(title + QStringLiteral(" (Sintético)")), qPrintable(title));
        // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty piece after
        // the last one.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        // The slaughter classification sums up a few Tendal products on one page.
        if (quebra != 11)
            QVERIFY2(pages.size() > 1, "a plant of thousands of labels fits one page");
        // The grand total closes the last page, whose footer follows it.
        const QString expected = quebra == 13 ? caixasLoteSeparacao : quebra == 11 ? caixasClassificadas : caixas;
        // Whitespace or the ends of the page text must surround the total, so a count like "1.234"
        // does not match inside "11.234".
        const QRegularExpression total(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(expected)));
        QVERIFY2(pages.last().contains(total), qPrintable(expected + QStringLiteral(" not on the last page:\n") + pages.last()));
    }

    // Breaks 11 and 14 are left out; break 14 has its own test below.
    void analyticPdfListsBoxesUnderTheirRows_data()
    {
        QTest::addColumn<int>("quebra");
        for (int quebra = 0; quebra < 17; ++quebra)
            if (quebra != 11 && quebra != 14)
                QTest::addRow("break %d", quebra) << quebra;
    }
    void analyticPdfListsBoxesUnderTheirRows()
    {
        QFETCH(int, quebra);
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, quebra);
        // Index 0 selects the analytic type, and the click handler is called by hand as a real
        // click would call it.
        window.ui->rgTipoRelatorio->setItemIndex(0);
        window.rgTipoRelatorioClick(window.ui->rgTipoRelatorio);
        window.arquivoSaida = dir.filePath(QStringLiteral("analitico%1.pdf").arg(quebra));
        window.Imprime_Visualiza(window.B_Imprime);
        QVERIFY(m->dialogs.messages().empty());
        const QString text = pdfText(window.arquivoSaida);
        QVERIFY2(text.contains(QStringLiteral(" (Analítico)")), "the analytic title");
        const QStringList lines = text.split(u'\n');

        // Entries of production date and box, four to a line; or of box and
        // weight, which list one production date-time each, mostly one box.
        const bool porPeso = quebra == 2 || quebra == 3 || quebra == 4 || quebra == 7 || quebra == 8 ||
                             quebra == 13 || quebra == 16;
        const QRegularExpression entry(porPeso ? QStringLiteral("\\b\\d+\\s+-\\s+[\\d.]+,\\d{3}\\b")
                                               : QStringLiteral("\\d\\d/\\d\\d/\\d{4}\\s+-\\s+\\d+"));
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.count(entry) == (porPeso ? 1 : 4); }),
                 "no line of four labels");

        // Chosen boxes of the stock, each under a row of its own product: the
        // nearest product description above it is the label's, maybe cut at
        // its column (a separation lot names only the product of its first
        // row, so there the box is only looked for).
        const QList<QVariantList> produtos = m->rows(QStringLiteral("SELECT DESCRICAO FROM \"ZEMRA_VEN.PRODUTO\""));
        // Box numbers and product descriptions of the stock labels; break 13 adds the
        // separation-lot joins, break 6 keeps only labels with a matching PCP table item, and
        // ordering by id makes the samples stable.
        const QString sql = QStringLiteral("SELECT L.NUMERO_CAIXA, P.DESCRICAO") + QLatin1String(reporttest::stockFrom) +
                            (quebra == 13 ? QLatin1String(reporttest::separationLotJoins) : QLatin1String()) +
                            (quebra == 6 ? QLatin1String(" JOIN \"ZEMRA_PCP.ITEM_TABELA_PCP\" I ON I.ID_TABELA_PCP ="
                                                         " L.ID_TABELA_PCP AND I.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO")
                                         : QLatin1String()) +
                            reporttest::stockWhere({}) + QStringLiteral(" ORDER BY L.ID");
        const QList<QVariantList> labels = m->rows(sql);
        QVERIFY(labels.size() > 20);
        // Samples every size/5-th label; with 23 labels the step is 4, so labels 0, 4, 8, 12, 16
        // and 20 are checked.
        for (qsizetype i = 0; i < labels.size(); i += labels.size() / 5) {
            const QString box = labels[i][0].toString();
            const QString produto = labels[i][1].toString();
            // A box opens a box-and-weight entry but closes a date-and-box entry, so the pattern
            // anchors it on the matching side of the dash.
            const QRegularExpression boxToken((porPeso ? QStringLiteral("(^|\\s)%1\\s+-\\s") : QStringLiteral("\\s-\\s+%1(\\s|$)"))
                                                  .arg(QRegularExpression::escape(box)));
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(boxToken); });
            QVERIFY2(at != lines.end(), qPrintable(QStringLiteral("box %1 not listed").arg(box)));
            if (quebra == 13)
                continue;
            // A reverse iterator made from at starts at the line just above it, so the search
            // walks upward to the nearest line that prints any product's description.
            auto above = std::make_reverse_iterator(at);
            const auto row = std::find_if(above, lines.rend(), [&](const QString& l) {
                return std::any_of(produtos.begin(), produtos.end(),
                                   [&](const QVariantList& p) { return printsDescription(l, p[0].toString()); });
            });
            QVERIFY2(row != lines.rend() && printsDescription(*row, produto),
                     qPrintable(QStringLiteral("box %1 not under %2").arg(box, produto)));
        }
    }

    // Break 14 in both types: the fixed title, the address filter in the
    // header ("Endereço:"), the user in the footer and the labels counted.
    void chamberAndAddressPdf_data()
    {
        // filtro 0 leaves the address filter empty, 1 types one address code, and 2 types only a
        // level into the address structure.
        QTest::addColumn<bool>("analitico");
        QTest::addColumn<int>("filtro");
        QTest::newRow("label by label, every address") << true << 0;
        QTest::newRow("summary, one address by its code") << false << 1;
        QTest::newRow("label by label, a level typed, street blank") << true << 2;
    }
    void chamberAndAddressPdf()
    {
        QFETCH(bool, analitico);
        QFETCH(int, filtro);
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, 14);
        Ui::TF_REstoqueGeral& ui = *window.ui;
        ui.rgTipoRelatorio->setItemIndex(analitico ? 0 : 1);
        window.rgTipoRelatorioClick(ui.rgTipoRelatorio);
        // The address is left-joined, so labels without an address still count in the unfiltered
        // case.
        const QString from = QLatin1String(reporttest::stockFrom) +
            " LEFT JOIN \"ZEMRA_MAT.ENDERECO_ALMOXARIFADO\" E ON E.ID_ENDERECO_ALMOXARIFADO = L.ID_ENDERECO_ALMOXARIFADO";
        QString where = reporttest::stockWhere({});
        QString endereco = QStringLiteral("0 - <Todos>");
        if (filtro == 1) {
            // The busiest address of a chamber whose addresses have no structure.
            const QVariantList a = m->rows(QStringLiteral("SELECT C.CODIGO_CAMARA, E.BUSCA, E.DESCRICAO, E.ID_ENDERECO_ALMOXARIFADO") +
                                           from + where + " AND E.BUSCA IS NOT NULL AND C.POSICAO_RUA IS NULL"
                                           " AND C.POSICAO_CAMARA IS NULL AND C.POSICAO_COLUNA IS NULL"
                                           " AND C.POSICAO_NIVEL IS NULL AND C.POSICAO_APTO IS NULL"
                                           " GROUP BY E.ID_ENDERECO_ALMOXARIFADO ORDER BY COUNT(*) DESC LIMIT 1")
                                       .value(0);
            QVERIFY(!a.isEmpty());
            reporttest::typeAndLeave(window, ui.edCamara, a[0].toString(), &report::TF_REstoqueGeral::edCamaraExit);
            QVERIFY(!ui.Pnl_Endereco->isHidden());
            reporttest::typeAndLeave(window, ui.Edt_Endereco, a[1].toString(), &report::TF_REstoqueGeral::Edt_EnderecoExit);
            endereco = a[1].toString() + QStringLiteral(" - ") + a[2].toString();
            where += QStringLiteral(" AND L.ID_ENDERECO_ALMOXARIFADO = ") + a[3].toString();
        } else if (filtro == 2) {
            // The level is cut from the upper-cased description at the chamber's level position
            // and length; the test types it in lower case and still expects the labels of that
            // level.
            const QVariantList a = m->rows(QStringLiteral("SELECT C.CODIGO_CAMARA, TRIM(SUBSTR(UPPER(E.DESCRICAO),"
                                                          " C.POSICAO_NIVEL, C.TAMANHO_NIVEL))") +
                                           from + where + " AND E.DESCRICAO IS NOT NULL AND C.POSICAO_NIVEL IS NOT NULL"
                                           " GROUP BY E.ID_ENDERECO_ALMOXARIFADO ORDER BY COUNT(*) DESC LIMIT 1")
                                       .value(0);
            QVERIFY(!a.isEmpty());
            reporttest::typeAndLeave(window, ui.edCamara, a[0].toString(), &report::TF_REstoqueGeral::edCamaraExit);
            QVERIFY(!ui.Pnl_EstruturaEndereco->isHidden());
            // A street of spaces must count as blank, which the header prints as "Rua: <Todas>".
            ui.Edt_CamaraRua->setText(QStringLiteral("  "));
            ui.Edt_CamaraNivel->setText(a[1].toString().toLower());
            endereco = QStringLiteral("Rua: <Todas> Coluna: <Todas> Nível: %1 Apto: <Todos>").arg(a[1].toString().toLower());
            where += QStringLiteral(" AND C.CODIGO_CAMARA = %1 AND TRIM(SUBSTR(UPPER(E.DESCRICAO), C.POSICAO_NIVEL,"
                                    " C.TAMANHO_NIVEL)) = '%2'").arg(a[0].toString(), a[1].toString());
        }
        window.arquivoSaida = dir.filePath(QStringLiteral("camaraendereco%1.pdf").arg(filtro));
        window.Imprime_Visualiza(window.B_Imprime);
        QVERIFY(m->dialogs.messages().empty());

        const QString text = pdfText(window.arquivoSaida);
        QVERIFY2(text.contains(analitico ? QStringLiteral("Estoque Físico por Câmara e Endereço (Analítico)")
                                         : QStringLiteral("Estoque Físico por Câmara e Endereço (Sintético)")),
                 "the fixed title");
        // simplified collapses the layout's runs of spaces and line breaks, so header text spread
        // over several columns still matches as one phrase.
        const QString simplified = text.simplified();
        QVERIFY2(simplified.contains(QStringLiteral("Endereço: ") + endereco), qPrintable(endereco));
        QVERIFY2(simplified.contains(QStringLiteral("Usuário: EST03")), "the user in the footer");
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        // The expected total is counted over the same FROM and WHERE that the filter narrows.
        const QString expected = count(QStringLiteral("SELECT COUNT(*)") + from + where);
        QVERIFY2(expected != QLatin1String("0"), "the case lists no label");
        // On the last page, the count must follow "TOTAL:" as a whole token.
        const QRegularExpression total(QStringLiteral("TOTAL:\\s+%1(\\s|$)").arg(QRegularExpression::escape(expected)));
        QVERIFY2(pages.last().contains(total), qPrintable(expected + QStringLiteral(" not the total of:\n") + pages.last()));
    }
};

// QTEST_MAIN runs the test case, initTestCase first, which may skip everything.
QTEST_MAIN(TestStockReportPdf)
#include "test_stockreportpdf.moc"
