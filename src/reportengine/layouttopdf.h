#pragma once
// A report laid out straight to a PDF file: the engine lays pages out on the
// calling thread while a thread of its own writes the finished ones, so the
// file is done about when the last page is. The pages' "page X of Y" texts
// are written at the end, once the count is known.

#include <functional>

#include <QString>

#include "reportengine/engine.h"

namespace reportengine {

// Told of the pages laid out so far, between pages and while the last ones
// are written; returns false to stop.
using LayoutProgress = std::function<bool(int pagesLaidOut)>;

// Lays out engine's pages and writes them to a PDF file at path, which
// appears complete or not at all. Returns false, with no file written, when
// progress stopped it (the engine is cancelled). Throws Error naming the
// path when it cannot be written, and what the engine throws.
bool layOutToPdf(Engine& engine, const QString& path, const LayoutProgress& progress = {});

} // namespace reportengine
