#pragma once
// Message boxes without a screen: each message goes to standard error with
// its kind, and is answered with its first button. A window the run would
// have to open (the error window above all) or an error box cannot be
// answered: the first one is kept as the run's failure.

#include <QString>

#include "ui/dialogs.h"

namespace report_command {

class ConsoleDialogs : public ui::Dialogs {
public:
    int runModal(QDialog& window) override;
    int messageCount() const { return count_; }
    // Throws std::runtime_error with the text of the first window or error
    // box shown so far; does nothing when none was.
    void throwIfFailed() const;

protected:
    ui::Button show(const ui::Message& message, const ui::DialogCaptions& captions) override;

private:
    void fail(const QString& text);

    int count_ = 0;
    QString failure_;
};

} // namespace report_command
