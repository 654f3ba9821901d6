#pragma once
// Text resources of the module (SQL statements, tables), compiled in with
// Qt's resource system.

#include <QString>

namespace ui {

// The UTF-8 text of resource `path` (":/..."); throws std::runtime_error
// naming the resource when it does not exist.
QString resourceText(const QString& path);
// The statement of SQL resource `path`: its text without the file's final
// line break. Throws as resourceText.
QString resourceStatement(const QString& path);

} // namespace ui
