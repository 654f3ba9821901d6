#pragma once
// The Dialogs service: message boxes of the four kinds and modal runs of
// windows. The Qt implementation is the default; tests install a scripted
// one (scripteddialogs.h). Titles and button texts come from the current
// dialog captions, which a window's translator may switch to its language.

#include <map>

#include <QFlags>
#include <QString>

class QDialog;

namespace ui {

enum class MessageKind { Information, Warning, Error, Confirmation };

enum class Button {
    Yes = 0x1,
    No = 0x2,
    OK = 0x4,
    Cancel = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Help = 0x400,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// Every button, in the order message boxes show them.
const std::initializer_list<Button>& allButtons();

// Titles of the four kinds and texts of the buttons of message boxes.
struct DialogCaptions {
    std::map<MessageKind, QString> titles;
    std::map<Button, QString> buttons;

    // The texts the module shows before any translator chose a language.
    static DialogCaptions builtIn();
    QString title(MessageKind kind) const;
    QString button(Button button) const;
};

// One message box as it is shown: resolved title, text and buttons.
struct Message {
    MessageKind kind;
    QString title;
    QString text;
    Buttons buttons;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal box titled after its kind; returns the pressed button.
    Button message(MessageKind kind, const QString& text, Buttons buttons);
    // The same with a title of its own.
    Button message(MessageKind kind, const QString& text, Buttons buttons, const QString& title);
    // Shows `window` modally; returns its result code when it closes.
    virtual int runModal(QDialog& window) = 0;

protected:
    virtual Button show(const Message& message, const DialogCaptions& captions) = 0;
};

// The installed service (the Qt one unless another is installed).
Dialogs& dialogs();
// Installs `service` (not owned); nullptr restores the Qt one. Returns the
// service installed before (nullptr for the Qt one).
Dialogs* setDialogs(Dialogs* service);

const DialogCaptions& dialogCaptions();
void setDialogCaptions(const DialogCaptions& captions);

} // namespace ui
