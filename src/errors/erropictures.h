#pragma once
// The pictures of the error window, drawn at run time: the window's
// background (a blue band on the left third with the brand mark, and a
// white area framed in blue, standing in for the missing border) and the
// exclamation mark in a navy circle.

#include <QPixmap>

namespace errors {

QPixmap errorBackground(const QSize& size);
QPixmap exclamationIcon(const QSize& size);

} // namespace errors
