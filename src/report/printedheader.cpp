/*
 * Turns a report band into plain text lines. It first runs the band's before-print handler against
 * a row-value callback, so texts and visibility match the current row. It keeps the visible
 * components above the band's second drawn line, orders them top to bottom and then left to right,
 * and groups those whose tops lie within 1 mm into one line. The visible label with the largest
 * font becomes the title and is left out of the lines; a check box lends ": Sim" or ": Não" to the
 * next printed text.
 */
#include "report/printedheader.h"

#include <algorithm>
#include <cmath>

#include "reportengine/band.h"
#include "reportengine/component.h"
#include "reportengine/displayformat.h"
#include "reportengine/report.h"

namespace report {

namespace {

using reportengine::Component;
using reportengine::ComponentKind;

// Components whose tops differ by less than this print on one line, in mm.
constexpr double sameLine = 1.0;

QString printedText(const Component& c, const std::function<QVariant(const QString&)>& rowValue,
                    const QDateTime& printTime)
{
    switch (c.kind()) {
    case ComponentKind::Label:
        return c.text();
    case ComponentKind::Memo:
        // Blank lines are dropped: "Câmara 1\n\nCâmara 2" prints as "Câmara 1, Câmara 2".
        return c.text().split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral(", "));
    case ComponentKind::DBText:
    case ComponentKind::DBMemo:
        // Data fields are read through the caller's rowValue and trimmed.
        return rowValue(c.field()).toString().trimmed();
    case ComponentKind::SystemVariable:
        switch (c.systemVariable()) {
        case reportengine::SystemVariableKind::PrintDate:
            return printTime.toString(QStringLiteral("dd/MM/yyyy"));
        case reportengine::SystemVariableKind::PrintTime:
            return printTime.toString(QStringLiteral("HH:mm:ss"));
        case reportengine::SystemVariableKind::PrintDateTime:
            return printTime.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            // Other system variables, like other kinds of component, give empty text, which
            // printedLines skips.
            return {};
        }
    default:
        return {};
    }
}

// Only a strictly larger font replaces the current pick, so on equal sizes the first label in
// component order wins.
const Component* titleOf(const reportengine::Band& band)
{
    const Component* title = nullptr;
    for (const auto& c : band.components())
        if (c->isVisible() && c->kind() == ComponentKind::Label && (!title || c->font().size > title->font().size))
            title = c.get();
    return title;
}

} // namespace

QString printedTitle(const reportengine::Band& band)
{
    const Component* title = titleOf(band);
    return title ? title->text() : QString();
}

PrintedLines printedLines(reportengine::Report& layout, reportengine::Band& band,
                          const std::function<QVariant(const QString&)>& rowValue, const QDateTime& printTime)
{
    // The handler runs before anything is read, so visibility and texts reflect the row given by
    // rowValue.
    if (const reportengine::BeforePrintHandler* handler = layout.beforePrint(band)) {
        reportengine::BandEvent event(layout, band, rowValue);
        (*handler)(event);
    }
    // A page header's first line closes its title, its second its filters;
    // below it stand the column headings, which a sheet's titles replace.
    std::vector<double> lines;
    for (const auto& c : band.components())
        if (c->kind() == ComponentKind::Line)
            lines.push_back(c->geometry().top());
    std::sort(lines.begin(), lines.end());
    // With lines at 12 mm and 25 mm, only components whose top is above 25 mm are kept; with fewer
    // than two lines there is effectively no limit.
    const double end = lines.size() > 1 ? lines[1] : band.height() + 1e6;
    std::vector<const Component*> shown;
    for (const auto& c : band.components())
        if (c->isVisible() && c->geometry().top() < end)
            shown.push_back(c.get());
    // Tops less than 1 mm apart are ordered by their left edge; stable_sort keeps component order
    // when the edges tie.
    std::stable_sort(shown.begin(), shown.end(), [](const Component* a, const Component* b) {
        if (std::abs(a->geometry().top() - b->geometry().top()) >= sameLine)
            return a->geometry().top() < b->geometry().top();
        return a->geometry().left() < b->geometry().left();
    });
    PrintedLines out;
    const Component* title = titleOf(band);
    if (title)
        out.title = title->text();
    // Starts far away so that the first printed text always opens a new line.
    double lineTop = -1e9;
    const Component* box = nullptr;
    for (const Component* c : shown) {
        if (c == title)
            continue;
        // The box is held back and gives its answer to the next component that prints text; if a
        // later box comes first, it replaces the held one.
        if (c->kind() == ComponentKind::CheckBox) {
            box = c;
            continue;
        }
        QString text = printedText(*c, rowValue, printTime);
        if (text.isEmpty())
            continue;
        if (box) {
            text += box->isChecked() ? QStringLiteral(": Sim") : QStringLiteral(": Não");
            box = nullptr;
        }
        // A line is measured from its first component's top: tops of 10.0, 10.6 and 11.2 mm give
        // one line for 10.0 and 10.6, and a new line for 11.2.
        if (out.lines.empty() || c->geometry().top() - lineTop >= sameLine) {
            out.lines.emplace_back();
            lineTop = c->geometry().top();
        }
        out.lines.back().append(text);
    }
    return out;
}

} // namespace report
