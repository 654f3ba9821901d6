/*
 * Builds the base report window: a tool bar laid out above a client area, its buttons with
 * pictures and click handlers, captions translated from a resource table, and a key preview. A
 * derived window puts its own preview and print handlers on the buttons. FormCreate then takes
 * those handlers and puts guarded wrappers in their place. Each wrapper clears focus, refuses a
 * second click while the first is running, and resets its flag however the handler ends. The
 * window centres itself on its first show, and it lets Esc go up to its parent instead of closing.
 */
#include "framework/tf_print_form5.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/buttonpictures.h"
#include "framework/keypreview.h"
#include "framework/previewrunner.h"
#include "framework/toolbarstrip.h"
#include "ui/abort.h"
#include "ui/formtranslator.h"
#include "ui/windowplacement.h"

// Resources of a static library are registered by name, outside any namespace.
static void initFrameworkResources()
{
    Q_INIT_RESOURCE(framework);
}

namespace framework {

QPointer<TF_Print_Form5> F_Print_Form5;

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent)
{
    // The resources must be registered before the translator below reads its table from them.
    initFrameworkResources();
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Relatorio"));
    resize(481, 199);
    // Panel_ToolBar is used just below, so this call has to come first.
    clientArea_ = layOutBaseWindow(this, Panel_ToolBar);

    B_Visualiza = Panel_ToolBar->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                           QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"));
    B_Exportar = Panel_ToolBar->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                          QStringLiteral("Exportar"));
    B_Envia = Panel_ToolBar->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                       QStringLiteral("Enviar E-mail"));
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a janela"));
    Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), 8);
    // These two get no icon or handler here; a derived window has to supply both before showing
    // them.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);

    B_Visualiza->setIcon(previewPicture());
    B_Imprime->setIcon(printPicture());
    B_Sair->setIcon(exitPicture());

    // A derived window's constructor replaces these handlers; FormCreate then takes whatever is on
    // the buttons.
    B_Visualiza->setOnClick([this](QObject* sender) { B_VisualizaClick(sender); });
    B_Imprime->setOnClick([this](QObject* sender) { B_ImprimeClick(sender); });
    B_Sair->setOnClick([this](QObject* sender) { B_SairClick(sender); });

    siLang_F_Print_Form5 = new ui::FormTranslator(this, QStringLiteral(":/framework/tf_print_form5.tsv"),
                                                  QStringLiteral("siLangDispatcher_Main"));
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    keyPreview_ = new KeyPreview(this);
}

bool TF_Print_Form5::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // placed_ limits centring to the first show, so a later show keeps where the user moved the
    // window; isWindow skips centring when the form is embedded as a child.
    if (event->type() == QEvent::Show && !placed_ && isWindow()) {
        placed_ = true;
        ui::centerOnScreen(*this);
    }
    return handled;
}

void TF_Print_Form5::setKeyPreview(bool on)
{
    keyPreview_->setActive(on);
}

bool TF_Print_Form5::keyPreview() const
{
    return keyPreview_->isActive();
}

void TF_Print_Form5::FormCreate()
{
    // A window whose constructor ran it already keeps what it captured then.
    if (created_)
        return;
    created_ = true;
    QCoreApplication::processEvents();
    // Whatever is on the buttons now is what the wrappers will call. Calling FormCreate before the
    // derived window sets its handlers would capture the base's empty ones.
    EventoVisualizaFilho = B_Visualiza->onClick();
    EventoImprimeFilho = B_Imprime->onClick();
    B_Visualiza->setOnClick([this](QObject* sender) { ExecutaVisualiza(sender); });
    B_Imprime->setOnClick([this](QObject* sender) { ExecutaImprime(sender); });
    BotaoClicado = false;
}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Print_Form5::B_VisualizaClick(QObject*)
{
}

void TF_Print_Form5::B_ImprimeClick(QObject*)
{
}

void TF_Print_Form5::ExecutaVisualiza(QObject* Sender)
{
    guardedClick(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ExecutaImprime(QObject* Sender)
{
    guardedClick(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::guardedClick(const ui::SpeedButton::ClickHandler& handler, QObject* sender)
{
    // Dropping focus makes the field being edited finish its edit before the handler reads it.
    if (QWidget* active = focusWidget())
        active->clearFocus();
    // The flag is still set only while an earlier handler is running, for example when it runs a
    // modal loop and the user clicks again. The throw happens before Release exists, so the
    // running handler keeps the flag.
    if (BotaoClicado)
        throw ui::Abort();
    BotaoClicado = true;
    // Resetting in a destructor frees the guard whether the handler returns or throws, so a failed
    // click doesn't block later ones.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{BotaoClicado};
    // An empty handler runs nothing, but the flag is still set and reset.
    if (handler)
        handler(sender);
}

void TF_Print_Form5::Preview(QObject*, reportengine::Report& Report, const std::function<void()>& exportar)
{
    runPreview(Report, exportar);
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event)
{
    // A report window is closed by B_Sair, not by Esc.
    if (event->key() == Qt::Key_Escape) {
        // An ignored event goes on to the parent widget; passing it to QDialog would reject and
        // close the window.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace framework
