/*
 * Keeps a process-wide registry of named databases, each with its parameter lines, its connection
 * and the queries open on it. A connection arrives through adopt() or, when open() or connection()
 * first needs one, through the connector. detach() and the destructor close the open queries, roll
 * back any open unit and then drop the connection, in that order. Transaction wraps begin() and
 * commit() so that a scope which does not commit is rolled back.
 */
#include "db/database.h"

#include <algorithm>

#include "db/error.h"
#include "db/query.h"

#include <QDebug>
#include <QRegularExpression>

namespace db {

namespace {

std::vector<Database*>& registry()
{
    // Holds raw pointers, not owners: each Database adds itself on construction and removes itself
    // in its destructor, so a destroyed one is never found.
    static std::vector<Database*> all;
    return all;
}

} // namespace

Database::Database(QString name) : name_(std::move(name))
{
    if (find(name_))
        throw Error(QStringLiteral("Database '%1' already exists").arg(name_));
    registry().push_back(this);
}

Database::~Database()
{
    detach();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::find(const QString& name)
{
    for (Database* d : registry())
        if (d->name_.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

Database& Database::byName(const QString& name)
{
    if (Database* d = find(name))
        return *d;
    throw Error(QStringLiteral("Database '%1' not found").arg(name));
}

void Database::setParams(const QStringList& lines)
{
    if (connection_)
        throw Error(QStringLiteral("Cannot change the parameters of database '%1' while it is connected").arg(name_));
    params_ = lines;
}

void Database::setParams(const QString& text)
{
    // Splits on LF or CRLF and drops the blank lines, so "A=1\n\nB=2" gives two lines.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    lines.removeAll(QString());
    setParams(lines);
}

QString Database::param(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' is all key: it matches by its whole text and yields an empty value.
        const QStringView key = eq < 0 ? QStringView(line) : QStringView(line).left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

bool Database::hasParam(const QString& name) const
{
    return std::any_of(params_.begin(), params_.end(), [&](const QString& line) {
        return QStringView(line).left(line.indexOf(u'=')).compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Database::adopt(std::unique_ptr<Connection> connection)
{
    detach();
    connection_ = std::move(connection);
}

void Database::detach()
{
    closeDataSets();
    rollbackOnRelease();
    connection_.reset();
}

void Database::open()
{
    if (connection_)
        return;
    if (!connector_)
        throw Error(QStringLiteral("Database '%1' has no connection and cannot log in by itself").arg(name_));
    connection_ = connector_(*this);
    if (afterConnect_) {
        try {
            afterConnect_(*this);
        } catch (...) {
            // With the connection dropped after a failing hook, the next open() logs in again and
            // reruns the hook rather than keeping a half-set-up connection.
            detach();
            throw;
        }
    }
}

Connection& Database::connection()
{
    open();
    return *connection_;
}

void Database::closeDataSets()
{
    // Each close() must take its query out of openQueries_ through unregisterQuery, or this loop
    // never ends.
    while (!openQueries_.empty())
        openQueries_.back()->close();
}

void Database::registerQuery(Query* query)
{
    if (std::find(openQueries_.begin(), openQueries_.end(), query) == openQueries_.end())
        openQueries_.push_back(query);
}

void Database::unregisterQuery(Query* query)
{
    openQueries_.erase(std::remove(openQueries_.begin(), openQueries_.end(), query), openQueries_.end());
}

void Database::begin()
{
    if (inTransaction_)
        throw Error(QStringLiteral("Database '%1' already has a transaction open").arg(name_));
    // The flag is set only after the backend has begun, so a failed begin leaves no unit recorded.
    connection().begin();
    inTransaction_ = true;
}

void Database::commit()
{
    if (!inTransaction_)
        throw Error(QStringLiteral("Database '%1' has no transaction to commit").arg(name_));
    connection_->commit();
    inTransaction_ = false;
}

void Database::rollback()
{
    if (!inTransaction_)
        return;
    // The flag is cleared before the backend call, so a failing rollback still ends the unit and a
    // later begin() is allowed.
    inTransaction_ = false;
    connection_->rollback();
}

void Database::rollbackOnRelease() noexcept
{
    try {
        rollback();
    } catch (const std::exception& e) {
        qWarning("Transaction on database '%s' not rolled back: %s", qUtf8Printable(name_), e.what());
    }
}

Transaction::Transaction(Database& database) : database_(database) { database_.begin(); }

Transaction::~Transaction()
{
    // done_ is set only after commit() returns, so a commit that throws is still rolled back here.
    if (!done_)
        database_.rollbackOnRelease();
}

void Transaction::commit()
{
    database_.commit();
    done_ = true;
}

} // namespace db
