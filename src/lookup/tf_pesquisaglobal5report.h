#pragma once
// The search dialog for lists whose rows carry an active/inactive situation
// (their last column): active rows only by default, inactive ones on demand
// and drawn in red, the rows sorted in the grid by a click on a title. The
// caller fills parametrosPesquisa and gets the chosen code back as a list;
// in the marking mode the user marks several rows and gets all of them.

#include <functional>
#include <optional>

#include <QStringList>

#include "lookup/tf_pesquisaglobal5.h"

namespace lookup {

// What a caller hands the dialog; back to these defaults after every call.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    // The situation column (1 active, 0 inactive); when empty and the
    // statement mentions ATIVO, "ATIVO".
    QString nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch;
    // The marking mode: Sql's first column is the mark SEL (1 marked).
    bool utilizaMultiplasSelecao = false;
    // Binds the parameters of Sql, when it has any.
    TF_PesquisaGlobal5::Binder bind;
};

class GradeSituacao;

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Opens parametrosPesquisa.Sql on the active rows matching what the
    // search box holds (one such row confirms it at once). On OK: a list
    // with the value of column ResultField of the current row; in the
    // marking mode, that of the only row of the result, else those of the
    // marked rows in the grid's order, ResultField counting the columns
    // after SEL. Nothing on cancel. Resets the record also when the
    // statement fails (the error propagates); throws std::invalid_argument
    // in the marking mode when the first column is not SEL.
    std::optional<QStringList> Open();

    // The search, with the situation line after the filter; refuses when
    // neither situation is checked.
    void B_LocalizaClick(QObject* Sender) override;
    // Sorts the rows in the grid, each click on a title reversing its order.
    void DBGrid1TitleClick(int column) override;
    // With rows: marks the current one in the marking mode, then confirms.
    void DBGrid1DblClick(QObject* Sender) override;
    // Mark every row of the result, unmark every row, reverse each mark;
    // nothing on an empty result; the current row stays current.
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);

    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;

protected:
    QStringList textToFilter() override;
    QStringList linesAfterFilter() override;
    bool runModal() override;
    int currentRow() const override;

private:
    // Sets each row's mark to what `nova` makes of its present one.
    void marcaTodas(const std::function<bool(bool)>& nova);
    // The values of column `campo` of the marked rows in the grid's order,
    // or of the only row of the result.
    QStringList marcadas(int campo);
    // Prepares the column list and the grid for the result just opened.
    void prepareColumns();

    GradeSituacao* grade_;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

} // namespace lookup
