/*
 * Builds the report preview window: a tool bar with exit, print, export, page and zoom controls
 * above a PageViewer and its thumbnail strip, then a find box and a status line, plus a context
 * menu and window shortcuts. installPreview registers a runner that creates the window for each
 * report, runs it modally through Execute and deletes it afterwards. The viewer updates the
 * controls through its zoom, status and page signals; the page box drives the viewer through its
 * enter and exit signals and through key presses caught by eventFilter. Closing the window cancels
 * the viewer's production.
 */
#include "framework/tf_preview.h"

#include <climits>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "db/formatsettings.h"
#include "framework/buttonpictures.h"
#include "framework/findbox.h"
#include "framework/pageproducer.h"
#include "framework/pageviewer.h"
#include "framework/previewrunner.h"
#include "framework/thumbnailstrip.h"
#include "framework/tnumedit.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/speedbutton.h"

namespace framework {

// A QPointer becomes null when its window is deleted, so it does not dangle once installPreview's
// runner deletes the window.
QPointer<TF_Preview> F_Preview;

namespace {

// AdrockComboBox1Change finds an item by comparing the combo's text with `text`, so each entry's
// text picks its zoom; "Tamanho Normal" and "100%" both set 100 percent.
struct ZoomItem {
    const char* text;
    PageZoom zoom;
};

// The items of the zoom list, in their order, with what each sets.
const ZoomItem zoomItems[] = {
    {"Largura da Página", {ZoomSetting::PageWidth, 100}},
    {"Página Inteira", {ZoomSetting::WholePage, 100}},
    {"Tamanho Normal", {ZoomSetting::Percentage, 100}},
    {"10%", {ZoomSetting::Percentage, 10}},
    {"25%", {ZoomSetting::Percentage, 25}},
    {"50%", {ZoomSetting::Percentage, 50}},
    {"75%", {ZoomSetting::Percentage, 75}},
    {"100%", {ZoomSetting::Percentage, 100}},
    {"150%", {ZoomSetting::Percentage, 150}},
};

// Steps of a scroll bar that Page Up and Page Down move within a page.
constexpr int pageKeySteps = 10;

// The icon the desktop theme gives for `name`, else the style's standard pixmap.
QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback, const QStyle* style)
{
    return QIcon::fromTheme(QLatin1String(name), style->standardIcon(fallback));
}

// Moves by whole single steps: with a single step of 20, steps -1 takes a value of 100 to 80;
// setValue keeps the result within the bar's range.
void stepBar(QScrollBar* bar, int steps)
{
    bar->setValue(bar->value() + steps * bar->singleStep());
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Visualização"));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    resize(979, 692);
    // Opens maximized; the size above applies when the window is restored.
    setWindowState(Qt::WindowMaximized);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // buildToolBar creates NumEdit1 and AdrockComboBox1, so it must run before the connections
    // below.
    buildToolBar();
    column->addWidget(ToolBar1);

    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    ppViewer1 = new PageViewer(this);
    // The thumbnail strip and the find box keep the viewer by reference, so the viewer is created
    // before them.
    Thumbnails = new ThumbnailStrip(*ppViewer1, this);
    pages->addWidget(Thumbnails);
    pages->addWidget(ppViewer1, 1);
    column->addLayout(pages, 1);
    Find = new FindBox(*ppViewer1, this);
    column->addWidget(Find);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* statusRow = new QHBoxLayout(Panel1);
    statusRow->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    statusRow->addWidget(L_Status);
    column->addWidget(Panel1);

    buildMenu();
    // Needs Find, created above, since the find actions connect to its slots.
    buildFindShortcuts();

    connect(ppViewer1, &PageViewer::zoomChanged, this, &TF_Preview::showViewerZoom);
    connect(ppViewer1, &PageViewer::statusChanged, this, [this] { ppViewer1StatusChange(ppViewer1); });
    connect(NumEdit1, &TNumEdit::entered, this, ui::guarded(NumEdit1, [this] { NumEdit1Enter(NumEdit1); }));
    connect(ppViewer1, &PageViewer::pageChanged, this, [this] { ppViewer1PageChange(ppViewer1); });
    connect(NumEdit1, &TNumEdit::exited, this, ui::guarded(NumEdit1, [this] { NumEdit1Exit(NumEdit1); }));
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            ui::guarded(AdrockComboBox1, [this] { AdrockComboBox1Change(AdrockComboBox1); }));
    // NumEdit1's key presses and shortcut overrides reach eventFilter before the box handles them.
    NumEdit1->installEventFilter(this);
    // Called once directly, so the status label and navigation buttons match the viewer before its
    // first statusChanged.
    ppViewer1StatusChange(ppViewer1);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Holds the 50-pixel buttons under a 2-pixel top margin, with the sunken line along the
    // bottom.
    ToolBar1->setFixedHeight(55);
    auto* bar = new QVBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 0);
    row->setSpacing(2);
    bar->addLayout(row, 1);
    auto* edge = new QFrame(ToolBar1);
    edge->setFrameShape(QFrame::HLine);
    edge->setFrameShadow(QFrame::Sunken);
    bar->addWidget(edge);

    // Caption under a 24-pixel icon in a 65 by 50 button; each call appends to `row`, so the call
    // order below sets the left-to-right order.
    const auto bigButton = [this, row](const char* name, const char* caption, const char* hint, const QIcon& icon) {
        auto* button = new ui::SpeedButton(QLatin1String(name), QString::fromUtf8(caption), QString::fromUtf8(hint),
                                           ToolBar1);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(65, 50);
        row->addWidget(button);
        return button;
    };
    B_Sair = bigButton("B_Sair", "&Sair", "Fechar a janela",
                       themeIcon("application-exit", QStyle::SP_DialogCloseButton, style()));
    B_Imprime = bigButton("B_Imprime", "&Imprime", "Imprimir o relatório", printPicture());
    B_Exportar = bigButton("B_Exportar", "E&xportar", "Exportar",
                           themeIcon("document-save-as", QStyle::SP_DialogSaveButton, style()));
    // Hidden until Execute finds an export to offer.
    B_Exportar->setVisible(false);
    auto* divider = new QWidget(ToolBar1);
    divider->setObjectName(QStringLiteral("ToolButton7"));
    divider->setFixedWidth(8);
    row->addWidget(divider);

    // groupPanel sets Label2 through its reference parameter.
    Panel2 = groupPanel(QStringLiteral("Panel2"), QStringLiteral("Label2"), QStringLiteral("Paginação"), Label2);
    auto* pages = new QHBoxLayout;
    pages->setSpacing(1);
    const auto navButton = [this, pages](const char* name, const char* hint, const QIcon& icon) {
        auto* button = new ui::SpeedButton(QLatin1String(name), QString(), QString::fromUtf8(hint), Panel2);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(icon);
        button->setFixedSize(25, 25);
        pages->addWidget(button);
        return button;
    };
    SpeedButton3 = navButton("SpeedButton3", "Primeira página",
                             themeIcon("go-first", QStyle::SP_MediaSkipBackward, style()));
    SpeedButton4 = navButton("SpeedButton4", "Página anterior",
                             themeIcon("go-previous", QStyle::SP_MediaSeekBackward, style()));
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedSize(64, 25);
    pages->addWidget(NumEdit1);
    SpeedButton5 = navButton("SpeedButton5", "Próxima página",
                             themeIcon("go-next", QStyle::SP_MediaSeekForward, style()));
    SpeedButton6 = navButton("SpeedButton6", "Última página",
                             themeIcon("go-last", QStyle::SP_MediaSkipForward, style()));
    // The cast holds because groupPanel gives each panel a QVBoxLayout.
    static_cast<QVBoxLayout*>(Panel2->layout())->addLayout(pages);
    row->addWidget(Panel2);

    Panel3 = groupPanel(QStringLiteral("Panel3"), QStringLiteral("Label3"), QStringLiteral("Zoom"), Label3);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // Filled in the order of zoomItems, so index 0 is "Largura da Página", the item FormShow
    // selects.
    for (const ZoomItem& item : zoomItems)
        AdrockComboBox1->addItem(QString::fromUtf8(item.text));
    AdrockComboBox1->setFixedSize(130, 25);
    Panel3->layout()->addWidget(AdrockComboBox1);
    row->addWidget(Panel3);
    row->addStretch(1);

    // Handlers are attached once every button exists.
    B_Sair->setOnClick([this](QObject* sender) { B_SairClick(sender); });
    B_Imprime->setOnClick([this](QObject* sender) { B_ImprimeClick(sender); });
    B_Exportar->setOnClick([this](QObject* sender) { B_ExportarClick(sender); });
    SpeedButton3->setOnClick([this](QObject* sender) { SpeedButton3Click(sender); });
    SpeedButton4->setOnClick([this](QObject* sender) { SpeedButton4Click(sender); });
    SpeedButton5->setOnClick([this](QObject* sender) { SpeedButton5Click(sender); });
    SpeedButton6->setOnClick([this](QObject* sender) { SpeedButton6Click(sender); });
}

// A sunken panel with a centered caption at the top; `title` receives the caption label, so the
// caller's member is set, and the caller adds its controls to the vertical layout below the
// caption.
QFrame* TF_Preview::groupPanel(const QString& name, const QString& titleName, const QString& caption, QLabel*& title)
{
    auto* panel = new QFrame(ToolBar1);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(3, 1, 3, 2);
    layout->setSpacing(1);
    title = new QLabel(caption, panel);
    title->setObjectName(titleName);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return panel;
}

void TF_Preview::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu action also becomes an action of the window, and its triggered signal is connected
    // below under ui::guarded.
    const auto item = [this](const char* name, const char* caption, const QKeySequence& shortcut) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        // The window's own actions, so that their shortcuts work without the menu.
        addAction(action);
        return action;
    };
    Imprime1 = item("Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = item("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = item("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    // Escape reaches Sair1Click, which clicks B_Sair, which closes the window.
    Sair1 = item("Sair1", "Sair", QKeySequence(Qt::Key_Escape));

    connect(Imprime1, &QAction::triggered, this, ui::guarded(Imprime1, [this] { Imprime1Click(Imprime1); }));
    connect(Irparapgina1, &QAction::triggered, this,
            ui::guarded(Irparapgina1, [this] { Irparapgina1Click(Irparapgina1); }));
    connect(Zoom1, &QAction::triggered, this, ui::guarded(Zoom1, [this] { Zoom1Click(Zoom1); }));
    connect(Sair1, &QAction::triggered, this, ui::guarded(Sair1, [this] { Sair1Click(Sair1); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in the window's coordinates; popup needs screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

// Ctrl+F, F3 and Shift+F3 are window actions outside the menu, connected straight to the find box.
void TF_Preview::buildFindShortcuts()
{
    const auto shortcut = [this](const char* name, const char* caption, const QKeySequence& keys) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        addAction(action);
        return action;
    };
    QAction* open = shortcut("Localizar1", "Localizar", QKeySequence(Qt::CTRL | Qt::Key_F));
    QAction* next = shortcut("LocalizarProxima1", "Localizar a próxima", QKeySequence(Qt::Key_F3));
    QAction* previous = shortcut("LocalizarAnterior1", "Localizar a anterior", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(open, &QAction::triggered, Find, &FindBox::open);
    connect(next, &QAction::triggered, Find, &FindBox::findNext);
    connect(previous, &QAction::triggered, Find, &FindBox::findPrevious);
}

void TF_Preview::showViewerZoom()
{
    // Without the blocker, the new index would fire currentIndexChanged, set the zoom back into
    // the viewer and move the focus to NumEdit1.
    const QSignalBlocker quiet(AdrockComboBox1);
    // At 100 percent this selects "100%", not "Tamanho Normal"; a percentage not in the list, such
    // as 120, makes findText return -1, which leaves no item selected.
    AdrockComboBox1->setCurrentIndex(
        AdrockComboBox1->findText(QStringLiteral("%1%").arg(ppViewer1->zoom().percentage)));
}

void TF_Preview::Execute(reportengine::Report& Report)
{
    // Export is offered only when previewExport returns a callable.
    B_Exportar->setVisible(static_cast<bool>(previewExport()));
    // The window does not own the report; the viewer keeps only its address while the window runs.
    ppViewer1->setReport(&Report);
    // The viewer lets go of the report however the window ends.
    struct Detach {
        PageViewer* viewer;
        ~Detach() { viewer->setReport(nullptr); }
    } detach{ppViewer1};
    // Blocks until the window closes; Detach's destructor then runs, also when runModal throws.
    ui::dialogs().runModal(*this);
}

void TF_Preview::B_SairClick(QObject*)
{
    // close() goes through closeEvent, which cancels the page production.
    close();
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    ppViewer1->print();
}

// The export reads the report's rows again: it waits for the pages to be
// produced, so that it never takes rows from under the production.
void TF_Preview::B_ExportarClick(QObject*)
{
    // A cancelled or failed production left only part of the pages, so it is refused here with a
    // message for the user.
    const PageProducer::State state = ppViewer1->producer().state();
    if (state == PageProducer::State::Cancelled || state == PageProducer::State::Failed)
        throw std::runtime_error("O relatório não foi gerado até o fim e não pode ser exportado.");
    // previewExport is read again when the callback runs rather than captured now, and is called
    // only if still set.
    ppViewer1->producer().whenFinished([] {
        if (previewExport())
            previewExport()();
    });
}

void TF_Preview::SpeedButton3Click(QObject*)
{
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*)
{
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*)
{
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*)
{
    ppViewer1->lastPage();
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    // Executed_ is reset by FormShow, so reproduce runs on the first entry into the box after each
    // showing and not on later ones.
    if (Executed_)
        return;
    ppViewer1->reproduce();
    Executed_ = true;
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    // The box's value goes through the module's text format to an integer, then is clamped into
    // int range: 12 gives page 12, and 3e9 gives INT_MAX.
    const std::int64_t page = db::format::parseInteger(db::format::floatToText(NumEdit1->value()));
    ppViewer1->gotoPage(static_cast<int>(std::clamp<std::int64_t>(page, INT_MIN, INT_MAX)));
}

void TF_Preview::NumEdit1KeyDown(QObject*, QKeyEvent* Key)
{
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // Ctrl alone, a keypad flag aside: Ctrl+Home goes to the first page, while Ctrl+Shift+Home
    // only scrolls to the top of the page shown.
    const bool ctrlAlone = (Key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const int page = ppViewer1->absolutePageNo();
    // The pages stand one under the other: the top and the bottom are those of the page shown.
    const int top = ppViewer1->pageScrollTop(page);
    const int bottom = ppViewer1->pageScrollBottom(page);
    const int pageKeyMove = pageKeySteps * v->singleStep();
    switch (Key->key()) {
    // Enter moves to the typed page at once, without waiting for the focus to leave the box.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(NumEdit1);
        break;
    case Qt::Key_PageUp:
        // Within the page, Page Up scrolls up but not past its top; already at the top, it shows
        // the previous page from its bottom, and on page 1 it does nothing.
        if (v->value() > top)
            v->setValue(std::max(top, v->value() - pageKeyMove));
        else if (page > 1)
            ppViewer1->gotoPage(page - 1, PageViewer::Edge::Bottom);
        break;
    case Qt::Key_PageDown:
        // Past the last page only while the page count is still unknown, as pages may still be
        // produced.
        if (v->value() < bottom)
            v->setValue(std::min(bottom, v->value() + pageKeyMove));
        else if (page < ppViewer1->pageCount() || !ppViewer1->pageCountKnown())
            ppViewer1->gotoPage(page + 1, PageViewer::Edge::Top);
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            v->setValue(top);
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            v->setValue(bottom);
        break;
    case Qt::Key_Up:
        stepBar(v, -1);
        break;
    case Qt::Key_Down:
        stepBar(v, 1);
        break;
    case Qt::Key_Left:
        stepBar(h, -1);
        break;
    case Qt::Key_Right:
        stepBar(h, 1);
        break;
    default:
        break;
    }
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    const QString chosen = AdrockComboBox1->currentText();
    // Every item is compared; with a non-editable list the text always matches one.
    for (const ZoomItem& item : zoomItems) {
        if (chosen == QString::fromUtf8(item.text))
            ppViewer1->setZoom(item.zoom);
    }
    // The focus goes back to the page box, so the arrow and page keys keep reaching the viewer
    // through eventFilter.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    L_Status->setText(ppViewer1->status());
    enableNavigation();
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    NumEdit1->setValue(ppViewer1->absolutePageNo());
    enableNavigation();
}

void TF_Preview::enableNavigation()
{
    const int page = ppViewer1->absolutePageNo();
    const bool before = page > 1;
    const bool producing = ppViewer1->producer().state() == PageProducer::State::Producing;
    // On page 1 of 5, first and previous are off and next and last are on; on page 5 of 5 they are
    // on only while pages are still being produced; page 0 disables all four.
    const bool after = page >= 1 && (page < ppViewer1->pageCount() || producing);
    SpeedButton3->setEnabled(before);
    SpeedButton4->setEnabled(before);
    SpeedButton5->setEnabled(after);
    SpeedButton6->setEnabled(after);
}

void TF_Preview::FormShow(QObject*)
{
    // The next entry into the page box reproduces the pages again.
    Executed_ = false;
    const QSignalBlocker quiet(AdrockComboBox1);
    // Shows the first zoom item without firing AdrockComboBox1Change, so the viewer's zoom is left
    // as it is.
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::Imprime1Click(QObject*)
{
    // The menu item clicks the button, so the same handler runs as for a mouse click.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click(QObject*)
{
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click(QObject*)
{
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Sair1Click(QObject*)
{
    // Closes the window through the same button handler.
    B_Sair->click();
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != NumEdit1)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window's shortcuts come before the box's own (Ctrl+Z is Zoom, not undo).
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : actions()) {
            // Returning true keeps the event from the box, so the box cannot claim the key and the
            // window's action is triggered.
            if (action->shortcut() == pressed)
                return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The key press goes on to the box after this, since the filter returns false.
        ui::guard(NumEdit1, [this, key] { NumEdit1KeyDown(NumEdit1, key); });
    }
    return false;
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program starts reset the window; a show from the window system, such as a
    // restore from minimized, does not.
    if (!event->spontaneous())
        FormShow(this);
}

void TF_Preview::closeEvent(QCloseEvent* event)
{
    // Page production is stopped before the window closes.
    ppViewer1->cancel();
    QDialog::closeEvent(event);
}

void installPreview()
{
    setPreviewRunner([](reportengine::Report& report) {
        // The active window, as parent, keeps the preview above it.
        F_Preview = new TF_Preview(QApplication::activeWindow());
        // Deletes the window when Execute returns or throws; F_Preview then becomes null.
        const std::unique_ptr<TF_Preview> release(F_Preview.data());
        F_Preview->Execute(report);
    });
}

} // namespace framework
