/*
 * Stands in for the installed Dialogs service in tests. Each modal run and message box is
 * recorded, then answered from queues instead of by a user.
 */
#include "ui/scripteddialogs.h"

#include <stdexcept>

#include <QDialog>

namespace ui {

// setDialogs returns the service it replaces, which the destructor reinstalls.
ScriptedDialogs::ScriptedDialogs() : previous_(setDialogs(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(previous_);
}

int ScriptedDialogs::runModal(QDialog& window)
{
    // Recorded before the queue is checked, so runs without an action also appear in modalRuns.
    runs_.push_back({&window, QString::fromLatin1(window.metaObject()->className()), window.windowTitle()});
    if (actions_.empty())
        return QDialog::Rejected;
    ModalAction action = std::move(actions_.front());
    actions_.pop_front();
    QPointer<QDialog> shown = &window;
    window.show();
    const int result = action(window);
    // The QPointer notices if the action deleted the window. A window still shown afterwards is
    // hidden.
    if (shown && !shown->isHidden())
        shown->hide();
    return result;
}

Button ScriptedDialogs::show(const Message& message, const DialogCaptions&)
{
    messages_.push_back(message);
    if (!answers_.empty()) {
        const Button b = answers_.front();
        answers_.pop_front();
        return b;
    }
    for (Button b : allButtons())
        if (message.buttons == Buttons(b))
            return b;
    throw std::logic_error("No answer scripted for the message: " + message.text.toStdString());
}

} // namespace ui
