#pragma once
// How exportar_excel types a cell from the field's text: a number when the
// text reads as one in the module's number format, else a date when it
// reads as one in the module's date format ("dd/mm/yyyy", with an optional
// time), else text. A text of leading zeros ("00123", "-007") stays text:
// as a number it would lose them, and with them the code it spells.

#include <QString>

namespace framework {

enum class TextCellKind { Number, Date, Text };

TextCellKind textCellKind(const QString& text);

} // namespace framework
