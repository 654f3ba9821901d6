#pragma once
// The preview's find box ("Localizar"): a text or a box number typed by the
// user is looked for in the produced pages; each hit is marked on its page
// and shown. Enter and F3 step to the next hit, Shift+F3 to the previous,
// wrapping at the ends; hits in pages produced later are found when the
// search reaches them. The box sits under the pages, hidden until opened;
// Esc in it, or its close button, hides it and gives the focus back to the
// pages (Esc never reaches the window, which stays open).

#include <QFrame>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;

namespace framework {

class PageFinder;
class PageViewer;

class FindBox : public QFrame {
    Q_OBJECT
public:
    // Finds in viewer's pages; the viewer must outlive the box.
    explicit FindBox(PageViewer& viewer, QWidget* parent = nullptr);

    // Shows the box with its text selected and the focus in it.
    void open();
    // Hides the box and gives the focus to the pages.
    void dismiss();
    // The next and the previous hit of the text typed; open the box first when it holds no text.
    void findNext();
    void findPrevious();

    PageFinder& finder() const { return *finder_; }

    QLineEdit* queryEdit;
    QToolButton* previousButton;
    QToolButton* nextButton;
    QToolButton* closeButton;
    // What the last search came to ("queryEdit não encontrado.", ...).
    QLabel* messageLabel;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void find(bool backwards);

    PageViewer& viewer_;
    PageFinder* finder_;
};

} // namespace framework
