#pragma once
// One printable element of a band: its kind, place and size in millimetres
// relative to its band, font and the kind's own settings. Band handlers
// change visibility, captions, positions and fonts while pages are produced.

#include <memory>

#include <QImage>
#include <QRectF>
#include <QString>

#include "reportengine/displayformat.h"
#include "reportengine/fontstyle.h"

namespace reportengine {

class Report;

enum class ComponentKind { Label, DBText, DBMemo, DBCalc, SystemVariable, Memo, Image, CheckBox, Line, Shape, SubReport };
enum class Alignment { Left, Center, Right };
enum class CalcFunction { Sum, Count };
enum class SystemVariableKind { PrintDate, PrintTime, PrintDateTime, PageNumber, PageCount, PageDescription };
enum class LinePosition { Top, Bottom, Left, Right };

class Component {
public:
    Component(ComponentKind kind, QString name);
    ~Component();

    ComponentKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    // Place and size in mm, relative to the band's top-left corner.
    const QRectF& geometry() const { return m_geometry; }
    void setGeometry(const QRectF& mm) { m_geometry = mm; }
    void setLeft(double mm) { m_geometry.moveLeft(mm); }
    void setTop(double mm) { m_geometry.moveTop(mm); }
    void setWidth(double mm) { m_geometry.setWidth(mm); }
    void setHeight(double mm) { m_geometry.setHeight(mm); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    const FontStyle& font() const { return m_font; }
    void setFont(const FontStyle& font) { m_font = font; }

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }

    // A text wider than its box prints in a smaller font when the component
    // shrinks to fit, else cut at the box's end with an ellipsis.
    bool shrinksToFit() const { return m_shrinkToFit; }
    void setShrinkToFit(bool shrink) { m_shrinkToFit = shrink; }

    // Caption of a label, text of a memo, wording of a page description
    // ("%1" the page number, "%2" the page count).
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    // Pipeline field of data texts, data memos, calcs and field images.
    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }

    const DisplayFormat& displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& pattern) { m_format = DisplayFormat(pattern); }

    bool blankWhenZero() const { return m_blankWhenZero; }
    void setBlankWhenZero(bool blank) { m_blankWhenZero = blank; }

    // A suppressing component prints nothing when its text equals the text
    // it printed on the row above; it prints again on the first row of a
    // page (when reprintOnNewPage) and after its reprint group starts.
    bool suppressRepeated() const { return m_suppressRepeated; }
    void setSuppressRepeated(bool suppress) { m_suppressRepeated = suppress; }
    bool reprintOnNewPage() const { return m_reprintOnNewPage; }
    void setReprintOnNewPage(bool reprint) { m_reprintOnNewPage = reprint; }
    const QString& reprintGroup() const { return m_reprintGroup; }
    void setReprintGroup(const QString& group) { m_reprintGroup = group; }

    // Memos, data memos and sub-reports grow downward when stretching.
    bool stretches() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }

    CalcFunction calcFunction() const { return m_calcFunction; }
    void setCalcFunction(CalcFunction function) { m_calcFunction = function; }
    // Group whose start resets a calc; empty for a total over the whole report.
    const QString& resetGroup() const { return m_resetGroup; }
    void setResetGroup(const QString& group) { m_resetGroup = group; }

    SystemVariableKind systemVariable() const { return m_systemVariable; }
    void setSystemVariable(SystemVariableKind kind) { m_systemVariable = kind; }

    // Picture of an image set by a handler; a null image prints nothing.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture) { m_picture = picture; }

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked) { m_checked = checked; }

    LinePosition linePosition() const { return m_linePosition; }
    void setLinePosition(LinePosition position) { m_linePosition = position; }
    // Pen width of lines and shapes, in mm.
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double mm) { m_penWidth = mm; }

    // The nested report of a sub-report (null for other kinds).
    Report* subReport() const { return m_subReport.get(); }
    void setSubReport(std::unique_ptr<Report> report);

private:
    ComponentKind m_kind;
    QString m_name;
    QRectF m_geometry;
    bool m_visible = true;
    FontStyle m_font;
    Alignment m_alignment = Alignment::Left;
    bool m_shrinkToFit = false;
    QString m_text;
    QString m_field;
    DisplayFormat m_format;
    bool m_blankWhenZero = false;
    bool m_suppressRepeated = false;
    bool m_reprintOnNewPage = true;
    QString m_reprintGroup;
    bool m_stretch = false;
    bool m_wordWrap = true;
    CalcFunction m_calcFunction = CalcFunction::Sum;
    QString m_resetGroup;
    SystemVariableKind m_systemVariable = SystemVariableKind::PrintDateTime;
    QImage m_picture;
    bool m_checked = false;
    LinePosition m_linePosition = LinePosition::Top;
    double m_penWidth = 0.26;
    std::unique_ptr<Report> m_subReport;
};

} // namespace reportengine
