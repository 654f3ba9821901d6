#pragma once
// A query object on a named database: SQL held as lines, named parameters
// that follow the host platform's rules, hooks before and after opening,
// and a result read row by row with fields by name or index.
//
// Reading keeps every fetched row, so that the query can move back cheaply,
// unless it is forward-only: then it holds the current row alone, and a move
// back (first(), an earlier bookmark) runs the statement again and reads
// forward to the row.
//
// Parameter rules:
//  - references are found as db/sqltext.h says;
//  - names are matched without regard to case, one value and type per name;
//  - every set of the text closes the query and derives the parameter list
//    anew: names still referenced keep value and type, new names have none;
//  - binding a name the text does not reference fails with
//    "Parameter '<name>' not found";
//  - opening with a referenced parameter that has no type fails with
//    "No value for parameter '<name>'"; typed but unbound is sent as null;
//  - the before-open hook may set the text; the open runs the new text.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "db/field.h"
#include "db/param.h"
#include "db/value.h"

namespace db {

class Cursor;
class Database;

class Query {
public:
    using Hook = std::function<void(Query&)>;
    // A saved row position, valid until the query is closed.
    using Bookmark = std::size_t;

    explicit Query(QString databaseName = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& databaseName() const { return databaseName_; }
    // Only while closed.
    void setDatabaseName(const QString& name);
    // Closes the query; the next open reads forward-only (or keeps every row).
    void setForwardOnly(bool forwardOnly);
    bool isForwardOnly() const { return forwardOnly_; }

    // The SQL text: lines joined by line breaks.
    QString sql() const;
    QStringList sqlLines() const;
    const std::string& sqlUtf8() const { return text_; }
    void setSql(const QString& text);
    void setSql(const QStringList& lines);
    void setSqlUtf8(std::string text);
    // Appends one line (setting the text, with the rules above).
    void addLine(const QString& line);

    // Throws "Parameter '<name>' not found" when the text does not reference it.
    Param& paramByName(const QString& name);
    Param* findParam(const QString& name);
    const std::vector<Param>& params() const { return params_; }

    void setBeforeOpen(Hook hook) { beforeOpen_ = std::move(hook); }
    void setAfterOpen(Hook hook) { afterOpen_ = std::move(hook); }

    // Runs the before-open hook, then the text; positions on the first row.
    // On failure the query stays closed and the error propagates.
    void open();
    // Runs the text for its effect (no result set expected).
    void exec();
    void close();
    bool isActive() const { return active_; }

    // Forward-only, moving back from a later row runs the statement again
    // (the before-open hook is not run again).
    void first();
    void next();
    bool eof() const { return eof_; }
    bool isEmpty() const;
    // Fetches every remaining row to count them; forward-only, the query is
    // left on its last row (at eof).
    int recordCount();
    // 1-based number of the current row, 0 when empty.
    int recNo() const;

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const Field& field(int index) const;
    // Case-insensitive; throws "Field '<name>' not found".
    const Field& fieldByName(const QString& name) const;
    const Field* findField(const QString& name) const;

    Bookmark bookmark() const;
    // Throws when the bookmark is not a row of the open result.
    void gotoBookmark(Bookmark bookmark);

    // Current row value of column `index`, for Field.
    const Value& valueAt(int index) const;

private:
    void setText(std::string text);
    std::vector<Value> boundValues() const;
    void run(bool expectRows);
    bool fetchRow();
    void rewind();
    Database& database() const;

    QString databaseName_;
    std::string text_;
    std::vector<Param> params_;
    std::vector<int> referenceParams_; // param index of each reference, in order
    Hook beforeOpen_;
    Hook afterOpen_;

    std::unique_ptr<Cursor> cursor_;
    std::vector<Field> fields_;
    // Fetched rows, flat, fields_.size() per row; forward-only, the current row alone.
    std::vector<Value> rows_;
    std::vector<Value> fetched_; // the row being fetched
    std::vector<Value> openValues_; // parameter values of the open, for a rewind
    bool forwardOnly_ = false;
    std::size_t rowCount_ = 0;
    std::size_t current_ = 0;
    bool eof_ = true;
    bool active_ = false;
    Database* openedOn_ = nullptr;
};

} // namespace db
