// The summary report of every break written to PDF for a demo plant of a
// few thousand labels, read back with pdftotext: each file names its break
// and closes with the number of boxes in stock counted from the label table.

#include <QtTest>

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
};

QTEST_MAIN(TestStockReportPdf)
#include "test_stockreportpdf.moc"
