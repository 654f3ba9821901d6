#pragma once
// The root of the module's base windows: a window with the white tool bar
// strip across its top and a client area below it.

#include <QDialog>

namespace framework {

class ToolBarStrip;

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    // Runs once the window is built; derived windows call the base first.
    virtual void FormCreate() {}

    ToolBarStrip* Panel_ToolBar;
    // Where a derived window places its content.
    QWidget* clientArea() const { return clientArea_; }

private:
    QWidget* clientArea_;
};

} // namespace framework
