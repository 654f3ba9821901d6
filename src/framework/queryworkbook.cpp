/*
 * Dumps an open query into a new spreadsheet: a header row of field names on sheet 0, then one row
 * per query row from row 1, each cell written by its type; closing the writer is what puts the
 * file at the path.
 */
#include "framework/queryworkbook.h"

#include "db/query.h"
#include "framework/spreadsheetwriter.h"

namespace framework {

namespace {

void writeCell(SpreadsheetWriter& planilha, int row, int column, const db::Field& field)
{
    const db::Value& value = field.value();
    if (value.isNull())
        return;
    // A field declared with no type takes its value's own type, so an untyped column can still
    // give numbers or dates.
    const db::Type type = field.dataType() == db::Type::Null ? value.type() : field.dataType();
    switch (type) {
    case db::Type::Integer:
    case db::Type::Float:
        planilha.writeNumber(0, row, column, value.toFloat());
        break;
    case db::Type::DateTime:
        planilha.writeDateTime(0, row, column, value.toDays());
        break;
    case db::Type::Text:
    case db::Type::Binary:
    case db::Type::Null:
        planilha.writeText(0, row, column, value.toText());
        break;
    }
}

} // namespace

void writeQueryWorkbook(db::Query& query, const QString& path)
{
    SpreadsheetWriter planilha(path);
    planilha.addSheet(QStringLiteral("Relatório"));
    planilha.addSheet();
    query.first();
    const int fields = query.fieldCount();
    for (int c = 0; c < fields; ++c)
        planilha.writeText(0, 0, c, query.field(c).name());
    for (int r = 1; !query.eof(); query.next(), ++r)
        for (int c = 0; c < fields; ++c)
            writeCell(planilha, r, c, query.field(c));
    planilha.close();
}

} // namespace framework
