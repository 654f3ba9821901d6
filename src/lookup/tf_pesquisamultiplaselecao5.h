#pragma once
// The search dialog with a grid of several selected rows: returns the
// chosen column of every selected row, as texts in the rows' order. Each
// lookup creates its own dialog and releases it afterwards.

#include <optional>

#include <QStringList>

#include "lookup/tf_pesquisaglobal5.h"

namespace lookup {

enum class pgStyleMultiplaSelecao { pgSingleMultiplaSelecao, pgWordSearchMultiplaSelecao };

class TF_PesquisaMultiplaSelecao5 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget* parent = nullptr);

    // As TF_PesquisaGlobal5::Open; on OK one text per selected row (the
    // current row when exactly one is selected; an empty list when none
    // is), nothing on cancel. A search that finds one row confirms it.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyleMultiplaSelecao Style, const QString& OrderField, const Binder& bind = {});

    // Selects every row of the result; the last one becomes current.
    void B_SelecionarTudoClick(QObject* Sender);
};

} // namespace lookup
