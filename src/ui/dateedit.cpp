#include "ui/dateedit.h"

#include "db/formatsettings.h"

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
    commitText();
    QLineEdit::focusOutEvent(event);
}

void DateEdit::commitText()
{
    const QString typed = text();
    if (typed.isEmpty() || typed == blankText || typed == QStringLiteral("//")) {
        clear();
        return;
    }
    const QDate d = QDate::fromString(typed, QString::fromLatin1(db::format::shortDateFormat));
    if (!d.isValid()) {
        setDateTime(value_);
        return;
    }
    if (d != value_.date())
        setDate(d);
}

} // namespace ui
