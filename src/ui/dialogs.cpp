/*
 * Holds the process-wide dialog service and captions. dialogs() returns the installed Dialogs or a
 * function-local QtDialogs; setDialogs() swaps a pointer it does not own and returns the previous
 * one. Both message() overloads hand a Message and the current captions to the virtual show().
 * Captions with a missing entry fall back to the built-in Portuguese text, so a translator may
 * supply only part of them.
 */
#include "ui/dialogs.h"

#include <utility>

#include "ui/qtdialogs.h"

namespace ui {

namespace {

Dialogs*& installed()
{
    // nullptr stands for the Qt service.
    static Dialogs* service = nullptr;
    return service;
}

DialogCaptions& currentCaptions()
{
    static DialogCaptions captions = DialogCaptions::builtIn();
    return captions;
}

} // namespace

const std::initializer_list<Button>& allButtons()
{
    // The list is static, so the reference returned outlives the call.
    static const std::initializer_list<Button> order = {
        Button::Yes, Button::No, Button::OK, Button::Cancel, Button::Abort, Button::Retry,
        Button::Ignore, Button::All, Button::NoToAll, Button::YesToAll, Button::Help};
    return order;
}

DialogCaptions DialogCaptions::builtIn()
{
    // Portuguese, the module's first language, until a translator chooses another.
    DialogCaptions c;
    c.titles = {{MessageKind::Information, QStringLiteral("Informação")},
                {MessageKind::Warning, QStringLiteral("Aviso")},
                {MessageKind::Error, QStringLiteral("Erro")},
                {MessageKind::Confirmation, QStringLiteral("Confirmação")}};
    c.buttons = {{Button::Yes, QStringLiteral("&Sim")}, {Button::No, QStringLiteral("&Não")},
                 {Button::OK, QStringLiteral("OK")}, {Button::Cancel, QStringLiteral("Cancelar")},
                 {Button::Abort, QStringLiteral("&Abortar")}, {Button::Retry, QStringLiteral("&Repetir")},
                 {Button::Ignore, QStringLiteral("&Ignorar")}, {Button::All, QStringLiteral("&Todos")},
                 {Button::NoToAll, QStringLiteral("N&ão para Todos")},
                 {Button::YesToAll, QStringLiteral("Sim para T&odos")}, {Button::Help, QStringLiteral("A&juda")}};
    return c;
}

QString DialogCaptions::title(MessageKind kind) const
{
    const auto it = titles.find(kind);
    // A missing title is read from a freshly built builtIn(), which has all four kinds, so at()
    // finds it.
    return it == titles.end() ? builtIn().titles.at(kind) : it->second;
}

QString DialogCaptions::button(Button b) const
{
    const auto it = buttons.find(b);
    return it == buttons.end() ? builtIn().buttons.at(b) : it->second;
}

Button Dialogs::message(MessageKind kind, const QString& text, Buttons buttons)
{
    // Only the title is resolved here; the buttons' texts still come from the captions passed to
    // show().
    return message(kind, text, buttons, dialogCaptions().title(kind));
}

Button Dialogs::message(MessageKind kind, const QString& text, Buttons buttons, const QString& title)
{
    return show(Message{kind, title, text, buttons}, dialogCaptions());
}

Dialogs& dialogs()
{
    // The Qt service is constructed on the first call, even when another service is installed.
    static QtDialogs qt;
    return installed() ? *installed() : qt;
}

Dialogs* setDialogs(Dialogs* service)
{
    // Passing back the returned pointer undoes an install, e.g. a test restoring the service it
    // replaced.
    return std::exchange(installed(), service);
}

const DialogCaptions& dialogCaptions()
{
    return currentCaptions();
}

void setDialogCaptions(const DialogCaptions& captions)
{
    // The object is assigned in place, so references from dialogCaptions() stay valid and show the
    // new texts.
    currentCaptions() = captions;
}

} // namespace ui
