/*
 * Implements the query object. Setting the text closes the query and rebuilds its parameters, one
 * per case-insensitive name, with a map from each reference to its parameter. Opening binds one
 * value per reference, runs the text on the named database's connection, and keeps the cursor,
 * fields and fetched rows. Navigation fetches lazily through fetchRow. A forward-only move back
 * reruns the statement with the values saved at open. While open, the query is registered with its
 * database.
 */
#include "db/query.h"

#include <algorithm>

#include "db/connection.h"
#include "db/database.h"
#include "db/error.h"
#include "db/fault.h"
#include "db/sqltext.h"
#include "db/statementlog.h"

namespace db {

namespace {

// Shared null that valueAt returns while there are no rows; being static, references to it stay
// valid.
const Value nullValue;

std::string joinLines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

} // namespace

const Value& Field::value() const { return query_->valueAt(index_); }

Query::Query(QString databaseName) : databaseName_(std::move(databaseName)) {}

Query::~Query() { close(); }

void Query::setDatabaseName(const QString& name)
{
    close();
    databaseName_ = name;
}

void Query::setForwardOnly(bool forwardOnly)
{
    close();
    forwardOnly_ = forwardOnly;
}

QString Query::sql() const { return QString::fromStdString(text_); }

QStringList Query::sqlLines() const
{
    // Without this check an empty text would split into one empty line instead of none.
    if (text_.empty())
        return {};
    return sql().split(u'\n');
}

void Query::setSql(const QString& text) { setText(text.toStdString()); }
void Query::setSql(const QStringList& lines) { setText(joinLines(lines)); }
void Query::setSqlUtf8(std::string text) { setText(std::move(text)); }

void Query::addLine(const QString& line)
{
    std::string text = text_;
    if (!text.empty())
        text += '\n';
    text += line.toStdString();
    setText(std::move(text));
}

namespace {

// Parameter names are compared as the platform does, without regard to
// (ASCII) case: by their upper-cased form.
std::string upperName(std::string_view name)
{
    // Only ASCII letters change; other bytes, including UTF-8 sequences, stay as they are.
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

bool sameUpper(std::string_view upper, std::string_view name)
{
    if (upper.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

} // namespace

void Query::setText(std::string text)
{
    // Closing comes first even for an unchanged text, so setting the same text still ends an open
    // result.
    close();
    // The same text derives the same list, every name keeping its value.
    if (text == text_)
        return;
    text_ = std::move(text);
    std::vector<std::string> oldKeys;
    oldKeys.reserve(params_.size());
    for (const Param& p : params_)
        oldKeys.push_back(upperName(p.name().toStdString()));

    std::vector<Param> params;
    std::vector<std::string> keys;
    referenceParams_.clear();
    std::size_t last = 0; // references often repeat the previous name
    // Example: "a = :x OR b = :X AND c = :y" gives keys X and Y, two parameters, and
    // referenceParams_ 0, 0, 1.
    for (const ParameterReference& ref : findParameterReferences(text_)) {
        std::size_t index = last;
        // Tries the previous reference's parameter first, then scans from the start; an index
        // equal to keys.size() means a name not yet seen.
        if (index >= keys.size() || !sameUpper(keys[index], ref.name)) {
            index = 0;
            while (index < keys.size() && !sameUpper(keys[index], ref.name))
                ++index;
        }
        if (index == keys.size()) {
            std::string key = upperName(ref.name);
            auto old = std::find(oldKeys.begin(), oldKeys.end(), key);
            // A carried-over parameter is copied whole, keeping its value, its type and the
            // spelling of its earlier name; a new one takes the spelling of its first reference.
            params.push_back(old != oldKeys.end() ? params_[static_cast<std::size_t>(old - oldKeys.begin())]
                                                  : Param(QString::fromUtf8(ref.name.data(), static_cast<qsizetype>(ref.name.size()))));
            keys.push_back(std::move(key));
        }
        referenceParams_.push_back(static_cast<int>(index));
        last = index;
    }
    params_ = std::move(params);
}

Param* Query::findParam(const QString& name)
{
    auto it = std::find_if(params_.begin(), params_.end(), [&](const Param& p) {
        return p.name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == params_.end() ? nullptr : &*it;
}

Param& Query::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw programFault(QStringLiteral("Parameter '%1' not found").arg(name));
}

std::vector<Value> Query::boundValues() const
{
    // Every parameter must have been given a type; a typed one without a value yields a null
    // Value.
    for (const Param& p : params_)
        if (p.dataType() == Type::Null)
            throw programFault(QStringLiteral("No value for parameter '%1'").arg(p.name()));
    std::vector<Value> values;
    values.reserve(referenceParams_.size());
    // One value per reference, in text order, so a name used twice is sent twice.
    for (int index : referenceParams_)
        values.push_back(params_[static_cast<std::size_t>(index)].value());
    return values;
}

Database& Query::database() const { return Database::byName(databaseName_); }

void Query::run(bool expectRows)
{
    close();
    Database& db = database();
    std::vector<Value> values = boundValues();
    std::unique_ptr<Cursor> cursor = runStatement(db.connection(), text_, values);
    if (!expectRows)
        return;
    // Kept so that a forward-only move back can run the statement again with the same values.
    openValues_ = std::move(values);
    fields_.clear();
    const std::vector<Column>& columns = cursor->columns();
    fields_.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        fields_.emplace_back(this, static_cast<int>(i), columns[i].name, columns[i].type);
    cursor_ = std::move(cursor);
    active_ = true;
    openedOn_ = &db;
    // Registered before the first fetch so that the close in the handler below also unregisters
    // it.
    db.registerQuery(this);
    try {
        first();
    } catch (...) {
        close();
        throw;
    }
}

void Query::open()
{
    if (isActive())
        return;
    if (beforeOpen_)
        beforeOpen_(*this);
    run(true);
    if (afterOpen_)
        afterOpen_(*this);
}

void Query::exec() { run(false); }

void Query::close()
{
    if (openedOn_) {
        openedOn_->unregisterQuery(this);
        openedOn_ = nullptr;
    }
    cursor_.reset();
    fields_.clear();
    rows_.clear();
    fetched_.clear();
    rowCount_ = 0;
    current_ = 0;
    eof_ = true;
    active_ = false;
}

bool Query::fetchRow()
{
    // The cursor is dropped at the end of the result, so every later call returns false without
    // asking it again.
    if (!cursor_)
        return false;
    bool fetched = false;
    try {
        fetched = cursor_->fetch(fetched_);
    } catch (...) {
        rethrowAsDatabaseFault();
    }
    if (!fetched) {
        cursor_.reset();
        return false;
    }
    if (forwardOnly_) {
        // The previous row stays current until the fetch succeeds.
        rows_.swap(fetched_);
        // current_ takes the fetched row's 0-based number: the third fetch sets it to 2 before
        // rowCount_ becomes 3.
        current_ = rowCount_;
    } else {
        std::move(fetched_.begin(), fetched_.end(), std::back_inserter(rows_));
    }
    ++rowCount_;
    return true;
}

void Query::rewind()
{
    // Uses the values saved at open, not the parameters' current values.
    cursor_ = runStatement(openedOn_->connection(), text_, openValues_);
    rows_.clear();
    rowCount_ = 0;
    current_ = 0;
}

void Query::first()
{
    if (!active_)
        throw programFault(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // Forward-only, only row 0 can be returned to without rerunning; current_ > 0 means a later
    // row is held.
    if (forwardOnly_ && current_ > 0)
        rewind();
    current_ = 0;
    // With rows already kept, this only resets the position; otherwise it fetches, and eof is set
    // only for an empty result.
    eof_ = rowCount_ == 0 && !fetchRow();
}

void Query::next()
{
    if (!active_)
        throw programFault(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (eof_)
        return;
    // Forward-only, fetchRow itself moves current_; otherwise a kept row is used before fetching
    // another, and a failed fetch leaves current_ on the last row.
    if (forwardOnly_)
        eof_ = !fetchRow();
    else if (current_ + 1 < rowCount_ || fetchRow())
        ++current_;
    else
        eof_ = true;
}

bool Query::isEmpty() const { return rowCount_ == 0; }

int Query::recordCount()
{
    while (fetchRow()) {
    }
    // Forward-only, the held row is now the last one, so the query is at eof; with every row kept,
    // the position is unchanged.
    if (forwardOnly_)
        eof_ = true;
    return static_cast<int>(rowCount_);
}

int Query::recNo() const { return rowCount_ == 0 ? 0 : static_cast<int>(current_) + 1; }

const Field& Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw programFault(QStringLiteral("Field index out of range: %1").arg(index));
    return fields_[static_cast<std::size_t>(index)];
}

const Field* Query::findField(const QString& name) const
{
    for (const Field& f : fields_)
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const Field& Query::fieldByName(const QString& name) const
{
    if (const Field* f = findField(name))
        return *f;
    throw programFault(QStringLiteral("Field '%1' not found").arg(name));
}

Query::Bookmark Query::bookmark() const { return current_; }

void Query::gotoBookmark(Bookmark bookmark)
{
    // Example: forward-only on row 4 and asked for bookmark 2, first() reruns and fetches row 0,
    // then the loop fetches until rowCount_ is 3, leaving current_ at 2.
    if (active_ && forwardOnly_ && bookmark < current_)
        first();
    while (bookmark >= rowCount_ && fetchRow()) {
    }
    // A bookmark past the last row, or a closed query, fails once no more rows can be fetched.
    if (!active_ || bookmark >= rowCount_)
        throw programFault(QStringLiteral("Record not found"));
    if (!forwardOnly_)
        current_ = bookmark;
    eof_ = false;
}

const Value& Query::valueAt(int index) const
{
    if (rowCount_ == 0)
        return nullValue;
    // Forward-only, rows_ holds one row; otherwise the value sits at row * fieldCount + index,
    // e.g. row 2, column 1 of 3 columns is value 7.
    const std::size_t row = forwardOnly_ ? 0 : current_;
    return rows_[row * fields_.size() + static_cast<std::size_t>(index)];
}

} // namespace db
