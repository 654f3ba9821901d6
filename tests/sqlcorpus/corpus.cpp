/*
 * Builds an in-memory SQLite host database for SQL corpus tests and renders query results as text.
 * HostDatabase fixes the host clock, opens the handle, builds and installs the host schema, logs
 * on, runs the fixture script, and then lets database_ adopt the same handle; its destructor
 * detaches database_ before closing the handle and resetting the clock. Statement text is read
 * from Qt resources by moduleStatement and pendingStatement. bind and declareUnbound set up
 * db::Query parameters. rowsText and nativeRows both join cells with "|" and rows with ";", so a
 * wrapper result and a raw SQLite result come out in the same shape.
 */
#include "sqlcorpus/corpus.h"

#include <stdexcept>

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include "db/formatsettings.h"
#include "db/oracle/oracletranslator.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "hostdb/hostdb.h"

// The module's libraries are static: their statement resources are
// registered by hand (outside any namespace).
static void initModuleResources()
{
    Q_INIT_RESOURCE(hostutils);
    Q_INIT_RESOURCE(host);
    Q_INIT_RESOURCE(report);
    Q_INIT_RESOURCE(errors);
    Q_INIT_RESOURCE(inconsistencia);
}

namespace sqlcorpus {

namespace {

// Reads the whole resource as UTF-8. If the resource cannot be opened, for example because it is
// not registered, throws runtime_error naming the path.
QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Up to 15 significant digits in 'g' form: 0.1 gives "0.1" and 1e20 gives "1e+20".
QString numberText(double v) { return QString::number(v, 'g', 15); }

// Only the PNG signature prefix is checked. Any other blob, including an empty one, becomes
// "BLOB", so the output never depends on the other bytes.
QString binaryText(const QByteArray& bytes) { return bytes.startsWith("\x89PNG") ? QStringLiteral("PNG") : QStringLiteral("BLOB"); }

// Float and Binary values use the same helpers as columnText, so wrapper and native renderings
// agree. DateTime is formatted from its day count.
QString valueText(const db::Value& value)
{
    switch (value.type()) {
    case db::Type::Null: return QStringLiteral("NULL");
    case db::Type::Integer: return QString::number(value.toInteger());
    case db::Type::Float: return numberText(value.toFloat());
    case db::Type::Text: return value.toText();
    case db::Type::DateTime: return db::format::dateTimeToText(value.toDays());
    case db::Type::Binary: return binaryText(value.toBinary());
    }
    // Reached only for a type value outside the listed cases; gives an empty string.
    return {};
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QStringLiteral("NULL");
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return numberText(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return binaryText(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                     sqlite3_column_bytes(stmt, column)));
    // SQLITE_TEXT falls here; the text is read back as UTF-8.
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
}

} // namespace

// One fixed moment is used both as the clock and as options.today, so generated data and any code
// that reads the clock agree on every run.
QDateTime fixtureNow() { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); }

QString rolePassword() { return QStringLiteral("R0LEPASSW0RDFORTHECORPUSABCDE"); }

HostDatabase::HostDatabase()
{
    // The clock is set before build so that anything build records uses the fixed time. The
    // destructor resets it.
    hostdb::setClock(fixtureNow());
    if (sqlite3_open(":memory:", &handle_) != SQLITE_OK)
        throw std::runtime_error("cannot open an in-memory database");
    hostdb::Options options;
    options.labels = 40;
    options.seed = 1;
    options.today = fixtureNow().date();
    options.rolePassword = rolePassword();
    const hostdb::Credentials credentials = hostdb::build(handle_, options);
    hostdb::install(handle_);
    hostdb::logon(handle_, credentials.user, credentials.password);
    // The fixture script runs after logon, on the same raw handle.
    exec(resourceText(QStringLiteral(":/fixture.sql")));
    // database_ adopts handle_, but this class still closes handle_ itself, so the destructor
    // detaches database_ first.
    database_.adopt(db::sqlite::Connection::adopt(handle_, db::oracle::makeOracleTranslator()));
}

HostDatabase::~HostDatabase()
{
    database_.detach();
    sqlite3_close(handle_);
    hostdb::resetClock();
}

void HostDatabase::exec(const QString& sql)
{
    char* message = nullptr;
    // Runs every statement in the script. SQLite's error text is freed with sqlite3_free; if there
    // is no text, "unknown error" is used.
    if (sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in: " + sql.toStdString());
    }
}

QString HostDatabase::nativeRows(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    // A length of -1 reads up to the terminator. The tail pointer is null, so only the first
    // statement is prepared.
    if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(handle_)) + " in: " + sql.toStdString());
    QStringList rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        // Example: rows (1, NULL) and (2, 'x') give "1|NULL;2|x".
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << columnText(stmt, c);
        rows << row.join(u'|');
    }
    // The error text is read before finalize so it describes the last step. finalize runs before
    // the throw, so the statement is released on either path.
    const std::string message = sqlite3_errmsg(handle_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(message + " in: " + sql.toStdString());
    // A query that returns no rows gives an empty string.
    return rows.join(u';');
}

// Resources are registered on every call, so callers need no separate setup before reading.
QString moduleStatement(const QString& path)
{
    initModuleResources();
    return resourceText(path);
}

// Drops leading lines that start with "--" and trailing empty lines, then replaces each "{lista}".
// Example: "-- x\nSELECT {lista}\n\n" with lista "1,2" gives "SELECT 1,2".
QString pendingStatement(const QString& name, const QString& lista)
{
    QStringList lines = resourceText(QStringLiteral(":/pending/%1.sql").arg(name)).split(u'\n');
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1String("--")))
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n').replace(QLatin1String("{lista}"), lista);
}

// Keys are visited in map order. Each key must name a parameter. Any value type not listed, such
// as a 64-bit integer or bool, throws with the key name.
void bind(db::Query& query, const QVariantMap& params)
{
    for (auto it = params.begin(); it != params.end(); ++it) {
        db::Param& param = query.paramByName(it.key());
        switch (it.value().typeId()) {
        case QMetaType::Double: param.setAsFloat(it.value().toDouble()); break;
        case QMetaType::Int: param.setAsInteger(it.value().toInt()); break;
        case QMetaType::QString: param.setAsString(it.value().toString()); break;
        case QMetaType::QDate: param.setAsDate(it.value().toDate()); break;
        case QMetaType::QDateTime: param.setAsDateTime(it.value().toDateTime()); break;
        default: throw std::runtime_error("no binding for the value of " + it.key().toStdString());
        }
    }
}

// Parameters still typed Null are set to Float. The lookup goes through paramByName because the
// loop sees const references.
void declareUnbound(db::Query& query)
{
    for (const db::Param& param : query.params()) {
        if (param.dataType() == db::Type::Null)
            query.paramByName(param.name()).setDataType(db::Type::Float);
    }
}

// Walks from the query's current position to eof, so the query is left at its end. Uses the same
// joins as nativeRows.
QString rowsText(db::Query& query)
{
    QStringList rows;
    for (; !query.eof(); query.next()) {
        QStringList row;
        for (int c = 0; c < query.fieldCount(); ++c)
            row << valueText(query.field(c).value());
        rows << row.join(u'|');
    }
    return rows.join(u';');
}

} // namespace sqlcorpus
