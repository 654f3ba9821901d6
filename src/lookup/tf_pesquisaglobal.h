#pragma once
// The earliest search dialog: the caller writes the dialog's own query, a
// statement that compares a column with the parameter WordSearch (with
// LIKE :WordSearch ESCAPE '\', since the typed text's wildcards are
// searched as text); the user types a text and picks how it must match
// ("Conteúdo", "Iniciado por", "Finalizado por"), and the dialog returns a
// column of the confirmed row and keeps all of its columns. A title click
// re-sorts the whole text, alternating ascending and descending.

#include <QVariantList>

#include "lookup/tf_pesquisaglobal5.h"

namespace Ui {
class TF_PesquisaGlobal;
}

namespace lookup {

class TF_PesquisaGlobal : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // 1-based column of the confirmed row that Open returns.
    int ResultField = 1;
    // Whether the search panel is shown.
    bool WordSearch = false;
    Ui::TF_PesquisaGlobal* uiModo;

    // Shows the dialog on Query (which the caller has written) modally; the
    // value of column ResultField of the confirmed row, null on cancel. The
    // query is closed on return.
    QVariant Open();
    // The value of column `index` (1-based) of the last confirmed row;
    // throws std::out_of_range beyond its columns.
    QVariant GetResults(int index) const;

    // Binds the typed text, as a pattern of the chosen mode, and reopens.
    void B_LocalizaClick(QObject* Sender) override;
    // Re-sorts the text by the column; a text that then fails shows "Erro
    // no filtro!", gets its old text back and ends in the silent abort.
    void DBGrid1TitleClick(int column) override;

protected:
    // Empties the search box, shows the panel as WordSearch says, searches.
    void FormShow() override;

private:
    QVariantList Results;
};

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

} // namespace lookup
