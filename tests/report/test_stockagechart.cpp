// The stock-age chart a run adds after its summary when asked: its bars add
// up to the summary's boxes per line, split by days in stock as the label
// table tells; it is drawn as filled rectangles, lines and texts on one page
// after the summary, in the PDF too; the workbook holds its figures.

#include <QtTest>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "db/query.h"
#include "framework/previewrunner.h"
#include "framework/tf_preview.h"
#include "framework/workbookreader.h"
#include "report/reportcatalogue.h"
#include "report/stockage.h"
#include "report/stockagechart.h"
#include "report/stockworkbook.h"
#include "reportengine/displayformat.h"
#include "reportengine/document.h"
#include "reportengine/engine.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using reporttest::ReportModule;

namespace {

const QString chartTitle = QStringLiteral("Idade do Estoque por Linha de Produto");

// The summary's boxes per line, as its rows add them up.
QMap<QString, double> summaryBoxesPerLine(db::Query& resumo)
{
    QMap<QString, double> out;
    resumo.close();
    resumo.open();
    for (; !resumo.eof(); resumo.next())
        out[resumo.fieldByName(QStringLiteral("DESCRICAO_LINHA")).asString()] +=
            resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat();
    return out;
}

} // namespace

class TestStockAgeChart : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    QTemporaryDir dir;

    // Runs break 0 to the preview with the chart asked or not; the layout it printed.
    reportengine::Report* previewRun(report::TF_REstoqueGeral& window, bool grafico)
    {
        reporttest::prepare(window, 0);
        window.ui->chkGraficoIdade->setChecked(grafico);
        reportengine::Report* printed = nullptr;
        framework::setPreviewRunner([&printed](reportengine::Report& layout) { printed = &layout; });
        window.Imprime_Visualiza(window.B_Visualiza);
        // The run closed its summary when it ended; the tests read it again.
        window.catalogue().dataset(QStringLiteral("Q_Linha")).open();
        return printed;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        m = std::make_unique<ReportModule>(1500);
        reporttest::keepListedBoxes(*m);
    }
    void cleanupTestCase() { m.reset(); }
    void cleanup() { framework::installPreview(); }

    // Per line, the bands add up to the boxes the summary lists, and each
    // band holds the labels whose days since production fall in it.
    void barsAddUpToTheSummary()
    {
        report::TF_REstoqueGeral window;
        QVERIFY(previewRun(window, true));
        const report::StockAge age = report::readStockAge(window.catalogue().run().filtros);
        const QMap<QString, double> summary = summaryBoxesPerLine(window.catalogue().dataset(QStringLiteral("Q_Linha")));
        QCOMPARE(static_cast<qsizetype>(age.linhas.size()), summary.size());
        for (const report::StockAgeLine& line : age.linhas)
            QCOMPARE(line.total(), summary.value(line.linha));

        const qint64 hoje = static_cast<qint64>(hostdb::dayNumber(reporttest::serverNow.date()));
        const QString dias = QStringLiteral("(%1 - CAST(L.DATA_PRODUCAO AS INTEGER))").arg(hoje);
        const QStringList bands{dias + " <= 7", dias + " BETWEEN 8 AND 30", dias + " BETWEEN 31 AND 90",
                                dias + " BETWEEN 91 AND 180", dias + " > 180"};
        for (int b = 0; b < report::stockAgeBands; ++b) {
            const double expected = m->scalar(QStringLiteral("SELECT COUNT(*)") + QLatin1String(reporttest::stockFrom)
                                              + reporttest::stockWhere({}) + QStringLiteral(" AND ") + bands[b])
                                        .toDouble();
            QCOMPARE(age.bandTotal(b), expected);
        }
        QVERIFY(age.bandTotal(0) > 0 && age.bandTotal(4) > 0);

        // The bars' segments are as long as their boxes, and the longest fits the plot.
        const QRectF plot(6.35, 40, 197.3, 200);
        const report::StockAgeBars bars = report::layOutStockAgeBars(age, plot, 60);
        QCOMPARE(bars.bars.size(), age.linhas.size());
        for (std::size_t i = 0; i < bars.bars.size(); ++i) {
            double length = 0;
            for (const QRectF& segment : bars.bars[i].segments)
                length += segment.width();
            QVERIFY(qFuzzyCompare(length, age.linhas[i].total() * bars.mmPerBox));
            QVERIFY(bars.bars[i].total.right() <= plot.right() + 1e-6);
            QVERIFY(bars.bars[i].segments[0].bottom() <= plot.bottom() + 1e-6);
        }
    }

    // The chart is one page after the summary, of filled rectangles, lines
    // and texts, with each line's total printed; without the check box there is none.
    void pageAfterTheSummary()
    {
        report::TF_REstoqueGeral plain;
        reportengine::Engine without(*previewRun(plain, false));
        const int summaryPages = without.run().pageCount();
        QVERIFY(!without.document().pageTexts(summaryPages - 1).contains(chartTitle));

        report::TF_REstoqueGeral window;
        reportengine::Engine engine(*previewRun(window, true));
        const reportengine::Document& document = engine.run();
        QCOMPARE(document.pageCount(), summaryPages + 1);
        const QStringList texts = document.pageTexts(summaryPages);
        QVERIFY(texts.contains(chartTitle));
        const report::StockAge age = report::readStockAge(window.catalogue().run().filtros);
        for (const report::StockAgeLine& line : age.linhas) {
            const qsizetype at = texts.indexOf(line.linha);
            QVERIFY2(at >= 0, qPrintable(line.linha));
            QCOMPARE(texts.value(at + 1), reportengine::formatFloat(QStringLiteral("#,0"), line.total()));
        }
        int filled = 0;
        for (const reportengine::DrawItem& item : document.page(summaryPages).items()) {
            QVERIFY(item.kind != reportengine::DrawKind::Image);
            filled += item.kind == reportengine::DrawKind::Rect && (item.flags & reportengine::DrawItem::Filled);
        }
        QVERIFY(filled > static_cast<int>(age.linhas.size()));
    }

    // The PDF carries the chart page as text, not as a picture.
    void chartInThePdf()
    {
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, 0);
        window.ui->chkGraficoIdade->setChecked(true);
        window.arquivoSaida = dir.filePath(QStringLiteral("grafico.pdf"));
        window.Imprime_Visualiza(window.B_Imprime);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {window.arquivoSaida, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(out.contains(chartTitle));
        QVERIFY(out.contains(QStringLiteral("Mais de 180 dias")));
    }

    // The workbook's sheet "Idade do Estoque" holds the chart's figures.
    void figuresInTheWorkbook()
    {
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, 0);
        window.ui->chkGraficoIdade->setChecked(true);
        const QString path = dir.filePath(QStringLiteral("grafico.xlsx"));
        framework::setPreviewRunner([&](reportengine::Report& layout) { report::writeRunWorkbook(window.catalogue(), layout, path); });
        window.Imprime_Visualiza(window.B_Visualiza);
        const QJsonObject workbook = workbooktest::readWorkbook(path);
        QCOMPARE(workbooktest::sheetNames(workbook), (QStringList{QStringLiteral("Relatório"), QStringLiteral("Idade do Estoque")}));
        const QJsonArray rows = workbooktest::rows(workbook, 1);
        const report::StockAge age = report::readStockAge(window.catalogue().run().filtros);
        QCOMPARE(rows.size(), static_cast<qsizetype>(age.linhas.size()) + 2);
        for (std::size_t i = 0; i < age.linhas.size(); ++i) {
            const QJsonArray row = rows[static_cast<int>(i) + 2].toArray();
            QCOMPARE(row[0].toObject()[QStringLiteral("v")].toString(), age.linhas[i].linha);
            for (int b = 0; b < report::stockAgeBands; ++b)
                QCOMPARE(row[b + 1].toObject()[QStringLiteral("v")].toDouble(), age.linhas[i].caixas[static_cast<std::size_t>(b)]);
            QCOMPARE(row[report::stockAgeBands + 1].toObject()[QStringLiteral("v")].toDouble(), age.linhas[i].total());
        }
        QCOMPARE(rows[0].toArray()[report::stockAgeBands + 1].toObject()[QStringLiteral("v")].toString(),
                 QStringLiteral("=SUBTOTAL(109,G3:G1048576)"));
    }
};

QTEST_MAIN(TestStockAgeChart)
#include "test_stockagechart.moc"
