#include "hostsession/hostsession.h"

#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sqlite3.h>

#include "hostdb/hostdb.h"
#include "hostsession/loginfile.h"

// The statements live in the static library's resources, which the linker
// keeps only when they are named.
static void initResources()
{
    Q_INIT_RESOURCE(hostsession);
}

namespace host_program {

namespace {

QString statement(const char* name)
{
    initResources();
    QFile file(QStringLiteral(":/hostsession/sql/%1.sql").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing statement ") + name);
    return QString::fromUtf8(file.readAll()).trimmed();
}

Login savedLogin(const QString& database, const QString& loginOptions)
{
    if (!QFileInfo::exists(loginFile(database)))
        throw std::runtime_error("sem login guardado para " + database.toStdString() + ": informe "
                                 + loginOptions.toStdString() + ", ou crie o banco com est03-hostdb create");
    QSettings saved(loginFile(database), QSettings::IniFormat);
    return {saved.value(QStringLiteral("user")).toString(), saved.value(QStringLiteral("password")).toString()};
}

} // namespace

QString loginFile(const QString& database)
{
    return database + QStringLiteral(".login");
}

hostdb::Credentials createPlant(const QString& file, const hostdb::Options& options)
{
    const hostdb::Credentials created = hostdb::create(file, options);
    try {
        writeLoginFile(loginFile(file), created.user, created.password);
    } catch (...) {
        QFile::remove(file);
        throw;
    }
    return created;
}

void HostSession::Close::operator()(sqlite3* handle) const
{
    sqlite3_close(handle);
}

HostSession::HostSession(const QString& file, const Login& login, const QString& loginOptions)
    : file_(file), login_(login)
{
    if (!QFileInfo(file).isFile())
        throw std::runtime_error("o banco " + file.toStdString()
                                 + " não existe; crie-o com est03-hostdb create " + file.toStdString());
    if (login_.user.isEmpty())
        login_ = savedLogin(file, loginOptions);
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    handle_.reset(opened);
    if (rc != SQLITE_OK)
        throw std::runtime_error("não foi possível abrir " + file.toStdString() + ": "
                                 + (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc)));
    hostdb::install(handle_.get());
    hostdb::logon(handle_.get(), login_.user, login_.password);
}

HostSession::~HostSession() = default;

void HostSession::writeSessionSettings(int language)
{
    sqlite3_stmt* current = nullptr;
    sqlite3_prepare_v2(handle(), statement("current_company").toUtf8().constData(), -1, &current, nullptr);
    const QString company = current && sqlite3_step(current) == SQLITE_ROW && sqlite3_column_type(current, 0) != SQLITE_NULL
        ? QString::number(sqlite3_column_int64(current, 0))
        : QStringLiteral("1");
    sqlite3_finalize(current);

    const QStringList settings{QStringLiteral("SERVER NAME"), QFileInfo(file_).absoluteFilePath(),
                               QStringLiteral("USER NAME"), login_.user,
                               QStringLiteral("LANGUAGE"), QString::number(language),
                               QStringLiteral("DEFAULT COMPANY"), company};
    for (qsizetype i = 0; i < settings.size(); i += 2)
        exec(statement("insert_session_setting"),
             {QStringLiteral("*BDE*") + settings[i], settings[i + 1], QString::number(i / 2 + 1)});
}

void HostSession::exec(const QString& text, const QStringList& values)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle(), text.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare a host statement: ") + sqlite3_errmsg(handle()));
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("cannot write the session settings: ") + sqlite3_errmsg(handle()));
}

} // namespace host_program
