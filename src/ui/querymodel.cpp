#include "ui/querymodel.h"

#include "db/query.h"

namespace ui {

QueryModel::QueryModel(db::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    readRows();
}

void QueryModel::reload(const std::function<void(db::Query&)>& change)
{
    beginResetModel();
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
    if (!query_.isActive())
        return;
    fieldNames_.clear();
    for (int i = 0; i < query_.fieldCount(); ++i)
        fieldNames_ << query_.field(i).name();
    for (query_.first(); !query_.eof(); query_.next()) {
        std::vector<db::Value> row;
        row.reserve(query_.fieldCount());
        for (int i = 0; i < query_.fieldCount(); ++i)
            row.push_back(query_.valueAt(i));
        rows_.push_back(std::move(row));
    }
    query_.first();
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
