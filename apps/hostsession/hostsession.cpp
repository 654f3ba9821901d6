#include "hostsession/hostsession.h"

#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sqlite3.h>

#include "hostdb/hostdb.h"

// The library is static: its resources are linked in only when named.
static void initHostSessionResources()
{
    Q_INIT_RESOURCE(hostsession);
}

namespace host_program {

namespace {

QString statement(const char* name)
{
    initHostSessionResources();
    QFile file(QStringLiteral(":/hostsession/sql/%1.sql").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing statement ") + name);
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString loginFile(const QString& database)
{
    return database + QStringLiteral(".login");
}

Login savedLogin(const QString& database)
{
    if (!QFileInfo::exists(loginFile(database)))
        throw std::runtime_error("no login for " + database.toStdString()
                                 + ": pass --user and --password, or let est03-host create the database");
    QSettings saved(loginFile(database), QSettings::IniFormat);
    return {saved.value(QStringLiteral("user")).toString(), saved.value(QStringLiteral("password")).toString()};
}

void saveLogin(const QString& database, const Login& login)
{
    {
        QSettings saved(loginFile(database), QSettings::IniFormat);
        saved.setValue(QStringLiteral("user"), login.user);
        saved.setValue(QStringLiteral("password"), login.password);
    }
    QFile::setPermissions(loginFile(database), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

HostSession::HostSession(const QString& file, int labels, const Login& login) : file_(file), login_(login)
{
    if (!QFileInfo::exists(file)) {
        hostdb::Options options;
        options.labels = labels;
        options.password = login.password;
        const hostdb::Credentials created = hostdb::create(file, options);
        saveLogin(file, {created.user, created.password});
    }
    if (login_.user.isEmpty())
        login_ = savedLogin(file);
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.toStdString() + ": " + sqlite3_errmsg(handle_));
    hostdb::install(handle_);
    hostdb::logon(handle_, login_.user, login_.password);
}

HostSession::~HostSession()
{
    sqlite3_close(handle_);
}

void HostSession::writeSessionSettings(int language)
{
    sqlite3_stmt* current = nullptr;
    sqlite3_prepare_v2(handle_, statement("current_company").toUtf8().constData(), -1, &current, nullptr);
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
    if (sqlite3_prepare_v2(handle_, text.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare a host statement: ") + sqlite3_errmsg(handle_));
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("cannot write the session settings: ") + sqlite3_errmsg(handle_));
}

} // namespace host_program
