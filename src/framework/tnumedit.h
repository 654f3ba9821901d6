#pragma once
// A one-line edit for a number. While focused it holds the number as plain
// text (fixed decimals, no thousands separators) and lets only a
// well-formed number be typed; unfocused it paints the number formatted
// with thousands separators. A value outside the optional range keeps the
// focus when the edit is left.

#include <functional>

#include <QLineEdit>

namespace framework {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)
public:
    using Notify = std::function<void(QObject* sender)>;

    // Two decimals, aligned right, separators shown, value 0.
    explicit TNumEdit(QWidget* parent = nullptr);

    // Where the text stands, while editing and when painted; selects the
    // whole text when focused.
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return decimals_; }
    // Rewrites the text with the new number of decimals.
    void setDecimals(int decimals);
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    // The text read as a number: its digits and first decimal separator,
    // negative when it starts with "-"; every other character is dropped.
    double value() const;
    // Writes value as fixed text; selects the whole text when focused.
    void setValue(double value);
    // Called in place of the beep when the edit is left with a value outside the range.
    void setOnOutOfRange(Notify handler) { onOutOfRange_ = std::move(handler); }

    // Whether value passes the range: always when both bounds are 0.
    bool inRange(double value) const;
    // The text painted while unfocused ("1.234,50").
    QString paintedText() const;
    // value as the edit holds it while focused ("1234,50").
    QString fixedText(double value) const;

    // The text read as a number, as value() reads it.
    static double parse(const QString& text);

signals:
    // The edit took the focus (its text is the fixed value, all selected).
    void entered();
    // The focus left with a value in range.
    void exited();

protected:
    // Refusal of a typed character; the default beeps.
    virtual void refuse();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Applies the filter to the typed character; returns whether it goes on to the edit.
    bool filterCharacter(QChar& c);
    // Whether the edit shows no more text than fits in its width.
    bool textFits() const;
    bool wholeTextSelected() const { return selectedText() == text(); }
    void selectAllIfFocused();

    int decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    bool selectOnClick_ = false;
    bool leftWindow_ = false;
    Notify onOutOfRange_;
};

} // namespace framework
