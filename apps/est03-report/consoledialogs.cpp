/*
 * Answers the module's dialogs on a console, with no screen. Each message or window is written to
 * standard error. fail keeps the first error text, or the first window that cannot open, as the
 * run's failure. A warning sets refused_ and throws ui::Abort. Once the window's calls return,
 * throwIfFailed and throwIfStopped turn that kept state into exceptions.
 */
#include "consoledialogs.h"

#include <cstdio>
#include <stdexcept>

#include <QDialog>
#include <QPlainTextEdit>

#include "errors/tf_erro.h"
#include "ui/abort.h"

namespace report_command {

int ConsoleDialogs::runModal(QDialog& window)
{
    // Only the error window's memo is reported as such. Any other window, or an error window with
    // an empty memo, is reported as one that cannot open without a screen.
    const auto* error = qobject_cast<errors::TF_Erro*>(&window);
    const QString text = error ? error->Memo1->toPlainText().trimmed() : QString();
    if (!text.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(window.windowTitle()), text.toUtf8().constData());
        fail(text);
    } else {
        std::fprintf(stderr, "est03-report: a janela \"%s\" não pode ser aberta sem tela\n",
                     window.windowTitle().toUtf8().constData());
        fail(QStringLiteral("a janela \"%1\" não pode ser aberta sem tela").arg(window.windowTitle()));
    }
    return QDialog::Rejected;
}

void ConsoleDialogs::throwIfFailed() const
{
    if (!failure_.isEmpty())
        throw std::runtime_error(failure_.toStdString());
}

void ConsoleDialogs::throwIfStopped() const
{
    throwIfFailed();
    if (refused_)
        throw ui::Abort();
}

ui::Button ConsoleDialogs::show(const ui::Message& message, const ui::DialogCaptions&)
{
    std::fprintf(stderr, "%s: %s\n", message.title.toUtf8().constData(), message.text.toUtf8().constData());
    // An error box does not throw here: it records the failure and still returns a button, so the
    // caller goes on until throwIfFailed.
    if (message.kind == ui::MessageKind::Error)
        fail(message.text);
    if (message.kind == ui::MessageKind::Warning) {
        refused_ = true;
        throw ui::Abort();
    }
    // Answers with the first button, in allButtons order, that the message offers; OK when it
    // offers none.
    for (ui::Button b : ui::allButtons())
        if (message.buttons.testFlag(b))
            return b;
    return ui::Button::OK;
}

void ConsoleDialogs::fail(const QString& text)
{
    // Later failures are dropped, so the first one stays the run's message.
    if (failure_.isEmpty())
        failure_ = text;
}

} // namespace report_command
