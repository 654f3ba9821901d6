/*
 * Presents a fixed list of headed columns over a query model, resolving each column's field name
 * against the source's field names on every data request, so a result whose field order changes
 * still fills the right columns. Only the source's resets are relayed, and row counts are read
 * straight from the source.
 */
#include "errors/gridcolumns.h"

#include "ui/querymodel.h"

namespace errors {

GridColumns::GridColumns(ui::QueryModel& source, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns))
{
    connect(&source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&source_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

// A linear, case-insensitive scan, so "data" matches a field "DATA"; it is repeated for each cell
// asked for.
int GridColumns::sourceColumn(int column) const
{
    const QStringList& names = source_.fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(columns_.at(column).field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int GridColumns::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source_.rowCount();
}

int GridColumns::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridColumns::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const int column = sourceColumn(index.column());
    // A field the result lacks shows as an empty cell rather than an error.
    return column < 0 ? QVariant() : source_.data(source_.index(index.row(), column), role);
}

QVariant GridColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_[section].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

} // namespace errors
