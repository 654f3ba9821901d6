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

} // namespace ui
