#pragma once
// The workbook of a stock report, as a planner takes it away: the sheet of
// the printed rows, with the report's title, the filters as the printed
// header shows them, the print time and the user above a frozen row of
// titles with filter buttons; every group column filled on every row; the
// figures as numbers in the report's formats; a closing row of totals.
// For the analytic type, the sheet "Etiquetas" lists every label of the
// label lists, one row each, after the keys of its row. Rows are read
// forward once and written in constant memory. With the stock-age chart,
// the sheet "Idade do Estoque" holds its figures.

#include <optional>

#include <QDateTime>
#include <QString>

#include "report/stockage.h"

namespace reportengine {
class Report;
}

namespace report {

class ReportCatalogue;

struct WorkbookRun {
    // The labels' chambers and addresses as of the base date.
    bool dataBase = false;
    // The figures of the stock-age chart, when the run draws it.
    std::optional<StockAge> idade;
    QDateTime printTime = QDateTime::currentDateTime();
};

// Writes `layout`'s rows (its main pipeline, a QueryPipeline over the open
// summary, read from its first row) to a new workbook at `path`, replacing
// a file there; the layout's band handlers run as when it prints (the
// header's for the header block, the detail's for the label lists). Throws
// std::runtime_error when the layout reads no query or the workbook table
// names a field the rows lack, and what the query and the file throw; a
// failure leaves `path` untouched.
void writeStockWorkbook(reportengine::Report& layout, const QString& path, const WorkbookRun& run = {});

// The workbook of the catalogue's current run, whose layout is `layout`:
// the labels' places as of its base date in base-date mode, and the
// stock-age sheet when the run asks for the chart.
void writeRunWorkbook(const ReportCatalogue& catalogue, reportengine::Report& layout, const QString& path);

// The name a file of the report takes by default: its title as the header
// prints it (the header's handler runs) and the date, "Título 17-12-2026",
// without a folder or an extension.
QString defaultFileName(reportengine::Report& layout, const QDate& date);

} // namespace report
