#pragma once
// Reading a report's figures back from its pages: the texts printed in the
// column of a layout's total or data field, by the field's place.

#include <cmath>

#include <QStringList>

#include "reportengine/band.h"
#include "reportengine/component.h"
#include "reportengine/document.h"
#include "reportengine/report.h"

namespace reporttest {

// The components of band that print the numeric field `field`: its calcs
// (sums) or its data texts.
inline QList<const reportengine::Component*> fieldComponents(const reportengine::Band* band, const QString& field,
                                                              reportengine::ComponentKind kind)
{
    QList<const reportengine::Component*> out;
    if (!band)
        return out;
    for (const auto& c : band->components())
        if (c->kind() == kind && c->field() == field)
            out << c.get();
    return out;
}

// The texts printed at the left edge `left` (mm, in the layout's frame,
// inside the page margin) over all pages, in page order, keeping bold texts
// or regular texts only.
inline QStringList textsAt(const reportengine::Document& document, double left, bool bold)
{
    QStringList out;
    const double x = left + document.pageSetup().marginLeft;
    for (int p = 0; p < document.pageCount(); ++p) {
        const reportengine::Page& page = document.page(p);
        for (const reportengine::DrawItem& item : page.items()) {
            if (item.kind != reportengine::DrawKind::Text)
                continue;
            if (std::abs(reportengine::Document::rect(item).x() - x) > 0.02)
                continue;
            if (document.font(item.font).bold != bold)
                continue;
            out << document.text(page, item);
        }
    }
    return out;
}

// Whether any page holds exactly this text.
inline bool hasText(const reportengine::Document& document, const QString& text)
{
    for (int p = 0; p < document.pageCount(); ++p)
        if (document.pageTexts(p).contains(text))
            return true;
    return false;
}

} // namespace reporttest
