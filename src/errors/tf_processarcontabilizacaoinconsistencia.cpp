/*
 * Builds the accounting inconsistency window around one query, Q_Inconsistencia, which feeds both
 * the grid, through a QueryModel and the GridColumns that pick six fields, and the printed report,
 * through a pipeline bound to the layout under the name "Q_Relatorio". The footer label shows the
 * row count after each model reset and is kept under the first grid column as columns are resized,
 * moved or scrolled. FormCreate fills the company and period that RelatorioBeforePrint writes into
 * the report header before each run. registerInconsistencyReport gives the error window a function
 * that creates this window, reopens the query and shows it only when rows exist.
 */
#include "errors/tf_processarcontabilizacaoinconsistencia.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "db/formatsettings.h"
#include "errors/gridcolumns.h"
#include "errors/inconsistencyreport.h"
#include "framework/buttonpictures.h"
#include "framework/createform.h"
#include "framework/toolbarstrip.h"
#include "hostutils/dbutilities.h"
#include "framework/querypipeline.h"
#include "reportengine/devices.h"
#include "reportengine/displayformat.h"
#include "reportengine/engine.h"
#include "reportengine/layoutloader.h"
#include "reportengine/report.h"
#include "ui/dialogs.h"
#include "ui/querymodel.h"
#include "ui/resource.h"
#include "ui/speedbutton.h"

// Global because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initInconsistenciaResources()
{
    Q_INIT_RESOURCE(inconsistencia);
}

namespace errors {

namespace {

// The server's date in the short date format.
QString serverDate()
{
    // The server's date-time comes as a day number; only its date part is kept.
    return db::format::fromDays(hostutils::DataHoraServidor()).date().toString(QLatin1String(db::format::shortDateFormat));
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    initInconsistenciaResources();
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), 8);
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"));
    B_Imprime->setIcon(framework::printPicture());
    B_Imprime->setOnClick([this](QObject* sender) { B_ImprimeClick(sender); });

    // The statement is passed as its lines, trimmed of surrounding whitespace first.
    Q_Inconsistencia.setSql(ui::resourceText(QStringLiteral(":/errors/sql/inconsistencia.sql")).trimmed().split(u'\n'));
    DS_Inconsistencia = new ui::QueryModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    // The grid needs DS_Inconsistencia, so it is built after the model.
    buildGrid();

    Relatorio = reportengine::loadLayout(QStringLiteral(":/errors/layouts/Relatorio.xml"));
    // The report reads the same query as the grid, so both show the same rows.
    Q_Relatorio = std::make_unique<framework::QueryPipeline>(Q_Inconsistencia);
    Relatorio->bindPipeline(QStringLiteral("Q_Relatorio"), Q_Relatorio.get());

    DS_Inconsistencia->reload([](db::Query& query) { query.open(); });
}

// The grid, its columns over DS_Inconsistencia and the footer with the count.
void TF_ProcessarContabilizacaoInconsistencia::buildGrid()
{
    cxGrid1 = new QWidget(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    columns_ = new GridColumns(*DS_Inconsistencia,
                              {{QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA")},
                               {QStringLiteral("Data"), QStringLiteral("DATA")},
                               {QStringLiteral("Chave"), QStringLiteral("CHAVE")},
                               {QStringLiteral("Espécie"), QStringLiteral("ESPECIE")},
                               {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO")},
                               {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")}},
                              this);
    cxGrid1DBTableView1->setModel(columns_);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(cxGrid1DBTableView1->fontMetrics().height() + 6);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    gridLayout->addWidget(cxGrid1DBTableView1, 1);
    auto* footer = new QWidget(cxGrid1);
    footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    footer->setFixedHeight(22);
    cxGrid1DBTableView1Footer = new QLabel(footer);
    cxGrid1DBTableView1Footer->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    gridLayout->addWidget(footer);
    auto* clientLayout = new QVBoxLayout(clientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(cxGrid1);

    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { placeFooter(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeFooter(); });
    connect(cxGrid1DBTableView1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFooter(); });
    // Each reset of the source reaches this model, so the count is rewritten whenever the source
    // model resets.
    connect(columns_, &QAbstractItemModel::modelReset, this, [this] { showTotal(); });
}

// The grid outlives this part of the window: its signals must no longer
// reach the footer's placement while the base destroys it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    disconnect(cxGrid1DBTableView1->horizontalHeader(), nullptr, this, nullptr);
    disconnect(cxGrid1DBTableView1->horizontalScrollBar(), nullptr, this, nullptr);
    disconnect(columns_, nullptr, this, nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = hostutils::NomeEmpresa(hostutils::EmpresaAtual().toDouble());
    // Both ends of the period are the server's date, so the period is that one day, written twice
    // around " a ".
    sPeriodoContabil = serverDate() + QStringLiteral(" a ") + serverDate();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    reportengine::print(RelatorioPages(), true, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    Relatorio->component(QStringLiteral("pplbEmpresa")).setText(sEmpresaContabil);
    Relatorio->component(QStringLiteral("pplbPeriodo")).setText(sPeriodoContabil);
}

reportengine::Document TF_ProcessarContabilizacaoInconsistencia::RelatorioPages()
{
    // The header labels are set first, since the engine renders them while it runs.
    RelatorioBeforePrint(this);
    reportengine::Engine engine(*Relatorio);
    engine.run();
    return engine.takeDocument();
}

void TF_ProcessarContabilizacaoInconsistencia::showTotal()
{
    // The count is the grid's row count, which is the source's, written with the report engine's
    // display format.
    cxGrid1DBTableView1Footer->setText(reportengine::formatFloat(QStringLiteral("Total:,0"), columns_->rowCount()));
    placeFooter();
}

// The count stands under the "Empresa" column, wherever the column is.
void TF_ProcessarContabilizacaoInconsistencia::placeFooter()
{
    const QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    // sectionViewportPosition takes the logical index, so section 0, the Empresa column, is
    // followed wherever it has been moved or scrolled; the frame width accounts for the table's
    // border, so a 1-pixel frame and a section at 40 put the label at 43 after the 2-pixel inset.
    const int left = cxGrid1DBTableView1->frameWidth() + header->sectionViewportPosition(0);
    // At least as wide as the label needs, so a narrow column does not cut the total.
    const int width = qMax(header->sectionSize(0), cxGrid1DBTableView1Footer->sizeHint().width());
    cxGrid1DBTableView1Footer->setGeometry(left + 2, 2, width, 18);
}

void registerInconsistencyReport()
{
    setInconsistencyReport([] {
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        // The constructor already opened the query; closing and reopening reads the current rows.
        window->DS_Inconsistencia->reload([](db::Query& query) {
            query.close();
            query.open();
        });
        // With no rows the window is never shown.
        if (!window->Q_Inconsistencia.isEmpty())
            ui::dialogs().runModal(*window);
    });
}

} // namespace errors
