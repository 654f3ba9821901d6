#pragma once
// Long work on the user-interface thread with the window kept alive: the
// wait cursor for the whole work; after a short delay a modal progress box
// with "Cancelar"; the screen's events handled in between (before the box
// is up, all but the user's input). The database statements that run
// meanwhile are watched: "Cancelar" interrupts them, and the work ends with
// the silent abort, back in the window without a message.

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace ui {

class WorkProgress {
public:
    // Milliseconds of work before the progress box shows.
    static constexpr int showAfterMs = 400;

    // `text` is what the box says the work is doing.
    WorkProgress(QWidget* parent, const QString& text);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // Runs work; throws ui::Abort when "Cancelar" stopped it (a statement
    // interrupted, or a step that found cancelled()), else what work throws.
    void run(const std::function<void()>& work);
    // For loops of the work: handles the screen's events when it is time
    // (at most ten times a second) and tells whether "Cancelar" was pressed.
    bool breathe();
    // Shows done of total in the box (a moving bar while total is 0).
    void setProgress(int done, int total);
    bool cancelled() const { return cancelled_; }
    // The box, once shown; null before.
    QProgressDialog* dialog() const;

private:
    void showDialog();

    QPointer<QWidget> parent_;
    QString text_;
    QElapsedTimer started_;
    qint64 lastBreath_ = 0;
    int done_ = 0;
    int total_ = 0;
    bool cancelled_ = false;
    QPointer<QProgressDialog> dialog_;
};

} // namespace ui
