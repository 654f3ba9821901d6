#pragma once
// Message boxes without a screen: each message goes to standard error with
// its kind, and is answered with its first button. A window the run would
// have to open (the error window above all) or an error box cannot be
// answered: the first one is kept as the run's failure. A warning asks the
// user to mend what the window was given (a code it does not know, a value
// it drops); with nobody to mend it, the run is refused there and then
// (ui::Abort), where the window would carry on without the filter.

#include <QString>

#include "ui/dialogs.h"

namespace report_command {

class ConsoleDialogs : public ui::Dialogs {
public:
    int runModal(QDialog& window) override;
    // Throws std::runtime_error with the text of the first window or error
    // box shown so far; does nothing when none was.
    void throwIfFailed() const;
    // The same, else throws ui::Abort when a warning was shown (the window
    // may have swallowed the abort thrown with it).
    void throwIfStopped() const;

protected:
    ui::Button show(const ui::Message& message, const ui::DialogCaptions& captions) override;

private:
    void fail(const QString& text);

    QString failure_;
    bool refused_ = false;
};

} // namespace report_command
