/*
 * Runs a search dialog over a caller's statement whose rows may carry an active/inactive column
 * and, in the marking mode, a leading SEL mark column. Open reads parametrosPesquisa, opens the
 * statement inside the situation envelope, lets prepareColumns hide the situation and mark
 * columns, then shows the dialog; two scope guards reset the record and close the query on every
 * exit. GradeSituacao sits between DataSource1 and the grid, so grid rows are mapped to source
 * rows before values are read. The situation check boxes feed linesAfterFilter, and the three
 * marking buttons all go through marcaTodas.
 */
#include "lookup/tf_pesquisaglobal5report.h"

#include <stdexcept>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>

#include "lookup/filtro.h"
#include "lookup/gradesituacao.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/querymodel.h"
#include "ui/speedbutton.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

// As a QPointer it reads null once the dialog it points to is destroyed.
QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

// Compared case-insensitively against the first field name in prepareColumns.
const QString campoMarca = QStringLiteral("SEL");

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    // The grid shows grade_, not DataSource1, so sorting happens in grade_ and every grid index is
    // a grade_ index that must be mapped to a source row.
    grade_ = new GradeSituacao(DataSource1, this);
    ui->DBGrid1->setModel(grade_);
    QPalette selected = ui->DBGrid1->palette();
    selected.setColor(QPalette::Highlight, QColor(10, 36, 106));
    selected.setColor(QPalette::HighlightedText, Qt::white);
    ui->DBGrid1->setPalette(selected);
    // A click reruns the search at once, so unchecking both boxes shows B_LocalizaClick's refusal
    // message straight away.
    connect(ui->chkAtivos, &QCheckBox::clicked, this, ui::guarded(this, [this] { B_LocalizaClick(ui->chkAtivos); }));
    connect(ui->chkInativos, &QCheckBox::clicked, this, ui::guarded(this, [this] { B_LocalizaClick(ui->chkInativos); }));

    // The pictures of the marking buttons are check-box glyphs.
    auto botao = [this](const char* nome, const QString& figura, const QString& dica, void (TF_PesquisaGlobal5Report::*clique)(QObject*)) {
        // The buttons live in the marking panel, which Open shows only in the marking mode.
        auto* b = new ui::SpeedButton(QString::fromLatin1(nome), figura, dica, ui->pnlMultiplasSelecao);
        b->setFixedSize(26, 26);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The member pointer is called on this, so each button reaches its own b_...Click handler
        // with the clicking object as sender.
        b->setOnClick([this, clique](QObject* sender) { (this->*clique)(sender); });
        // Inserted just before the layout's last item, so the buttons line up in creation order
        // ahead of it.
        ui->layoutMultiplasSelecao->insertWidget(ui->layoutMultiplasSelecao->count() - 1, b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", QStringLiteral("☑"), QStringLiteral("Selecionar Todos"),
                              &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStringLiteral("☐"), QStringLiteral("Desmarcar Todos"),
                             &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao = botao("b_InverterSelecao", QStringLiteral("⇄"), QStringLiteral("Inverter Seleção"),
                              &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // The destructor puts the defaults back on every way out, including an exception from
    // openWrapped or prepareColumns, so the next caller starts from the documented defaults.
    struct Reset {
        TF_PesquisaGlobal5Report* dialog;
        ~Reset() { dialog->parametrosPesquisa = {}; }
    } resetAfter{this};
    // Declared after resetAfter, so it is destroyed first, while parametrosPesquisa still holds
    // this call's values.
    const QueryCloser closeAfter{this};
    TParametrosPesquisa& p = parametrosPesquisa;
    ui->pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
    // The test runs on the upper-cased statement, so "select cod, nome, ativo ..." with no column
    // named also gets "ATIVO".
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    ui->pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
    Query.close();
    // The columns of the last call are no longer there.
    grade_->setSituacao(-1);
    grade_->setMarca(-1);
    // If this throws, the error propagates and both guards still run.
    openWrapped(textToFilter(), p.bind);
    prepareColumns();
    if (!runModal())
        return std::nullopt;
    // SEL is column 0, so ResultField, counted from 1 after SEL, is already the 0-based index: for
    // SEL, COD, NOME and ResultField 1 this reads COD.
    if (p.utilizaMultiplasSelecao)
        return marcadas(p.ResultField);
    const int row = currentRow();
    // With no current row the result is a one-element list holding an empty text, not an empty
    // list.
    return QStringList{row < 0 ? QString() : DataSource1->value(row, p.ResultField - 1).toText()};
}

void TF_PesquisaGlobal5Report::prepareColumns()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const QStringList campos = DataSource1->fieldNames();
    // value(0) gives an empty text for an empty field list, so a statement with no columns also
    // throws here.
    if (p.utilizaMultiplasSelecao && campos.value(0).compare(campoMarca, Qt::CaseInsensitive) != 0)
        throw std::invalid_argument("The marking search needs the mark SEL as the statement's first column");
    prepareSearchPanel(pgStyle::pgWordSearch, p.DefaultField, p.DefaultOperator);
    // indexOf is case-sensitive against the upper-cased name; -1 when it is absent, which leaves
    // the column visible and the combo untouched.
    const int situacao = campos.indexOf(p.nomeCampoAtivo.toUpper());
    // A hidden panel keeps grade_ from treating any column as the situation, even when the index
    // was found.
    grade_->setSituacao(ui->pnlAtivo->isHidden() ? -1 : situacao);
    if (situacao >= 0) {
        ui->ComboBox1->removeItem(ui->ComboBox1->findText(campos[situacao]));
        ui->DBGrid1->setColumnHidden(situacao, true);
    }
    if (p.utilizaMultiplasSelecao) {
        // Item 0 is taken as the SEL column; it is removed after the situation item so that
        // removal by text is not disturbed.
        ui->ComboBox1->removeItem(0);
        grade_->setMarca(0);
    }
    // DefaultField is 1-based, so the default 2 selects combo index 1.
    ui->ComboBox1->setCurrentIndex(p.DefaultField - 1);
}

bool TF_PesquisaGlobal5Report::runModal()
{
    // Cleared so that only the search below can confirm without the dialog ever being shown.
    confirmed_ = false;
    ui->chkInativos->setChecked(false);
    ui->chkAtivos->setChecked(true);
    // The first search runs with only active rows checked; an ui::Abort from it is swallowed and
    // the dialog still opens.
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
    // The caller's statement goes inside the pesquisa_situacao resource, so the situation line has
    // a place to land.
    return envelope(QStringLiteral(":/lookup/sql/pesquisa_situacao.sql"), parametrosPesquisa.Sql);
}

QStringList TF_PesquisaGlobal5Report::linesAfterFilter()
{
    if (ui->pnlAtivo->isHidden())
        return {};
    const bool ativos = ui->chkAtivos->isChecked();
    const bool inativos = ui->chkInativos->isChecked();
    // Both boxes checked give one empty line, meaning no restriction on the situation.
    if (ativos && inativos)
        return {QString()};
    // Active only gives value 1, inactive only gives 0; neither being checked never gets this far
    // because B_LocalizaClick refuses first.
    return {linhaSituacao(parametrosPesquisa.nomeCampoAtivo, ativos ? 1 : 0)};
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    // The check applies only while the situation panel is visible; without a situation column the
    // search always runs.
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
    // A new column starts ascending; a column that is already ascending turns descending, and one
    // that is descending turns ascending.
    const bool ascending = grade_->sortColumn() != column || grade_->sortOrder() == Qt::DescendingOrder;
    grade_->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(QObject*)
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Marking the double-clicked row guarantees that the marking mode returns at least that row.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        grade_->marcar(row, true);
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    marcaTodas([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    marcaTodas([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    marcaTodas([](bool marcada) { return !marcada; });
}

void TF_PesquisaGlobal5Report::marcaTodas(const std::function<bool(bool)>& nova)
{
    // A negative mark column means the mark column is not in use, so the buttons do nothing
    // outside the marking mode.
    if (grade_->marca() < 0 || DataSource1->rowCount() == 0)
        return;
    // All rows are fetched first, so the marks also reach rows the grid had not loaded yet.
    readAllRows();
    for (int row = 0; row < DataSource1->rowCount(); ++row)
        grade_->marcar(row, nova(grade_->marcado(row)));
}

QStringList TF_PesquisaGlobal5Report::marcadas(int campo)
{
    // Reading every row first lets a one-row result and the mark scan see the whole result.
    readAllRows();
    if (DataSource1->rowCount() == 1)
        return {DataSource1->value(0, campo).toText()};
    QStringList values;
    for (int r = 0; r < grade_->rowCount(); ++r) {
        // The loop walks grade_'s order and maps each row back, so the values follow the sort
        // shown on screen.
        const int row = grade_->mapToSource(grade_->index(r, 0)).row();
        if (grade_->marcado(row))
            values << DataSource1->value(row, campo).toText();
    }
    return values;
}

int TF_PesquisaGlobal5Report::currentRow() const
{
    const QModelIndex current = ui->DBGrid1->currentIndex();
    // Returns the source row, not the displayed one, or -1 when the grid has no current index.
    return current.isValid() ? grade_->mapToSource(current).row() : -1;
}

} // namespace lookup
