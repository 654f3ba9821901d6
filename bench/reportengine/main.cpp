// Report engine benchmark (not a test): lays out a synthetic tabular report
// and writes PDFs, printing throughput, memory and scaling figures.
//
//   bench_reportengine [--rows N] [--sample DIR] [--pdf-only RUNS]
//
// --sample writes the first pages as PNG and PDF into DIR for a look.
// --pdf-only skips the layout and scaling figures and writes the PDF of
// 1000 pages RUNS times, engine and direct QPdfWriter alternately, printing
// the medians (a shared machine needs several runs).

#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "reportengine/devices.h"
#include "reportengine/engine.h"
#include "reportengine/fonts.h"
#include "reportengine/layoutloader.h"
#include "syntheticpipeline.h"

using namespace reportengine;

namespace {

// Processor time of this process, in seconds: on a shared machine it
// tells the engine's cost better than the wall clock.
double cpuSeconds()
{
    // User plus system time, with seconds and microseconds summed separately.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The laid-out document, with wall and processor seconds measured from engine construction to the
// end of the run; loading the layout and building the pipeline are left out.
struct Layout {
    Document document;
    double seconds;
    double cpu;
};

// Lays out rows; with chunk > 0 prints the processor time of every chunk
// of pages, to show that a page costs the same late in a run as early.
Layout layOut(qint64 rows, int chunk = 0)
{
    auto report = loadLayout(QStringLiteral(BENCH_LAYOUT));
    SyntheticPipeline pipeline(rows);
    report->bindPipeline(QStringLiteral("synthetic"), &pipeline);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    Engine engine(*report);
    double chunkStart = cpuStart;
    if (chunk > 0) {
        // Page indices start at 0, so with a chunk of 1000 the report fires at page 999 and prints
        // "pages 0-999". The cost per page is (now - chunkStart) * 1e6 / chunk microseconds.
        engine.setPageFinished([&chunkStart, chunk](int page) {
            if ((page + 1) % chunk != 0)
                return;
            const double now = cpuSeconds();
            std::printf("  pages %d-%d: cpu %.1f us/page\n", page + 1 - chunk, page, (now - chunkStart) * 1e6 / chunk);
            chunkStart = now;
        });
    }
    engine.run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    return {engine.takeDocument(), seconds, cpu};
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the peak resident size over the life of the process, in kilobytes on Linux, so
    // a later reading is never lower than an earlier one.
    return usage.ru_maxrss;
}

struct FloorText {
    QPointF baseline;
    // An index into pdfFloor's fonts and metrics vectors, so the same font can be set once for a
    // run of texts.
    int font;
    QString text;
};

struct FloorLine {
    QLineF line;
    // The pen width, in writer dots.
    double pen;
};

struct FloorPage {
    std::vector<FloorText> texts;
    std::vector<FloorLine> lines;
};

// The device floor: the same texts and rules drawn straight on a QPdfWriter
// at places worked out beforehand, with nothing of the engine in between.
double pdfFloor(const Document& document, const QString& path, double& cpu)
{
    // The scale turns millimetres into dots at 1200 dpi: 1200 / 25.4 gives about 47.24 dots per
    // mm.
    constexpr int dpi = 1200;
    const double scale = dpi / 25.4;
    QImage metricsDevice(1, 1, QImage::Format_ARGB32);
    // The image has the writer's resolution, so the advances and ascents it measures are in the
    // same dots the writer draws in.
    metricsDevice.setDotsPerMeterX(qRound(dpi / 0.0254));
    metricsDevice.setDotsPerMeterY(qRound(dpi / 0.0254));
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    std::vector<FloorPage> pages(document.pageCount());
    for (int p = 0; p < document.pageCount(); ++p) {
        const Page& page = document.page(p);
        for (const DrawItem& item : page.items()) {
            if (item.kind == DrawKind::Line) {
                const QRectF r = Document::rect(item);
                // A line item's font field is read as its pen width in hundredths of a millimetre:
                // 25 becomes 0.25 mm, about 11.8 dots.
                pages[p].lines.push_back({QLineF(r.topLeft() * scale, r.bottomRight() * scale), item.font / 100.0 * scale});
                continue;
            }
            if (item.kind != DrawKind::Text)
                continue;
            // Fonts and metrics are built lazily, up to the highest font index seen so far, so
            // every index used below is valid.
            for (size_t i = fonts.size(); i <= item.font; ++i) {
                FontStyle spec = document.font(static_cast<int>(i));
                spec.size *= scale * 25.4 / dpi;
                fonts.push_back(pinnedFont(spec));
                metrics.emplace_back(fonts.back(), &metricsDevice);
            }
            const QRectF r = Document::rect(item);
            const QString text = document.text(page, item);
            const QFontMetricsF& fm = metrics[item.font];
            const int align = item.flags & DrawItem::AlignMask;
            double x = r.left() * scale;
            // Alignment 2 right-aligns the text and 1 centres it; for example, a text 500 dots
            // wide in a box whose right edge is at 9000 dots starts at 8500. Any other value
            // starts at the left edge.
            if (align == 2)
                x = r.right() * scale - fm.horizontalAdvance(text);
            else if (align == 1)
                x = (r.left() + r.width() / 2) * scale - fm.horizontalAdvance(text) / 2;
            // drawText at a point puts the baseline there, so the top of the box is moved down by
            // the font's ascent.
            pages[p].texts.push_back({QPointF(x, r.top() * scale + fm.ascent()), item.font, text});
        }
    }
    // Timing starts only after every place and font has been worked out, so the floor measures
    // nothing but the device's own work.
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (size_t p = 0; p < pages.size(); ++p) {
        // The painter opens on the first page, so a new page is needed only before each later one.
        if (p > 0)
            writer.newPage();
        // Starting at -1 makes the first text set its font; after that, setFont is called only
        // when the font index changes.
        int current = -1;
        for (const FloorLine& l : pages[p].lines) {
            painter.setPen(QPen(Qt::black, l.pen, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(l.line);
        }
        // The plain pen replaces the last rule's flat-cap pen before the texts are drawn.
        painter.setPen(Qt::black);
        for (const FloorText& t : pages[p].texts) {
            if (t.font != current) {
                painter.setFont(fonts[t.font]);
                current = t.font;
            }
            painter.drawText(t.baseline, t.text);
        }
    }
    painter.end();
    cpu = cpuSeconds() - cpuStart;
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values.
    return values[values.size() / 2];
}

double rowsPerPage(const Layout& layout, qint64 rows)
{
    return static_cast<double>(rows) / layout.document.pageCount();
}

} // namespace

int main(int argc, char** argv)
{
    // Running offscreen lets the benchmark work without a display, unless the caller has already
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    loadPinnedFonts();
    const QStringList args = app.arguments();
    qint64 rows = 1000000;
    QString sampleDir;
    int pdfRuns = 3;
    bool pdfOnly = false;
    // Arguments are read in name-value pairs, so an option left without a value at the end is
    // ignored.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--rows"))
            rows = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--sample"))
            sampleDir = args[i + 1];
        else if (args[i] == QLatin1String("--pdf-only")) {
            pdfOnly = true;
            // A run count below 1, or one that cannot be read, is raised to 1.
            pdfRuns = std::max(1, args[i + 1].toInt());
        }
    }

    if (!sampleDir.isEmpty()) {
        // The sample uses only 200 rows and returns before any timing.
        const Layout sample = layOut(200);
        QDir().mkpath(sampleDir);
        writePng(sample.document, sampleDir + QStringLiteral("/page-%1.png"), 100);
        writePdf(sample.document, sampleDir + QStringLiteral("/sample.pdf"));
        std::printf("sample: %d pages in %s\n", sample.document.pageCount(), qPrintable(sampleDir));
        return 0;
    }

    // Read before the big layout, so the memory line can show how much the layout's peak added.
    const long rssBefore = peakRssKb();
    if (!pdfOnly) {
        const Layout big = layOut(rows);
        const int pages = big.document.pageCount();
        std::printf("layout: %lld rows -> %d pages in %.2f s = %.0f pages/s (%.0f rows/s); cpu %.2f s = %.0f pages/s\n",
                    static_cast<long long>(rows), pages, big.seconds, pages / big.seconds, rows / big.seconds, big.cpu,
                    pages / big.cpu);
        std::printf("memory: %.0f bytes per laid-out page (document %.1f MB); peak RSS %.1f MB (%.1f MB before)\n",
                    static_cast<double>(big.document.byteSize()) / pages, big.document.byteSize() / 1048576.0,
                    peakRssKb() / 1024.0, rssBefore / 1024.0);
    }

    // The probe finds the rows per page, so page targets can become row counts: if 20000 rows make
    // 400 pages, 50 rows make a page, and a target of 5000 pages needs 250000 rows, reported in
    // chunks of 1000 pages. It also runs under --pdf-only, because the PDF size below depends on
    // it.
    const Layout probe = layOut(20000);
    const double perPage = rowsPerPage(probe, 20000);
    for (int target : pdfOnly ? std::vector<int>{} : std::vector<int>{5000, 50000}) {
        const auto n = static_cast<qint64>(target * perPage);
        const Layout run = layOut(n, target / 5);
        std::printf("scaling: %d pages (%lld rows) in %.2f s = %.1f us/page; cpu %.2f s = %.1f us/page\n",
                    run.document.pageCount(), static_cast<long long>(n), run.seconds,
                    run.seconds * 1e6 / run.document.pageCount(), run.cpu, run.cpu * 1e6 / run.document.pageCount());
    }

    QTemporaryDir dir;
    // Enough rows for about 1000 pages.
    const Layout forPdf = layOut(static_cast<qint64>(1000 * perPage));
    const int pdfPages = forPdf.document.pageCount();
    std::vector<double> engineWall, engineCpu, floorWall, floorCpu;
    // The engine and the direct writer take turns within each run, so drift in the machine's speed
    // falls on both alike.
    for (int run = 0; run < pdfRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        writePdf(forPdf.document, dir.filePath(QStringLiteral("engine.pdf")));
        engineWall.push_back(timer.nsecsElapsed() / 1e9);
        engineCpu.push_back(cpuSeconds() - cpuStart);
        double cpu = 0;
        floorWall.push_back(pdfFloor(forPdf.document, dir.filePath(QStringLiteral("floor.pdf")), cpu));
        floorCpu.push_back(cpu);
        std::printf("  pdf run %d: engine %.0f pages/s (cpu %.0f), direct QPdfWriter %.0f pages/s (cpu %.0f)\n", run + 1,
                    pdfPages / engineWall.back(), pdfPages / engineCpu.back(), pdfPages / floorWall.back(),
                    pdfPages / floorCpu.back());
    }
    // The ratio fw / ew is above 1 when the engine writes faster than the direct QPdfWriter.
    const double ew = median(engineWall), ec = median(engineCpu), fw = median(floorWall), fc = median(floorCpu);
    std::printf("pdf: %d pages, median of %d: engine %.2f s = %.0f pages/s (cpu %.2f s = %.0f pages/s); direct "
                "QPdfWriter, same texts, %.2f s = %.0f pages/s (cpu %.2f s = %.0f pages/s); engine/direct speed %.2fx "
                "(cpu %.2fx)\n",
                pdfPages, pdfRuns, ew, pdfPages / ew, ec, pdfPages / ec, fw, pdfPages / fw, fc, pdfPages / fc, fw / ew,
                fc / ec);
    std::printf("peak RSS at end: %.1f MB\n", peakRssKb() / 1024.0);
    return 0;
}
