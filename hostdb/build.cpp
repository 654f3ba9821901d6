// Building a host database: the schema files in name order, the fixed
// reference data, the generated demo data, then the indexes, all in one
// transaction.

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include "hostdb/clock.h"
#include "hostdb/error.h"
#include "hostdb/generator/context.h"
#include "hostdb/hostdb.h"
#include "hostdb/statement.h"

namespace hostdb {
namespace {

void runSchema(sqlite3* handle)
{
    const QStringList files = QDir(QStringLiteral(":/hostdb/schema")).entryList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw Error("the host database schema resources are missing");
    for (const QString& file : files)
        execScript(handle, sqlResource(QStringLiteral("schema/") + file));
}

Credentials generate(sqlite3* handle, const Options& options)
{
    const QDate today = options.today.isValid() ? options.today : dateOfDayNumber(serverNow());
    generator::Context context{handle, options.seed, generator::Catalogue::read(handle), dayNumber(today),
                               {}, {}, {}, {}};
    const Credentials credentials = generator::generateLogins(context, options);
    generator::generateLogo(context);
    generator::generateStorage(context);
    generator::generateSlaughter(context);
    generator::generateTrade(context);
    generator::generateLabels(context, options.labels);
    return credentials;
}

} // namespace

Credentials build(sqlite3* handle, const Options& options)
{
    if (options.labels < 0)
        throw Error("the number of labels cannot be negative");
    execScript(handle, sqlResource(QStringLiteral("sql/build_begin.sql")));
    try {
        runSchema(handle);
        execScript(handle, sqlResource(QStringLiteral("data/reference.sql")));
        const Credentials credentials = generate(handle, options);
        execScript(handle, sqlResource(QStringLiteral("sql/indexes.sql")));
        execScript(handle, sqlResource(QStringLiteral("sql/build_end.sql")));
        return credentials;
    } catch (...) {
        // The build's own error is the one to report; a rollback that fails
        // as well leaves the handle as unusable as the failed build did.
        const QByteArray rollback = sqlResource(QStringLiteral("sql/build_abort.sql")).toUtf8();
        sqlite3_exec(handle, rollback.constData(), nullptr, nullptr, nullptr);
        throw;
    }
}

Credentials create(const QString& path, const Options& options)
{
    // The file is made here, empty and readable by its owner only, so that
    // it never exists with wider permissions; SQLite builds in the empty file
    // and gives its journal the file's permissions.
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            throw Error("cannot create the host database: " + path.toStdString() + " already exists");
        throw Error("cannot create the host database " + path.toStdString() + ": " + std::strerror(errno));
    }
    ::close(fd);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        QFile::remove(path);
        throw Error("cannot create the host database " + path.toStdString() + ": " + message);
    }
    try {
        const Credentials credentials = build(handle, options);
        if (sqlite3_close(handle) != SQLITE_OK)
            throw Error("cannot close the host database " + path.toStdString());
        return credentials;
    } catch (...) {
        sqlite3_close(handle);
        QFile::remove(path);
        throw;
    }
}

} // namespace hostdb
