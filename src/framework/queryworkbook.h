#pragma once
// The spreadsheet of a query as the print window's exportar_excel2 writes
// it.

#include <QString>

namespace db {
class Query;
}

namespace framework {

// Writes the open query's rows, from its first, to a new spreadsheet at
// `path`, replacing a file there: the sheet "Relatório" (header row of the
// field names, then one row per row of the query), followed by an empty
// sheet. Cells follow the field's type, or the value's own type for a
// column of no declared type: numbers as numbers, dates as dates, every
// other type as its text. A null leaves its cell empty. The query is left
// after its last row. Throws on a failure of the query or of the file; a
// failure while reading the rows leaves `path` untouched.
void writeQueryWorkbook(db::Query& query, const QString& path);

} // namespace framework
