/*
 * Keeps a number in a QLineEdit, as fixed text while focused and painted formatted while not.
 * Every key goes through keyPressEvent. Navigation and editing keys pass unchanged; clipboard
 * shortcuts and Backspace become single marker characters for filterCharacter; and any change
 * whose text no longer fits the width is undone. filterCharacter judges each character and itself
 * rewrites the text for the minus sign, the decimal separator and digits typed among full
 * decimals. Focus events rewrite the text on entry and hold the focus on exit while the value is
 * out of range, with leftWindow_ and selectOnClick_ carrying state from one event to the next.
 */
#include "framework/tnumedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "db/formatsettings.h"
#include "reportengine/displayformat.h"
#include "ui/application.h"

namespace framework {

namespace {

constexpr QChar decimalSeparator = db::format::decimalSeparator;
// Stands for Ctrl+C, Ctrl+V and Ctrl+X in the key filter.
constexpr QChar clipboardKey = u'\x16';
// QLineEdit's own space between its contents rectangle and the text.
constexpr int lineEditMargin = 2;

QString decimalsPattern(int decimals)
{
    // Two decimals give ".00", which fixedText appends to "0"; zero decimals give no decimal part
    // at all.
    return decimals > 0 ? QStringLiteral(".") + QString(decimals, u'0') : QString();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Leaving a window or opening a menu takes the focus away without leaving the edit.
bool leavesTheWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == this->alignment())
        return;
    QLineEdit::setAlignment(alignment);
    selectAllIfFocused();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = value();
    decimals_ = decimals;
    setText(fixedText(current));
    selectAllIfFocused();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

double TNumEdit::parse(const QString& text)
{
    // Starting from "0" makes a text with no digits read as 0, and a leading separator read as a
    // fraction. For example, "-12a3" collects "0123", which reads as 123 and, with its leading
    // minus, as -123.
    QString digits = QStringLiteral("0");
    bool separator = false;
    for (QChar c : text) {
        if (isDigit(c)) {
            digits += c;
        } else if (c == decimalSeparator && !separator) {
            digits += u'.';
            separator = true;
        }
    }
    const double number = digits.toDouble();
    // Comparing with "0" keeps a text without digits, such as "-" alone, from giving -0.
    return digits != QLatin1String("0") && text.startsWith(u'-') ? -number : number;
}

double TNumEdit::value() const
{
    return parse(text());
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    selectAllIfFocused();
    update();
}

bool TNumEdit::inRange(double value) const
{
    // Both bounds at zero mean the range is unset.
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    return value <= maxValue_ && value >= minValue_;
}

QString TNumEdit::fixedText(double value) const
{
    return reportengine::formatFloat(QStringLiteral("0") + decimalsPattern(decimals_), value);
}

QString TNumEdit::paintedText() const
{
    if (!showSeparator_)
        return fixedText(value());
    return reportengine::formatFloat(QStringLiteral("#,0") + decimalsPattern(decimals_), value());
}

void TNumEdit::refuse()
{
    QApplication::beep();
}

void TNumEdit::selectAllIfFocused()
{
    if (hasFocus())
        selectAll();
}

bool TNumEdit::filterCharacter(QChar& c)
{
    // A typed point and a typed comma both become the decimal separator, so either key works.
    if (c == u',' || c == u'.')
        c = decimalSeparator;
    // Backspace, and the clipboard keys as one character.
    const bool control = c == u'\b' || c == clipboardKey;
    bool accepted = control || isDigit(c) || c == u'-' || c == decimalSeparator;
    // Nothing can be typed in front of the minus sign.
    if (accepted && c != u'-' && value() < 0 && cursorPosition() == 0 && !hasSelectedText())
        accepted = false;
    // An edit with no decimals refuses the separator.
    if (accepted && c == decimalSeparator && decimals_ == 0)
        accepted = false;
    if (!accepted) {
        refuse();
        return false;
    }

    if (c == u'-') {
        // With the whole text selected, the minus goes through and replaces the text, starting a
        // new negative number.
        if (wholeTextSelected())
            return true;
        const double current = value();
        const int caret = cursorPosition();
        // Otherwise the minus toggles the sign in place and the key is consumed, with the caret
        // kept at the same digit: "12" with the caret at 1 becomes "-12" with the caret at 2. A
        // zero value is left unchanged.
        if (current > 0) {
            setText(u'-' + text());
            setCursorPosition(caret + 1);
        } else if (current < 0) {
            setText(text().mid(1));
            setCursorPosition(std::max(0, caret - 1));
        }
        return false;
    }

    if (c == decimalSeparator && !wholeTextSelected()) {
        // A second separator only moves the caret past the existing one.
        const qsizetype existing = text().indexOf(decimalSeparator);
        if (existing >= 0) {
            setCursorPosition(static_cast<int>(existing) + 1);
            return false;
        }
        const int caret = cursorPosition();
        // The text is cut so no more than decimals_ digits follow the new separator. "12345" with
        // the caret at 2 and two decimals becomes "1234", and the separator then goes between "12"
        // and "34".
        if (caret + decimals_ < text().size()) {
            setText(text().left(caret + decimals_));
            setCursorPosition(caret);
        }
    }

    // A character typed among full decimals takes the place of the last one.
    if (isDigit(c) && !hasSelectedText()) {
        const qsizetype separator = text().indexOf(decimalSeparator);
        if (separator >= 0 && cursorPosition() > separator && text().size() - separator - 1 >= decimals_) {
            // At the end of a full decimal part there is no digit left to replace, so the key is
            // refused.
            if (cursorPosition() == text().size()) {
                refuse();
                return false;
            }
            const int caret = cursorPosition();
            // Dropping the last decimal before the digit is inserted keeps exactly decimals_
            // digits after the separator.
            setText(text().chopped(1));
            setCursorPosition(caret);
        }
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const int key = event->key();
    // Keys without text (arrows, Home, End) and these navigation and Delete keys reach QLineEdit
    // unfiltered.
    const bool passes = typed.isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
                        key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete;
    if (passes) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool clipboard =
        event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste);
    // Any other Control chord that carries text, Backspace aside, is refused.
    if (!clipboard && key != Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier)) {
        refuse();
        return;
    }

    const QString before = text();
    const int caret = cursorPosition();
    // Clipboard chords and Backspace become one character each, which filterCharacter accepts as
    // control keys.
    QChar c = clipboard ? clipboardKey : key == Qt::Key_Backspace ? QChar(u'\b') : typed.front();
    const QChar original = c;
    if (filterCharacter(c)) {
        // When the filter rewrote the character (a point or comma turned into the separator),
        // QLineEdit gets a copy of the event carrying the rewritten text.
        if (c == original) {
            QLineEdit::keyPressEvent(event);
        } else {
            QKeyEvent replaced(event->type(), key, event->modifiers(), QString(c));
            QLineEdit::keyPressEvent(&replaced);
        }
    }
    // The edit does not scroll: it holds no more than fits in its width.
    if (text() != before && !textFits()) {
        setText(before);
        setCursorPosition(caret);
    }
}

bool TNumEdit::textFits() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The text must be narrower than the contents rectangle less QLineEdit's own margin on each
    // side.
    return fontMetrics().horizontalAdvance(text()) < contents.width() - 2 * lineEditMargin;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back from another window or a menu leaves the text and selection as they were, with
    // no rewrite and no entered signal.
    if (leftWindow_) {
        leftWindow_ = false;
        QLineEdit::focusInEvent(event);
        return;
    }
    // Rewriting as fixed text turns a partly typed entry, such as one ending in the separator,
    // into the full form with every decimal.
    setText(fixedText(value()));
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
    // A focus won by the mouse defers the select-all to the release, where QLineEdit would
    // otherwise drop it.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Losing the focus to another window or a popup is not a departure: no range check is made,
    // and the flag makes the next focusInEvent skip its rewrite.
    if (leavesTheWindow(event->reason())) {
        leftWindow_ = true;
        return;
    }
    if (inRange(value())) {
        update();
        emit exited();
        return;
    }
    // A handler set with setOnOutOfRange runs in place of the beep.
    if (onOutOfRange_)
        ui::guard(this, [this] { onOutOfRange_(this); });
    else
        refuse();
    selectAll();
    // The focus is taken back once the move that took it away is complete.
    QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// The whole text is selected when the click that gave the focus ends: the
// line edit's own release handling drops a selection made on the press.
void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnClick_) {
        selectOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // While focused, QLineEdit paints itself so the caret and the selection show.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // The contents rectangle is narrowed by the same margin QLineEdit leaves, so the painted text
    // lines up with the text being edited.
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins())
                               .adjusted(lineEditMargin, 0, -lineEditMargin, 0);
    // The text colour comes from the Active or Disabled group, following whether the edit is
    // enabled.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // Clipping cuts a long formatted text at the contents instead of painting it over the frame.
    painter.setClipRect(contents);
    painter.drawText(contents, static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                     paintedText());
}

} // namespace framework
