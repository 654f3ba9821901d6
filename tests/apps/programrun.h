#pragma once
// The programs run as a user runs them: a child process in a folder, with
// standard input, environment and a file size limit, and what it printed.

#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1; // -1 when the program crashed
    QString out;
    QString err;
};

// What a write past the file limit meets.
enum class AtTheLimit { FullDisk, Signal };

// Runs `program` in `dir` with `arguments`; `input` goes to its standard
// input; `environment` ("NAME=value") is added to this process's, without
// EST03_SENHA; `fileLimit` (bytes, 0 none) makes a write past it fail as a
// full disk does, or kills the program with SIGXFSZ in the middle of the
// write. Fails the test program when it does not finish.
ProgramRun runProgram(const QString& program, const QString& dir, const QStringList& arguments,
                      const QByteArray& input = {}, const QStringList& environment = {}, rlim_t fileLimit = 0,
                      AtTheLimit atTheLimit = AtTheLimit::FullDisk);

} // namespace testsupport
