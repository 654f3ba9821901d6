#pragma once
// Message boxes without a screen: each message goes to standard error with
// its kind, and is answered with its first button; the last refusal is kept
// so the command can say why nothing was written.

#include <QString>

#include "ui/dialogs.h"

namespace report_command {

class ConsoleDialogs : public ui::Dialogs {
public:
    int runModal(QDialog& window) override;
    int messageCount() const { return count_; }

protected:
    ui::Button show(const ui::Message& message, const ui::DialogCaptions& captions) override;

private:
    int count_ = 0;
};

} // namespace report_command
