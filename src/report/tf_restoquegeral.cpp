/*
 * Builds the finished-product stock report window. The constructor registers the library's
 * resources and puts the designer body into the base form's client area. It then wires the filter
 * panel, the lookups and the three buttons, and only after that runs FormCreate. The report
 * catalogue is created on the first call to catalogue(). FormShow runs once, on the first show,
 * under ui::guard.
 */
#include "report/tf_restoquegeral.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "db/query.h"
#include "report/reportcatalogue.h"
#include "ui/application.h"
#include "ui/controlevents.h"
#include "ui_tf_restoquegeral.h"

// Resources of a static library are registered by hand (outside any namespace).
static void initReportResources()
{
    Q_INIT_RESOURCE(report);
}

namespace report {

QPointer<TF_REstoqueGeral> F_REstoqueGeral;

TF_REstoqueGeral::TF_REstoqueGeral(QWidget* parent)
    : framework::TF_Print_Form5(parent), ui(new Ui::TF_REstoqueGeral), Q_Parametros(std::make_unique<db::Query>())
{
    initReportResources();
    setObjectName(QStringLiteral("F_REstoqueGeral"));
    setWindowTitle(QStringLiteral("EST03 - Estoque Físico de Produto Acabado"));
    auto* body = new QWidget(clientArea());
    ui->setupUi(body);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    wireFilterPanel();
    wireLookups();
    // Preview and print share Imprime_Visualiza, which tells them apart by the sender it is given.
    B_Visualiza->setOnClick([this](QObject* sender) { Imprime_Visualiza(sender); });
    B_Imprime->setOnClick([this](QObject* sender) { Imprime_Visualiza(sender); });
    FormCreate();
    // The report's workbook or PDF through the export dialog, under the guard of the preview.
    B_Exportar->setVisible(true);
    // The export button passes through ExecutaVisualiza rather than straight to Imprime_Visualiza.
    B_Exportar->setOnClick([this](QObject* sender) { ExecutaVisualiza(sender); });
    resize(760, 665);
}

TF_REstoqueGeral::~TF_REstoqueGeral()
{
    ui::removeControlHandlers(this);
    delete ui;
}

ReportCatalogue& TF_REstoqueGeral::catalogue()
{
    // The catalogue is created on first use, so a window that never runs or exports a report never
    // builds it.
    if (!catalogue_)
        catalogue_ = std::make_unique<ReportCatalogue>();
    return *catalogue_;
}

void TF_REstoqueGeral::showEvent(QShowEvent* event)
{
    framework::TF_Print_Form5::showEvent(event);
    // A later show, after a hide or a restore, must not run FormShow again, because that would
    // reset the defaults over what the user typed.
    if (shown_)
        return;
    shown_ = true;
    ui::guard(this, [this] { FormShow(); });
}

} // namespace report
