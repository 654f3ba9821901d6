#pragma once
// Printing with the window kept alive: once the output has run for a
// moment, a progress box counts the pages, and its "Cancelar" stops the
// output (the devices then leave no file behind).

#include <optional>

#include "reportengine/devices.h"
#include "ui/workprogress.h"

namespace framework {

class PrintProgress {
public:
    explicit PrintProgress(QWidget* parent) : parent_(parent) {}

    // What the devices are told of each page; it stops them once "Cancelar"
    // is pressed. The progress starts with the first page (after the print
    // dialog) and must not outlive this object.
    reportengine::PageProgress pages();

private:
    QWidget* parent_;
    std::optional<ui::WorkProgress> progress_;
};

} // namespace framework
