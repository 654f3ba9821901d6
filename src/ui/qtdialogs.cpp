/*
 * Shows a message as a QMessageBox whose buttons are the message's buttons, with the shared
 * captions, and maps the pressed button back to a Button. Modal windows run in their own exec()
 * loop.
 */
#include "ui/qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// Error shows Qt's Critical icon and Confirmation its Question icon.
QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Roles decide where the platform style places each button. The answer is read back from the
// button clicked, not from its role.
QMessageBox::ButtonRole roleOf(Button b)
{
    switch (b) {
    case Button::Yes:
    case Button::YesToAll:
    case Button::All: return QMessageBox::YesRole;
    case Button::No:
    case Button::NoToAll: return QMessageBox::NoRole;
    case Button::OK: return QMessageBox::AcceptRole;
    case Button::Cancel:
    case Button::Abort: return QMessageBox::RejectRole;
    case Button::Help: return QMessageBox::HelpRole;
    case Button::Retry:
    case Button::Ignore: return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

} // namespace

int QtDialogs::runModal(QDialog& window)
{
    return window.exec();
}

Button QtDialogs::show(const Message& message, const DialogCaptions& captions)
{
    QMessageBox box(iconOf(message.kind), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A message without buttons still gets OK, so the box can be answered.
    const Buttons offered = message.buttons ? message.buttons : Buttons(Button::OK);
    // Maps each added push button back to its Button, to translate the clicked one.
    std::map<QAbstractButton*, Button> pressed;
    // Buttons are added in allButtons() order, so the first offered one in that order becomes the
    // default.
    for (Button b : allButtons()) {
        if (!offered.testFlag(b))
            continue;
        QPushButton* button = box.addButton(captions.button(b), roleOf(b));
        pressed[button] = b;
        if (!box.defaultButton())
            box.setDefaultButton(button);
    }
    // Closing the box without a button answers as its cancelling button.
    const Button escape = offered.testFlag(Button::Cancel) ? Button::Cancel
                        : offered.testFlag(Button::No)     ? Button::No
                                                           : pressed.at(box.defaultButton());
    box.exec();
    const auto it = pressed.find(box.clickedButton());
    return it == pressed.end() ? escape : it->second;
}

} // namespace ui
