/*
 * A sort proxy over the query rows that keeps the user's check marks in a hash keyed by result
 * row, so a mark set here wins over the row's own SEL value. The hash lasts until the source
 * resets or the mark column changes. data maps each proxy index to its source row, then answers
 * the mark column's check state and blank text and colours every cell by the situation column.
 * setData and flags make only the mark column checkable, and every other role is answered by the
 * base proxy.
 */
#include "lookup/gradesituacao.h"

#include <QColor>

#include "ui/querymodel.h"

namespace lookup {

GradeSituacao::GradeSituacao(ui::QueryModel* linhas, QObject* parent) : QSortFilterProxyModel(parent), linhas_(linhas)
{
    setSourceModel(linhas);
    // Result row numbers refer to the old rows, so the marks keyed by them must go when the rows
    // are read again.
    connect(linhas, &QAbstractItemModel::modelReset, this, [this] { marcas_.clear(); });
}

void GradeSituacao::setMarca(int coluna)
{
    marca_ = coluna;
    // The kept marks belong to the previous column; clearing them makes marcado read the new
    // column's values.
    marcas_.clear();
}

bool GradeSituacao::marcado(int linhaResultado) const
{
    const auto marca = marcas_.constFind(linhaResultado);
    if (marca != marcas_.constEnd())
        return *marca;
    // With no mark set here, a row counts as marked only when its mark cell's text is exactly "1",
    // so "0", empty or null all read as unmarked.
    return linhas_->value(linhaResultado, marca_).toText() == QLatin1String("1");
}

void GradeSituacao::marcar(int linhaResultado, bool marcada)
{
    marcas_.insert(linhaResultado, marcada);
    // The source cell is mapped back to the proxy so the view repaints it at its sorted position.
    const QModelIndex celula = mapFromSource(linhas_->index(linhaResultado, marca_));
    emit dataChanged(celula, celula, {Qt::CheckStateRole});
}

QVariant GradeSituacao::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Marks and situation are looked up by source row, so sorting the grid does not move them to
    // other rows.
    const int linha = mapToSource(index).row();
    if (index.column() == marca_) {
        if (role == Qt::CheckStateRole)
            return marcado(linha) ? Qt::Checked : Qt::Unchecked;
        // The "1"/"0" text is blanked so only the check box shows.
        if (role == Qt::DisplayRole)
            return {};
    }
    if (role == Qt::ForegroundRole && situacao_ >= 0)
        return linhas_->value(linha, situacao_).toText() == QLatin1String("1") ? QColor(Qt::black) : QColor(Qt::red);
    return QSortFilterProxyModel::data(index, role);
}

bool GradeSituacao::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != marca_ || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked marks the row; Unchecked or PartiallyChecked both unmark it.
    marcar(mapToSource(index).row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags GradeSituacao::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    return index.isValid() && index.column() == marca_ ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant GradeSituacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == marca_ && role == Qt::DisplayRole)
        return QString();
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

} // namespace lookup
