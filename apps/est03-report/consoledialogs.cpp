#include "consoledialogs.h"

#include <cstdio>

#include <QDialog>

namespace report_command {

int ConsoleDialogs::runModal(QDialog& window)
{
    std::fprintf(stderr, "est03-report: a window would open here (%s); it is not shown without a screen\n",
                 qPrintable(window.windowTitle()));
    return QDialog::Rejected;
}

ui::Button ConsoleDialogs::show(const ui::Message& message, const ui::DialogCaptions&)
{
    ++count_;
    std::fprintf(stderr, "%s: %s\n", message.title.toUtf8().constData(), message.text.toUtf8().constData());
    for (ui::Button b : ui::allButtons())
        if (message.buttons.testFlag(b))
            return b;
    return ui::Button::OK;
}

} // namespace report_command
