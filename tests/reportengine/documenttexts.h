#pragma once
// Reading a produced document back in tests: the text items of a page with
// their places in mm.

#include <QList>
#include <QString>

#include "reportengine/document.h"

struct PlacedText {
    QString text;
    double x;
    double y;
};

inline QList<PlacedText> placedTexts(const reportengine::Document& document, int pageIndex)
{
    QList<PlacedText> out;
    const reportengine::Page& page = document.page(pageIndex);
    for (const reportengine::DrawItem& item : page.items()) {
        if (item.kind == reportengine::DrawKind::Text) {
            const QRectF rect = reportengine::Document::rect(item);
            out.append({document.text(page, item), rect.x(), rect.y()});
        }
    }
    return out;
}

// The first placed text equal to text on the page; text "" when absent.
inline PlacedText findText(const reportengine::Document& document, int pageIndex, const QString& text)
{
    for (const PlacedText& placed : placedTexts(document, pageIndex)) {
        if (placed.text == text)
            return placed;
    }
    return {QString(), -1, -1};
}
