#pragma once
// A base for consultation windows: find, details, print and chart buttons
// after B_Sair, and the re-sorting of a grid's query by a click on a column
// title.

#include <QPrinter>

#include "framework/tf_single_form5.h"

class QPrintDialog;
class QTableView;

namespace framework {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    // Takes the focus away, so that the field being edited finishes its
    // edit (its exit handler runs) before a derived window's search goes on.
    void B_LocalizaClick(QObject* Sender);
    // Re-sorts the query behind `grid` (a ui::QueryModel) by the field of
    // `column`, ascending: the text from the last "/* Clausula ORDER BY */"
    // line on is replaced by that marker and the new ordering clause, and
    // the query opens again. Database errors propagate; the query then
    // stays closed with the new text.
    void CliqueTitulo(QTableView* grid, int column);
    // Makes a click on a column title of `grid` call CliqueTitulo.
    void attachTitleClick(QTableView* grid);

    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;
    QPrintDialog* PrintDialog1;

private:
    QPrinter printer_;
};

} // namespace framework
