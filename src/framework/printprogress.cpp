/*
 * Counts finished pages into a progress box made at the first page reported: page 3 of 10 shows 2
 * of 10.
 */
#include "framework/printprogress.h"

namespace framework {

reportengine::PageProgress PrintProgress::pages()
{
    return [this](int page, int count) {
        if (!progress_)
            progress_.emplace(parent_, QStringLiteral("Imprimindo o relatório..."));
        progress_->setProgress(page - 1, count);
        return !progress_->breathe();
    };
}

} // namespace framework
