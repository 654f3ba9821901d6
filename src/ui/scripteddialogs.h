#pragma once
// A Dialogs service for tests: installs itself for its lifetime, records
// every message box and modal run, answers message boxes from a queue and
// runs queued actions in place of the modal event loop.

#include <deque>
#include <functional>
#include <vector>

#include <QPointer>
#include <QString>

#include "ui/dialogs.h"

namespace ui {

class ScriptedDialogs : public Dialogs {
public:
    // What a modal run saw: the window and its class and caption at the time.
    struct ModalRun {
        QPointer<QDialog> window;
        QString className;
        QString caption;
    };
    using ModalAction = std::function<int(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queues the answer of the next message box that offers several buttons;
    // a box with one button answers it without a queued answer.
    void answer(Button button) { answers_.push_back(button); }
    // Queues what the next modal run does while the window is shown; a run
    // without a queued action returns QDialog::Rejected at once.
    void onModal(ModalAction action) { actions_.push_back(std::move(action)); }

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<ModalRun>& modalRuns() const { return runs_; }

    int runModal(QDialog& window) override;

protected:
    // Throws std::logic_error for a box of several buttons with no answer queued.
    Button show(const Message& message, const DialogCaptions& captions) override;

private:
    Dialogs* previous_;
    std::deque<Button> answers_;
    std::deque<ModalAction> actions_;
    std::vector<Message> messages_;
    std::vector<ModalRun> runs_;
};

} // namespace ui
