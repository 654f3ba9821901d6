#pragma once
// Output devices of a produced document: PDF file, PNG files, printer. The
// screen device is the preview window, which draws pages with renderPage.

#include <functional>

#include <QString>
#include <QStringList>

#include "reportengine/document.h"

class QPrinter;
class QWidget;

namespace reportengine {

// Told of each page before it is output (1-based, of count); returns false
// to stop the output.
using PageProgress = std::function<bool(int page, int count)>;

// Writes every page to a PDF file at path. The file appears complete or not
// at all: it is written aside and renamed at the end. Returns false, with
// no file written, when progress stopped it. Throws Error naming the path
// when it cannot be written.
bool writePdf(const Document& document, const QString& path, const PageProgress& progress = {});

// Writes one PNG per page at dpi: pathPattern with "%1" replaced by the page
// number (1-based); returns the files written. Throws Error naming a file
// that cannot be written.
QStringList writePng(const Document& document, const QString& pathPattern, int dpi = 150);

// Prints the pages of the printer's range on printer, which the caller has
// set up (or the print dialog has); a printer set to a PDF file writes it
// as writePdf does. Returns false when progress stopped it: no file is
// left, and a printer's job is aborted. Throws Error when printing cannot start,
// and when the file a PDF is to go to is named as a workbook (.xlsx).
bool printDocument(const Document& document, QPrinter& printer, const PageProgress& progress = {});

// Prints on the default printer, first showing the print dialog when
// withDialog (needs a QApplication), whose file output is offered as
// documentName.pdf in the user's documents folder. Returns false when the
// user cancels the dialog or progress stops the printing.
bool print(const Document& document, bool withDialog, QWidget* parent = nullptr, const QString& documentName = {},
           const PageProgress& progress = {});

} // namespace reportengine
