#pragma once
// Output devices of a produced document: PDF file, PNG files, printer. The
// screen device is the preview window, which draws pages with renderPage.

#include <QString>
#include <QStringList>

#include "reportengine/document.h"

class QPrinter;
class QWidget;

namespace reportengine {

// Writes every page to a PDF file at path. The file appears complete or not
// at all: it is written aside and renamed at the end. Throws Error naming
// the path when it cannot be written.
void writePdf(const Document& document, const QString& path);

// Writes one PNG per page at dpi: pathPattern with "%1" replaced by the page
// number (1-based); returns the files written. Throws Error naming a file
// that cannot be written.
QStringList writePng(const Document& document, const QString& pathPattern, int dpi = 150);

// Prints every page on printer, which the caller has set up (or the print
// dialog has). Throws Error when printing cannot start.
void printDocument(const Document& document, QPrinter& printer);

// Prints on the default printer, first showing the print dialog when
// withDialog (needs a QApplication); returns false when the user cancels.
bool print(const Document& document, bool withDialog, QWidget* parent = nullptr);

} // namespace reportengine
