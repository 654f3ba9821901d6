#pragma once
// The data files of the host folder: SQL statements and the design-time
// parameter list of Database1, kept as resources.

#include <QString>

namespace host {

// The resource `path` under the host folder; throws when missing.
QString hostResource(const QString& path);
// The statement sql/<name>.sql, without its final line break.
QString hostStatement(const char* name);

} // namespace host
