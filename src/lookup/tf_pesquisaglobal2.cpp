/*
 * Builds the earlier search dialog from the base one and forwards Open with an empty ordering
 * column.
 */
#include "lookup/tf_pesquisaglobal2.h"

#include <QHBoxLayout>

#include "lookup/filtro.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    // Both flags are set here, before any Open, so QueryAfterOpen and B_LocalizaClick see them
    // from the first search.
    hideRowid_ = false;
    confirmaLinhaUnica_ = false;
    addSearchButton(ui->layoutPanel1, 1);
    QStringList itens = comparacoes();
    // DefaultOperator counts positions in this reordered list, so 1 selects "Contendo" here.
    itens.move(itens.indexOf(QStringLiteral("Contendo")), 0);
    ui->ComboBox2->clear();
    ui->ComboBox2->addItems(itens);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const Binder& bind)
{
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), bind);
}

} // namespace lookup
