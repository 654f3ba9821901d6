#include "ui/speedbutton.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStyle>

#include "ui/application.h"

namespace ui {

SpeedButton::SpeedButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // The picture above the caption, both within the 26 pixels of the bar.
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(12, 12));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(10);
    setFont(bold);
    QPalette navy = palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(navy);
    connect(this, &QToolButton::clicked, this, [this] {
        guard(this, [this] {
            if (onClick_)
                onClick_(this);
        });
    });
}

QSize SpeedButton::sizeHint() const
{
    // The caption as drawn: without the mnemonic's "&", with the frame's margins on both sides.
    const QString caption = QString(text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) + 2);
    return {std::max(65, fontMetrics().horizontalAdvance(caption) + margins), 26};
}

} // namespace ui
