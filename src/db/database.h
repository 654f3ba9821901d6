#pragma once
// A named database: the one place queries find their connection.
//
// Names are matched without regard to case ("Data_Base" and "data_base"
// reach the same database). The database either adopts a connection that
// someone else owns (the host's), or logs in by itself with its parameter
// list through a connector, after which the after-connect hook runs.

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "db/connection.h"

namespace db {

class Query;

class Database {
public:
    using Connector = std::function<std::unique_ptr<Connection>(const Database&)>;
    using Hook = std::function<void(Database&)>;

    // Registers the database under `name`; a second database of one name fails.
    explicit Database(QString name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The registered database of that name; throws
    // "Database '<name>' not found" when there is none.
    static Database& byName(const QString& name);
    static Database* find(const QString& name);

    const QString& name() const { return name_; }

    // Parameter lines "NAME=value". Replacing them fails while connected.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines);
    void setParams(const QString& text);
    // The value of the first line of that name (case-insensitive); empty if none.
    QString param(const QString& name) const;
    bool hasParam(const QString& name) const;

    // Takes a connection that stays its owner's: detaching or destroying the
    // database releases the wrapper and never closes the owner's handle.
    void adopt(std::unique_ptr<Connection> connection);
    // Closes every query and releases the connection.
    void detach();

    void setConnector(Connector connector) { connector_ = std::move(connector); }
    void setAfterConnect(Hook hook) { afterConnect_ = std::move(hook); }
    // Logs in by itself with the parameters, then runs the after-connect hook.
    // A failing hook leaves the database without a connection.
    void open();

    bool isConnected() const { return connection_ != nullptr; }
    // The connection, logging in first when there is none.
    Connection& connection();

    // Closes every open query on this database.
    void closeDataSets();

    // One unit of work at a time on the connection (see db::Connection):
    // begin() while one is open throws; commit() without one throws; a
    // failed commit leaves the unit open; rollback() ends the unit even
    // when the backend fails. Detaching rolls an open unit back.
    void begin();
    void commit();
    void rollback();
    // rollback() for destructors: a backend failure is logged, not thrown.
    void rollbackOnRelease() noexcept;
    bool inTransaction() const { return inTransaction_; }

    void registerQuery(Query* query);
    void unregisterQuery(Query* query);

private:
    QString name_;
    QStringList params_;
    std::unique_ptr<Connection> connection_;
    Connector connector_;
    Hook afterConnect_;
    std::vector<Query*> openQueries_;
    bool inTransaction_ = false;
};

// A unit of work on a database for the length of a scope: begun on
// construction, rolled back on destruction unless commit() ended it, so an
// exception on the way out leaves nothing of it written.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& database_;
    bool done_ = false;
};

} // namespace db
