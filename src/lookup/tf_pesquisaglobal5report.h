#pragma once
// The search dialog for lists whose rows carry an active/inactive situation
// (their last column): active rows only by default, inactive ones on demand
// and drawn in red, the rows sorted in the grid by a click on a title. The
// caller fills parametrosPesquisa and gets the chosen code back as a list.

#include <optional>

#include <QStringList>

#include "lookup/tf_pesquisaglobal5.h"

namespace lookup {

class TF_PesquisaGlobal5;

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
    // Binds the parameters of Sql, when it has any.
    TF_PesquisaGlobal5::Binder bind;
};

class SituacaoModel;

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Opens parametrosPesquisa.Sql on the active rows matching what the
    // search box holds (one such row confirms it at once); on OK a list with the value of column
    // ResultField of the current row, nothing on cancel. Resets the record
    // also when the statement fails (the error propagates).
    std::optional<QStringList> Open();

    // The search, with the situation line after the filter; refuses when
    // neither situation is checked.
    void B_LocalizaClick(QObject* Sender) override;
    // Sorts the rows in the grid, each click on a title reversing its order.
    void DBGrid1TitleClick(int column) override;

protected:
    QStringList textToFilter() override;
    QStringList linesAfterFilter() override;
    bool runModal() override;
    int currentRow() const override;

private:
    SituacaoModel* grade_;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

} // namespace lookup
