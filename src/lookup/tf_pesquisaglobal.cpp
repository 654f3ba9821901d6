/*
 * Runs the caller's own Query instead of a wrapped statement, with the column and comparison lists
 * hidden and a panel of mode radio buttons added to the search panel. Showing the dialog clears
 * the box and searches at once, and each search binds the upper-cased typed text as the WordSearch
 * pattern. Open copies every column of the confirmed row into Results so GetResults can serve any
 * of them later. A title click rebuilds the whole text with reordenado and puts the old text back
 * when it fails.
 */
#include "lookup/tf_pesquisaglobal.h"

#include <stdexcept>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "db/error.h"
#include "db/variant.h"
#include "lookup/filtro.h"
#include "ui/abort.h"
#include "ui/dialogs.h"
#include "ui/querymodel.h"
#include "ui/waitcursor.h"
#include "ui_tf_pesquisaglobal.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaGlobal5(parent), uiModo(new Ui::TF_PesquisaGlobal)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(426, 336);
    // The caller's query already fixes which column is compared and how, so these lists and Panel3
    // have no part here.
    ui->ComboBox1->hide();
    ui->ComboBox2->hide();
    ui->Panel3->hide();
    // The search button takes position 0 and the mode panel is added after it.
    addSearchButton(ui->layoutPesquisa, 0);
    auto* modo = new QWidget(ui->Panel1);
    uiModo->setupUi(modo);
    ui->layoutPesquisa->addWidget(modo);
    ui->Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    ui->Localizar1->setObjectName(QStringLiteral("Pesquisar2"));
    ui->Localizar1->setText(QStringLiteral("&Localizar"));
    ui->Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(ui->Panel1->mapToGlobal(at)); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    delete uiModo;
}

QVariant TF_PesquisaGlobal::Open()
{
    // closeAfter is destroyed only after the return value is computed, so the row is read before
    // the query closes, on every way out.
    const QueryCloser closeAfter{this};
    if (!runModal())
        return {};
    const int row = currentRow();
    if (row < 0)
        return {};
    QVariantList columns;
    // Results is replaced only when a row was confirmed, so after a cancel GetResults still
    // answers for the previous confirmed row.
    for (int c = 0; c < DataSource1->columnCount(); ++c)
        columns << db::toVariant(DataSource1->value(row, c));
    Results = columns;
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // With three columns kept, index 3 returns Results.at(2), and 0 or 4 throw.
    if (index < 1 || index > Results.size())
        throw std::out_of_range("Column " + std::to_string(index) + " is not one of the " + std::to_string(Results.size())
                                + " columns of the confirmed row");
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::FormShow()
{
    ui->Pesquisar1->setEnabled(WordSearch);
    ui->Word_Search->clear();
    ui->Panel1->setVisible(WordSearch);
    if (WordSearch)
        ui->Word_Search->setFocus();
    // The search runs with the box just emptied, so the grid opens on whatever the empty pattern
    // selects.
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal::B_LocalizaClick(QObject*)
{
    const QString modo = uiModo->RadioButton2->isChecked()   ? QStringLiteral("Iniciado")
                         : uiModo->RadioButton3->isChecked() ? QStringLiteral("Finalizado")
                                                             : QStringLiteral("Contendo");
    // Only the bound value is taken from Predicado; its comparison part is dropped because the
    // caller's text already compares with :WordSearch.
    const QString padrao = Predicado(modo, ui->Word_Search->text().toUpper()).valor;
    reopen([&](db::Query& q) {
        // The query is closed before the parameter is set again and reopened.
        q.close();
        q.paramByName(QStringLiteral("WordSearch")).setAsString(padrao);
        q.open();
    });
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    ui::WaitCursor hourglass;
    // The old text is kept so it can be restored when the re-sorted text fails.
    const QString antigo = Query.sql();
    const QString campo = DataSource1->fieldNames().value(column);
    // The parameters still referenced by the new text keep their values.
    try {
        reopen([&](db::Query& q) {
            q.setSql(reordenado(antigo, campo));
            q.open();
        });
    } catch (const db::Error&) {
        ui::dialogs().message(ui::MessageKind::Error, QStringLiteral("Erro no filtro!"), ui::Button::OK);
        reopen([&](db::Query& q) {
            q.setSql(antigo);
            q.open();
        });
        // The abort ends the handler after the old text has been reopened.
        throw ui::Abort();
    }
}

} // namespace lookup
