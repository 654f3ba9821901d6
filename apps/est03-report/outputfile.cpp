#include "outputfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "reportengine/writefailure.h"

namespace report_command {

namespace {

// The number of a page file NAME-N.png.
int pageNumber(const QString& name)
{
    return name.section(u'-', -1).chopped(4).toInt();
}

bool isPng(const QString& out)
{
    return QFileInfo(out).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
}

// The names of a PNG set's pages: NAME-1.png, NAME-2.png, ...
QRegularExpression pageNames(const QString& out)
{
    return QRegularExpression(QStringLiteral("^%1-[0-9]+\\.png$")
                                  .arg(QRegularExpression::escape(QFileInfo(out).completeBaseName())));
}

// Whether `a` and `b` are one file: the same path, or the same inode
// (a link, another spelling) when both exist.
bool sameFile(const QString& a, const QString& b)
{
    if (QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath())
        return true;
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

[[noreturn]] void refuse(const QString& reason)
{
    throw std::invalid_argument(QStringLiteral("--out: %1").arg(reason).toStdString());
}

void checkTarget(const QString& path, const QString& database)
{
    const QString login = database + QStringLiteral(".login");
    if (sameFile(path, database))
        refuse(QStringLiteral("%1 é o próprio banco de dados").arg(path));
    if (sameFile(path, login))
        refuse(QStringLiteral("%1 é o arquivo de login do banco").arg(path));
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        refuse(QStringLiteral("%1 existe e não é um arquivo comum").arg(path));
}

// The pages of an older set of the same name that the new set replaces.
void checkPages(const QString& out, const QString& database)
{
    const QRegularExpression pages = pageNames(out);
    const QDir folder = QFileInfo(out).absoluteDir();
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (pages.match(name).hasMatch())
            checkTarget(folder.filePath(name), database);
    for (const QString& own : {database, database + QStringLiteral(".login")})
        if (QFileInfo(own).absoluteDir() == folder && pages.match(QFileInfo(own).fileName()).hasMatch())
            refuse(QStringLiteral("as páginas de %1 substituiriam %2").arg(out, own));
}

// The report is written beside its target and moved into place, so the
// folder must take a new file. One is made and removed: permission bits
// alone do not tell (root writes anywhere but on read-only mounts and
// places such as /proc).
void checkWritable(const QDir& folder)
{
    QByteArray probe = QFile::encodeName(folder.filePath(QStringLiteral(".est03-report-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        refuse(QStringLiteral("não é possível gravar na pasta %1: %2").arg(folder.absolutePath(), reportengine::writeFailure(errno)));
    ::close(fd);
    if (::unlink(probe.constData()) != 0)
        refuse(QStringLiteral("não foi possível apagar o arquivo de teste %1: %2")
                   .arg(QFile::decodeName(probe), reportengine::writeFailure(errno)));
}

} // namespace

void checkOutput(const QString& out, const QString& database)
{
    if (out.trimmed().isEmpty())
        refuse(QStringLiteral("caminho vazio"));
    const QFileInfo target(out);
    if (!target.absoluteDir().exists())
        refuse(QStringLiteral("a pasta %1 não existe").arg(target.absolutePath()));
    if (isPng(out))
        checkPages(out, database);
    else
        checkTarget(out, database);
    checkWritable(target.absoluteDir());
}

OutputFile::OutputFile(const QString& out) : out_(QFileInfo(out).absoluteFilePath())
{
    if (!isPng(out))
        return;
    stage_ = std::make_unique<QTemporaryDir>(
        QFileInfo(out_).absoluteDir().filePath(QStringLiteral(".est03-report-XXXXXX")));
    if (!stage_->isValid())
        throw std::runtime_error(QStringLiteral("não foi possível preparar a gravação de %1: %2")
                                     .arg(out_, stage_->errorString())
                                     .toStdString());
}

OutputFile::~OutputFile() = default;

QString OutputFile::writeTo() const
{
    return stage_ ? QDir(stage_->path()).filePath(QFileInfo(out_).completeBaseName() + QStringLiteral(".png")) : out_;
}

QStringList OutputFile::commit()
{
    if (!stage_)
        return {out_};
    const QRegularExpression pages = pageNames(out_);
    const QDir stage(stage_->path());
    const QDir folder = QFileInfo(out_).absoluteDir();
    QStringList staged = stage.entryList(QDir::Files);
    staged.removeIf([&](const QString& name) { return !pages.match(name).hasMatch(); });
    std::sort(staged.begin(), staged.end(), [](const QString& a, const QString& b) { return pageNumber(a) < pageNumber(b); });
    QStringList written;
    for (const QString& name : staged) {
        const QString target = folder.filePath(name);
        if (::rename(QFile::encodeName(stage.filePath(name)).constData(), QFile::encodeName(target).constData()) != 0)
            throw std::runtime_error(QStringLiteral("não foi possível gravar %1").arg(target).toStdString());
        written.append(target);
    }
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (pages.match(name).hasMatch() && !staged.contains(name) && !QFile::remove(folder.filePath(name)))
            throw std::runtime_error(
                QStringLiteral("não foi possível apagar a página antiga %1").arg(folder.filePath(name)).toStdString());
    return written;
}

} // namespace report_command
