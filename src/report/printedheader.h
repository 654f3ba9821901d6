#pragma once
// The texts a band prints, line by line, as a workbook's header block shows
// them: the band's "before print" handler runs first (so the filters, the
// title and the user are those of the run), then its visible components are
// read top to bottom, left to right. A check box reads "Sim" or "Não"
// after the caption beside it; pictures, lines, shapes and page numbers
// are left out.

#include <functional>
#include <vector>

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace reportengine {
class Band;
class Report;
} // namespace reportengine

namespace report {

struct PrintedLines {
    QString title;              // the band's largest text; empty when none
    std::vector<QStringList> lines; // the other texts, one list per printed line
};

// The band's largest label: the report's title in a page header.
QString printedTitle(const reportengine::Band& band);

// `rowValue` gives the band's data fields; `printTime` the date the system
// variables print. Only what stands above the band's second line is read:
// in a page header, the title and the filters, not the column headings.
// Throws what the band's handler throws.
PrintedLines printedLines(reportengine::Report& layout, reportengine::Band& band,
                          const std::function<QVariant(const QString&)>& rowValue, const QDateTime& printTime);

} // namespace report
