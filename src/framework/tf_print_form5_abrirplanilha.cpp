// Opening a saved spreadsheet for the user: the first program that takes
// the file, else a warning; the caller never sees a failure.

#include <QtGlobal>

#include "framework/spreadsheetopeners.h"
#include "framework/tf_print_form5.h"
#include "ui/dialogs.h"

namespace framework {

void TF_Print_Form5::abrir_planilha(const QString& caminho)
{
    for (const SpreadsheetOpener& opener : spreadsheetOpeners()) {
        try {
            if (opener(caminho))
                return;
        } catch (const std::exception& e) {
            qWarning("abrir_planilha: %s", e.what());
        }
    }
    ui::dialogs().message(ui::MessageKind::Warning,
                          QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                         "Verifique se algum destes softwares estão instalado!"),
                          ui::Button::OK, QStringLiteral(".:: Advertência ::."));
}

} // namespace framework
