#pragma once
// A read-only table model over a db::Query for grids: its columns are the
// query's fields, its rows the result read at the last reload (all of it,
// or with a page size one page at a time as the grid scrolls).

#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "db/value.h"

namespace db {
class Query;
}

namespace ui {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The query is not owned and must outlive the model.
    explicit QueryModel(db::Query& query, QObject* parent = nullptr);

    db::Query& query() const { return query_; }
    // Field names of the result last read (kept while the query is closed).
    const QStringList& fieldNames() const { return fieldNames_; }
    // Their types, in the same order.
    const std::vector<db::Type>& fieldTypes() const { return fieldTypes_; }

    // Runs `change` on the query, then reads its rows (none when it is
    // closed); the views are reset also when `change` throws.
    void reload(const std::function<void(db::Query&)>& change = {});

    // Reads `rows` rows per page from the next reload on (0: every row).
    // While pages are read, the query's current row is the last row read.
    void setPageSize(int rows) { pageSize_ = rows; }
    // The value of a row read, as the query gave it.
    const db::Value& value(int row, int column) const;

    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void readRows();
    // The rows from the current one on: a page, or every row without a
    // page size; notes whether rows are left.
    std::vector<std::vector<db::Value>> readPage();

    db::Query& query_;
    QStringList fieldNames_;
    std::vector<db::Type> fieldTypes_;
    std::vector<std::vector<db::Value>> rows_;
    int pageSize_ = 0;
    bool more_ = false;
};

} // namespace ui
