#include "ui/windowplacement.h"

#include <algorithm>

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

QMargins frameOf(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

QMargins estimatedFrame(const QWidget& window)
{
    if (const QMargins own = frameOf(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && !other->isMinimized())
            if (const QMargins margins = frameOf(*other); !margins.isNull())
                return margins;
    }
    return QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

} // namespace

void centerOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = estimatedFrame(window);
    const QSize outer = window.size().grownBy(frame);
    const QPoint frameAt(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                         area.y() + std::max(0, (area.height() - outer.height()) / 2));
    // The client area's place: a move() of a window not yet framed would
    // put the client area, not the frame, where the frame should stand.
    window.setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), window.size()));
}

} // namespace ui
