/*
 * Presents a db::Query's result as a flat, read-only table. Field names and types are captured on
 * each read, and rows are copied into memory as db::Value vectors. readPage walks the query's
 * cursor from its current row. reload wraps a change of the query in a model reset, and fetchMore
 * appends further pages with row-insertion signals.
 */
#include "ui/querymodel.h"

#include <iterator>

#include "db/query.h"

namespace ui {

QueryModel::QueryModel(db::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    readRows();
}

void QueryModel::reload(const std::function<void(db::Query&)>& change)
{
    beginResetModel();
    // Its destructor ends the reset on every exit path, including a throw from change or readRows.
    struct EndReset {
        QueryModel* model;
        ~EndReset() { model->endResetModel(); }
    } endReset{this};
    rows_.clear();
    if (change)
        change(query_);
    readRows();
}

void QueryModel::readRows()
{
    rows_.clear();
    more_ = false;
    if (!query_.isActive())
        return;
    fieldNames_.clear();
    fieldTypes_.clear();
    for (int i = 0; i < query_.fieldCount(); ++i) {
        fieldNames_ << query_.field(i).name();
        fieldTypes_.push_back(query_.field(i).dataType());
    }
    query_.first();
    rows_ = readPage();
    // Reading every row leaves the query at eof, so it goes back to the first row. With pages it
    // stays on the last row read.
    if (pageSize_ == 0)
        query_.first();
}

std::vector<std::vector<db::Value>> QueryModel::readPage()
{
    std::vector<std::vector<db::Value>> page;
    while (!query_.eof()) {
        std::vector<db::Value> row;
        row.reserve(query_.fieldCount());
        for (int i = 0; i < query_.fieldCount(); ++i)
            row.push_back(query_.valueAt(i));
        page.push_back(std::move(row));
        // The break comes before next(), so the query stays on the page's last row. For example,
        // with 10 rows and page size 4, the first page holds rows 1 to 4 and stops on row 4.
        if (pageSize_ != 0 && static_cast<int>(page.size()) == pageSize_)
            break;
        query_.next();
    }
    // After a break the query is still on a row, so more_ is true even when that row is the last
    // one.
    more_ = pageSize_ != 0 && !query_.eof();
    return page;
}

const db::Value& QueryModel::value(int row, int column) const
{
    return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && more_ && query_.isActive();
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    query_.gotoBookmark(rows_.size() - 1);
    query_.next();
    std::vector<std::vector<db::Value>> page = readPage();
    // An empty page follows a last page that was exactly full. Nothing is inserted then.
    if (page.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(rows_));
    endInsertRows();
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fieldNames_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    // Only the display role is served, as each value's text. Rows shorter than the field list give
    // empty cells.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()
        || index.column() >= static_cast<int>(rows_[index.row()].size()))
        return {};
    return rows_[index.row()][index.column()].toText();
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= fieldNames_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return fieldNames_[section];
}

} // namespace ui
