#include "ui/controlevents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/application.h"

namespace ui {

namespace {

constexpr const char* filterName = "ui.controlHandler";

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
        bool swallow = false;
        guard(watched, [&] { swallow = handler_(*event); });
        return swallow;
    }

private:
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

} // namespace ui
