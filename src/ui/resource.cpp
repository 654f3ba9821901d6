/*
 * Reads text resources as UTF-8, throwing when one cannot be opened.
 */
#include "ui/resource.h"

#include <stdexcept>

#include <QFile>

namespace ui {

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Resource '" + path.toStdString() + "' not found");
    return QString::fromUtf8(file.readAll());
}

QString resourceStatement(const QString& path)
{
    QString text = resourceText(path);
    // Only one trailing '\n' is removed; a "\r\n" ending keeps its '\r'.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace ui
