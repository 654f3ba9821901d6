#include "lookup/tf_pesquisaglobal2.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "lookup/filtro.h"
#include "ui/application.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    hideRowid_ = false;
    confirmaLinhaUnica_ = false;
    B_Localiza->hide();
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), ui->Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    ui->layoutPanel1->insertWidget(1, B_Pesquisa);
    connect(B_Pesquisa, &QPushButton::clicked, this, ui::guarded(this, [this] { B_LocalizaClick(B_Pesquisa); }));
    QStringList itens = comparacoes();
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
