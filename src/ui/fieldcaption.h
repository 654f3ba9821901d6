#pragma once
// The name a user knows a field by: the text of the label that is its
// buddy (without the mnemonic '&'), else its accessible name; empty when
// it has neither or is no widget.

#include <QObject>
#include <QString>

namespace ui {

QString fieldCaption(const QObject* field);

} // namespace ui
