/*
 * Sends a finished Document to its three outputs: a PDF file, one PNG per page, or a printer. Each
 * output is drawn page by page with renderPage, except PDF, which goes through PdfWriter.
 * printDocument picks the page range and decides between writing a PDF and driving the printer
 * through drawPages. print builds the QPrinter, optionally runs the dialog, then hands off to
 * printDocument.
 */
#include "reportengine/devices.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

#include "reportengine/devicespdf.h"
#include "reportengine/error.h"
#include "reportengine/renderer.h"
#include "reportengine/writefailure.h"

namespace reportengine {

namespace {

QPageLayout pageLayout(const Document& document)
{
    const PageSetup& setup = document.pageSetup();
    // ExactMatch keeps the report's own paper size, so a custom size is not snapped to a nearby
    // standard one. The zero margins let page coordinates start at the paper edge.
    const QPageSize size(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter, setup.paperName,
                         QPageSize::ExactMatch);
    return QPageLayout(size, setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Draws pages first to last (1-based) on device, with a new device page
// between them; returns false when progress stopped it.
bool drawPages(const Document& document, QPagedPaintDevice& device, QPainter& painter, double pixelsPerMm, int first,
               int last, const PageProgress& progress)
{
    // One cache serves every page of the run and is passed to each renderPage call.
    ImageCache images;
    for (int page = first; page <= last; ++page) {
        // Progress counts within the range, not the document: for pages 3 to 5 it is told 1/3, 2/3
        // and 3/3.
        if (progress && !progress(page - first + 1, last - first + 1))
            return false;
        // The printer already opened the first page, so a new page is requested only before each
        // later one.
        if (page > first && !device.newPage())
            throw Error(QStringLiteral("não foi possível iniciar a página %1 no dispositivo de saída").arg(page));
        // renderPage takes a 0-based page index, while first and last are 1-based.
        renderPage(painter, document, page - 1, pixelsPerMm, QPointF(), false, &images);
    }
    return true;
}

// Writes pages first to last to a PDF file at path, complete or not at all.
bool writePdfPages(const Document& document, const QString& path, int first, int last, const PageProgress& progress)
{
    QSaveFile file(path);
    // errno is read right after the failing call, before anything else can change it.
    if (!file.open(QIODevice::WriteOnly))
        throw pdfWriteError(path, writeFailure(errno));
    PdfWriter writer(file, path, document.pageSetup(), QStringLiteral("EST03"));
    for (int page = first; page <= last; ++page) {
        if (progress && !progress(page - first + 1, last - first + 1)) {
            // Discarding the QSaveFile leaves no file at path, neither partial nor replaced.
            file.cancelWriting();
            return false;
        }
        writer.addPage(document, document.page(page - 1));
    }
    writer.finish(document);
    // commit() is the step that puts the finished file in place; until then, readers of path see
    // the old file or none.
    if (!file.commit())
        throw pdfWriteError(path, writeFailure(errno));
    return true;
}

} // namespace

bool writePdf(const Document& document, const QString& path, const PageProgress& progress)
{
    return writePdfPages(document, path, 1, document.pageCount(), progress);
}

QStringList writePng(const Document& document, const QString& pathPattern, int dpi)
{
    const PageSetup& setup = document.pageSetup();
    // 25.4 mm per inch; at the default 150 dpi this gives about 5.906 pixels per mm, so a 210 mm
    // wide page becomes 1240 pixels.
    const double pixelsPerMm = dpi / 25.4;
    const QSize size(qRound(setup.pageWidth() * pixelsPerMm), qRound(setup.pageHeight() * pixelsPerMm));
    QStringList written;
    ImageCache images;
    for (int page = 0; page < document.pageCount(); ++page) {
        QImage image(size, QImage::Format_RGB32);
        // Dots per metre is dpi divided by 0.0254 m per inch: 150 dpi gives 5906, recorded in the
        // PNG so viewers know its scale.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new QImage's pixels are undefined, so the page gets a white background before drawing.
        image.fill(Qt::white);
        QPainter painter(&image);
        renderPage(painter, document, page, pixelsPerMm, QPointF(), false, &images);
        painter.end();
        const QString path = QString(pathPattern).replace(QLatin1String("%1"), QString::number(page + 1));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            throw Error(QStringLiteral("não foi possível gravar o arquivo PNG %1: %2").arg(path, writeFailure(errno)));
        written.append(path);
    }
    return written;
}

bool printDocument(const Document& document, QPrinter& printer, const PageProgress& progress)
{
    int first = 1, last = document.pageCount();
    // A page range counts only when it names a start page; its end is clamped to the document, so
    // 2 to 10 on a 6-page report prints 2 to 6.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(printer.toPage(), last);
    }
    // Printing to a file writes a PDF: a workbook's name would hold one.
    if (printer.outputFormat() == QPrinter::PdfFormat
        && QFileInfo(printer.outputFileName()).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0)
        throw Error(QStringLiteral("A impressão em arquivo grava um PDF, e %1 é o nome de uma planilha. "
                                   "Para a planilha do relatório, use Exportar (Alt+X).")
                        .arg(printer.outputFileName()));
    // Printing to a PDF file skips QPrinter's own PDF engine and uses writePdfPages, which gives
    // the same output as writePdf.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfPages(document, printer.outputFileName(), first, last, progress);
    // Full-page mode matches the zero-margin layout, so drawing starts at the paper edge.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("não foi possível iniciar a impressão em %1").arg(printer.printerName()));
    const bool complete = drawPages(document, printer, painter, printer.resolution() / 25.4, first, last, progress);
    // Aborting cancels the job so the printer gets no partial output; the painter is ended
    // afterwards.
    if (!complete)
        printer.abort();
    painter.end();
    return complete;
}

bool print(const Document& document, bool withDialog, QWidget* parent, const QString& documentName,
           const PageProgress& progress)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout(document));
    printer.setDocName(documentName);
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.pageCount());
        // Printing to a file offers the user's documents folder, the file named after the report.
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); file && !documentName.isEmpty()) {
            const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
            // If the documents folder does not exist, the home folder is used instead.
            file->setText((documents.exists() ? documents : QDir::home()).filePath(documentName + QStringLiteral(".pdf")));
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return printDocument(document, printer, progress);
}

} // namespace reportengine
