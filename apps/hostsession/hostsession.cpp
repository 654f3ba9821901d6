#include "hostsession/hostsession.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sqlite3.h>

#include "db/error.h"
#include "db/odbc/connection.h"
#include "db/odbc/connectionstring.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "db/sqlite/handle.h"
#include "db/sqltext.h"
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

// A host statement, with '?' for its parameters as the backends take it.
std::string statement(const char* name)
{
    initResources();
    QFile file(QStringLiteral(":/hostsession/sql/%1.sql").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing statement ") + name);
    return db::serverText(file.readAll().trimmed().toStdString());
}

Login savedLogin(const QString& database, const QString& loginOptions)
{
    if (!QFileInfo::exists(loginFile(database)))
        throw std::runtime_error("sem login guardado para " + database.toStdString() + ": informe "
                                 + loginOptions.toStdString() + ", ou crie o banco com est03-hostdb create");
    QSettings saved(loginFile(database), QSettings::IniFormat);
    return {saved.value(QStringLiteral("user")).toString(), saved.value(QStringLiteral("password")).toString()};
}

// The user's text for a failure of the session's own steps, as the host's
// error package gives it; the raw message when the package cannot be
// asked either (a file that is no database).
QString userMessage(sqlite3* handle, const QString& raw)
{
    try {
        return hostdb::errorMessage(handle, raw);
    } catch (const std::exception& e) {
        qWarning("The host could not look up the text of an error: %s", e.what());
        return raw;
    }
}

// The same through a session's connection, on either backend.
QString userMessage(db::Connection& database, const QString& raw)
{
    try {
        std::vector<db::Value> row;
        const auto text = database.execute(statement("mensagem_erro"), {db::Value::text(raw)});
        if (text->fetch(row) && !row.at(0).isNull())
            return row.at(0).toText();
    } catch (const std::exception& e) {
        qWarning("The host could not look up the text of an error: %s", e.what());
    }
    return raw;
}

// Readers and writers of the plant pass each other, as on the host's
// database: a report in the middle of its reading never keeps another run
// from writing. SQLite's write-ahead journal does that; the mode stays with
// the file, so a plant of an older make changes on its first open, and
// the journal files beside it go with the last session. A file SQLite
// cannot switch (opened read-only) keeps its journal and works as before.
// This is the file's first read: a file that is no database holds no host
// text to ask for, and is named so in the host program's own words.
void journalLikeTheHost(sqlite3* handle, const QString& file)
{
    const std::string pragma = statement("journal_wal");
    if (sqlite3_exec(handle, pragma.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    const QString reason = sqlite3_errcode(handle) == SQLITE_NOTADB
        ? QStringLiteral("o arquivo não é um banco de dados")
        : userMessage(handle, QString::fromUtf8(sqlite3_errmsg(handle)));
    throw std::runtime_error(QStringLiteral("não foi possível abrir %1: %2").arg(file, reason).toStdString());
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

QString passwordFrom(bool set, const QString& value, const QString& option)
{
    if (!set)
        return qEnvironmentVariable("EST03_SENHA");
    if (value != QLatin1String("-"))
        return value;
    std::string line;
    if (!std::getline(std::cin, line) || line.empty())
        throw std::invalid_argument(option.toStdString() + " -: nenhuma senha na entrada padrão");
    if (line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void HostSession::Close::operator()(sqlite3* handle) const
{
    sqlite3_close(handle);
}

HostSession::HostSession(const QString& file, const Login& login, const QString& loginOptions)
    : server_(QFileInfo(file).absoluteFilePath()), login_(login)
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
    db::sqlite::configureHandle(handle_.get());
    journalLikeTheHost(handle_.get(), file);
    try {
        hostdb::install(handle_.get());
        hostdb::logon(handle_.get(), login_.user, login_.password);
    } catch (const std::exception& e) {
        throw std::runtime_error(userMessage(handle_.get(), e.what()).toStdString());
    }
    database_ = db::sqlite::Connection::adopt(handle_.get(), db::oracle::makeOracleTranslator());
}

HostSession::HostSession(const OdbcSource& source)
    : server_(db::odbc::maskPassword(source.connectionString)),
      login_{db::odbc::entryValue(source.connectionString, QStringLiteral("UID")), {}}
{
    auto odbc = db::odbc::Connection::open(source.connectionString);
    if (odbc->dbms() == db::odbc::Dbms::SQLite) {
        QString password = db::odbc::entryValue(source.connectionString, QStringLiteral("PWD"));
        if (password.isEmpty())
            password = db::odbc::entryValue(source.connectionString, QStringLiteral("PASSWORD"));
        try {
            odbc->execute(statement("logon"), {db::Value::text(login_.user), db::Value::text(password)});
        } catch (const db::Error& e) {
            throw db::Error(userMessage(*odbc, e.message()));
        }
    }
    odbc_ = odbc.get();
    database_ = std::move(odbc);
}

HostSession::~HostSession() = default;

Est03Connection HostSession::connection() const
{
    if (odbc_)
        return {"odbc", odbc_->handle()};
    return {"sqlite", handle_.get()};
}

void HostSession::writeSessionSettings(int language)
{
    try {
        insertSessionSettings(language);
    } catch (const db::Error& e) {
        throw db::Error(userMessage(*database_, e.message()));
    }
}

void HostSession::insertSessionSettings(int language)
{
    std::vector<db::Value> row;
    const auto current = database_->execute(statement("current_company"), {});
    const QString company = current->fetch(row) && !row.at(0).isNull() ? QString::number(row.at(0).toInteger()) : QStringLiteral("1");

    const QStringList settings{QStringLiteral("SERVER NAME"), server_,
                               QStringLiteral("USER NAME"), login_.user,
                               QStringLiteral("LANGUAGE"), QString::number(language),
                               QStringLiteral("DEFAULT COMPANY"), company};
    const std::string insert = statement("insert_session_setting");
    for (qsizetype i = 0; i < settings.size(); i += 2)
        database_->execute(insert, {db::Value::text(QStringLiteral("*BDE*") + settings[i]), db::Value::text(settings[i + 1]),
                                    db::Value::integer(i / 2 + 1)});
}

} // namespace host_program
