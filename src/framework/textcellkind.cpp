/*
 * Sorts a field's text into number, date or text by trying the module's number parser, then its
 * date parser; a text that reads as a number but starts with a zero followed by another digit
 * stays text.
 */
#include "framework/textcellkind.h"

#include <stdexcept>

#include "db/formatsettings.h"

namespace framework {

namespace {

// True when `parse` returns without throwing a std::exception; its result is dropped, and anything
// else it throws passes through.
template <class Parse>
bool reads(const QString& text, Parse parse)
{
    try {
        parse(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// "0" followed by another digit, after blanks and a sign.
bool hasLeadingZero(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t.remove(0, 1);
    return t.size() > 1 && t[0] == u'0' && t[1].isDigit();
}

} // namespace

TextCellKind textCellKind(const QString& text)
{
    if (reads(text, db::format::parseFloat))
        return hasLeadingZero(text) ? TextCellKind::Text : TextCellKind::Number;
    if (reads(text, db::format::parseDateTime))
        return TextCellKind::Date;
    return TextCellKind::Text;
}

} // namespace framework
