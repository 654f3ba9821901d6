// The summary dataset of a run written as a spreadsheet in place of the
// preview, as the headless report command writes it, read back with
// openpyxl: the header names the dataset's fields, one row per summary row,
// and the boxes add up to the boxes in stock counted from the label table.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "db/query.h"
#include "framework/previewrunner.h"
#include "framework/queryworkbook.h"
#include "framework/tf_preview.h"
#include "report/reportcatalogue.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using reporttest::ReportModule;

namespace {

// The first sheet's rows as readxlsx.py prints them; empty when it fails.
QJsonArray firstSheetRows(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral(PYTHON3), {QStringLiteral(READXLSX), path});
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
        qWarning("readxlsx.py: %s", reader.readAllStandardError().constData());
        return {};
    }
    const QJsonArray sheets = QJsonDocument::fromJson(reader.readAllStandardOutput())[QStringLiteral("sheets")].toArray();
    return sheets.isEmpty() ? QJsonArray() : sheets[0].toObject()[QStringLiteral("rows")].toArray();
}

} // namespace

class TestStockReportXlsx : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        m = std::make_unique<ReportModule>(1500);
        reporttest::keepListedBoxes(*m);
    }
    void cleanupTestCase() { m.reset(); }
    void cleanup() { framework::installPreview(); }

    void summaryOfABreak_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<QString>("caixasField"); // the boxes column, empty when the break has none
        QTest::newRow("break 0, product line") << 0 << QString();
        QTest::newRow("break 5, chamber") << 5 << QStringLiteral("CAIXAS");
        QTest::newRow("break 16, production date and supplier") << 16 << QString();
    }
    void summaryOfABreak()
    {
        QFETCH(int, quebra);
        QFETCH(QString, caixasField);
        const QString path = dir.filePath(QStringLiteral("quebra%1.xlsx").arg(quebra));
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, quebra);
        framework::setPreviewRunner([&](reportengine::Report& layout) { framework::writeReportWorkbook(layout, path); });
        window.Imprime_Visualiza(window.B_Visualiza);
        QVERIFY(m->dialogs.messages().empty());

        // The run closed its summary; opened again, it gives the rows the run wrote.
        db::Query& resumo = window.catalogue().dataset(window.catalogue().entry(reporttest::quebraDoItem(quebra), false)->resumo);
        resumo.open();
        const QJsonArray rows = firstSheetRows(path);
        QCOMPARE(rows.size(), resumo.recordCount() + 1);
        const QJsonArray header = rows[0].toArray();
        QCOMPARE(header.size(), resumo.fieldCount());
        int caixasColumn = -1;
        for (int c = 0; c < resumo.fieldCount(); ++c) {
            QCOMPARE(header[c].toObject()[QStringLiteral("v")].toString(), resumo.field(c).name());
            if (resumo.field(c).name() == caixasField)
                caixasColumn = c;
        }
        if (caixasField.isEmpty())
            return;
        QVERIFY(caixasColumn >= 0);
        double caixas = 0;
        for (int r = 1; r < rows.size(); ++r) {
            const QJsonValue cell = rows[r].toArray()[caixasColumn];
            QCOMPARE(cell.toObject()[QStringLiteral("t")].toString(), QStringLiteral("n"));
            caixas += cell.toObject()[QStringLiteral("v")].toDouble();
        }
        const QVariant expected = m->scalar(QStringLiteral("SELECT COUNT(*)") + QLatin1String(reporttest::stockFrom)
                                            + reporttest::stockWhere({}));
        QVERIFY(caixas > 0);
        QCOMPARE(caixas, expected.toDouble());
    }
};

QTEST_MAIN(TestStockReportXlsx)
#include "test_stockreportxlsx.moc"
