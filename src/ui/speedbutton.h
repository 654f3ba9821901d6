#pragma once
// A flat tool bar button with a caption, a tool tip and a click handler
// that can be read and replaced, as a window's layout assigns it. The
// handler runs under the application guard and receives the button as the
// sender. It is 65 x 26 pixels, wider when its caption needs it, so that no
// caption, translated ones included, is cut.

#include <functional>

#include <QToolButton>

namespace ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    using ClickHandler = std::function<void(QObject* sender)>;

    SpeedButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent = nullptr);

    const ClickHandler& onClick() const { return onClick_; }
    void setOnClick(ClickHandler handler) { onClick_ = std::move(handler); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    ClickHandler onClick_;
};

} // namespace ui
