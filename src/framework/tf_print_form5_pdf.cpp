// The print window's PDF export through the report engine's PDF device.

#include "framework/overwritequestion.h"
#include "framework/tf_print_form5.h"
#include "reportengine/engine.h"
#include "reportengine/layouttopdf.h"
#include "ui/dialogs.h"

namespace framework {

void TF_Print_Form5::exportar_pdf(reportengine::Report& ppRelatorio, const QString& caminho)
{
    if (!confirmOverwrite(caminho))
        return;
    reportengine::Engine engine(ppRelatorio);
    reportengine::layOutToPdf(engine, caminho);
    ui::dialogs().message(ui::MessageKind::Information, QStringLiteral("Relatório exportado com sucesso"), ui::Button::OK);
}

} // namespace framework
