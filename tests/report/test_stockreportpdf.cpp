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
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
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
    if (!line.contains(QChar(0x2026)))
        return false;
    for (qsizetype n = descricao.size() - 1; n >= 6; --n)
        if (line.contains(descricao.left(n) + QChar(0x2026)))
            return true;
    return false;
}

} // namespace

class TestStockReportPdf : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    QTemporaryDir dir;
    // Boxes in stock as the totals print them: the labels, and the
    // separation-lot rows of break 13.
    QString caixas, caixasLoteSeparacao;

    QString boxesTotal(const char* joins)
    {
        const QVariant count = m->scalar(QStringLiteral("SELECT COUNT(*)") + QLatin1String(reporttest::stockFrom) +
                                         QLatin1String(joins) + reporttest::stockWhere({}));
        return reportengine::formatFloat(QStringLiteral("#,0;-#,0"), count.toDouble());
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m = std::make_unique<ReportModule>(2000);
        reporttest::keepListedBoxes(*m);
        caixas = boxesTotal("");
        caixasLoteSeparacao = boxesTotal(reporttest::separationLotJoins);
        QVERIFY2(caixas.contains(u'.'), "a plant of thousands of boxes in stock");
    }
    void cleanupTestCase() { m.reset(); }

    void pdfOfABreak_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<QString>("title");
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
                                nullptr,
                                "Estoque Físico por Nomenclatura e Linha Produto",
                                "Lote Separação",
                                nullptr,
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
        window.arquivoSaida = dir.filePath(QStringLiteral("quebra%1.pdf").arg(quebra));
        window.Imprime_Visualiza(window.B_Imprime);
        QVERIFY(m->dialogs.messages().empty());

        const QString text = pdfText(window.arquivoSaida);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        QVERIFY2(text.contains(title + QStringLiteral(" (Sintético)")), qPrintable(title));
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() > 1, "a plant of thousands of labels fits one page");
        // The grand total closes the last page, whose footer follows it.
        const QString expected = quebra == 13 ? caixasLoteSeparacao : caixas;
        const QRegularExpression total(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(expected)));
        QVERIFY2(pages.last().contains(total), qPrintable(expected + QStringLiteral(" not on the last page:\n") + pages.last()));
    }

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
        const QString sql = QStringLiteral("SELECT L.NUMERO_CAIXA, P.DESCRICAO") + QLatin1String(reporttest::stockFrom) +
                            (quebra == 13 ? QLatin1String(reporttest::separationLotJoins) : QLatin1String()) +
                            (quebra == 6 ? QLatin1String(" JOIN \"ZEMRA_PCP.ITEM_TABELA_PCP\" I ON I.ID_TABELA_PCP ="
                                                         " L.ID_TABELA_PCP AND I.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO")
                                         : QLatin1String()) +
                            reporttest::stockWhere({}) + QStringLiteral(" ORDER BY L.ID");
        const QList<QVariantList> labels = m->rows(sql);
        QVERIFY(labels.size() > 20);
        for (qsizetype i = 0; i < labels.size(); i += labels.size() / 5) {
            const QString box = labels[i][0].toString();
            const QString produto = labels[i][1].toString();
            const QRegularExpression boxToken((porPeso ? QStringLiteral("(^|\\s)%1\\s+-\\s") : QStringLiteral("\\s-\\s+%1(\\s|$)"))
                                                  .arg(QRegularExpression::escape(box)));
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(boxToken); });
            QVERIFY2(at != lines.end(), qPrintable(QStringLiteral("box %1 not listed").arg(box)));
            if (quebra == 13)
                continue;
            auto above = std::make_reverse_iterator(at);
            const auto row = std::find_if(above, lines.rend(), [&](const QString& l) {
                return std::any_of(produtos.begin(), produtos.end(),
                                   [&](const QVariantList& p) { return printsDescription(l, p[0].toString()); });
            });
            QVERIFY2(row != lines.rend() && printsDescription(*row, produto),
                     qPrintable(QStringLiteral("box %1 not under %2").arg(box, produto)));
        }
    }
};

QTEST_MAIN(TestStockReportPdf)
#include "test_stockreportpdf.moc"
