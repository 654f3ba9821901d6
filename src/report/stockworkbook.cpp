#include "report/stockworkbook.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "datasets/blockengine.h"
#include "db/query.h"
#include "framework/querypipeline.h"
#include "framework/spreadsheetwriter.h"
#include "report/printedheader.h"
#include "report/reportcatalogue.h"
#include "report/statements.h"
#include "report/workbookcolumns.h"
#include "reportengine/band.h"
#include "reportengine/component.h"
#include "reportengine/report.h"

namespace report {

namespace {

using framework::SpreadsheetWriter;

// Columns no wider than this, in characters: a long description wraps the
// view less than it helps.
constexpr double widestColumn = 60;

// The sheet's last row (0-based), where the totals and the filter end.
constexpr int lastRow = 1048575;

framework::QueryPipeline& queryPipeline(const reportengine::Report& layout)
{
    auto* pipeline = dynamic_cast<framework::QueryPipeline*>(layout.pipeline());
    if (!pipeline)
        throw std::runtime_error("O relatório " + layout.name().toStdString() + " não lê uma consulta");
    return *pipeline;
}

QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// One sheet of titled columns: the header block, the titles, the rows, the
// closing row of totals, the widths of what it holds.
class Sheet {
public:
    Sheet(SpreadsheetWriter& planilha, const QString& name, std::vector<WorkbookColumn> columns)
        : planilha_(planilha), index_(planilha.addSheet(name)), columns_(std::move(columns)),
          widths_(columns_.size())
    {
    }

    const std::vector<WorkbookColumn>& columns() const { return columns_; }

    void writeHeader(const PrintedLines& header)
    {
        planilha_.writeTitle(index_, row_++, 0, header.title);
        for (const QStringList& line : header.lines) {
            for (int c = 0; c < line.size(); ++c)
                planilha_.writeText(index_, row_, c, line[c]);
            ++row_;
        }
        ++row_;
    }

    // The row of totals, when a column has one, then the titles, frozen
    // with everything above them, with the filter buttons over every row
    // below. The totals are SUBTOTAL formulas over the column down to the
    // sheet's end: they stay in view, follow the rows a filter shows, and
    // need no count of the rows, which are written after them.
    void writeTitles()
    {
        const bool totals = std::any_of(columns_.begin(), columns_.end(), [](const WorkbookColumn& c) { return c.total; });
        if (totals) {
            planilha_.writeTitle(index_, row_, 0, QStringLiteral("Total"));
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                if (!columns_[c].total)
                    continue;
                const QString range =
                    QStringLiteral("%1%2:%1%3").arg(columnName(static_cast<int>(c))).arg(row_ + 3).arg(lastRow + 1);
                planilha_.writeFormula(index_, row_, static_cast<int>(c), QStringLiteral("SUBTOTAL(109,%1)").arg(range),
                                       columns_[c].format);
            }
            ++row_;
        }
        const int titles = row_++;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            planilha_.writeTitle(index_, titles, static_cast<int>(c), columns_[c].title);
            grow(c, columns_[c].title.size() + 3);
        }
        planilha_.freezeRowsAbove(index_, row_);
        planilha_.setAutoFilter(index_, titles, 0, lastRow, static_cast<int>(columns_.size()) - 1);
    }

    // Writes the value of column c on the current row.
    void write(std::size_t c, const db::Value& value)
    {
        const WorkbookColumn& column = columns_[c];
        const int col = static_cast<int>(c);
        if (value.isNull())
            return;
        if (column.isDate()) {
            const double days = column.format == QLatin1String("data") ? std::floor(value.toDays()) : value.toDays();
            planilha_.writeDateTime(index_, row_, col, days);
            grow(c, column.format == QLatin1String("data") ? 10 : 19);
        } else if (column.isFigure() || value.type() == db::Type::Integer || value.type() == db::Type::Float) {
            const double scale = std::pow(10.0, column.decimals());
            const double number = column.isFigure() ? std::round(value.toFloat() * scale) / scale : value.toFloat();
            planilha_.writeNumber(index_, row_, col, number, column.isFigure() ? column.format : QString());
            grow(c, QString::number(number, 'f', column.decimals()).size() * 1.3);
        } else {
            const QString text = value.toText();
            planilha_.writeText(index_, row_, col, text);
            grow(c, text.size());
        }
    }

    void endRow() { ++row_; }

    // The widths of what the columns hold.
    void close()
    {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            planilha_.setColumnWidth(index_, static_cast<int>(c), std::min(widestColumn, std::max(widths_[c] + 1, 6.0)));
    }

private:
    void grow(std::size_t c, double width) { widths_[c] = std::max(widths_[c], width); }

    SpreadsheetWriter& planilha_;
    int index_;
    std::vector<WorkbookColumn> columns_;
    std::vector<double> widths_;
    int row_ = 0;
};

// The chamber and address of a label, looked up by `key`: its ID, or its
// box number (NUMERO_CAIXA) where a label list gives no ID.
class LabelPlace {
public:
    LabelPlace(bool dataBase, const QString& key) : key_(key)
    {
        const bool byId = key == QLatin1String("ID");
        query_.setSql(reportStatement("localizacao_etiqueta"));
        datasets::AtivaBlocosSQL(query_, {QStringLiteral("P_EXPEDIDO")}, !dataBase);
        datasets::AtivaBlocosSQL(query_, {QStringLiteral("P_DATA_BASE")}, dataBase);
        datasets::AtivaBlocosSQL(query_, {QStringLiteral("P_ID")}, byId);
        datasets::AtivaBlocosSQL(query_, {QStringLiteral("P_NUMERO_CAIXA")}, !byId);
    }

    // The place of the label whose key is `value`: the query positioned on
    // its row, or at its end.
    const db::Query& of(const db::Value& value)
    {
        query_.close();
        query_.paramByName(key_).setAsFloat(value.toFloat());
        query_.open();
        return query_;
    }

private:
    QString key_;
    db::Query query_;
};

int fieldIndex(const db::Query& query, const QString& field)
{
    const db::Field* f = query.findField(field);
    if (!f)
        throw std::runtime_error("A consulta do relatório não tem o campo " + field.toStdString() + " da planilha");
    return f->index();
}

// The label sheet: the key columns of the printed rows, then the label's own.
class LabelSheet {
public:
    LabelSheet(SpreadsheetWriter& planilha, const std::vector<WorkbookColumn>& rowColumns, bool dataBase)
        : sheet_(planilha, QStringLiteral("Etiquetas"), columns(rowColumns)),
          byId_(dataBase, QStringLiteral("ID")), byBox_(dataBase, QStringLiteral("NUMERO_CAIXA"))
    {
        for (std::size_t c = 0; c < rowColumns.size(); ++c)
            if (!rowColumns[c].isFigure())
                keys_.push_back(c);
        sheet_.writeTitles();
    }

    // One row per label of `list`, read from its first, under the keys of
    // `resumo`'s current row.
    void write(const db::Query& resumo, const std::vector<int>& rowFields, db::Query& list)
    {
        const std::vector<WorkbookColumn>& own = labelSheetColumns();
        std::vector<int> listFields;
        for (const WorkbookColumn& c : own)
            listFields.push_back(list.findField(c.field) ? list.findField(c.field)->index() : -1);
        const bool hasId = list.findField(QStringLiteral("ID"));
        LabelPlace& place = hasId ? byId_ : byBox_;
        const int key = fieldIndex(list, hasId ? QStringLiteral("ID") : QStringLiteral("NUMERO_CAIXA"));
        for (list.first(); !list.eof(); list.next()) {
            std::size_t c = 0;
            for (std::size_t k : keys_)
                sheet_.write(c++, resumo.valueAt(rowFields[k]));
            const db::Query* where = nullptr;
            for (std::size_t i = 0; i < own.size(); ++i, ++c) {
                if (listFields[i] >= 0) {
                    sheet_.write(c, list.valueAt(listFields[i]));
                    continue;
                }
                if (!where)
                    where = &place.of(list.valueAt(key));
                if (const db::Field* f = where->eof() ? nullptr : where->findField(own[i].field))
                    sheet_.write(c, f->value());
            }
            sheet_.endRow();
        }
    }

    void close() { sheet_.close(); }

private:
    static std::vector<WorkbookColumn> columns(const std::vector<WorkbookColumn>& rowColumns)
    {
        std::vector<WorkbookColumn> out;
        for (const WorkbookColumn& c : rowColumns)
            if (!c.isFigure())
                out.push_back({c.component, c.field, c.title, c.format, false});
        out.insert(out.end(), labelSheetColumns().begin(), labelSheetColumns().end());
        return out;
    }

    Sheet sheet_;
    LabelPlace byId_;
    LabelPlace byBox_;
    std::vector<std::size_t> keys_;
};

// The columns of the layout's sheet that its handlers leave shown.
std::vector<WorkbookColumn> shownColumns(const reportengine::Report& layout)
{
    std::vector<WorkbookColumn> out;
    for (const WorkbookColumn& c : workbookColumns(layout.name()))
        if (layout.component(c.component).isVisible())
            out.push_back(c);
    return out;
}

// The label lists the detail band shows for the current row, once its
// handler has run.
std::vector<db::Query*> shownLabelLists(const reportengine::Band& detail)
{
    std::vector<db::Query*> out;
    for (const auto& c : detail.components())
        if (c->kind() == reportengine::ComponentKind::SubReport && c->isVisible())
            out.push_back(&queryPipeline(*c->subReport()).query());
    return out;
}

// The stock-age figures: per line the boxes of each band and their total.
void writeStockAgeSheet(SpreadsheetWriter& planilha, const StockAge& age)
{
    const QString count = QStringLiteral("#,##0");
    std::vector<WorkbookColumn> columns{{{}, {}, QStringLiteral("Linha"), QStringLiteral("texto"), false}};
    for (const QString& caption : stockAgeBandCaptions())
        columns.push_back({{}, {}, caption, count, true});
    columns.push_back({{}, {}, QStringLiteral("Total"), count, true});
    Sheet sheet(planilha, QStringLiteral("Idade do Estoque"), columns);
    sheet.writeTitles();
    for (const StockAgeLine& line : age.linhas) {
        sheet.write(0, db::Value::text(line.linha));
        for (std::size_t b = 0; b < line.caixas.size(); ++b)
            sheet.write(b + 1, db::Value::number(line.caixas[b]));
        sheet.write(columns.size() - 1, db::Value::number(line.total()));
        sheet.endRow();
    }
    sheet.close();
}

} // namespace

void writeStockWorkbook(reportengine::Report& layout, const QString& path, const WorkbookRun& run)
{
    framework::QueryPipeline& pipeline = queryPipeline(layout);
    db::Query& resumo = pipeline.query();
    resumo.first();
    const auto rowValue = [&pipeline](const QString& field) {
        const int index = pipeline.fieldIndex(field);
        return index < 0 || pipeline.eof() ? QVariant() : pipeline.value(index);
    };
    PrintedLines header;
    for (reportengine::BandType type : {reportengine::BandType::Header, reportengine::BandType::Footer})
        if (reportengine::Band* band = layout.band(type)) {
            PrintedLines printed = printedLines(layout, *band, rowValue, run.printTime);
            if (header.title.isEmpty())
                header.title = printed.title;
            header.lines.insert(header.lines.end(), printed.lines.begin(), printed.lines.end());
        }

    SpreadsheetWriter planilha(path);
    Sheet resumoSheet(planilha, QStringLiteral("Relatório"), shownColumns(layout));
    resumoSheet.writeHeader(header);
    resumoSheet.writeTitles();
    std::vector<int> fields;
    for (const WorkbookColumn& c : resumoSheet.columns())
        fields.push_back(fieldIndex(resumo, c.field));

    reportengine::Band* detail = layout.band(reportengine::BandType::Detail);
    const reportengine::BeforePrintHandler* detailHandler = detail ? layout.beforePrint(*detail) : nullptr;
    std::unique_ptr<LabelSheet> etiquetas;
    for (; !resumo.eof(); resumo.next()) {
        for (std::size_t c = 0; c < fields.size(); ++c)
            resumoSheet.write(c, resumo.valueAt(fields[c]));
        resumoSheet.endRow();
        if (!detailHandler)
            continue;
        reportengine::BandEvent event(layout, *detail, rowValue);
        (*detailHandler)(event);
        for (db::Query* list : shownLabelLists(*detail)) {
            if (!etiquetas)
                etiquetas = std::make_unique<LabelSheet>(planilha, resumoSheet.columns(), run.dataBase);
            etiquetas->write(resumo, fields, *list);
        }
    }
    resumoSheet.close();
    if (etiquetas)
        etiquetas->close();
    if (run.idade)
        writeStockAgeSheet(planilha, *run.idade);
    planilha.close();
}

void writeRunWorkbook(const ReportCatalogue& catalogue, reportengine::Report& layout, const QString& path)
{
    WorkbookRun run;
    run.dataBase = catalogue.run().filtros.vUtilizaFiltroDataBase > 0;
    if (catalogue.run().graficoIdade)
        run.idade = readStockAge(catalogue.run().filtros);
    writeStockWorkbook(layout, path, run);
}

} // namespace report

namespace report {

QString defaultFileName(reportengine::Report& layout, const QDate& date)
{
    QString title;
    if (reportengine::Band* header = layout.band(reportengine::BandType::Header))
        title = printedLines(layout, *header, [](const QString&) { return QVariant(); }, QDateTime()).title;
    if (title.isEmpty())
        title = layout.name();
    // A file name holds no folder separator.
    title.replace(u'/', u'-');
    return QStringLiteral("%1 %2").arg(title.simplified(), date.toString(QStringLiteral("dd-MM-yyyy")));
}

} // namespace report
