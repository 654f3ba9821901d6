#pragma once
// A date edit that can be blank: the user types a masked date
// "dd/mm/yyyy"; a blank edit has no date (value 0). Text that is not a
// date ("31/02/2026") is refused with a message when the edit is left, and
// the edit keeps the focus and the last valid value.

#include <QDate>
#include <QDateTime>
#include <QLineEdit>

namespace ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date shown; null when blank.
    QDate date() const { return value_.date(); }
    // The full value (a date edit may hold a time it does not show); null when blank.
    QDateTime dateTime() const { return value_; }
    bool isBlank() const { return !value_.isValid(); }
    void setDate(const QDate& date);
    void setDateTime(const QDateTime& value);
    void clear();

signals:
    void dateChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Takes the typed date as the value; false, with the value unchanged,
    // when the text is not a date.
    bool commitText();

    QDateTime value_;
};

} // namespace ui
