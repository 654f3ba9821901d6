#pragma once
// The Enter key of a window, seen before its focused control: in a plain
// field it is swallowed and the focus moves to the next control in tab
// order; in a grid the selected column moves one to the right (from the
// last back to the first) and the key goes on; a multi-line memo gets it
// as a line break.

#include <QObject>

class QWidget;

namespace framework {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Watches the keys of `window` and its controls; a child of `window`.
    explicit KeyPreview(QWidget* window);
    // Off, the window no longer sees its controls' keys first.
    void setActive(bool on) { active_ = on; }
    bool isActive() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Returns whether the key is swallowed.
    bool enterPressed(QWidget* control);

    QWidget* window_;
    bool active_ = true;
};

} // namespace framework
