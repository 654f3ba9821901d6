#pragma once
// The base of report windows: a tool bar with preview, print and close
// (export and send hidden), preview and print clicks routed to the derived
// window's own handlers under a guard against a second click while the
// first is handled, captions and hints in the user's language, and the
// export operations that report windows call (tf_print_form5_*.cpp).

#include <functional>

#include <QDialog>
#include <QPointer>

#include "ui/speedbutton.h"

namespace db {
class Query;
}

namespace reportengine {
class Report;
}

namespace ui {
class FormTranslator;
}

namespace framework {

class KeyPreview;
class ToolBarStrip;

class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    // Captures the click handlers that the derived window gave B_Visualiza
    // and B_Imprime and puts ExecutaVisualiza and ExecutaImprime in their
    // place; a second call does nothing. Derived windows that override it
    // call it first.
    virtual void FormCreate();
    // The key preview (Enter moves to the next control): on at creation.
    void setKeyPreview(bool on);
    bool keyPreview() const;
    // Closes the window.
    void B_SairClick(QObject* Sender);
    // The base's own preview and print handlers: they do nothing.
    void B_VisualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);

    // Guarded calls of the captured handlers with the same sender: the
    // field being edited finishes first; a click while one is being handled
    // ends silently (ui::Abort).
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    // Shows `Report` in the preview window F_Preview, modally, and releases
    // the window when it closes; the preview's "Exportar" runs `exportar`,
    // and is hidden without it.
    void Preview(QObject* Sender, reportengine::Report& Report, const std::function<void()>& exportar = {});

    // Writes a report window's workbook of its report to a path.
    using WorkbookWriter = std::function<void(const QString& caminho)>;

    // The query's rows to a spreadsheet at caminho, replacing a file there
    // without asking (writeQueryWorkbook), then the question whether to open
    // it. Every failure ends in the message "Erro ao Gerar Arquivo! ...";
    // nothing is thrown.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    // The query's rows to a spreadsheet at caminho after asking whether to
    // replace an existing file: the first NumeroTotalColunas fields (0: all),
    // the header written with the first row, cells typed by their text
    // (textcellkind.h), columns widened to their texts, then the success
    // message. Failures propagate; the file is then not written.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The report's pages to a PDF file at caminho after asking whether to
    // replace an existing file, then the success message. Failures propagate.
    void exportar_pdf(reportengine::Report& ppRelatorio, const QString& caminho);
    // A report window's workbook to a spreadsheet at caminho after asking
    // whether to replace an existing file, then the question whether to
    // open it. Failures propagate; the file is then not written.
    void exportar_planilha(const WorkbookWriter& planilha, const QString& caminho);
    // The export dialog F_RelatorioExportar for the query and the report,
    // modally; it is released when it closes.
    void exportar_relatorio(db::Query& Q_Registro, reportengine::Report& ppRelatorio, int NumeroTotalColunas);
    // The export dialog for a report whose spreadsheet is its workbook,
    // proposing the file `nome` (the report's title and date) in the user's
    // documents folder.
    void exportar_relatorio(reportengine::Report& ppRelatorio, const WorkbookWriter& planilha, const QString& nome);
    // Shows a saved spreadsheet in the first program that takes it
    // (spreadsheetopeners.h), else the warning ".:: Advertência ::.";
    // never throws.
    void abrir_planilha(const QString& caminho);

    // Where a derived window places its content.
    QWidget* clientArea() const { return clientArea_; }

    ToolBarStrip* Panel_ToolBar;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    ui::SpeedButton* B_Sair;
    ui::FormTranslator* siLang_F_Print_Form5;

    bool BotaoClicado = false;
    ui::SpeedButton::ClickHandler EventoVisualizaFilho;
    ui::SpeedButton::ClickHandler EventoImprimeFilho;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Centres the window on the screen the first time it is shown, once the
    // derived window's show handler has given it its size.
    bool event(QEvent* event) override;

private:
    KeyPreview* keyPreview_;
    void guardedClick(const ui::SpeedButton::ClickHandler& handler, QObject* sender);

    QWidget* clientArea_;
    bool created_ = false;
    bool placed_ = false;
};

// The print window on which the export dialog runs its exports.
extern QPointer<TF_Print_Form5> F_Print_Form5;

} // namespace framework
