/*
 * Builds the white tool bar strip as a fixed 37-pixel column of three parts: a 5-pixel top panel,
 * a 29-pixel button row and a 3-pixel sunken line (5 + 29 + 3 = 37). The row's layout, buttons_,
 * ends in a stretch. addButton and addDivider insert before that stretch, so items pack from the
 * left in the order they are added. layOutBaseWindow puts the strip above a client area that takes
 * all the remaining height.
 */
#include "framework/toolbarstrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/speedbutton.h"

namespace framework {

namespace {

QWidget* whitePanel(const QString& name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // Without autoFillBackground the palette's Window colour is not painted, and the panel would
    // show its parent behind it.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    return panel;
}

} // namespace

ToolBarStrip::ToolBarStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The sum of the three parts below: 5 + 29 + 3.
    setFixedHeight(37);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* top = whitePanel(QStringLiteral("Panel_TopToolBar"), this);
    top->setFixedHeight(5);
    column->addWidget(top);

    QWidget* toolBar = whitePanel(QStringLiteral("ToolBar1"), this);
    toolBar->setFixedHeight(29);
    buttons_ = new QHBoxLayout(toolBar);
    buttons_->setContentsMargins(0, 0, 0, 0);
    buttons_->setSpacing(0);
    // The separator is the row's first item; every button and divider goes after it.
    QWidget* separator = whitePanel(QStringLiteral("Panel_Separator_1"), toolBar);
    separator->setFixedWidth(1);
    buttons_->addWidget(separator);
    buttons_->addStretch();
    column->addWidget(toolBar);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(3);
    column->addWidget(bevel);
}

ui::SpeedButton* ToolBarStrip::addButton(const QString& objectName, const QString& caption, const QString& hint)
{
    // The button's parent is the ToolBar1 panel, the widget that owns the layout.
    auto* button = new ui::SpeedButton(objectName, caption, hint, buttons_->parentWidget());
    // count() - 1 is the stretch's index. With only the separator and the stretch, count is 2, so
    // the first button goes in at 1, between them.
    buttons_->insertWidget(buttons_->count() - 1, button);
    return button;
}

void ToolBarStrip::addDivider(const QString& objectName, int width)
{
    QWidget* divider = whitePanel(objectName, buttons_->parentWidget());
    divider->setFixedWidth(width);
    buttons_->insertWidget(buttons_->count() - 1, divider);
}

QWidget* layOutBaseWindow(QWidget* window, ToolBarStrip*& toolBar)
{
    QFont font = window->font();
    // The window's children inherit this 8-point font through Qt's font propagation.
    font.setPointSize(8);
    window->setFont(font);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolBar = new ToolBarStrip(window);
    column->addWidget(toolBar);
    auto* clientArea = new QWidget(window);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    // Stretch factor 1 gives the client area all height the fixed-height strip leaves.
    column->addWidget(clientArea, 1);
    return clientArea;
}

} // namespace framework
