/*
 * Keeps a nullable QDateTime behind a masked line edit. setDateTime() writes the value and its
 * short-date text and emits dateChanged only when the value changes. commitText() parses the typed
 * text back on editingFinished and on focus loss. Leaving with text that is not a date shows an
 * error box and calls keepFocus(), unless the focus goes to another window or is already being
 * taken back; that check keeps the box from showing twice while the focus returns.
 */
#include "ui/dateedit.h"

#include <QFocusEvent>

#include "db/formatsettings.h"
#include "ui/controlevents.h"
#include "ui/dialogs.h"

namespace ui {

namespace {

const QString dateMask = QStringLiteral("99/99/9999;_");
const QString blankText = QStringLiteral("__/__/____");

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(dateMask);
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::commitText);
}

void DateEdit::setDate(const QDate& date) { setDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime()); }

void DateEdit::setDateTime(const QDateTime& value)
{
    const bool changed = value != value_;
    value_ = value;
    setText(value_.isValid() ? value_.date().toString(QString::fromLatin1(db::format::shortDateFormat)) : QString());
    if (changed)
        emit dateChanged();
}

void DateEdit::clear() { setDateTime(QDateTime()); }

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    const bool leavesTheWindow =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    // commitText() runs first, so a valid date is committed whatever the reason for leaving.
    if (!commitText() && !leavesTheWindow && !focusBeingKept()) {
        dialogs().message(MessageKind::Error, QStringLiteral("Data inválida: %1").arg(displayText()), Button::OK);
        keepFocus(this);
    }
    QLineEdit::focusOutEvent(event);
}

bool DateEdit::commitText()
{
    const QString typed = text();
    // With an input mask, text() drops the blank characters, so an untouched edit can read as the
    // separators alone; each form counts as blank.
    if (typed.isEmpty() || typed == blankText || typed == QStringLiteral("//")) {
        clear();
        return true;
    }
    const QDate d = QDate::fromString(typed, QString::fromLatin1(db::format::shortDateFormat));
    if (!d.isValid())
        return false;
    // Only the date is compared, so a value that holds a time keeps it when the same date is typed
    // again.
    if (d != value_.date())
        setDate(d);
    return true;
}

} // namespace ui
