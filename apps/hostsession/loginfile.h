#pragma once
// The login kept beside a plant's database, written so that only its owner
// can ever read it, in the INI form QSettings reads back.

#include <QString>

namespace host_program {

// Creates `path` (which must not exist) with mode 0600 from its first byte
// and writes the login in it. Throws std::runtime_error naming the file;
// a half-written file is removed.
void writeLoginFile(const QString& path, const QString& user, const QString& password);

} // namespace host_program
