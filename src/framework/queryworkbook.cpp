#include "framework/queryworkbook.h"

#include <stdexcept>

#include "db/query.h"
#include "framework/querypipeline.h"
#include "framework/spreadsheetwriter.h"
#include "reportengine/report.h"

namespace framework {

namespace {

void writeCell(SpreadsheetWriter& planilha, int row, int column, const db::Field& field)
{
    const db::Value& value = field.value();
    if (value.isNull())
        return;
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

void writeReportWorkbook(reportengine::Report& report, const QString& path)
{
    auto* pipeline = dynamic_cast<QueryPipeline*>(report.pipeline());
    if (!pipeline)
        throw std::runtime_error("O relatório " + report.name().toStdString() + " não lê uma consulta");
    writeQueryWorkbook(pipeline->query(), path);
}

} // namespace framework
