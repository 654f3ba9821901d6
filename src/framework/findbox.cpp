/*
 * A find bar under the preview pages. It lays out a caption, a query field, previous and next
 * buttons, a message label and a close button in one row. It hands the query to a PageFinder that
 * searches the viewer's pages. The finder's found, waiting and notFound signals become a marked
 * hit on the viewer or a message in the label. Esc is claimed at ShortcutOverride so that it
 * arrives as a key press, which hides the box.
 */
#include "framework/findbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "framework/pagefinder.h"
#include "framework/pageproducer.h"
#include "framework/pageviewer.h"
#include "reportengine/document.h"

namespace framework {

FindBox::FindBox(PageViewer& viewer, QWidget* parent)
    : QFrame(parent), viewer_(viewer), finder_(new PageFinder(viewer, this))
{
    setObjectName(QStringLiteral("FindBox"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* caption = new QLabel(QStringLiteral("Localizar:"), this);
    row->addWidget(caption);
    queryEdit = new QLineEdit(this);
    queryEdit->setObjectName(QStringLiteral("queryEdit"));
    queryEdit->setToolTip(QStringLiteral("Texto ou número da caixa a localizar nas páginas"));
    queryEdit->setFixedWidth(220);
    caption->setBuddy(queryEdit);
    row->addWidget(queryEdit);
    // Buttons are added to the row in the order they are created. The close button is created
    // after the message label, so it stands at the right end.
    const auto button = [this, row](const char* name, const char* text, const char* hint) {
        auto* tool = new QToolButton(this);
        tool->setObjectName(QLatin1String(name));
        tool->setText(QString::fromUtf8(text));
        tool->setToolTip(QString::fromUtf8(hint));
        tool->setAutoRaise(true);
        row->addWidget(tool);
        return tool;
    };
    previousButton = button("previousButton", "Anterior", "Ocorrência anterior (Shift+F3)");
    nextButton = button("nextButton", "Próxima", "Próxima ocorrência (F3)");
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    QFont bold = messageLabel->font();
    bold.setBold(true);
    messageLabel->setFont(bold);
    // Stretch factor 1 gives the message label all the spare width, which pushes the close button
    // to the right edge.
    row->addWidget(messageLabel, 1);
    closeButton = button("closeButton", "Fechar", "Fechar a localização");
    // The box starts hidden; open() or a search shows it.
    hide();

    connect(queryEdit, &QLineEdit::returnPressed, this, &FindBox::findNext);
    // Any edit of the query drops the message of the previous search.
    connect(queryEdit, &QLineEdit::textEdited, messageLabel, &QLabel::clear);
    connect(nextButton, &QToolButton::clicked, this, &FindBox::findNext);
    connect(previousButton, &QToolButton::clicked, this, &FindBox::findPrevious);
    connect(closeButton, &QToolButton::clicked, this, &FindBox::dismiss);
    // A hit carries only a page index and an item index. The item's rectangle in millimetres is
    // read from the document, so the viewer can mark the item and scroll to it.
    connect(finder_, &PageFinder::found, this, [this](const PageHit& hit) {
        const reportengine::Document* document = viewer_.producer().document();
        const reportengine::DrawItem& item = document->page(hit.pageIndex).items().at(hit.item);
        messageLabel->clear();
        viewer_.showHit(hit.pageIndex, reportengine::Document::rect(item));
    });
    connect(finder_, &PageFinder::waiting, this,
            [this] { messageLabel->setText(QStringLiteral("Procurando nas páginas em geração...")); });
    connect(finder_, &PageFinder::notFound, this, [this] {
        viewer_.clearHit();
        messageLabel->setText(QStringLiteral("Texto não encontrado."));
    });
}

void FindBox::open()
{
    show();
    queryEdit->setFocus(Qt::ShortcutFocusReason);
    // With the whole text selected, a new query can simply be typed over the last one.
    queryEdit->selectAll();
}

void FindBox::dismiss()
{
    // The focus leaves first: hidden with the focus, the box would hand it
    // to the next control, the page box, whose first focus produces the
    // pages again and shows the top of the page.
    viewer_.setFocus(Qt::OtherFocusReason);
    hide();
}

bool FindBox::event(QEvent* event)
{
    // Esc pressed in the box is the box's own key, not the window's shortcut.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // An accepted ShortcutOverride keeps Qt from firing a shortcut bound to Esc. The key then
        // arrives as a key press, which keyPressEvent handles.
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void FindBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        // Keys other than Esc go to QFrame, so they carry on to the parents as usual.
        QFrame::keyPressEvent(event);
        return;
    }
    dismiss();
    event->accept();
}

void FindBox::findNext()
{
    find(false);
}

void FindBox::findPrevious()
{
    find(true);
}

void FindBox::find(bool backwards)
{
    // With no text there is nothing to search, so the finder is not asked and the box is only
    // opened for typing.
    if (queryEdit->text().isEmpty()) {
        open();
        return;
    }
    // show() makes the result message visible when a search starts while the box is hidden.
    show();
    messageLabel->clear();
    // The finder compares the text with its last query. The same text continues past the last hit;
    // a new text starts from the page shown.
    finder_->find(queryEdit->text(), backwards ? PageFinder::Direction::Backward : PageFinder::Direction::Forward);
}

} // namespace framework
