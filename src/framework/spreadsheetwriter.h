#pragma once
// A spreadsheet file (Office Open XML) written row by row in constant
// memory: each finished row goes to a temporary file, so a sheet of a
// million rows takes the memory of one row. Within a sheet, cells are
// written in row order; a cell of a row before the current one is lost,
// so callers finish a row before starting the next.

#include <map>
#include <vector>

#include <QString>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace framework {

class SpreadsheetWriter {
public:
    // Nothing reaches `path` before close(): the workbook is written to a
    // file beside it, moved into place whole. Throws std::runtime_error
    // naming the path when that file cannot be made.
    explicit SpreadsheetWriter(const QString& path);
    // Discards a workbook that was not closed: `path` is not touched.
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // Appends a sheet and returns its index; an empty name takes the
    // writer's default ("Sheet1", "Sheet2", ...).
    int addSheet(const QString& name = {});
    // The cell writers throw std::runtime_error naming the cell when the
    // value does not fit a cell (text over 32,767 characters, a row or a
    // column beyond the sheet's last). An empty text leaves the cell empty.
    void writeText(int sheet, int row, int column, const QString& text);
    // A text in bold, for titles.
    void writeTitle(int sheet, int row, int column, const QString& text);
    // `numberFormat` is a spreadsheet number format ("#,##0.000"); empty
    // for the general format.
    void writeNumber(int sheet, int row, int column, double value, const QString& numberFormat = {});
    // A bold formula, computed when the file is opened.
    void writeFormula(int sheet, int row, int column, const QString& formula, const QString& numberFormat = {});
    // `days` counts from 1899-12-30 (the time of day as the fraction); the
    // cell shows "dd/mm/yyyy", followed by " hh:mm:ss" when there is a time.
    void writeDateTime(int sheet, int row, int column, double days);
    // Width of a column in characters.
    void setColumnWidth(int sheet, int column, double width);
    // Keeps the rows above `row` in view while the sheet scrolls.
    void freezeRowsAbove(int sheet, int row);
    // A filter button on each column of `row`, over the rows down to `lastRow`.
    void setAutoFilter(int sheet, int row, int firstColumn, int lastRow, int lastColumn);

    // Writes the file. Throws std::runtime_error naming the path when it
    // cannot be written, leaving a file already at `path` as it was; the
    // workbook is discarded either way.
    void close();

private:
    // Throws the failure `code` of the library, naming the path and, when
    // given, the cell.
    [[noreturn]] void fail(int code, const QString& cell = {}) const;
    void check(int code, int row, int column) const;
    lxw_worksheet* worksheet(int index) const;
    // The workbook's format of that number format, bold or not, made on first use.
    lxw_format* format(const QString& numberFormat, bool bold);

    QString path_;
    QString staging_; // the file the workbook is written to, beside path_
    lxw_workbook* workbook_;
    std::vector<lxw_worksheet*> sheets_;
    std::map<std::pair<QString, bool>, lxw_format*> formats_;
};

// Excel's default column width, in characters.
inline constexpr double defaultColumnWidth = 8.43;

} // namespace framework
