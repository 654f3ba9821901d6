// The print window's spreadsheet exports: the workbook of a query as the
// spreadsheet writer makes it, the one the spreadsheet program's automation
// made, with its own typing of cells by their text, and a report window's
// own workbook of its report.

#include <vector>

#include <QtGlobal>

#include "db/query.h"
#include "framework/overwritequestion.h"
#include "framework/queryworkbook.h"
#include "framework/spreadsheetwriter.h"
#include "framework/textcellkind.h"
#include "framework/tf_print_form5.h"
#include "ui/dialogs.h"
#include "ui/waitcursor.h"

namespace framework {

namespace {

// The closing question of a spreadsheet export: on Yes the file is shown.
void offerToOpen(TF_Print_Form5& window, const QString& caminho)
{
    // Any answer but Yes leaves the file unopened; abrir_planilha reports its own failures and
    // never throws.
    if (ui::dialogs().message(ui::MessageKind::Confirmation,
                              QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                              ui::Button::Yes | ui::Button::No, QStringLiteral(".:: Processo Concluído ::."))
        == ui::Button::Yes)
        window.abrir_planilha(caminho);
}

} // namespace

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho)
{
    // Only std::exception is caught. offerToOpen is reached only after the workbook was written.
    try {
        writeQueryWorkbook(Q_Registro, caminho);
        offerToOpen(*this, caminho);
    } catch (const std::exception& e) {
        qWarning("exportar_excel2: %s", e.what());
        ui::dialogs().message(ui::MessageKind::Information,
                              QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                             "Office ou OpenOffice."),
                              ui::Button::OK);
    }
}

void TF_Print_Form5::exportar_planilha(const WorkbookWriter& planilha, const QString& caminho)
{
    // A No leaves the file untouched and shows no message.
    if (!confirmOverwrite(caminho))
        return;
    // A failing writer throws past the question, so the user is not offered a file that wasn't
    // written.
    planilha(caminho);
    offerToOpen(*this, caminho);
}

namespace {

void writeTextTypedCell(SpreadsheetWriter& planilha, int row, int column, const db::Field& field)
{
    const QString text = field.asString();
    // The kind is decided from the text, but numbers and dates are written from the field's own
    // value.
    switch (textCellKind(text)) {
    case TextCellKind::Number:
        planilha.writeNumber(0, row, column, field.asFloat());
        break;
    case TextCellKind::Date:
        planilha.writeDateTime(0, row, column, field.value().toDays());
        break;
    case TextCellKind::Text:
        planilha.writeText(0, row, column, text);
        break;
    }
}

} // namespace

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!confirmOverwrite(caminho))
        return;
    SpreadsheetWriter planilha(caminho);
    planilha.addSheet();
    // Zero means every field: a query of 5 fields gives 5 columns, while 3 gives the first 3. A
    // negative count gives an empty width list, and every column loop is skipped.
    const int colunas = NumeroTotalColunas == 0 ? Q_Registro.fieldCount() : NumeroTotalColunas;
    std::vector<double> larguras(static_cast<std::size_t>(qMax(colunas, 0)), defaultColumnWidth);
    {
        // The hourglass is scoped, so the cursor comes back before the widths are set and the
        // message shows.
        ui::WaitCursor ampulheta;
        Q_Registro.first();
        // Sheet row 0 holds the header, so data rows start at 1 and linha tracks the sheet row.
        for (int linha = 1; !Q_Registro.eof(); Q_Registro.next(), ++linha) {
            // The header goes with the first row, so a query without rows writes none.
            for (int i = 0; linha == 1 && i < colunas; ++i) {
                const QString nome = Q_Registro.field(i).name();
                double& largura = larguras[static_cast<std::size_t>(i)];
                // A name longer than the current width sets the width to its length plus 3: a
                // 12-character name gives 15.
                if (largura < nome.size())
                    largura = nome.size() + 3;
                planilha.writeText(0, 0, i, nome);
            }
            for (int i = 0; i < colunas; ++i) {
                const db::Field& campo = Q_Registro.field(i);
                double& largura = larguras[static_cast<std::size_t>(i)];
                // Null values never widen a column; a longer value adds a margin of 10, so a
                // 20-character text gives 30.
                if (!campo.isNull() && largura < campo.asString().size())
                    largura = campo.asString().size() + 10;
                writeTextTypedCell(planilha, linha, i, campo);
            }
        }
    }
    // Only columns whose width changed are written; the others keep the writer's default.
    for (int i = 0; i < colunas; ++i)
        if (larguras[static_cast<std::size_t>(i)] != defaultColumnWidth)
            planilha.setColumnWidth(0, i, larguras[static_cast<std::size_t>(i)]);
    planilha.close();
    ui::dialogs().message(ui::MessageKind::Information, QStringLiteral("Relatório exportado com sucesso"), ui::Button::OK);
}

} // namespace framework
