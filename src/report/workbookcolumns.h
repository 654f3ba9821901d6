#pragma once
// The columns of a report's workbook (layouts/planilha.tsv, written by the
// layout generator beside the layouts): per layout the fields its printed
// rows show, titled as the report prints them, with their spreadsheet
// format; and the columns of the label sheet.

#include <vector>

#include <QString>

namespace report {

struct WorkbookColumn {
    QString component; // the layout's component printing the field; empty in the label sheet
    QString field;
    QString title;
    // "texto" (a text as text, leading zeros kept; a number as a number),
    // "data" (the day), "datahora" (day and time), or a number format.
    QString format;
    bool total = false; // totalled in the sheet's closing row

    bool isText() const { return format == QLatin1String("texto"); }
    bool isDate() const { return format == QLatin1String("data") || format == QLatin1String("datahora"); }
    // A figure: a number in its format, rounded to the format's decimals.
    bool isFigure() const { return !isText() && !isDate(); }
    int decimals() const;
};

// The columns of the layout's sheet, in order; throws std::runtime_error
// when the table has none for it or a line is malformed.
const std::vector<WorkbookColumn>& workbookColumns(const QString& layout);

// The label sheet's own columns (box number, production date, weight,
// chamber, address), after the keys of the label's row.
const std::vector<WorkbookColumn>& labelSheetColumns();

} // namespace report
