#pragma once
// The accounting inconsistency window: the rows the host's online
// accounting left in ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO in a grid with
// their count, and their report, printed with the company and the period
// in its header and every error description in full.

#include <memory>

#include "db/query.h"
#include "framework/tf_single_form5.h"
#include "reportengine/document.h"

class QLabel;
class QTableView;

namespace framework {
class QueryPipeline;
}

namespace reportengine {
class Report;
}

namespace ui {
class QueryModel;
class SpeedButton;
} // namespace ui

namespace errors {

class GridColumns;

class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    // Lays the window out, loads the report and opens Q_Inconsistencia;
    // throws when the query or the layout fails.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The base's creation, then the company and the period of the report's
    // header from the session's company and the server's date.
    void FormCreate() override;
    // Prints the report on a printer chosen in the print dialog.
    void B_ImprimeClick(QObject* Sender);
    // Writes the company and the period into the report's header.
    void RelatorioBeforePrint(QObject* Sender);
    // The pages of Relatorio over the rows of Q_Inconsistencia, as printing
    // produces them; throws what the report engine throws.
    reportengine::Document RelatorioPages();

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    ui::SpeedButton* B_Imprime;
    db::Query Q_Inconsistencia;
    ui::QueryModel* DS_Inconsistencia;
    QWidget* cxGrid1;
    QTableView* cxGrid1DBTableView1;
    QLabel* cxGrid1DBTableView1Footer;
    std::unique_ptr<reportengine::Report> Relatorio;

private:
    void buildGrid();
    void showTotal();
    void placeFooter();

    GridColumns* columns_;
    std::unique_ptr<framework::QueryPipeline> Q_Relatorio;
};

// Makes the error window show this window for the errors of the host's
// online accounting: created, its query reopened, shown modally when the
// query has rows, released afterwards (also when something fails).
void registerInconsistencyReport();

} // namespace errors
