/*
 * Finds the caption a user sees for a field: the first label in its window that names the field as
 * buddy, else the field's accessible name.
 */
#include "ui/fieldcaption.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace ui {

QString fieldCaption(const QObject* field)
{
    const auto* widget = qobject_cast<const QWidget*>(field);
    if (!widget)
        return {};
    for (const QLabel* label : widget->window()->findChildren<QLabel*>()) {
        if (label->buddy() == widget) {
            QString text = label->text();
            // Drops each '&' not directly followed by another '&', so "&Name" gives "Name".
            return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
        }
    }
    return widget->accessibleName().trimmed();
}

} // namespace ui
