/*
 * Builds a multiple-selection search dialog: the grid allows extended selection, and Open returns
 * one column of every selected row. Open wraps the caller's SQL and OrderField in the pesquisa
 * envelope and runs the dialog. On OK it gathers the selected source rows, sorts them ascending
 * and reads ResultField from each. B_SelecionarTudoClick fetches the whole result before selecting
 * it.
 */
#include "lookup/tf_pesquisamultiplaselecao5.h"

#include <algorithm>

#include <QTableView>

#include "db/value.h"
#include "lookup/filtro.h"
#include "ui/querymodel.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget* parent) : TF_PesquisaGlobal5(parent, true)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao5"));
    resize(506, 360);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    hideRowid_ = false;
    selectOnCurrent_ = QItemSelectionModel::NoUpdate;
    ui->DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    B_SelecionarTudo->setOnClick([this](QObject* sender) { B_SelecionarTudoClick(sender); });
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString& SQL, int ResultField, int DefaultField,
                                                             int DefaultOperator, pgStyleMultiplaSelecao Style,
                                                             const QString& OrderField, const Binder& bind)
{
    // Closed before the guard is built, so an earlier result never stays open while the new one
    // loads.
    Query.close();
    const QueryCloser closeAfter{this};
    openWrapped(envelope(QStringLiteral(":/lookup/sql/pesquisa.sql"), SQL, OrderField), bind);
    prepareSearchPanel(Style == pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao ? pgStyle::pgWordSearch : pgStyle::pgSingle,
                       DefaultField, DefaultOperator);
    if (!runModal())
        return std::nullopt;
    QList<int> rows;
    const QModelIndexList selected = ui->DBGrid1->selectionModel()->selectedRows();
    // With exactly one selected row, currentRow is used instead of that row's index.
    if (selected.size() == 1)
        rows << currentRow();
    else
        for (const QModelIndex& index : selected)
            rows << index.row();
    // Values follow row order, not the order of selection: selecting rows 5 and then 2 returns row
    // 2 first.
    std::sort(rows.begin(), rows.end());
    QStringList values;
    for (int row : rows)
        values << DataSource1->value(row, ResultField - 1).toText();
    return values;
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick(QObject*)
{
    // All rows are fetched first, so selectAll also covers rows the grid had not loaded.
    readAllRows();
    const int rows = DataSource1->rowCount();
    if (rows == 0)
        return;
    ui->DBGrid1->selectAll();
    // NoUpdate moves the current row to the last one without changing the selection just made.
    ui->DBGrid1->selectionModel()->setCurrentIndex(DataSource1->index(rows - 1, 0), QItemSelectionModel::NoUpdate);
}

} // namespace lookup
