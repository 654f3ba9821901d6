#pragma once
// A base window with the close button B_Sair, Esc to close (the shortcut of
// Sair1 in the window's menu PopupMenu3) and Enter moving to the next field.

#include "framework/tf_global_form5.h"

class QAction;
class QMenu;

namespace ui {
class SpeedButton;
}

namespace framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    // Lets the application process the messages waiting in its queue.
    void FormCreate() override;
    // Closes the window by the standard close.
    void B_SairClick(QObject* Sender);
    // Clicks B_Sair.
    void Sair1Click(QObject* Sender);

    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
};

} // namespace framework
