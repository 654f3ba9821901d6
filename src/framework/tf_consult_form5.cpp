/*
 * Adds the consultation window's buttons to the tool bar strip after those its base already
 * placed, and re-sorts a grid's query when a column title is clicked. attachTitleClick connects
 * the header to CliqueTitulo under ui::guard; CliqueTitulo checks that the grid shows a
 * ui::QueryModel and that the column exists, then reloads the query with a new ordering clause
 * built from its current text.
 */
#include "framework/tf_consult_form5.h"

#include <stdexcept>

#include <QHeaderView>
#include <QPrintDialog>
#include <QTableView>

#include "db/query.h"
#include "framework/toolbarstrip.h"
#include "framework/orderbyclause.h"
#include "ui/application.h"
#include "ui/querymodel.h"
#include "ui/speedbutton.h"
#include "ui/waitcursor.h"

namespace framework {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    // Added before the new buttons, the divider sits between them and the buttons already on the
    // strip.
    Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), 8);
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                          QStringLiteral("Localiza um registro"));
    B_Localiza->setOnClick([this](QObject* sender) { B_LocalizaClick(sender); });
    b_detalhe = Panel_ToolBar->addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                         QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = Panel_ToolBar->addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = Panel_ToolBar->addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                         QStringLiteral("Exibir o gráfico da consulta"));
    // Only B_Localiza gets a click handler here; the details, print and chart buttons have none,
    // and the chart button also starts hidden.
    b_grafico->setVisible(false);
    // The dialog works on printer_, a member, so the chosen printer settings stay between showings
    // of the dialog.
    PrintDialog1 = new QPrintDialog(&printer_, this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    if (QWidget* active = focusWidget())
        active->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(QTableView* grid, int column)
{
    // Held for the whole method, the reload included.
    ui::WaitCursor hourglass;
    auto* model = qobject_cast<ui::QueryModel*>(grid->model());
    if (!model)
        throw std::logic_error("The grid " + grid->objectName().toStdString() + " does not show a query");
    // With three fields, columns 0 to 2 pass and 3 or -1 throws std::out_of_range naming the grid.
    if (column < 0 || column >= model->fieldNames().size())
        throw std::out_of_range("The grid " + grid->objectName().toStdString() + " has no column "
                                + std::to_string(column));
    const QString fieldName = model->fieldNames()[column];
    model->reload([&](db::Query& query) {
        // The clause is rebuilt from the query's current lines on each click, so a second click
        // replaces the first ordering instead of adding to it.
        query.setSql(withOrderBy(query.sqlLines(), fieldName));
        query.open();
    });
}

void TF_Consult_Form5::attachTitleClick(QTableView* grid)
{
    grid->horizontalHeader()->setSectionsClickable(true);
    // The header's section index is passed as the column; `this` is the connection's context, so
    // the connection ends when the window is destroyed.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int section) { ui::guard(this, [&] { CliqueTitulo(grid, section); }); });
}

} // namespace framework
