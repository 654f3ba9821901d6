#pragma once
// The module's search dialog: shows a caller's SELECT statement in a grid,
// narrows its rows by a typed value on one of its output columns with a
// chosen comparison and case, re-sorts them by a click on a column title,
// and returns one column of the row the user confirms. The search box and
// the case choice keep what the user left there for the next call.

#include <functional>

#include <QItemSelectionModel>
#include <QPointer>
#include <QVariant>

#include "db/query.h"
#include "framework/tf_global_form5.h"

class QBoxLayout;
class QMenu;
class QPushButton;
class QTableView;

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace ui {
class QueryModel;
class SpeedButton;
}

namespace lookup {

enum class pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal5 : public framework::TF_Global_Form5 {
    Q_OBJECT
public:
    // Binds the caller's own parameters once the statement is set.
    using Binder = std::function<void(db::Query&)>;

    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Shows `SQL` modally; the value of column ResultField (1-based) of the
    // confirmed row, null on cancel. DefaultField and DefaultOperator are
    // 1-based positions in the column and comparison lists; OrderField an
    // output column for the initial ordering, or empty. Errors of the
    // statement propagate before the dialog shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField, const Binder& bind = {});

    // Handlers, under the names of their controls and events.
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    // Filters on the chosen column; one row found confirms it, two or more
    // make the first current and end in the silent abort.
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void DBGrid1DblClick(QObject* Sender);
    virtual void DBGrid1TitleClick(int column);
    void Word_SearchChange();

    Ui::TF_PesquisaGlobal5* ui;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    // Only in the multiple-selection dialog.
    ui::SpeedButton* B_SelecionarTudo = nullptr;
    // Only in the earlier dialogs, whose search button stands in the search panel.
    QPushButton* B_Pesquisa = nullptr;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    db::Query Query;
    ui::QueryModel* DataSource1;

    // How many rows the grid reads at a time.
    static constexpr int linhasPorPagina = 200;

protected:
    // With `selecionarTudo`, B_SelecionarTudo follows B_Cancela.
    TF_PesquisaGlobal5(QWidget* parent, bool selecionarTudo);
    // Runs `change` on the query (which opens it), then QueryAfterOpen.
    void reopen(const std::function<void(db::Query&)>& change);
    // After every opening: hides a ROWID column, fits the columns to the
    // rows read, makes the first row current.
    void QueryAfterOpen();
    void makeFirstRowCurrent();
    // Reads the rest of the result into the grid.
    void readAllRows();
    // Puts B_Pesquisa at `index` of `layout` in the search panel, in place
    // of B_Localiza; it runs the search.
    void addSearchButton(QBoxLayout* layout, int index);
    // Closes the query (and empties the grid) when a call ends.
    struct QueryCloser {
        TF_PesquisaGlobal5* dialog;
        ~QueryCloser();
    };
    // Sets the text and the caller's parameters and opens the query.
    void openWrapped(const QStringList& lines, const Binder& bind);
    // Fills the column list from the result (without ROWID) and preselects
    // the defaults; shows the search panel for the word-search style.
    void prepareSearchPanel(pgStyle Style, int DefaultField, int DefaultOperator);
    // The text before the filter is applied (the query's own by default).
    virtual QStringList textToFilter() { return Query.sqlLines(); }
    // Lines appended after the filter (none by default).
    virtual QStringList linesAfterFilter() { return {}; }
    // Reopens the query with the filter of the search panel.
    void applyFilter();
    // The row count rule after a search.
    void confirmSingleRow();
    // Runs the modal loop; true when the user confirmed.
    virtual bool runModal();
    // The row of the query's result that is current in the grid (-1 when none).
    virtual int currentRow() const;
    // How making a row current touches the selection.
    QItemSelectionModel::SelectionFlags selectOnCurrent_ = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    bool confirmed_ = false;
    // Whether a column named ROWID is hidden in the grid and left out of the
    // search columns.
    bool hideRowid_ = true;
    // Whether a search that finds one row confirms it.
    bool confirmaLinhaUnica_ = true;

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    virtual void FormShow();

private:
    void searchFromBox();
};

// The shared instance of the filter panel's lookups (between startUp and LibExit).
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

} // namespace lookup
