#pragma once
// The earlier search dialog: the search dialog with its search button in
// the search panel (always enabled), "Contendo" first among the
// comparisons, no ordering argument, ROWID shown like any column, and a
// search that only reopens the grid, never confirming a row by itself.

#include "lookup/tf_pesquisaglobal5.h"

namespace lookup {

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // As TF_PesquisaGlobal5::Open, with no ordering column.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const Binder& bind = {});
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

} // namespace lookup
