// Devices: a PDF written and read back with pdftotext, PNG pages, and a
// PDF that cannot be written.

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "reportengine/devices.h"
#include "reportengine/engine.h"
#include "reportengine/error.h"
#include "reportengine/layoutloader.h"
#include "reportengine/listpipeline.h"

using namespace reportengine;

namespace {

const QString fixtures = QStringLiteral(REPORTENGINE_FIXTURES);

// The grouped layout over 20 rows of group A and 8 of group B: three pages,
// the second and third read back from the temporary file when spooled.
Document groupedDocument(bool spooled = false)
{
    auto report = loadLayout(fixtures + QStringLiteral("/grouped.xml"));
    ListPipeline rows({QStringLiteral("GRP"), QStringLiteral("ITEM"), QStringLiteral("VALUE"), QStringLiteral("DAYS")});
    for (int i = 1; i <= 28; ++i)
        rows.appendRow({i <= 20 ? "A" : "B", QStringLiteral("item%1").arg(i), 1234.5, i});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    Engine engine(*report);
    engine.setPrintDateTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    if (spooled)
        engine.setSpoolThreshold(0);
    engine.run();
    return engine.takeDocument();
}

QString pdfText(const QString& path, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestDevices : public QObject {
    Q_OBJECT
private slots:
    void pdfReadsBack_data();
    void pdfReadsBack();
    void pdfToAnUnwritablePath();
    void pngOnePerPage();
    void printerPrintsTheChosenPages();
};

void TestDevices::pdfReadsBack_data()
{
    QTest::addColumn<bool>("spooled");
    QTest::newRow("pages held in memory") << false;
    QTest::newRow("pages read back from the temporary file") << true;
}

void TestDevices::pdfReadsBack()
{
    QFETCH(bool, spooled);
    const Document document = groupedDocument(spooled);
    QCOMPARE(document.pageCount(), 3);
    QCOMPARE(document.spooledPageCount(), spooled ? 2 : 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grouped.pdf"));
    writePdf(document, path);

    const QString first = pdfText(path, 1);
    QVERIFY2(first.contains(QStringLiteral("Relatório")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("item1 ")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("1.234,500")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("Página 1 de 3")), qPrintable(first));
    const QString last = pdfText(path, 3);
    QVERIFY2(last.contains(QStringLiteral("TOTAL")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("34.566,000")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Página 3 de 3")), qPrintable(last));
    QVERIFY2(!last.contains(QStringLiteral("item1 ")), qPrintable(last));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("grouped.pdf")});
}

void TestDevices::pdfToAnUnwritablePath()
{
    const Document document = groupedDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing-folder/report.pdf"));
    try {
        writePdf(document, path);
        QFAIL("the PDF was written into a folder that does not exist");
    } catch (const Error& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("cannot write the PDF file %1: ").arg(path)), qPrintable(e.message()));
    }
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void TestDevices::pngOnePerPage()
{
    const Document document = groupedDocument();
    QTemporaryDir dir;
    const QStringList files = writePng(document, dir.filePath(QStringLiteral("page-%1.png")), 100);
    QCOMPARE(files.size(), 3);
    const QImage first(files.first());
    // 100 x 100 mm at 100 dpi.
    QCOMPARE(first.size(), QSize(394, 394));
    // The bold title prints ink at the top-left of the body, the margin stays white.
    const auto inkIn = [&first](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(first.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(inkIn(QRect(40, 40, 120, 16)));
    QVERIFY(!inkIn(QRect(0, 0, 38, 394)));
}

void TestDevices::printerPrintsTheChosenPages()
{
    const Document document = groupedDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printDocument(document, printer);
    const QString first = pdfText(path, 1);
    QVERIFY2(first.contains(QStringLiteral("Página 2 de 3")), qPrintable(first));
    const QString second = pdfText(path, 2);
    QVERIFY2(second.contains(QStringLiteral("Página 3 de 3")), qPrintable(second));
}

QTEST_MAIN(TestDevices)
#include "tst_devices.moc"
