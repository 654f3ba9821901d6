#pragma once
// The export dialog: a format ("Excel" or "PDF") and a file path, and the
// save button that exports a report window's query (or, when the window
// gives one, its workbook) to a spreadsheet or its report to a PDF file
// through the export operations of a print window of its own. The path's
// extension follows the format. The dialog stays open after a save.

#include <memory>

#include <QPointer>

#include "framework/tf_consult_form5.h"
#include "framework/tf_print_form5.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Ui {
class TF_RelatorioExportar;
}

namespace db {
class Query;
}

namespace reportengine {
class Report;
}

namespace framework {

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    // The base's creation, then the private print window F_Print_Form5.
    void FormCreate() override;
    // Selects "Excel"; an empty path becomes the proposed file, as a workbook.
    void FormShow();
    // A path ending in the other format's extension takes the chosen one's.
    void cxComboFormaExportarChange(QObject* Sender);
    // The save dialog; a confirmed name goes into caminho, whatever the format.
    void b_arquivoClick(QObject* Sender);
    // The save: refuses an empty path with a message; a format other than
    // the first item ("Excel") exports ppRelatorio to caminho with the
    // extension ".pdf", the first the workbook, when given, to caminho with
    // ".xlsx", else Q_Registro to caminho as typed.
    void B_LocalizaClick(QObject* Sender);

    // Set by the opener before the dialog is shown: the report and either
    // its query or its workbook.
    db::Query* Q_Registro = nullptr;
    reportengine::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;
    TF_Print_Form5::WorkbookWriter planilha;
    // The proposed file (no folder, no extension); none when empty.
    QString nomePadrao;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label11;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QFileDialog* SaveDialog1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TF_RelatorioExportar> ui_;
    std::unique_ptr<TF_Print_Form5> printForm_;
};

// `caminho` with the extension `extensao` ("pdf", "xlsx") in place of a
// ".pdf" or ".xlsx" it ends in, else added.
QString withExtension(const QString& caminho, const QString& extensao);

// The export dialog being shown by exportar_relatorio; null otherwise.
extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;

} // namespace framework
