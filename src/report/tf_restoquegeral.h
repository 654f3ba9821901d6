#pragma once
// The stock report window of finished product: the filter panel, the show-
// time defaults and description lookups, and the report run that picks a
// dataset and a layout per break and previews or prints it. The handlers
// are methods named after their control and event, split by concern over
// tf_restoquegeral_*.cpp.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include "framework/tf_print_form5.h"
#include "report/runsnapshot.h"

class QPlainTextEdit;

namespace Ui {
class TF_REstoqueGeral;
}

namespace db {
class Query;
}

namespace reportengine {
class Report;
}

namespace report {

class ReportCatalogue;

class TF_REstoqueGeral : public framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_REstoqueGeral(QWidget* parent = nullptr);
    ~TF_REstoqueGeral() override;

    // The filter panel's controls, by their names (ui->edt_empresa, ...).
    Ui::TF_REstoqueGeral* ui;

    // Filter panel.
    void ValidaPeriodos();
    void ValidaDiasEstoque();
    void Chk_PeriodoClick(QObject* Sender);
    void chk_dataEmbalagemClick(QObject* Sender);
    void ckbMixProdutoClick(QObject* Sender);
    void ckbDataBaseClick(QObject* Sender);
    void TipoProdutoClick(QObject* Sender);
    void rgTipoRelatorioClick(QObject* Sender);
    void EdtDiasEstoqueIniExit(QObject* Sender);
    void EdtDiasEstoqueFimExit(QObject* Sender);

    // Show-time defaults and lookups.
    void FormShow();
    void edt_empresaExit(QObject* Sender);
    void Edt_AlmoxarifadoExit(QObject* Sender);
    void edLinhaExit(QObject* Sender);
    void edCamaraExit(QObject* Sender);
    void edContratoExit(QObject* Sender);
    void edtConservacaoExit(QObject* Sender);
    void EdtProdutoExit(QObject* Sender);
    void edtMixProdutoExit(QObject* Sender);
    void Edt_EnderecoExit(QObject* Sender);
    void cmbQuebraChange(QObject* Sender);
    void PesquisaAlmoxarifado(int Empresa, QString Almoxarifado, bool Pesquisar);
    void CarregaAlmoxarifadoPadrao(const QString& Empresa);
    void AjustaPainelLoteAbate(double Empresa);
    bool CamaraPossuiEstrutura(double Camara);
    void ExibePainelCamaraEndereco(bool Mostrar);

    // Search buttons (F3 in a field clicks its button): a chosen code is
    // written into its field and the field's exit handler runs; the list
    // memos get every chosen value appended as a line.
    void btn_empresaClick(QObject* Sender);
    void b_almoxarifadoClick(QObject* Sender);
    void b_LinhaClick(QObject* Sender);
    void b_CamaraClick(QObject* Sender);
    void b_ContratoClick(QObject* Sender);
    void btnConservacaoClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void btnMixProdutoClick(QObject* Sender);
    void btnEspecieMovimentoClick(QObject* Sender);
    void btnLoteAbateClick(QObject* Sender);
    void SpB_EnderecoClick(QObject* Sender);

    // The report run: previews for B_Visualiza (the preview offering the
    // export), opens the export dialog for B_Exportar, prints for any other sender.
    void Imprime_Visualiza(QObject* Sender);

    // The filter panel as one frozen value, without the value lists and
    // the run state, which the run fills in.
    RunSnapshot runSnapshot() const;

    QString V_Id_EnderecoAlmoxarifado = QStringLiteral("0");
    QString V_CodigoCamara;

    // Where a print goes instead of the printer: a PDF file, or PNG pages
    // (FILE-1.png, FILE-2.png, ... for FILE.png); empty for the printer.
    QString arquivoSaida;

    // The report catalogue with the window's datasets and layouts; after a
    // run, run() holds what the run bound and printed.
    ReportCatalogue& catalogue();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The break of the break list's current item; none when no item is current.
    std::optional<datasets::Quebra> quebraEscolhida() const;
    void printLayout(reportengine::Report& layout);
    void wireFilterPanel();
    void wireLookups();
    void wireSearchButtons();
    // The warehouse search of the company: the chosen code, none on cancel.
    std::optional<QString> escolheAlmoxarifado(int Empresa);
    // Appends the values chosen in a multiple-selection search to `memo`.
    void appendChosen(QPlainTextEdit* memo, const QString& Sql, const std::function<void(db::Query&)>& bind);

    std::unique_ptr<db::Query> Q_Parametros;
    std::unique_ptr<ReportCatalogue> catalogue_;
    bool shown_ = false;
};

// The stock report window created last.
extern QPointer<TF_REstoqueGeral> F_REstoqueGeral;

} // namespace report
