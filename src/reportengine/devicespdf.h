#pragma once
// The PDF file device's writer: the draw items of a page written straight as
// PDF operators (a text is one string of glyphs, not one operator per glyph
// as QPdfWriter writes it), each character looked up in the font once per
// file, the pinned font embedded with only the glyphs the file draws and a
// map back to Unicode (so that text extraction reads the pages), every
// stream compressed by one zlib stream reused from page to page.

#include <memory>

#include <QString>

#include "reportengine/document.h"
#include "reportengine/error.h"

class QIODevice;

namespace reportengine {

// The error of a PDF file at path that could not be written, and why.
Error pdfWriteError(const QString& path, const QString& reason);

class PdfWriter {
public:
    // Starts a PDF on device, open for writing, with pages of setup's size;
    // path names the file in error messages. Needs a QGuiApplication.
    PdfWriter(QIODevice& device, const QString& path, const PageSetup& setup, const QString& creator);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Appends page, drawn with document's fonts, texts and pictures, as the
    // next page; every page a writer is given comes from one document (or
    // its copy). While the document is not complete, the page's "page X of
    // Y" texts wait for finish in a content stream of their own. Throws
    // Error naming the path when the device cannot be written.
    void addPage(const Document& document, const Page& page);
    // Writes the waiting page counts of document, complete now, then the
    // fonts, pictures, page tree, cross-reference table and trailer: the
    // file is complete. Throws Error as addPage does.
    void finish(const Document& document);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace reportengine
