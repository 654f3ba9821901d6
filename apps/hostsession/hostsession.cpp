#include "hostsession/hostsession.h"

#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include "db/error.h"
#include "db/odbc/connection.h"
#include "db/odbc/connectionstring.h"
#include "db/odbc/widetext.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "db/sqlite/handle.h"
#include "db/sqltext.h"
#include "hostdb/hostdb.h"
#include "hostsession/loginfile.h"
#include "hostsession/secret.h"

// The statements live in the static library's resources, which the linker
// keeps only when they are named.
static void initResources()
{
    Q_INIT_RESOURCE(hostsession);
}

namespace host_program {

namespace {

// The longest password read from standard input: a line running past it
// (a file or a stream given by mistake) is refused before it fills the
// memory.
constexpr std::size_t longestPassword = 1024;

// A host statement, with '?' for its parameters as the backends take it.
std::string statement(const char* name)
{
    initResources();
    QFile file(QStringLiteral(":/hostsession/sql/%1.sql").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing statement ") + name);
    return db::serverText(file.readAll().trimmed().toStdString());
}

// The login saved beside `database`; a `password` given takes the place of
// the saved one.
Login savedLogin(const QString& database, const QString& loginOptions, const QString& password)
{
    if (!QFileInfo::exists(loginFile(database)))
        throw std::runtime_error("sem login guardado para " + database.toStdString() + ": informe "
                                 + loginOptions.toStdString() + ", ou crie o banco com est03-hostdb create");
    QSettings saved(loginFile(database), QSettings::IniFormat);
    return {saved.value(QStringLiteral("user")).toString(),
            password.isEmpty() ? saved.value(QStringLiteral("password")).toString() : password};
}

std::runtime_error notADatabase(const QString& file)
{
    return std::runtime_error(QStringLiteral("não foi possível abrir %1: o arquivo não é um banco de dados").arg(file).toStdString());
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
    if (sqlite3_errcode(handle) == SQLITE_NOTADB)
        throw notADatabase(file);
    throw std::runtime_error(QStringLiteral("não foi possível abrir %1: %2")
                                 .arg(file, userMessage(handle, QString::fromUtf8(sqlite3_errmsg(handle))))
                                 .toStdString());
}

// The next byte of standard input; false at its end or on an error.
bool readByte(char& c)
{
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n >= 0 || errno != EINTR)
            return n == 1;
    }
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
    // Reserved whole, so that no copy is left behind by a growing buffer,
    // and read from the descriptor a byte at a time, so that no stream's
    // buffer keeps the line.
    std::string line;
    line.reserve(longestPassword + 1);
    for (char c = 0; readByte(c) && c != '\n';) {
        if (line.size() > longestPassword) {
            wipe(line);
            throw std::invalid_argument(QStringLiteral("%1 -: a linha da entrada padrão passa de %2 caracteres; não é uma senha")
                                            .arg(option)
                                            .arg(longestPassword)
                                            .toStdString());
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        throw std::invalid_argument(option.toStdString() + " -: nenhuma senha na entrada padrão");
    QString password = QString::fromStdString(line);
    wipe(line);
    return password;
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
    // SQLite would take an empty file for a new database and write one.
    if (QFileInfo(file).size() == 0)
        throw notADatabase(file);
    if (login_.user.isEmpty())
        login_ = savedLogin(file, loginOptions, login_.password);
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
        wipe(login_.password);
    } catch (const std::exception& e) {
        wipe(login_.password);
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
            wipe(password);
        } catch (const db::Error& e) {
            wipe(password);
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

QString HostSession::databaseFile() const
{
    if (!odbc_)
        return QFile::decodeName(sqlite3_db_filename(handle_.get(), "main"));
    if (odbc_->dbms() != db::odbc::Dbms::SQLite)
        return {};
    SQLWCHAR name[4096] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(odbc_->handle(), SQL_DATABASE_NAME, name, SQLSMALLINT(sizeof name), &length)))
        throw db::Error(QStringLiteral("O driver ODBC não informou o arquivo do banco de dados"));
    return db::odbc::driverText(name, length / SQLSMALLINT(sizeof(SQLWCHAR)), SQLLEN(std::size(name)));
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
