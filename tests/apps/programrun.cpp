/*
 * Runs the programs under test as child processes and prepares what they need. When this process
 * is root, a folder tree is handed to the user nobody and that account is returned for the child
 * to switch to. The child gets the inherited environment without EST03_SENHA plus the given pairs,
 * and an optional file size limit. The limit and the user switch are applied in the child before
 * the program starts. PDF pages are turned into text with the run's time stamps replaced by a
 * fixed mark, so that two runs of one report compare equal.
 */
#include "programrun.h"

#include <csignal>
#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace testsupport {

namespace {

// Whether `account` may pass through every folder above `path`.
bool reachable(const Account& account, const QString& path)
{
    // Walks upward from the folder holding path, one parent at a time, up to the root: for /a/b/x
    // it checks /a/b, then /a, then /.
    for (QFileInfo folder(QFileInfo(path).absolutePath());; folder = QFileInfo(folder.absolutePath())) {
        struct stat st {};
        // A folder that stat cannot read counts as not reachable.
        if (::stat(QFile::encodeName(folder.filePath()).constData(), &st) != 0)
            return false;
        // Only one class of bits counts, as the kernel picks it: the owner bits when nobody owns
        // the folder, else the group bits when the group matches, else the other bits. Only the
        // account's primary group is compared.
        const mode_t pass = st.st_uid == account.uid ? S_IXUSR : st.st_gid == account.gid ? S_IXGRP : S_IXOTH;
        if (!(st.st_mode & pass))
            return false;
        if (folder.isRoot())
            return true;
    }
}

void giveTo(const Account& account, const QString& path)
{
    if (::chown(QFile::encodeName(path).constData(), account.uid, account.gid) != 0)
        throw std::runtime_error("cannot give " + path.toStdString() + " to nobody");
}

} // namespace

std::optional<Account> withoutRootRights(const QString& dir, const QString& program)
{
    // Without root the permission bits already stop writes, so the child keeps this process's
    // user.
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        throw std::runtime_error("this system has no user nobody");
    const Account account{nobody->pw_uid, nobody->pw_gid};
    // Both paths are checked before any chown, so a refusal leaves every owner in the tree
    // unchanged.
    for (const QString& path : {dir, program}) {
        if (!reachable(account, path))
            throw std::runtime_error("the user nobody cannot reach " + path.toStdString());
    }
    giveTo(account, dir);
    // Hidden and system entries are included and the iterator descends into subfolders, so every
    // entry under dir changes owner.
    QDirIterator tree(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (tree.hasNext())
        giveTo(account, tree.next());
    return account;
}

ProgramRun runProgram(const QString& program, const QString& dir, const QStringList& arguments, const QByteArray& input,
                      const QStringList& environment, rlim_t fileLimit, AtTheLimit atTheLimit,
                      std::optional<Account> account)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("EST03_SENHA"));
    for (const QString& pair : environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    process.setProcessEnvironment(env);
    // Runs in the child between fork and exec, so the limit and the user apply to the program
    // only, not to the test.
    process.setChildProcessModifier([fileLimit, atTheLimit, account] {
        if (fileLimit) {
            // Ignoring SIGXFSZ makes a write past the limit return an error, as a full disk fails.
            // The default action ends the program by the signal.
            std::signal(SIGXFSZ, atTheLimit == AtTheLimit::FullDisk ? SIG_IGN : SIG_DFL);
            const rlimit limit{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The groups are dropped and the group set before the user, because after setuid the
        // process may no longer change them. Any failure ends the child with code 127 before the
        // program runs.
        if (account && (::setgroups(0, nullptr) != 0 || ::setgid(account->gid) != 0 || ::setuid(account->uid) != 0))
            ::_exit(127);
    });
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    // 300000 ms is five minutes. qFatal stops the whole test program, not only the current case.
    if (!process.waitForFinished(300000))
        qFatal("%s did not finish", qPrintable(program));
    // Output is read only after the child has ended, all at once.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString pagesOf(const QString& pdf)
{
    // The "-" argument makes pdftotext write the text to standard output, which runProgram
    // captures.
    const ProgramRun text = runProgram(QStringLiteral("pdftotext"), QFileInfo(pdf).path(), {"-layout", pdf, "-"});
    if (text.exitCode != 0)
        qFatal("pdftotext failed on %s: %s", qPrintable(pdf), qPrintable(text.err));
    QString pages = text.out;
    // Captures only the day/month/year hour:minute part that follows either label.
    static const QRegularExpression stamp(QStringLiteral("(?:Estoque em:|Emissão)\\s+(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d)"));
    QStringList stamps;
    for (auto it = stamp.globalMatch(text.out); it.hasNext();)
        stamps << it.next().captured(1);
    // Each captured stamp is replaced wherever it appears on any page, not only after its label.
    for (const QString& s : stamps)
        pages.replace(s, QStringLiteral("<agora>"));
    return pages;
}

} // namespace testsupport
