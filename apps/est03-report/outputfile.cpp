#include "outputfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "reportengine/writefailure.h"
#include "stopsignals.h"

namespace report_command {

namespace {

// The staged report's name without its suffix: short, so that a writer's
// own staging suffix still fits the folder's longest name.
const QString stagedName = QStringLiteral("r");
// The longest page number a PNG set's name is checked for: NAME-99999.png.
const QString longestPage = QStringLiteral("-99999.png");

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

// `path` with its folder resolved (links, relative parts) and its last
// part as named: the file a rename to `path` replaces.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// A file the output must never replace, and what it is to the user.
struct Kept {
    QString path;
    QString what;
};

// The database by each of its names (as named, and the file itself through
// every link: SQLite keeps its journals beside the file itself, the
// session reads the login beside the name given), with its journal,
// write-ahead log, shared-memory file and login; none for a database that
// is no file here.
std::vector<Kept> keptFiles(const QString& database)
{
    if (database.isEmpty())
        return {};
    QStringList names{resolved(database)};
    const QString file = QFileInfo(database).canonicalFilePath();
    if (!file.isEmpty() && !names.contains(file))
        names << file;
    std::vector<Kept> kept;
    for (const QString& name : names) {
        kept.push_back({name, QStringLiteral("o próprio banco de dados")});
        for (const char* journal : {"-journal", "-wal", "-shm"})
            kept.push_back({name + QLatin1String(journal), QStringLiteral("um arquivo de trabalho do banco de dados")});
        kept.push_back({name + QStringLiteral(".login"), QStringLiteral("o arquivo de login do banco")});
    }
    return kept;
}

// Whether `a` and `b` both exist and are one file (a link, a hard link).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

[[noreturn]] void refuse(const QString& reason)
{
    throw std::invalid_argument(QStringLiteral("--out: %1").arg(reason).toStdString());
}

// A file the output replaces: never one of `kept`; a regular file, or a
// link (which the report replaces) to one or to nothing, never a folder or
// a device, nor a link to one.
void checkTarget(const QString& path, const std::vector<Kept>& kept)
{
    const QString target = resolved(path);
    for (const Kept& k : kept)
        if (target == k.path || sameFile(target, k.path))
            refuse(QStringLiteral("%1 é %2").arg(path, k.what));
    const QByteArray name = QFile::encodeName(target);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        refuse(QStringLiteral("%1 existe e não é um arquivo comum").arg(path));
}

// The pages of an older set of the same name that the new set replaces,
// and the kept files that a page of the new set would replace.
void checkPages(const QString& out, const std::vector<Kept>& kept)
{
    const QRegularExpression pages = pageNames(out);
    const QDir folder(QFileInfo(resolved(out)).path());
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (pages.match(name).hasMatch())
            checkTarget(folder.filePath(name), kept);
    for (const Kept& k : kept)
        if (QFileInfo(k.path).path() == folder.path() && pages.match(QFileInfo(k.path).fileName()).hasMatch())
            refuse(QStringLiteral("as páginas de %1 substituiriam %2").arg(out, k.path));
}

// A name the folder cannot hold would fail only when the finished report
// is moved into place.
void checkNameLength(const QString& out)
{
    const QFileInfo target(out);
    const QString longest = isPng(out) ? target.completeBaseName() + longestPage : target.fileName();
    const long most = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (most > 0 && QFile::encodeName(longest).size() > most)
        refuse(QStringLiteral("o nome %1 é longo demais para a pasta (no máximo %2 bytes%3)")
                   .arg(target.fileName())
                   .arg(most)
                   .arg(isPng(out) ? QStringLiteral(", com o número da página") : QString()));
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

// Removes the staging folder, again and again while a writer still adds
// to it: once it is gone nothing can be made in it.
void removeStage(const QString& stage)
{
    for (int attempt = 0; attempt < 100 && QFileInfo::exists(stage); ++attempt)
        QDir(stage).removeRecursively();
}

} // namespace

void checkOutput(const QString& out, const QString& database)
{
    if (out.trimmed().isEmpty())
        refuse(QStringLiteral("caminho vazio"));
    const QFileInfo target(out);
    if (!target.absoluteDir().exists())
        refuse(QStringLiteral("a pasta %1 não existe").arg(target.absolutePath()));
    const std::vector<Kept> kept = keptFiles(database);
    if (isPng(out))
        checkPages(out, kept);
    else
        checkTarget(out, kept);
    checkNameLength(out);
    checkWritable(target.absoluteDir());
}

OutputFile::OutputFile(const QString& out)
    : out_(resolved(out)),
      stage_(std::make_unique<QTemporaryDir>(QFileInfo(out_).absoluteDir().filePath(QStringLiteral(".est03-report-XXXXXX"))))
{
    if (!stage_->isValid())
        throw std::runtime_error(QStringLiteral("não foi possível preparar a gravação de %1: %2")
                                     .arg(out_, stage_->errorString())
                                     .toStdString());
    stopsignals::onStop([stage = stage_->path()] { removeStage(stage); });
}

OutputFile::~OutputFile()
{
    stopsignals::onStop({});
}

QString OutputFile::writeTo() const
{
    return QDir(stage_->path()).filePath(stagedName + u'.' + QFileInfo(out_).suffix());
}

QString OutputFile::asTargets(const QString& text) const
{
    const QFileInfo target(out_);
    return QString(text).replace(QDir(stage_->path()).filePath(stagedName), target.dir().filePath(target.completeBaseName()));
}

QStringList OutputFile::commit()
{
    const auto whole = stopsignals::holdBack();
    const QDir stage(stage_->path());
    const QDir folder = QFileInfo(out_).absoluteDir();
    const auto moveIn = [&](const QString& staged, const QString& target) {
        if (::rename(QFile::encodeName(stage.filePath(staged)).constData(), QFile::encodeName(target).constData()) != 0)
            throw std::runtime_error(QStringLiteral("não foi possível gravar %1: %2")
                                         .arg(target, reportengine::writeFailure(errno))
                                         .toStdString());
    };
    if (!isPng(out_)) {
        moveIn(QFileInfo(writeTo()).fileName(), out_);
        return {out_};
    }
    const QRegularExpression stagedPages = pageNames(writeTo());
    QStringList staged = stage.entryList(QDir::Files);
    staged.removeIf([&](const QString& name) { return !stagedPages.match(name).hasMatch(); });
    std::sort(staged.begin(), staged.end(), [](const QString& a, const QString& b) { return pageNumber(a) < pageNumber(b); });
    QStringList written;
    for (const QString& name : staged) {
        const QString target = folder.filePath(QStringLiteral("%1-%2.png").arg(QFileInfo(out_).completeBaseName()).arg(pageNumber(name)));
        moveIn(name, target);
        written.append(target);
    }
    const QRegularExpression pages = pageNames(out_);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (pages.match(name).hasMatch() && !written.contains(folder.filePath(name)) && !QFile::remove(folder.filePath(name)))
            throw std::runtime_error(
                QStringLiteral("não foi possível apagar a página antiga %1").arg(folder.filePath(name)).toStdString());
    return written;
}

} // namespace report_command
