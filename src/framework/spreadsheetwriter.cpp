/*
 * Writes a spreadsheet through libxlsxwriter into a staging file beside the target, and renames it
 * over the target only when close succeeds, so a failure, or a writer destroyed before close,
 * leaves the target as it was. Sheets are addressed by their index in the order added, and a
 * format is made once per number format and boldness and then reused. Every library error becomes
 * a runtime_error naming the file and, for cell writes, the one-based cell.
 */
#include "framework/spreadsheetwriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

namespace framework {

namespace {

// Excel's serial numbers count 1900 as a leap year: before 1 March 1900
// they run one behind the days since 1899-12-30.
double excelSerial(double days)
{
    // Days 2 to 60 each drop by one, so day 60 becomes serial 59; from 61 on the two counts agree,
    // and values below 1 pass unchanged.
    return days >= 1 && days < 61 ? days - 1 : days;
}

// A new empty file beside `path`, made with the permissions a new file
// gets (or those of the file at `path`, which it is to replace).
QString createStagingFile(const QString& path)
{
    // Up to 100 names with a random eight-hex-digit suffix are tried; O_EXCL makes a name already
    // taken fail with EEXIST and the loop moves on, while any other error stops at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString staging = QStringLiteral("%1.%2.tmp").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // The 0666 mode is reduced by the process umask, which gives the permissions a new file
        // usually gets.
        const int fd = ::open(QFile::encodeName(staging).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            // Copying the target's permissions keeps them after the rename replaces it.
            if (QFileInfo::exists(path))
                QFile::setPermissions(staging, QFileInfo(path).permissions());
            return staging;
        }
        if (errno != EEXIST)
            break;
    }
    throw std::runtime_error("Não foi possível gravar a planilha \"" + path.toStdString() + "\": "
                             + std::strerror(errno));
}

} // namespace

// The staging file is made in the initializer list, so a failure there throws before any workbook
// exists.
SpreadsheetWriter::SpreadsheetWriter(const QString& path) : path_(path), staging_(createStagingFile(path))
{
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row to disk once a later row is started, so cells should
    // be written row by row from the top.
    options.constant_memory = LXW_TRUE;
    // Zip64 lets the file grow past the plain zip size limits.
    options.use_zip64 = LXW_TRUE;
    workbook_ = workbook_new_opt(QFile::encodeName(staging_).constData(), &options);
    // The destructor does not run when the constructor throws, so the staging file is removed here
    // first.
    if (!workbook_) {
        QFile::remove(staging_);
        fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
}

SpreadsheetWriter::~SpreadsheetWriter()
{
    // A null workbook means close already ran and cleaned up; a workbook still here was never
    // closed, so its staging file is discarded.
    if (workbook_) {
        lxw_workbook_free(workbook_);
        QFile::remove(staging_);
    }
}

int SpreadsheetWriter::addSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // A null name lets the library give the sheet its default name.
    lxw_worksheet* added = workbook_add_worksheet(workbook_, name.isEmpty() ? nullptr : utf8.constData());
    if (!added)
        fail(LXW_ERROR_SHEETNAME_ALREADY_USED, QStringLiteral("folha \"%1\"").arg(name));
    sheets_.push_back(added);
    // The index is what later writes take: the first sheet added is 0.
    return static_cast<int>(sheets_.size()) - 1;
}

void SpreadsheetWriter::writeText(int sheet, int row, int column, const QString& text)
{
    // Empty text leaves the cell absent rather than writing an empty string.
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_write_string(worksheet(sheet), static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), utf8.constData(), nullptr),
          row, column);
}

void SpreadsheetWriter::writeTitle(int sheet, int row, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    // All titles share one bold format with no number format.
    check(worksheet_write_string(worksheet(sheet), static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), utf8.constData(), format({}, true)),
          row, column);
}

void SpreadsheetWriter::writeNumber(int sheet, int row, int column, double value, const QString& numberFormat)
{
    // With no number format the cell carries no format at all.
    check(worksheet_write_number(worksheet(sheet), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 value, numberFormat.isEmpty() ? nullptr : format(numberFormat, false)),
          row, column);
}

void SpreadsheetWriter::writeFormula(int sheet, int row, int column, const QString& formula, const QString& numberFormat)
{
    const QByteArray utf8 = formula.toUtf8();
    // Formula cells are always bold, with numberFormat applied when it is not empty.
    check(worksheet_write_formula(worksheet(sheet), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                  utf8.constData(), format(numberFormat, true)),
          row, column);
}

void SpreadsheetWriter::writeDateTime(int sheet, int row, int column, double days)
{
    // Whole days get a date pattern, fractional ones a date and time: 45000 shows only a date,
    // 45000.5 adds 12:00:00.
    const QString pattern = std::trunc(days) == days ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss");
    check(worksheet_write_number(worksheet(sheet), static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), excelSerial(days), format(pattern, false)),
          row, column);
}

void SpreadsheetWriter::setColumnWidth(int sheet, int column, double width)
{
    // Row 0 only labels an error message; the range spans this one column.
    check(worksheet_set_column(worksheet(sheet), static_cast<lxw_col_t>(column),
                               static_cast<lxw_col_t>(column), width, nullptr),
          0, column);
}

void SpreadsheetWriter::freezeRowsAbove(int sheet, int row)
{
    // No check here, as the library's freeze call reports no error code.
    worksheet_freeze_panes(worksheet(sheet), static_cast<lxw_row_t>(row), 0);
}

void SpreadsheetWriter::setAutoFilter(int sheet, int row, int firstColumn, int lastRow, int lastColumn)
{
    // An error is reported at the filter's top-left cell.
    check(worksheet_autofilter(worksheet(sheet), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(firstColumn),
                               static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastColumn)),
          row, firstColumn);
}

lxw_format* SpreadsheetWriter::format(const QString& numberFormat, bool bold)
{
    // Indexing the map inserts a null pointer for a new key, so the first request creates the
    // format and later ones reuse it.
    lxw_format*& made = formats_[{numberFormat, bold}];
    if (!made) {
        made = workbook_add_format(workbook_);
        if (!numberFormat.isEmpty())
            format_set_num_format(made, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(made);
    }
    return made;
}

void SpreadsheetWriter::close()
{
    // workbook_ is cleared before closing because workbook_close frees the workbook, so the
    // destructor must not touch it again.
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        QFile::remove(staging_);
        fail(error);
    }
    // Staging beside the target keeps both on one filesystem, where rename replaces the target in
    // a single step.
    if (::rename(QFile::encodeName(staging_).constData(), QFile::encodeName(path_).constData()) != 0) {
        // errno is saved before QFile::remove can change it.
        const int cause = errno;
        QFile::remove(staging_);
        throw std::runtime_error("Não foi possível gravar a planilha \"" + path_.toStdString() + "\": "
                                 + std::strerror(cause));
    }
}

void SpreadsheetWriter::fail(int code, const QString& cell) const
{
    // With a cell the message reads, for example, "… (linha 3, coluna 2): " followed by the
    // library's text.
    const std::string where = cell.isEmpty() ? std::string() : " (" + cell.toStdString() + ")";
    throw std::runtime_error("Não foi possível gravar a planilha \"" + path_.toStdString() + "\"" + where + ": "
                             + lxw_strerror(static_cast<lxw_error>(code)));
}

void SpreadsheetWriter::check(int code, int row, int column) const
{
    if (code != LXW_NO_ERROR)
        fail(code, QStringLiteral("linha %1, coluna %2").arg(row + 1).arg(column + 1));
}

lxw_worksheet* SpreadsheetWriter::worksheet(int index) const
{
    // An index outside the sheets added throws instead of handing the library a null sheet.
    if (index < 0 || index >= static_cast<int>(sheets_.size()))
        throw std::out_of_range("The workbook has no sheet " + std::to_string(index));
    return sheets_[static_cast<std::size_t>(index)];
}

} // namespace framework
