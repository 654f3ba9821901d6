/*
 * Installs an application-wide event filter that handles Return and Enter for its window before
 * the focused control sees them. In a grid, the current cell moves one column to the right. A memo
 * keeps the key. Any other control loses the key, and the focus moves on. The handling runs inside
 * ui::guard with the window.
 */
#include "framework/keypreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/application.h"
#include "ui/controlevents.h"

namespace framework {

namespace {

QAbstractItemView* gridOf(QWidget* control)
{
    // Walks up from the control and stops at its window, so a grid in an enclosing window is never
    // taken. A control nested inside a grid, such as a cell editor, finds the grid as its
    // ancestor.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isMemo(QWidget* control)
{
    // The parent is checked as well, so a child widget of a text edit counts as the memo too.
    return qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)
        || qobject_cast<QPlainTextEdit*>(control->parentWidget())
        || qobject_cast<QTextEdit*>(control->parentWidget());
}

void nextColumn(QAbstractItemView* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    // With no current cell, the move starts at row 0, column 0. For example, cell (2, 4) in a
    // 5-column model goes to column 5, which wraps to (2, 0).
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() + 1 : 0;
    if (model->rowCount() == 0)
        return;
    grid->setCurrentIndex(model->index(row, column >= model->columnCount() ? 0 : column));
}

} // namespace

KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window)
{
    // The filter sits on the whole application, so key presses sent to any child control pass
    // through it before the control gets them.
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (!active_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Only Return and Enter sent to a widget of this window are handled; keys of other windows
    // pass untouched.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || control->window() != window_)
        return false;
    // A key the focused control ignores travels up to its parents; only its
    // first delivery, to the active control, is handled.
    QWidget* active = window_->focusWidget() ? window_->focusWidget() : window_;
    if (control != active)
        return false;
    bool swallowed = false;
    // swallowed is set inside the guarded call; returning true stops the key there.
    ui::guard(window_, [&] { swallowed = enterPressed(control); });
    return swallowed;
}

bool KeyPreview::enterPressed(QWidget* control)
{
    if (QAbstractItemView* grid = gridOf(control)) {
        nextColumn(grid);
        // Returning false lets the grid still receive Enter after the column has moved.
        return false;
    }
    if (isMemo(control))
        return false;
    // Returning true keeps the field, and anything after it, from also acting on this Enter.
    ui::focusNextControl(control);
    return true;
}

} // namespace framework
