/*
 * Extends the global window base with a close button on the tool bar, a context menu whose Sair
 * item also answers Esc anywhere in the window, black window text, and a key preview. Esc and the
 * menu item work by clicking B_Sair, so all three do the same thing.
 */
#include "framework/tf_single_form5.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "framework/buttonpictures.h"
#include "framework/keypreview.h"
#include "framework/toolbarstrip.h"
#include "ui/application.h"
#include "ui/speedbutton.h"

namespace framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Sair->setIcon(exitPicture());
    B_Sair->setOnClick([this](QObject* sender) { B_SairClick(sender); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    // A window-wide shortcut on an action added to the window makes Esc work without the menu
    // being open.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, ui::guarded(this, [this] { Sair1Click(Sair1); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });

    // The key preview is parented to the window, which owns it.
    new KeyPreview(this);
}

void TF_Single_Form5::FormCreate()
{
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // Clicking the button means Esc and the menu do whatever B_Sair's handler does, even after a
    // derived window changes it.
    B_Sair->click();
}

} // namespace framework
