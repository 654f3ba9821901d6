#pragma once
// The Dialogs service on Qt: QMessageBox for messages, exec() for modal runs.

#include "ui/dialogs.h"

namespace ui {

class QtDialogs : public Dialogs {
public:
    int runModal(QDialog& window) override;

protected:
    Button show(const Message& message, const DialogCaptions& captions) override;
};

} // namespace ui
