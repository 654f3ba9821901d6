#pragma once
// The programs run as a user runs them: a child process in a folder, with
// standard input, environment and a file size limit, and what it printed.

#include <optional>

#include <sys/resource.h>
#include <sys/types.h>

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

// A user the program runs as, in place of this process's.
struct Account {
    uid_t uid;
    gid_t gid;
};

// Makes `dir` usable by `program` run without root's rights, where
// permission bits stop no write: when this process is root, gives the
// folder's tree to the user "nobody" and returns that account to run as;
// otherwise returns none. Throws std::runtime_error naming a folder on the
// way to `dir` or `program` that "nobody" cannot pass through.
std::optional<Account> withoutRootRights(const QString& dir, const QString& program);

// Runs `program` in `dir` with `arguments`; `input` goes to its standard
// input; `environment` ("NAME=value") is added to this process's, without
// EST03_SENHA; `fileLimit` (bytes, 0 none) makes a write past it fail as a
// full disk does, or kills the program with SIGXFSZ in the middle of the
// write; `account`, when given, is the user it runs as. Fails the test
// program when it does not finish.
ProgramRun runProgram(const QString& program, const QString& dir, const QStringList& arguments,
                      const QByteArray& input = {}, const QStringList& environment = {}, rlim_t fileLimit = 0,
                      AtTheLimit atTheLimit = AtTheLimit::FullDisk, std::optional<Account> account = std::nullopt);

// The pages of a PDF as text (pdftotext -layout), with the run's clock
// ("Estoque em", "Emissão") taken out: two runs of one report differ only
// there. Fails the test program when pdftotext fails.
QString pagesOf(const QString& pdf);

} // namespace testsupport
