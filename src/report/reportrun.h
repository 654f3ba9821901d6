#pragma once
// One report run without a window: from the panel frozen by the window to
// the layout of the break, ready for a device. The run computes its state
// (the line's key, the filter flags, the header texts of the lists), writes
// the value lists and the base-date snapshot in one unit of work, checks
// the base date, binds the shared parameters and opens the summary. It
// reads no widget; what it finds that refuses the run it throws as a
// Recusa for the window to show.

#include <functional>

#include <QString>

#include "report/runsnapshot.h"
#include "ui/dialogs.h"

namespace reportengine {
class Report;
}

namespace report {

class ReportCatalogue;

// A run refused by what the database holds: the message and its kind.
struct Recusa {
    ui::MessageKind kind;
    QString texto;
};

class ReportRun {
public:
    // Runs long work (the summary's query) as the caller shows it; the
    // work's exceptions pass through.
    using LongWork = std::function<void(const QString& what, const std::function<void()>& work)>;

    // A run over the catalogue's datasets and layouts; `longWork` runs the
    // summary's query (by default, straight away).
    explicit ReportRun(ReportCatalogue& catalogue, LongWork longWork = {});
    // Closes the catalogue's datasets: no statement of the run stays
    // active once it ends, however it ends, since an open read keeps the
    // session on an older state of the database, where no unit of work,
    // here or in another session, can write.
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Runs `snapshot` up to its layout with the summary open; null when
    // the catalogue has no layout for the break and type. Throws Recusa,
    // "Linha N não cadastrada." for a line no line has, and database errors.
    reportengine::Report* prepare(RunSnapshot snapshot);

private:
    ReportCatalogue& catalogue_;
    LongWork longWork_;
};

} // namespace report
