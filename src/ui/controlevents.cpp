#include "ui/controlevents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "ui/application.h"

namespace ui {

namespace {

constexpr const char* filterName = "ui.controlHandler";

// A focus handler is running (it may show a modal box, which moves the focus).
bool focusHandlerRunning = false;
// The control the focus is being taken back to; while set, the focus
// passes through other controls without running their handlers.
QPointer<QWidget> focusComingBack;
bool focusReturnPending = false;

// Focus that moves to or from another window (a message box, a menu) does
// not enter or leave the control: the control stays the window's own.
bool movesBetweenWindows(const QEvent& event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// One filter per wiring, a child of the control it watches.
class ControlFilter : public QObject {
public:
    using Handler = std::function<bool(QEvent&)>;
    ControlFilter(QWidget* control, QEvent::Type type, Handler handler)
        : QObject(control), type_(type), handler_(std::move(handler))
    {
        setObjectName(QString::fromLatin1(filterName));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != type_)
            return false;
        if (type_ == QEvent::FocusIn || type_ == QEvent::FocusOut)
            return runFocusHandler(static_cast<QWidget*>(watched), *event);
        bool swallow = false;
        guard(watched, [&] { swallow = handler_(*event); });
        return swallow;
    }

private:
    bool runFocusHandler(QWidget* control, QEvent& event)
    {
        if (focusHandlerRunning || focusReturnPending || movesBetweenWindows(event))
            return false;
        focusHandlerRunning = true;
        bool failed = false;
        try {
            handler_(event);
        } catch (...) {
            failed = true;
            handleException(control, std::current_exception());
        }
        focusHandlerRunning = false;
        // A control whose exit failed keeps the focus, as if never left.
        if (failed && type_ == QEvent::FocusOut)
            keepFocus(control);
        return false;
    }

    QEvent::Type type_;
    Handler handler_;
};

} // namespace

void onExit(QWidget* control, std::function<void()> handler)
{
    new ControlFilter(control, QEvent::FocusOut, [h = std::move(handler)](QEvent&) {
        h();
        return false;
    });
}

void onEnter(QWidget* control, std::function<void()> handler)
{
    new ControlFilter(control, QEvent::FocusIn, [h = std::move(handler)](QEvent&) {
        h();
        return false;
    });
}

void onKeyDown(QWidget* control, std::function<bool(QKeyEvent&)> handler)
{
    new ControlFilter(control, QEvent::KeyPress,
                      [h = std::move(handler)](QEvent& e) { return h(static_cast<QKeyEvent&>(e)); });
}

void keepFocus(QWidget* control)
{
    focusComingBack = control;
    focusReturnPending = true;
    // The focus is taken back once the move that took it away is complete.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (focusComingBack)
                focusComingBack->setFocus(Qt::OtherFocusReason);
            focusComingBack = nullptr;
            focusReturnPending = false;
        },
        Qt::QueuedConnection);
}

bool focusBeingKept()
{
    return focusReturnPending;
}

void removeControlHandlers(QWidget* root)
{
    const QList<QObject*> handlers = root->findChildren<QObject*>(QString::fromLatin1(filterName));
    for (QObject* h : handlers)
        delete h;
}

void filterCharacters(QWidget* control, std::function<bool(QChar)> accept)
{
    onKeyDown(control, [accept = std::move(accept)](QKeyEvent& e) {
        const QString text = e.text();
        if (text.isEmpty() || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (e.key() == Qt::Key_Backspace)
            return false;
        return !text[0].isPrint() ? false : !accept(text[0]);
    });
}

void focusNextControl(QWidget* control)
{
    QWidget* window = control->window();
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (w->window() == window && w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void listMemoKeys(QPlainTextEdit* memo)
{
    memo->setTabChangesFocus(true);
    onKeyDown(memo, [memo](QKeyEvent& e) {
        if (e.key() != Qt::Key_Return && e.key() != Qt::Key_Enter)
            return false;
        if (e.modifiers() & Qt::ControlModifier)
            memo->insertPlainText(QStringLiteral("\n"));
        else
            focusNextControl(memo);
        return true;
    });
}

} // namespace ui
