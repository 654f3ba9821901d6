#pragma once
// The columns a grid shows of a query model: each a centred heading over a
// field taken by name, in the grid's own order, whatever the order and the
// other fields of the query's result.

#include <vector>

#include <QAbstractTableModel>
#include <QString>

namespace ui {
class QueryModel;
}

namespace errors {

class GridColumns : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        QString field;
    };

    // The source must outlive this model; its resets are followed.
    GridColumns(ui::QueryModel& source, std::vector<Column> columns, QObject* parent = nullptr);

    // Index of the source column of `column`'s field (matched without regard
    // to case); -1 when the last result read has no such field.
    int sourceColumn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ui::QueryModel& source_;
    std::vector<Column> columns_;
};

} // namespace errors
