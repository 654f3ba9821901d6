// Devices: a PDF written and read back with pdftotext (the same text, at
// the same places, as QPainter draws it on QPdfWriter), its pictures, PNG
// pages, and a PDF that cannot be written.

#include <algorithm>
#include <memory>
#include <tuple>

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "reportengine/devices.h"
#include "reportengine/engine.h"
#include "reportengine/error.h"
#include "reportengine/fonts.h"
#include "reportengine/layoutloader.h"
#include "reportengine/layouttopdf.h"
#include "reportengine/listpipeline.h"
#include "reportengine/renderer.h"

using namespace reportengine;

namespace {

const QString fixtures = QStringLiteral(REPORTENGINE_FIXTURES);

// The grouped layout over 20 rows of group A and 8 of group B: three pages,
// the first row's item reading firstItem; with a logo (40 x 18 pixels, half
// transparent when withAlpha) in every page header; the second and third
// pages read back from the temporary file when spooled.
// The rows of groupedDocument.
ListPipeline groupedRows(const QString& firstItem)
{
    // The column order here fixes the order of the values in every appendRow below; the layouts
    // read these four field names.
    ListPipeline rows({QStringLiteral("GRP"), QStringLiteral("ITEM"), QStringLiteral("VALUE"), QStringLiteral("DAYS")});
    // Rows 1 to 20 form group A and rows 21 to 28 group B. Only row 1 carries firstItem, so a test
    // can find it on page 1 and check that it is absent later. VALUE is always 1234.5, so the
    // grand total is 28 × 1234.5 = 34566, which pdfReadsBack reads as "34.566,000". DAYS is the
    // row number.
    for (int i = 1; i <= 28; ++i)
        rows.appendRow({i <= 20 ? "A" : "B", i == 1 ? firstItem : QStringLiteral("item%1").arg(i), 1234.5, i});
    return rows;
}

// With the defaults this gives the plain three-page document. The other tests turn on the logo,
// its transparency or spooling one at a time.
Document groupedDocument(const QString& firstItem = QStringLiteral("item1"), bool withLogo = false,
                         bool withAlpha = false, bool spooled = false)
{
    auto report = loadLayout(fixtures + QStringLiteral("/grouped.xml"));
    ListPipeline rows = groupedRows(firstItem);
    // The pipeline is bound by address. rows is a local, and it lives until this function returns,
    // which is after the engine has run and the document has been taken.
    report->bindPipeline(QStringLiteral("rows"), &rows);
    if (withLogo) {
        // The handler runs before every page header prints, so each page gets a freshly built
        // QImage. pdfEmbedsAPictureOnce relies on this to show that equal pictures are still
        // written only once.
        report->onBeforePrint(QStringLiteral("pageHeader"), [withAlpha](BandEvent& e) {
            QImage logo(40, 18, QImage::Format_ARGB32);
            // Both colours go into an ARGB32 image. Only alpha 128 is really transparent, and that
            // is what should bring a soft mask into the PDF.
            logo.fill(withAlpha ? QColor(0, 0, 128, 128) : QColor(Qt::darkBlue));
            e.report().component(QStringLiteral("logo")).setPicture(logo);
            e.report().component(QStringLiteral("available")).setChecked(true);
        });
    }
    Engine engine(*report);
    // A fixed print time keeps the printed timestamp the same in every run, so texts from two
    // productions compare equal.
    engine.setPrintDateTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    // A threshold of 0 sends every page after the first to the temporary file. pdfReadsBack
    // expects 2 of the 3 pages to be spooled.
    if (spooled)
        engine.setSpoolThreshold(0);
    engine.run();
    return engine.takeDocument();
}

// The output of a poppler tool, or the failure.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished returns false on a timeout (30 s here) or when the program cannot start. A
    // nonzero exit code counts as failing too.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages drawn by QPainter on QPdfWriter at 1200 dpi: the reference the
// PDF device's text must read back as.
void writeWithQPainter(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    // At 1200 dpi one millimetre is 1200 / 25.4 ≈ 47.24 device pixels. renderPage receives this
    // scale below.
    writer.setResolution(1200);
    const PageSetup& setup = document.pageSetup();
    // The page size is taken from the document's own paper size in millimetres. With zero margins,
    // the painter's origin is the corner of the paper.
    writer.setPageSize(QPageSize(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 0; page < document.pageCount(); ++page) {
        // newPage is called only between pages, so that no blank page is added before the first
        // one.
        if (page > 0)
            writer.newPage();
        renderPage(painter, document, page, writer.resolution() / 25.4);
    }
}

// One word from pdftotext -bbox. left and right are its xMin and xMax in points; the vertical
// extent is not kept.
struct Word {
    QString text;
    double left;
    double right;
};

// The words of a PDF with their horizontal extent in points, as pdftotext finds them.
QList<Word> pdfWords(const QString& path)
{
    // The expression is static, so it is compiled once. Capture 1 is xMin, capture 2 is xMax and
    // capture 3 is the word text; both y values are matched but not captured.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re"));
    QList<Word> words;
    // The "-" output argument makes pdftotext write the bounding-box XML to standard output, where
    // run collects it.
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    for (const QRegularExpressionMatch& m : word.globalMatch(bbox))
        words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    return words;
}

// Extracts only one page, numbered from 1 (-f and -l are both that page). -layout keeps the
// columns apart with spaces, which the "item1 " checks rely on.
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

// QTest runs the slots in the order they are declared. Each slot with a _data twin runs once per
// row that the twin adds.
class TestDevices : public QObject {
    Q_OBJECT
private slots:
    void pdfReadsBack_data();
    void pdfReadsBack();
    void pdfReadsBackAsQPainterDraws_data();
    void pdfReadsBackAsQPainterDraws();
    void pdfEmbedsAPictureOnce_data();
    void pdfEmbedsAPictureOnce();
    void pdfToAnUnwritablePath();
    void pdfWrittenWhileLayingOut_data();
    void pdfWrittenWhileLayingOut();
    void pdfWhileLayingOutLeavesNoFile_data();
    void pdfWhileLayingOutLeavesNoFile();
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
    const Document document = groupedDocument(QStringLiteral("item1"), false, false, spooled);
    QCOMPARE(document.pageCount(), 3);
    // Spooled, only the first page stays in memory: 2 of the 3 pages live in the temporary file.
    QCOMPARE(document.spooledPageCount(), spooled ? 2 : 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grouped.pdf"));
    // In the spooled case writePdf must read pages 2 and 3 back from the temporary file. The
    // checks on page 3 below cover that path.
    writePdf(document, path);

    const QString first = pdfText(path, 1);
    QVERIFY2(first.contains(QStringLiteral("Relatório")), qPrintable(first));
    // The trailing space keeps this from matching the rows item10 to item19, which also begin with
    // "item1".
    QVERIFY2(first.contains(QStringLiteral("item1 ")), qPrintable(first));
    // Each row's 1234.5 is printed with three decimals, "," for decimals and "." for thousands.
    QVERIFY2(first.contains(QStringLiteral("1.234,500")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("Página 1 de 3")), qPrintable(first));
    const QString last = pdfText(path, 3);
    QVERIFY2(last.contains(QStringLiteral("TOTAL")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("34.566,000")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Página 3 de 3")), qPrintable(last));
    // Row 1 belongs on page 1 only, so it must not reach the last page.
    QVERIFY2(!last.contains(QStringLiteral("item1 ")), qPrintable(last));
    // Only the PDF may be left in the directory: writePdf creates nothing else beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("grouped.pdf")});
}

void TestDevices::pdfReadsBackAsQPainterDraws_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("plain") << QStringLiteral("item1");
    QTest::newRow("accented Portuguese") << QStringLiteral("Ação Câmara Pçs ÍÓÚ");
    // These characters lie outside Latin-1, so the PDF's fonts must carry glyphs beyond a
    // single-byte encoding.
    QTest::newRow("symbols outside Latin-1") << QStringLiteral("Preço — 5 € • Łódź");
    // With a blank item, the text.contains(item) check below always passes. Only the comparisons
    // with QPainter's output are meaningful for this row.
    QTest::newRow("blank") << QString();
}

void TestDevices::pdfReadsBackAsQPainterDraws()
{
    QFETCH(QString, item);
    // withLogo adds a picture to every page, so the comparison also covers pages where text and
    // images are mixed.
    const Document document = groupedDocument(item, true);
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    writePdf(document, written);
    writeWithQPainter(document, reference);
    // -layout orders text by its place on the page and -raw by its order in the content stream.
    // The same output in both modes means the same text, drawn in the same order and at the same
    // places.
    for (const QString& mode : {QStringLiteral("-layout"), QStringLiteral("-raw")}) {
        const QString text = run(QStringLiteral("pdftotext"), {mode, written, QStringLiteral("-")});
        QCOMPARE(text, run(QStringLiteral("pdftotext"), {mode, reference, QStringLiteral("-")}));
        QVERIFY2(text.contains(item), qPrintable(text));
    }
    // Every word where QPainter puts it, to a thousandth of a point (a glyph
    // placed by the font's rounded widths drifts by hundredths).
    const QList<Word> words = pdfWords(written), expected = pdfWords(reference);
    QCOMPARE(words.size(), expected.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        QCOMPARE(words[i].text, expected[i].text);
        QVERIFY2(qAbs(words[i].left - expected[i].left) < 0.001 && qAbs(words[i].right - expected[i].right) < 0.001,
                 qPrintable(QStringLiteral("%1 at %2-%3, QPainter %4-%5")
                                .arg(words[i].text)
                                .arg(words[i].left, 0, 'f', 6)
                                .arg(words[i].right, 0, 'f', 6)
                                .arg(expected[i].left, 0, 'f', 6)
                                .arg(expected[i].right, 0, 'f', 6)));
    }
    // Fonts stay embedded, so that any reader shows and extracts the same
    // glyphs, but only the glyphs drawn: each font a tagged subset, the
    // whole file a fraction of one whole font.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {written}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    // Six capital letters followed by "+" form the subset tag. The three "yes" columns are emb,
    // sub and uni: embedded, subset, and mapped to Unicode.
    const QRegularExpression subset(
        QStringLiteral("^[A-Z]{6}\\+LiberationSans-\\S+ +CID TrueType +Identity-H +yes +yes +yes "));
    for (const QString& font : fonts)
        QVERIFY2(subset.match(font).hasMatch(), qPrintable(font));
    // The whole PDF must be under a tenth of the size of the default style's pinned font file.
    // That could not hold if a full font were embedded.
    QVERIFY(QFileInfo(written).size() * 10 < QFileInfo(pinnedFontFile(FontStyle())).size());
}

void TestDevices::pdfEmbedsAPictureOnce_data()
{
    QTest::addColumn<bool>("withAlpha");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("opaque, though its format has an alpha channel") << false << QStringList{QStringLiteral("image")};
    QTest::newRow("half transparent: with its soft mask")
        << true << QStringList{QStringLiteral("image"), QStringLiteral("smask")};
}

void TestDevices::pdfEmbedsAPictureOnce()
{
    QFETCH(bool, withAlpha);
    QFETCH(QStringList, kinds);
    // The logo is on each of the three page headers. The opaque row also uses an ARGB32 image, so
    // a mask must follow from the pixels, not from the format.
    const Document document = groupedDocument(QStringLiteral("item1"), true, withAlpha);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.pdf"));
    writePdf(document, path);
    // One row per picture drawn (and its mask): page, number, type, width,
    // height, ..., object id (the mask's is its picture's).
    const QStringList rows = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                 .split(u'\n', Qt::SkipEmptyParts)
                                 .mid(2);
    // One row per page, or two when a soft mask follows each picture: 3 × 1 = 3 rows, or 3 × 2 =
    // 6.
    QCOMPARE(rows.size(), document.pageCount() * kinds.size());
    QSet<QString> objects;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList columns = rows[i].split(u' ', Qt::SkipEmptyParts);
        // At least 12 columns are required so that columns[10], the object id, exists.
        QVERIFY2(columns.size() > 11, qPrintable(rows[i]));
        // When a mask is present, the rows alternate image, smask, image, and so on. i %
        // kinds.size() picks the kind expected for row i.
        QCOMPARE(columns[2], kinds[i % kinds.size()]);
        // 20 x 9 mm scaled to the pixels it covers at 1200 dpi, as QPainter draws it.
        QCOMPARE(columns[3], QStringLiteral("945"));
        // The width is 20 / 25.4 × 1200 ≈ 944.9, printed as 945. The height is 9 / 25.4 × 1200 ≈
        // 425.2, printed as 425.
        QCOMPARE(columns[4], QStringLiteral("425"));
        objects.insert(columns[10]);
    }
    // One object id across all pages and masks means the picture was stored once and referenced on
    // every page, even though each header built its own QImage.
    QCOMPARE(objects.size(), 1);
}

void TestDevices::pdfToAnUnwritablePath()
{
    const Document document = groupedDocument();
    QTemporaryDir dir;
    // The folder is never created, so opening the file must fail.
    const QString path = dir.filePath(QStringLiteral("missing-folder/report.pdf"));
    try {
        writePdf(document, path);
        QFAIL("the PDF was written into a folder that does not exist");
    } catch (const Error& e) {
        // Only the prefix, with the path, is checked. The reason the system gives after it can
        // differ.
        QVERIFY2(e.message().startsWith(QStringLiteral("não foi possível gravar o arquivo PDF %1: ").arg(path)), qPrintable(e.message()));
    }
    // Neither the missing folder nor any part of the file may have been created.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void TestDevices::pdfWrittenWhileLayingOut_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("withLogo");
    QTest::addColumn<bool>("spooled");
    QTest::newRow("page X of Y, a picture in every header") << "grouped.xml" << true << false;
    // numbering.xml restarts its page numbers with each group, so totals known only at a group's
    // end must still reach the pages already written.
    QTest::newRow("numbering restarting with each group") << "numbering.xml" << false << false;
    QTest::newRow("pages going to the temporary file") << "grouped.xml" << false << true;
}

void TestDevices::pdfWrittenWhileLayingOut()
{
    QFETCH(QString, fixture);
    QFETCH(bool, withLogo);
    QFETCH(bool, spooled);
    auto report = loadLayout(fixtures + u'/' + fixture);
    ListPipeline rows = groupedRows(QStringLiteral("Ação Câmara"));
    report->bindPipeline(QStringLiteral("rows"), &rows);
    if (withLogo) {
        report->onBeforePrint(QStringLiteral("pageHeader"), [](BandEvent& e) {
            QImage logo(40, 18, QImage::Format_ARGB32);
            logo.fill(QColor(0, 0, 128, 128));
            e.report().component(QStringLiteral("logo")).setPicture(logo);
        });
    }
    // Both engines are built with the same print time and spool setting. The only difference
    // between reference and written is how the PDF is produced.
    const auto engineOf = [&] {
        auto engine = std::make_unique<Engine>(*report);
        engine->setPrintDateTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        if (spooled)
            engine->setSpoolThreshold(0);
        return engine;
    };
    QTemporaryDir dir;
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    // The reference is laid out in full and then written. The temporary engine lives until the end
    // of this statement, so whatever run() returns stays valid while writePdf reads it.
    writePdf(engineOf()->run(), reference);
    const auto engine = engineOf();
    QList<int> told;
    // layOutToPdf calls back with the number of pages laid out so far. Returning true lets it go
    // on, and its result says whether the document was completed.
    QVERIFY(layOutToPdf(*engine, written, [&told](int pages) {
        told.append(pages);
        return true;
    }));
    QVERIFY(engine->document().isComplete());
    QVERIFY(engine->document().pageCount() >= 3);
    // The first call comes once page 1 is done, and the last call reports the final count.
    QCOMPARE(told.first(), 1);
    QCOMPARE(told.last(), engine->document().pageCount());
    // The same text at the same places as the pages written once laid out,
    // the page counts included.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), written, QStringLiteral("-")});
    QCOMPARE(text, run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), reference, QStringLiteral("-")}));
    // For numbering.xml, group B's 8 rows fit on one page, whose restarted numbering reads "Page 1
    // of 1".
    QVERIFY2(text.contains(fixture == "grouped.xml" ? QStringLiteral("Página 3 de 3") : QStringLiteral("Page 1 of 1")),
             qPrintable(text));
    // Sorting by text and then position makes the comparison independent of the order in which
    // each file holds its words. The exact equality below still demands identical positions.
    const auto sorted = [](QList<Word> words) {
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            return std::tie(a.text, a.left, a.right) < std::tie(b.text, b.left, b.right);
        });
        return words;
    };
    const QList<Word> words = sorted(pdfWords(written)), expected = sorted(pdfWords(reference));
    QCOMPARE(words.size(), expected.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        QCOMPARE(words[i].text, expected[i].text);
        QCOMPARE(words[i].left, expected[i].left);
        QCOMPARE(words[i].right, expected[i].right);
    }
    if (withLogo)
        QCOMPARE(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), written}),
                 run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), reference}));
    // No temporary or partial file may be left beside the two PDFs.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("reference.pdf"), QStringLiteral("written.pdf")}));
}

void TestDevices::pdfWhileLayingOutLeavesNoFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("progress stops after the first page") << "stop" << QString();
    QTest::newRow("a band's handler fails on the second page") << "handler" << "o cabeçalho falhou";
    QTest::newRow("the folder does not exist") << "folder" << "não foi possível gravar o arquivo PDF ";
}

void TestDevices::pdfWhileLayingOutLeavesNoFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    auto report = loadLayout(fixtures + QStringLiteral("/grouped.xml"));
    ListPipeline rows = groupedRows(QStringLiteral("item1"));
    report->bindPipeline(QStringLiteral("rows"), &rows);
    // Counts page header prints, so the handler can fail on the second page, after page 1 has been
    // handed to the PDF.
    int headers = 0;
    if (fault == "handler") {
        report->onBeforePrint(QStringLiteral("pageHeader"), [&headers](BandEvent&) {
            if (++headers == 2)
                throw Error(QStringLiteral("o cabeçalho falhou"));
        });
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(fault == "folder" ? QStringLiteral("missing/report.pdf") : QStringLiteral("report.pdf"));
    Engine engine(*report);
    try {
        // For "stop" the callback returns pages < 1, which is already false at 1, so layout stops
        // after the first page. For the other faults it always returns true and lets the error end
        // the run.
        const bool complete = layOutToPdf(engine, path, [&fault](int pages) { return fault != "stop" || pages < 1; });
        // Only the "stop" row may get here; the handler and folder rows must throw.
        QVERIFY2(fault == "stop", "the layout went on to the end");
        QVERIFY(!complete);
        QVERIFY(engine.isCancelled());
    } catch (const Error& e) {
        // message is empty for "stop", so an exception in that row fails here.
        QVERIFY2(!message.isEmpty() && e.message().startsWith(message), qPrintable(e.message()));
    }
    // Whichever way the run ends, the partly written PDF is gone and no folder was made.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void TestDevices::pngOnePerPage()
{
    const Document document = groupedDocument();
    QTemporaryDir dir;
    // The %1 in the pattern is replaced per page. The last argument is the resolution, 100 dpi,
    // which sets the image size checked below.
    const QStringList files = writePng(document, dir.filePath(QStringLiteral("page-%1.png")), 100);
    QCOMPARE(files.size(), 3);
    // 100 mm at 100 dpi is 100 / 25.4 × 100 ≈ 393.7 pixels, rounded to 394 on each side.
    const QImage first(files.first());
    // 100 x 100 mm at 100 dpi.
    QCOMPARE(first.size(), QSize(394, 394));
    // The bold title prints ink at the top-left of the body, the margin stays white.
    const auto inkIn = [&first](const QRect& area) {
        // The bounds are inclusive, since QRect's bottom() and right() are the last row and
        // column. A pixel with a gray level under 128 counts as ink.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(first.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    // Pixels 40 to 159 across and 40 to 55 down start at about 10.2 mm from each edge, just inside
    // the body.
    QVERIFY(inkIn(QRect(40, 40, 120, 16)));
    // 10 mm is 10 × 100 / 25.4 ≈ 39.4 pixels, so columns 0 to 37 lie wholly within the left
    // margin.
    QVERIFY(!inkIn(QRect(0, 0, 38, 394)));
}

void TestDevices::printerPrintsTheChosenPages()
{
    const Document document = groupedDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // HighResolution with PdfFormat sends the printer's output to a PDF file that can be read back
    // like the others.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // Printing only pages 2 and 3 means that page 1 of the printed file must be page 2 of the
    // document.
    printer.setFromTo(2, 3);
    printDocument(document, printer);
    const QString first = pdfText(path, 1);
    QVERIFY2(first.contains(QStringLiteral("Página 2 de 3")), qPrintable(first));
    const QString second = pdfText(path, 2);
    QVERIFY2(second.contains(QStringLiteral("Página 3 de 3")), qPrintable(second));
}

QTEST_MAIN(TestDevices)
#include "tst_devices.moc"
