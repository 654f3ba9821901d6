#include "ui/workprogress.h"

#include <QApplication>
#include <QProgressDialog>

#include "db/statementwatch.h"
#include "ui/abort.h"

namespace ui {

namespace {

// Milliseconds between two turns of the screen's events: ten a second keep
// the box moving and "Cancelar" answering without delay a person notices,
// while each turn repaints the box, which costs the work its time.
constexpr qint64 breathEveryMs = 100;

} // namespace

WorkProgress::WorkProgress(QWidget* parent, const QString& text) : parent_(parent), text_(text)
{
    started_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WorkProgress::~WorkProgress()
{
    delete dialog_.data();
    QApplication::restoreOverrideCursor();
}

void WorkProgress::run(const std::function<void()>& work)
{
    const db::WatchStatements watch([this] { return breathe(); });
    try {
        work();
    } catch (const db::Interrupted&) {
        if (cancelled_)
            throw Abort();
        throw;
    }
    if (cancelled_)
        throw Abort();
}

QProgressDialog* WorkProgress::dialog() const
{
    return dialog_.data();
}

bool WorkProgress::breathe()
{
    const qint64 now = started_.elapsed();
    if (now - lastBreath_ < breathEveryMs)
        return cancelled_;
    lastBreath_ = now;
    if (!dialog_ && now >= showAfterMs)
        showDialog();
    if (dialog_) {
        dialog_->setMaximum(total_);
        dialog_->setValue(total_ > 0 ? done_ : 0);
    }
    // Before the box is up, the user's clicks wait: nothing starts beside the work.
    QApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return cancelled_;
}

void WorkProgress::setProgress(int done, int total)
{
    done_ = done;
    total_ = total;
}

void WorkProgress::showDialog()
{
    auto* box = new QProgressDialog(text_, QStringLiteral("Cancelar"), 0, total_, parent_);
    box->setObjectName(QStringLiteral("WorkProgress"));
    box->setWindowTitle(QStringLiteral("Aguarde"));
    box->setWindowModality(Qt::ApplicationModal);
    box->setAutoReset(false);
    box->setAutoClose(false);
    box->setMinimumDuration(0);
    QObject::connect(box, &QProgressDialog::canceled, box, [this] { cancelled_ = true; });
    dialog_ = box;
    box->show();
}

} // namespace ui
