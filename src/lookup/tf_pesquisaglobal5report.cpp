#include "lookup/tf_pesquisaglobal5report.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "lookup/filtro.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/querymodel.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

// The rows as the grid shows them: sorted by a title click, black when
// active (or with no situation shown), red otherwise.
class SituacaoModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    int situacao = -1;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::ForegroundRole || situacao < 0 || !index.isValid())
            return QSortFilterProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        auto* rows = static_cast<ui::QueryModel*>(sourceModel());
        return rows->value(source.row(), situacao).toText() == QLatin1String("1") ? QColor(Qt::black) : QColor(Qt::red);
    }
};

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    grade_ = new SituacaoModel(this);
    grade_->setSourceModel(DataSource1);
    ui->DBGrid1->setModel(grade_);
    QPalette selected = ui->DBGrid1->palette();
    selected.setColor(QPalette::Highlight, QColor(10, 36, 106));
    selected.setColor(QPalette::HighlightedText, Qt::white);
    ui->DBGrid1->setPalette(selected);
    connect(ui->chkAtivos, &QCheckBox::clicked, this, ui::guarded(this, [this] { B_LocalizaClick(ui->chkAtivos); }));
    connect(ui->chkInativos, &QCheckBox::clicked, this, ui::guarded(this, [this] { B_LocalizaClick(ui->chkInativos); }));
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    struct Reset {
        TF_PesquisaGlobal5Report* dialog;
        ~Reset() { dialog->parametrosPesquisa = {}; }
    } resetAfter{this};
    const QueryCloser closeAfter{this};
    TParametrosPesquisa& p = parametrosPesquisa;
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    ui->pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
    Query.close();
    openWrapped(textToFilter(), p.bind);
    prepareSearchPanel(pgStyle::pgWordSearch, p.DefaultField, p.DefaultOperator);
    const int situacao = DataSource1->fieldNames().indexOf(p.nomeCampoAtivo.toUpper());
    grade_->situacao = ui->pnlAtivo->isHidden() ? -1 : situacao;
    if (situacao >= 0) {
        ui->ComboBox1->removeItem(ui->ComboBox1->findText(DataSource1->fieldNames()[situacao]));
        ui->DBGrid1->setColumnHidden(situacao, true);
        ui->ComboBox1->setCurrentIndex(p.DefaultField - 1);
    }
    if (!runModal())
        return std::nullopt;
    const int row = currentRow();
    return QStringList{row < 0 ? QString() : DataSource1->value(row, p.ResultField - 1).toText()};
}

bool TF_PesquisaGlobal5Report::runModal()
{
    confirmed_ = false;
    ui->chkInativos->setChecked(false);
    ui->chkAtivos->setChecked(true);
    try {
        B_LocalizaClick(this);
    } catch (const ui::Abort&) {
    }
    if (confirmed_)
        return true;
    return TF_PesquisaGlobal5::runModal();
}

QStringList TF_PesquisaGlobal5Report::textToFilter()
{
    return envelope(QStringLiteral(":/lookup/sql/pesquisa_situacao.sql"), parametrosPesquisa.Sql);
}

QStringList TF_PesquisaGlobal5Report::linesAfterFilter()
{
    if (ui->pnlAtivo->isHidden())
        return {};
    const bool ativos = ui->chkAtivos->isChecked();
    const bool inativos = ui->chkInativos->isChecked();
    if (ativos && inativos)
        return {QString()};
    return {linhaSituacao(parametrosPesquisa.nomeCampoAtivo, ativos ? 1 : 0)};
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    if (!ui->pnlAtivo->isHidden() && !ui->chkAtivos->isChecked() && !ui->chkInativos->isChecked()) {
        ui::dialogs().message(ui::MessageKind::Information,
                              QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::Button::OK);
        return;
    }
    applyFilter();
    confirmSingleRow();
}

void TF_PesquisaGlobal5Report::DBGrid1TitleClick(int column)
{
    const bool ascending = grade_->sortColumn() != column || grade_->sortOrder() == Qt::DescendingOrder;
    grade_->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int TF_PesquisaGlobal5Report::currentRow() const
{
    const QModelIndex current = ui->DBGrid1->currentIndex();
    return current.isValid() ? grade_->mapToSource(current).row() : -1;
}

} // namespace lookup
