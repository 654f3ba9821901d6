/*
 * Builds the export dialog on the consult window base. The designer form fills the client area,
 * the base's B_Localiza becomes the save button, and the base's detail and print buttons are
 * hidden. FormCreate gives the dialog a print window of its own and publishes it as F_Print_Form5.
 * B_LocalizaClick hands the path, together with the opener's report and its query or workbook, to
 * that window's exports. runExportDialog creates the dialog, points F_RelatorioExportar at it,
 * lets the caller fill its fields, and runs it modally; the dialog is released when that function
 * returns.
 */
#include "framework/tf_relatorioexportar.h"

#include <stdexcept>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/createform.h"
#include "framework/tf_print_form5.h"
#include "framework/toolbarstrip.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/speedbutton.h"
#include "ui_tf_relatorioexportar.h"

namespace framework {

QPointer<TF_RelatorioExportar> F_RelatorioExportar;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent), ui_(std::make_unique<Ui::TF_RelatorioExportar>())
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    auto* body = new QWidget(clientArea());
    ui_->setupUi(body);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    Label1 = ui_->Label1;
    cxComboFormaExportar = ui_->cxComboFormaExportar;
    Label11 = ui_->Label11;
    caminho = ui_->caminho;
    b_arquivo = ui_->b_arquivo;
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    B_Localiza->setOnClick([this](QObject* sender) { B_LocalizaClick(sender); });
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    connect(b_arquivo, &QToolButton::clicked, this, ui::guarded(this, [this] { b_arquivoClick(b_arquivo); }));
    connect(cxComboFormaExportar, &QComboBox::currentIndexChanged, this,
            ui::guarded(this, [this] { cxComboFormaExportarChange(cxComboFormaExportar); }));
    // The height is the form's 168 plus whatever the tool bar needs.
    resize(489, 168 + Panel_ToolBar->sizeHint().height());
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormCreate()
{
    TF_Consult_Form5::FormCreate();
    // The print window lives exactly as long as the dialog; because F_Print_Form5 is a QPointer,
    // it becomes null when the window is destroyed.
    printForm_ = createForm<TF_Print_Form5>();
    F_Print_Form5 = printForm_.get();
}

void TF_RelatorioExportar::FormShow()
{
    // Item 0 is the spreadsheet format, matching the .xlsx suffix proposed below.
    cxComboFormaExportar->setCurrentIndex(0);
    // The name goes into the documents folder: nomePadrao "Vendas" gives
    // "<documents>/Vendas.xlsx". A path already in the box is kept.
    if (caminho->text().isEmpty() && !nomePadrao.isEmpty())
        caminho->setText(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(nomePadrao + QStringLiteral(".xlsx")));
}

namespace {

bool endsInFormat(const QString& caminho)
{
    // The suffix is what follows the last dot and is compared without case, so "x.PDF" counts too.
    const QString suffix = QFileInfo(caminho).suffix();
    return suffix.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
        || suffix.compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString withExtension(const QString& caminho, const QString& extensao)
{
    // Examples: "a.xlsx" with "pdf" gives "a.pdf", "a.txt" gives "a.txt.pdf", and "a" gives
    // "a.pdf".
    const QString base = endsInFormat(caminho) ? caminho.left(caminho.lastIndexOf(u'.')) : caminho;
    return base + u'.' + extensao;
}

void TF_RelatorioExportar::cxComboFormaExportarChange(QObject*)
{
    // A path with any other suffix, or none, is left alone here; the save adds the extension when
    // it exports.
    if (endsInFormat(caminho->text()))
        caminho->setText(withExtension(caminho->text(), cxComboFormaExportar->currentIndex() == 0 ? QStringLiteral("xlsx")
                                                                                                  : QStringLiteral("pdf")));
}

void TF_RelatorioExportar::showEvent(QShowEvent* event)
{
    TF_Consult_Form5::showEvent(event);
    // The base's show handling runs first, and then the fields the opener set are applied.
    ui::guard(this, [this] { FormShow(); });
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    // A cancelled dialog, or one with no file chosen, leaves the path as it was.
    if (ui::dialogs().runModal(*SaveDialog1) == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(SaveDialog1->selectedFiles().first());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        ui::dialogs().message(ui::MessageKind::Information,
                              QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                              ui::Button::OK);
        caminho->setFocus();
        return;
    }
    // Both a report and either a query or a workbook are required, whichever format is chosen.
    if ((!Q_Registro && !planilha) || !ppRelatorio)
        throw std::logic_error("The export dialog was shown without its report and its query or workbook");
    // A text typed into the box that names no item selects none: PDF. The
    // path takes the format's extension once: not "x.pdf.pdf", nor "x.xlsx.pdf".
    const int formato = cxComboFormaExportar->findText(cxComboFormaExportar->currentText(), Qt::MatchFixedString);
    // A typed "excel" still finds item 0, because MatchFixedString ignores case.
    if (formato != 0)
        printForm_->exportar_pdf(*ppRelatorio, withExtension(caminho->text(), QStringLiteral("pdf")));
    else if (planilha)
        printForm_->exportar_planilha(planilha, withExtension(caminho->text(), QStringLiteral("xlsx")));
    else
        printForm_->exportar_excel2(*Q_Registro, caminho->text());
}

namespace {

// Shows a new export dialog, filled by `prepare`, modally; it is released when it closes.
void runExportDialog(const std::function<void(TF_RelatorioExportar&)>& prepare)
{
    // The active window becomes the parent, so the dialog opens over the report window that called
    // it.
    const auto dialog = createForm<TF_RelatorioExportar>(QApplication::activeWindow());
    F_RelatorioExportar = dialog.get();
    // prepare runs before runModal, so FormShow already sees nomePadrao and the other fields on
    // the first show.
    prepare(*dialog);
    ui::dialogs().runModal(*dialog);
}

} // namespace

void TF_Print_Form5::exportar_relatorio(db::Query& Q_Registro, reportengine::Report& ppRelatorio, int NumeroTotalColunas)
{
    // Capturing by reference holds because runExportDialog has returned before this function does.
    runExportDialog([&](TF_RelatorioExportar& dialog) {
        dialog.Q_Registro = &Q_Registro;
        dialog.ppRelatorio = &ppRelatorio;
        dialog.NumeroTotalColunas = NumeroTotalColunas;
    });
}

void TF_Print_Form5::exportar_relatorio(reportengine::Report& ppRelatorio, const WorkbookWriter& planilha, const QString& nome)
{
    runExportDialog([&](TF_RelatorioExportar& dialog) {
        dialog.ppRelatorio = &ppRelatorio;
        dialog.planilha = planilha;
        dialog.nomePadrao = nome;
    });
}

} // namespace framework
