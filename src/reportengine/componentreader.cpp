// One reader per component kind: the attributes each kind accepts and how
// they set the component. The layout file's schema is in README.md.

#include <functional>

#include "reportengine/layoutxml_p.h"

namespace reportengine::detail {

namespace {

// Attributes that every component tag accepts. Each kind's own set is added to them before the
// element's attributes are checked.
const QSet<QString> commonAttributes{
    QStringLiteral("name"),  QStringLiteral("left"), QStringLiteral("top"),    QStringLiteral("width"),
    QStringLiteral("height"), QStringLiteral("visible"), QStringLiteral("font"), QStringLiteral("size"),
    QStringLiteral("bold"),  QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("align")};

// Position and size are required. The font family and size default to FontStyle's own values,
// bold, italic and underline default to off, and a size of zero or less fails. The align choice
// index is cast straight to Alignment, so its list must follow the enum's order.
void readCommon(LayoutXml& xml, Component& c)
{
    c.setGeometry(QRectF(xml.requiredNumber(QStringLiteral("left")), xml.requiredNumber(QStringLiteral("top")),
                         xml.requiredNumber(QStringLiteral("width")), xml.requiredNumber(QStringLiteral("height"))));
    c.setVisible(xml.flag(QStringLiteral("visible"), true));
    FontStyle font;
    font.family = xml.text(QStringLiteral("font"), font.family);
    font.size = xml.number(QStringLiteral("size"), font.size);
    font.bold = xml.flag(QStringLiteral("bold"), false);
    font.italic = xml.flag(QStringLiteral("italic"), false);
    font.underline = xml.flag(QStringLiteral("underline"), false);
    if (font.size <= 0)
        xml.fail(QStringLiteral("font size must be positive"));
    c.setFont(font);
    c.setAlignment(static_cast<Alignment>(
        xml.choice(QStringLiteral("align"), {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, 0)));
}

void readValueFormat(LayoutXml& xml, Component& c)
{
    c.setDisplayFormat(xml.text(QStringLiteral("format")));
    c.setBlankWhenZero(xml.flag(QStringLiteral("blankWhenZero"), false));
}

void readShrink(LayoutXml& xml, Component& c)
{
    c.setShrinkToFit(xml.flag(QStringLiteral("shrinkToFit"), false));
}

void readLabel(LayoutXml& xml, Component& c)
{
    c.setText(xml.text(QStringLiteral("text")));
    readShrink(xml, c);
}

// reprintOnNewPage defaults to on, as in Component, so suppressed repeats print again on a new
// page unless the layout turns it off.
void readDbText(LayoutXml& xml, Component& c)
{
    c.setField(xml.required(QStringLiteral("field")));
    readValueFormat(xml, c);
    c.setSuppressRepeated(xml.flag(QStringLiteral("suppressRepeated"), false));
    c.setReprintOnNewPage(xml.flag(QStringLiteral("reprintOnNewPage"), true));
    c.setReprintGroup(xml.text(QStringLiteral("reprintGroup")));
    readShrink(xml, c);
}

// Stretch defaults to on here, unlike Component's default, so memos read from a layout grow with
// their text unless told otherwise.
void readMemoSettings(LayoutXml& xml, Component& c)
{
    c.setStretch(xml.flag(QStringLiteral("stretch"), true));
    c.setWordWrap(xml.flag(QStringLiteral("wordWrap"), true));
}

void readDbMemo(LayoutXml& xml, Component& c)
{
    c.setField(xml.required(QStringLiteral("field")));
    readMemoSettings(xml, c);
}

void readMemo(LayoutXml& xml, Component& c)
{
    c.setText(xml.text(QStringLiteral("text")));
    readMemoSettings(xml, c);
}

// A sum needs a field to add up, while a count may leave it out. The choice index is cast to
// CalcFunction, so sum and count must keep the enum's order.
void readCalc(LayoutXml& xml, Component& c)
{
    c.setCalcFunction(static_cast<CalcFunction>(
        xml.choice(QStringLiteral("function"), {QStringLiteral("sum"), QStringLiteral("count")}, 0)));
    if (c.calcFunction() == CalcFunction::Sum)
        c.setField(xml.required(QStringLiteral("field")));
    else
        c.setField(xml.text(QStringLiteral("field")));
    c.setResetGroup(xml.text(QStringLiteral("resetGroup")));
    readValueFormat(xml, c);
    readShrink(xml, c);
}

// The default index 2 is printDateTime, matching Component's default. The default text, with %1
// for the page and %2 for the count, is used only by page descriptions.
void readSystemVariable(LayoutXml& xml, Component& c)
{
    const auto kind = static_cast<SystemVariableKind>(xml.choice(
        QStringLiteral("kind"),
        {QStringLiteral("printDate"), QStringLiteral("printTime"), QStringLiteral("printDateTime"),
         QStringLiteral("pageNumber"), QStringLiteral("pageCount"), QStringLiteral("pageDescription")},
        2));
    c.setSystemVariable(kind);
    c.setDisplayFormat(xml.text(QStringLiteral("format")));
    c.setText(xml.text(QStringLiteral("text"), QStringLiteral("Página %1 de %2")));
    readShrink(xml, c);
}

// An image without a field prints the picture a handler sets.
void readImage(LayoutXml& xml, Component& c)
{
    c.setField(xml.text(QStringLiteral("field")));
}

void readCheckBox(LayoutXml& xml, Component& c)
{
    c.setChecked(xml.flag(QStringLiteral("checked"), false));
}

// The position list follows LinePosition's order. When no pen is given, the width keeps
// Component's 0.26 mm.
void readLine(LayoutXml& xml, Component& c)
{
    c.setLinePosition(static_cast<LinePosition>(xml.choice(
        QStringLiteral("position"),
        {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right")}, 0)));
    c.setPenWidth(xml.number(QStringLiteral("pen"), c.penWidth()));
}

void readShape(LayoutXml& xml, Component& c)
{
    c.setPenWidth(xml.number(QStringLiteral("pen"), c.penWidth()));
}

// Accepts no attributes of its own and always stretches, so a sub-report can grow downward.
void readSubReport(LayoutXml&, Component& c)
{
    c.setStretch(true);
}

// Ties a tag to its component kind, the attributes it accepts beyond the common ones, and the
// function that reads them.
struct KindReader {
    ComponentKind kind;
    QSet<QString> attributes;
    std::function<void(LayoutXml&, Component&)> read;
};

// Built once on first use; its keys are the tag names used in layout files.
const QHash<QString, KindReader>& readers()
{
    static const QHash<QString, KindReader> table{
        {QStringLiteral("label"), {ComponentKind::Label, {QStringLiteral("text"), QStringLiteral("shrinkToFit")}, readLabel}},
        {QStringLiteral("dbText"),
         {ComponentKind::DBText,
          {QStringLiteral("field"), QStringLiteral("format"), QStringLiteral("blankWhenZero"),
           QStringLiteral("suppressRepeated"), QStringLiteral("reprintOnNewPage"), QStringLiteral("reprintGroup"),
           QStringLiteral("shrinkToFit")},
          readDbText}},
        {QStringLiteral("dbMemo"),
         {ComponentKind::DBMemo, {QStringLiteral("field"), QStringLiteral("stretch"), QStringLiteral("wordWrap")}, readDbMemo}},
        {QStringLiteral("memo"),
         {ComponentKind::Memo, {QStringLiteral("text"), QStringLiteral("stretch"), QStringLiteral("wordWrap")}, readMemo}},
        {QStringLiteral("calc"),
         {ComponentKind::DBCalc,
          {QStringLiteral("field"), QStringLiteral("function"), QStringLiteral("resetGroup"), QStringLiteral("format"),
           QStringLiteral("blankWhenZero"), QStringLiteral("shrinkToFit")},
          readCalc}},
        {QStringLiteral("systemVariable"),
         {ComponentKind::SystemVariable,
          {QStringLiteral("kind"), QStringLiteral("format"), QStringLiteral("text"), QStringLiteral("shrinkToFit")},
          readSystemVariable}},
        {QStringLiteral("image"), {ComponentKind::Image, {QStringLiteral("field")}, readImage}},
        {QStringLiteral("checkBox"), {ComponentKind::CheckBox, {QStringLiteral("checked")}, readCheckBox}},
        {QStringLiteral("line"), {ComponentKind::Line, {QStringLiteral("position"), QStringLiteral("pen")}, readLine}},
        {QStringLiteral("shape"), {ComponentKind::Shape, {QStringLiteral("pen")}, readShape}},
        {QStringLiteral("subReport"), {ComponentKind::SubReport, {}, readSubReport}},
    };
    return table;
}

} // namespace

// An unknown tag yields null rather than failing, which leaves other tags to the caller.
// Attributes are checked before anything is read; then come the required name, the common settings
// and the kind's own settings, in that order.
std::unique_ptr<Component> readComponent(LayoutXml& xml, const QString& tag)
{
    const auto it = readers().constFind(tag);
    if (it == readers().constEnd())
        return nullptr;
    xml.checkAttributes(commonAttributes + it->attributes);
    auto component = std::make_unique<Component>(it->kind, xml.required(QStringLiteral("name")));
    readCommon(xml, *component);
    it->read(xml, *component);
    return component;
}

} // namespace reportengine::detail
