#pragma once
// The white tool bar strip across the top of a window (Panel_ToolBar): a
// 5-pixel white strip (Panel_TopToolBar), the tool bar (ToolBar1) whose
// flat captioned buttons stand side by side from the left after a 1-pixel
// panel (Panel_Separator_1), and a bottom line (Bevel_Panel) that parts it
// from the window's content.

#include <QWidget>

class QHBoxLayout;

namespace ui {
class SpeedButton;
}

namespace framework {

class ToolBarStrip : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarStrip(QWidget* parent);

    // Appends a button to ToolBar1.
    ui::SpeedButton* addButton(const QString& objectName, const QString& caption, const QString& hint);
    // Appends a blank divider `width` pixels wide.
    void addDivider(const QString& objectName, int width);

private:
    QHBoxLayout* buttons_;
};

// Lays a base window out: the module's 8-point font, the tool bar strip
// across the top and the client area below it, which is returned.
QWidget* layOutBaseWindow(QWidget* window, ToolBarStrip*& toolBar);

} // namespace framework
