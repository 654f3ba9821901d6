/*
 * Asks before a file is replaced: a path with no file passes at once, and an existing one passes
 * only when the user answers Yes in a warning box.
 */
#include "framework/overwritequestion.h"

#include <QFileInfo>

#include "ui/dialogs.h"

namespace framework {

bool confirmOverwrite(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    // Any result other than Yes returns false.
    return ui::dialogs().message(ui::MessageKind::Warning,
                                 QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
                                 ui::Button::Yes | ui::Button::No)
        == ui::Button::Yes;
}

} // namespace framework
