#include "programrun.h"

#include <csignal>

#include <QProcess>
#include <QProcessEnvironment>

namespace testsupport {

ProgramRun runProgram(const QString& program, const QString& dir, const QStringList& arguments, const QByteArray& input,
                      const QStringList& environment, rlim_t fileLimit, AtTheLimit atTheLimit)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("EST03_SENHA"));
    for (const QString& pair : environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    process.setProcessEnvironment(env);
    if (fileLimit) {
        process.setChildProcessModifier([fileLimit, atTheLimit] {
            std::signal(SIGXFSZ, atTheLimit == AtTheLimit::FullDisk ? SIG_IGN : SIG_DFL);
            const rlimit limit{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(300000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace testsupport
