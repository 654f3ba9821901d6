#include "reportengine/devices.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include "reportengine/error.h"
#include "reportengine/renderer.h"

namespace reportengine {

namespace {

QPageLayout pageLayout(const Document& document)
{
    const PageSetup& setup = document.pageSetup();
    const QPageSize size(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter, setup.paperName,
                         QPageSize::ExactMatch);
    return QPageLayout(size, setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Draws pages first to last (1-based) on device, with a new device page between them.
void drawPages(const Document& document, QPagedPaintDevice& device, QPainter& painter, double pixelsPerMm, int first,
               int last)
{
    ImageCache images;
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            throw Error(QStringLiteral("cannot start page %1 on the output device").arg(page));
        renderPage(painter, document, page - 1, pixelsPerMm, QPointF(), false, &images);
    }
}

} // namespace

void writePdf(const Document& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write the PDF file %1: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("EST03"));
        writer.setPageLayout(pageLayout(document));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("cannot write the PDF file %1").arg(path));
        drawPages(document, writer, painter, writer.resolution() / 25.4, 1, document.pageCount());
        painter.end();
    }
    if (!file.commit())
        throw Error(QStringLiteral("cannot write the PDF file %1: %2").arg(path, file.errorString()));
}

QStringList writePng(const Document& document, const QString& pathPattern, int dpi)
{
    const PageSetup& setup = document.pageSetup();
    const double pixelsPerMm = dpi / 25.4;
    const QSize size(qRound(setup.pageWidth() * pixelsPerMm), qRound(setup.pageHeight() * pixelsPerMm));
    QStringList written;
    ImageCache images;
    for (int page = 0; page < document.pageCount(); ++page) {
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        renderPage(painter, document, page, pixelsPerMm, QPointF(), false, &images);
        painter.end();
        const QString path = QString(pathPattern).replace(QLatin1String("%1"), QString::number(page + 1));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            throw Error(QStringLiteral("cannot write the PNG file %1: %2").arg(path, file.errorString()));
        written.append(path);
    }
    return written;
}

void printDocument(const Document& document, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("cannot start printing on %1").arg(printer.printerName()));
    int first = 1, last = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(printer.toPage(), last);
    }
    drawPages(document, printer, painter, printer.resolution() / 25.4, first, last);
    painter.end();
}

bool print(const Document& document, bool withDialog, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout(document));
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    printDocument(document, printer);
    return true;
}

} // namespace reportengine
