#pragma once
// The pictures of the tool bar buttons, drawn at run time; the disabled
// state is derived by QIcon.

#include <QIcon>

namespace framework {

QIcon previewPicture();
QIcon printPicture();
QIcon exitPicture();

} // namespace framework
