/*
 * Open wraps the caller's SQL in the pesquisa.sql envelope, opens it, fills the search panel from
 * the result's columns and runs a modal loop whose confirmed_ flag decides what is returned. Every
 * opening goes through reopen, so QueryAfterOpen always hides ROWID when asked, fits the columns
 * and makes the first row current. A search rebuilds the text with comFiltro on the filter marker
 * and passes the typed value only through PESQUISA, while a title click adds an ORDER BY through
 * withOrderBy. Subclasses change the behaviour through the virtual hooks and the protected flags.
 */
#include "lookup/tf_pesquisaglobal5.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "db/variant.h"
#include "framework/orderbyclause.h"
#include "framework/toolbarstrip.h"
#include "lookup/filtro.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/querymodel.h"
#include "ui/speedbutton.h"
#include "ui/waitcursor.h"
#include "ui_tf_pesquisaglobal5.h"

namespace lookup {

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {

// The comparison ignores case, so "rowid" and "RowId" are hidden too.
bool isRowid(const QString& name) { return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

// Both the main Return key and the keypad Enter key count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobal5(parent, false)
{
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, bool selecionarTudo)
    : framework::TF_Global_Form5(parent), ui(new Ui::TF_PesquisaGlobal5)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);

    // The toolbar order is OK, Cancela, the optional Selecionar Tudo, two dividers, then Localizar
    // and the hidden Tabela.
    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    if (selecionarTudo)
        B_SelecionarTudo = Panel_ToolBar->addButton(QStringLiteral("B_SelecionarTudo"), QStringLiteral("Selecionar &Tudo"), QString());
    Panel_ToolBar->addDivider(QStringLiteral("ToolButton2"), 8);
    Panel_ToolBar->addDivider(QStringLiteral("Panel2"), 1);
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                          QStringLiteral("Localiza um registro"));
    B_Tabela = Panel_ToolBar->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->setVisible(false);
    // Word_SearchChange enables it once the box holds any text.
    B_Localiza->setEnabled(false);
    B_OK->setOnClick([this](QObject* sender) { B_OKClick(sender); });
    B_Cancela->setOnClick([this](QObject* sender) { B_CancelaClick(sender); });
    B_Localiza->setOnClick([this](QObject* sender) { B_LocalizaClick(sender); });

    auto* body = new QWidget(clientArea());
    ui->setupUi(body);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    resize(540, 438);

    ui->ComboBox2->addItems(comparacoes());
    // The grid reads the query's rows through this model, linhasPorPagina rows at a time.
    DataSource1 = new ui::QueryModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setPageSize(linhasPorPagina);
    ui->DBGrid1->setModel(DataSource1);
    QFont bold = ui->DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    ui->DBGrid1->horizontalHeader()->setFont(bold);
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui->Pesquisar1);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    PopupMenu1->addAction(ui->OK1);
    PopupMenu1->addAction(ui->Cancela1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(ui->Localizar1);
    auto showMenu = [](QMenu* menu, QWidget* widget) {
        return [menu, widget](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); };
    };
    connect(body, &QWidget::customContextMenuRequested, this, showMenu(PopupMenu1, body));
    connect(ui->DBGrid1, &QWidget::customContextMenuRequested, this, showMenu(PopupMenu1, ui->DBGrid1));
    connect(ui->Word_Search, &QWidget::customContextMenuRequested, this, showMenu(PopupMenu2, ui->Word_Search));
    connect(ui->Pesquisar1, &QAction::triggered, this, ui::guarded(this, [this] { B_LocalizaClick(ui->Pesquisar1); }));
    connect(ui->OK1, &QAction::triggered, this, ui::guarded(this, [this] { B_OKClick(ui->OK1); }));
    connect(ui->Cancela1, &QAction::triggered, this, ui::guarded(this, [this] { B_CancelaClick(ui->Cancela1); }));
    connect(ui->Localizar1, &QAction::triggered, this, ui::guarded(this, [this] { searchFromBox(); }));

    connect(ui->Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, ui::guarded(this, [this] { DBGrid1DblClick(ui->DBGrid1); }));
    // The clicked section number is used as the result column index.
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { ui::guard(this, [&] { DBGrid1TitleClick(section); }); });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    delete ui;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const Binder& bind)
{
    // A query left open from an earlier call is closed before the new text is set.
    Query.close();
    const QStringList lines = envelope(QStringLiteral(":/lookup/sql/pesquisa.sql"), SQL, OrderField);
    // The closer is made only after envelope succeeds, so it runs on every way out of the rest of
    // Open, including errors from opening the statement.
    const QueryCloser closeAfter{this};
    openWrapped(lines, bind);
    prepareSearchPanel(Style, DefaultField, DefaultOperator);
    if (!runModal())
        return {};
    const int row = currentRow();
    if (row < 0)
        return {};
    // ResultField is 1-based: 1 reads column 0 of the current row.
    return db::toVariant(DataSource1->value(row, ResultField - 1));
}

TF_PesquisaGlobal5::QueryCloser::~QueryCloser()
{
    // Closing through the model also empties the grid.
    dialog->DataSource1->reload([](db::Query& q) { q.close(); });
}

void TF_PesquisaGlobal5::openWrapped(const QStringList& lines, const Binder& bind)
{
    reopen([&](db::Query& q) {
        q.setSql(lines);
        // The caller binds after setSql, so its parameters exist in the new text.
        if (bind)
            bind(q);
        q.open();
    });
}

void TF_PesquisaGlobal5::reopen(const std::function<void(db::Query&)>& change)
{
    DataSource1->reload(change);
    QueryAfterOpen();
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    for (int c = 0; c < DataSource1->columnCount(); ++c)
        ui->DBGrid1->setColumnHidden(c, hideRowid_ && isRowid(DataSource1->fieldNames()[c]));
    // The widths fit only the rows read so far.
    ui->DBGrid1->resizeColumnsToContents();
    makeFirstRowCurrent();
}

void TF_PesquisaGlobal5::makeFirstRowCurrent()
{
    // With no rows, nothing becomes current and currentRow stays -1.
    if (ui->DBGrid1->model()->rowCount() > 0)
        ui->DBGrid1->selectionModel()->setCurrentIndex(ui->DBGrid1->model()->index(0, 0), selectOnCurrent_);
}

void TF_PesquisaGlobal5::readAllRows()
{
    while (DataSource1->canFetchMore())
        DataSource1->fetchMore();
}

void TF_PesquisaGlobal5::addSearchButton(QBoxLayout* layout, int index)
{
    // While B_Pesquisa exists, prepareSearchPanel keeps B_Localiza hidden.
    B_Localiza->hide();
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), ui->Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Without auto-default, Enter does not press this button and reaches keyPressEvent instead.
    B_Pesquisa->setAutoDefault(false);
    layout->insertWidget(index, B_Pesquisa);
    connect(B_Pesquisa, &QPushButton::clicked, this, ui::guarded(this, [this] { B_LocalizaClick(B_Pesquisa); }));
}

void TF_PesquisaGlobal5::prepareSearchPanel(pgStyle Style, int DefaultField, int DefaultOperator)
{
    const bool words = Style == pgStyle::pgWordSearch;
    B_Localiza->setVisible(words && !B_Pesquisa);
    ui->Panel1->setVisible(words);
    ui->Pesquisar1->setEnabled(words);
    // The tag records the word-search style; FormShow and B_LocalizaClick read it back.
    setProperty("tag", words ? 1 : 0);
    if (!words)
        return;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(DataSource1->fieldNames());
    // The default is chosen before ROWID is removed, so it counts ROWID. With columns ROWID and
    // NOME, DefaultField 2 selects NOME, which stays current after ROWID goes.
    ui->ComboBox1->setCurrentIndex(DefaultField - 1);
    // The scan goes from the end and removes at most one ROWID item, only when hideRowid_ is set.
    for (int i = ui->ComboBox1->count() - 1; i >= 0 && hideRowid_; --i)
        if (isRowid(ui->ComboBox1->itemText(i))) {
            ui->ComboBox1->removeItem(i);
            break;
        }
    ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
}

bool TF_PesquisaGlobal5::runModal()
{
    // The flag is reset first so an earlier confirmation does not count for this call.
    confirmed_ = false;
    ui::dialogs().runModal(*this);
    return confirmed_;
}

int TF_PesquisaGlobal5::currentRow() const
{
    const QModelIndex current = ui->DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    framework::TF_Global_Form5::showEvent(event);
    ui::guard(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal5::FormShow()
{
    if (property("tag").toInt() == 1) {
        ui->Word_Search->setFocus();
        ui->Word_Search->selectAll();
    } else {
        ui->DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_OKClick(QObject*)
{
    confirmed_ = true;
    done(Accepted);
}

void TF_PesquisaGlobal5::B_CancelaClick(QObject*)
{
    confirmed_ = false;
    done(Rejected);
}

void TF_PesquisaGlobal5::reject()
{
    // Closing the window or pressing Escape goes through the cancel handler, so confirmed_ ends
    // false.
    B_CancelaClick(this);
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*)
{
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5::applyFilter()
{
    // When neither radio button is checked, the value is searched in capitals.
    const Caso caso = ui->RadioMinuscula->isChecked() ? Caso::Minusculas
                      : ui->RadioIdentico->isChecked() ? Caso::Identico
                                                       : Caso::Maiusculas;
    const QString coluna = ui->ComboBox1->currentText();
    const qsizetype indice = DataSource1->fieldNames().indexOf(coluna);
    // A name that is not found gives index -1 and a text search; only a DateTime column is
    // searched as a date.
    const bool data = indice >= 0 && DataSource1->fieldTypes().at(static_cast<std::size_t>(indice)) == db::Type::DateTime;
    const Filtro f = filtro(coluna, ui->ComboBox2->currentText(), caso, ui->Word_Search->text(),
                            data ? TipoColuna::Data : TipoColuna::Texto);
    // comFiltro replaces the previous filter, so repeated searches do not pile up conditions.
    QStringList lines = comFiltro(textToFilter(), f.linha) + linesAfterFilter();
    ui::WaitCursor hourglass;
    reopen([&](db::Query& q) {
        q.close();
        q.setSql(lines);
        // The typed value never enters the text; it is bound only as the parameter named by
        // parametroPesquisa.
        q.paramByName(parametroPesquisa()).setAsString(f.valor);
        q.open();
    });
}

void TF_PesquisaGlobal5::confirmSingleRow()
{
    const int rows = DataSource1->rowCount();
    // When nothing is found, the dialog stays open with an empty grid.
    if (rows == 0)
        return;
    if (rows == 1) {
        // Selecting row 0 makes it current before OK, so Open reads row 0.
        ui->DBGrid1->selectRow(0);
        B_OKClick(B_OK);
        return;
    }
    makeFirstRowCurrent();
    // Two or more rows stop the caller's flow silently; searchFromBox catches this so focus stays
    // in the box.
    throw ui::Abort();
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    // In the single style the search panel is hidden and the handler does nothing.
    if (property("tag").toInt() != 1)
        return;
    applyFilter();
    if (confirmaLinhaUnica_)
        confirmSingleRow();
}

void TF_PesquisaGlobal5::searchFromBox()
{
    try {
        B_LocalizaClick(ui->Localizar1);
    } catch (const ui::Abort&) {
        return;
    }
    // A single-row confirmation has already closed the dialog, so focus moves to the grid only
    // while it is still shown.
    if (isVisible())
        ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    const QString name = DataSource1->fieldNames().value(column);
    ui::WaitCursor hourglass;
    reopen([&](db::Query& q) {
        // withOrderBy works on the current lines, so the filter in force is kept.
        q.setSql(framework::withOrderBy(q.sqlLines(), name));
        q.open();
    });
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    B_Localiza->setEnabled(!ui->Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isEnter(key)) {
        // Enter in the search box searches; anywhere else it confirms the current row.
        if (focusWidget() == ui->Word_Search)
            ui::guard(this, [this] { searchFromBox(); });
        else
            ui::guard(this, [this] { B_OKClick(ui->OK1); });
        return;
    }
    if (key == Qt::Key_Escape) {
        B_CancelaClick(ui->Cancela1);
        return;
    }
    // Down from the search box goes on to the rows found, as a user reading them expects.
    if (key == Qt::Key_Down && focusWidget() == ui->Word_Search) {
        ui->DBGrid1->setFocus(Qt::TabFocusReason);
        return;
    }
    if (key == Qt::Key_F3) {
        // F3 searches only in the word-search style, where Pesquisar1 is enabled.
        if (ui->Pesquisar1->isEnabled())
            ui::guard(this, [this] { B_LocalizaClick(ui->Pesquisar1); });
        return;
    }
    // Every other key goes to the base form.
    framework::TF_Global_Form5::keyPressEvent(event);
}

} // namespace lookup
