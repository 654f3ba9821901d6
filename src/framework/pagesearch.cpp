/*
 * Holds the matching rules of the find box. textShows tests one text against a query, choosing
 * whole-number matching, case-insensitive substring matching, or an overlap with a cut text.
 * findInPage walks a page's text items in either direction with those rules.
 */
#include "framework/pagesearch.h"

#include <algorithm>

#include "reportengine/document.h"

namespace framework {

namespace {

// The character the engine ends a text with when it cuts it at its box.
constexpr QChar cutMark(0x2026);
// Characters a query must share with the shown end of a cut text.
constexpr qsizetype shortestCutOverlap = 3;

bool isNumber(const QString& query)
{
    // An empty string passes all_of, but textShows has already rejected empty queries.
    return std::all_of(query.begin(), query.end(), [](QChar c) { return c.isDigit(); });
}

bool showsWholeNumber(const QString& text, const QString& number)
{
    // Each occurrence is tried in turn. For example, "12" in "112 12": the one at index 1 has a
    // digit before it, while the one at 4 stands alone, so the result is true.
    for (qsizetype at = text.indexOf(number); at >= 0; at = text.indexOf(number, at + 1)) {
        const qsizetype after = at + number.size();
        const bool digitBefore = at > 0 && text.at(at - 1).isDigit();
        const bool digitAfter = after < text.size() && text.at(after).isDigit();
        if (!digitBefore && !digitAfter)
            return true;
    }
    return false;
}

bool runsPastTheCut(const QString& text, const QString& query)
{
    if (!text.endsWith(cutMark))
        return false;
    const QStringView shown = QStringView(text).chopped(1);
    // A full-length overlap would already be plain containment, so at most all but one character
    // is tried. For example, text "Relatório de vend…" with query "vendas": longest = min(17, 5) =
    // 5, "venda" fails, and "vend" matches.
    const qsizetype longest = std::min(shown.size(), query.size() - 1);
    for (qsizetype overlap = longest; overlap >= shortestCutOverlap; --overlap) {
        if (shown.endsWith(QStringView(query).left(overlap), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool textShows(const QString& text, const QString& query)
{
    if (query.isEmpty())
        return false;
    if (isNumber(query) ? showsWholeNumber(text, query) : text.contains(query, Qt::CaseInsensitive))
        return true;
    return runsPastTheCut(text, query);
}

int findInPage(const reportengine::Document& document, int pageIndex, const QString& query, int first, int last,
               bool backwards)
{
    const reportengine::Page& page = document.page(pageIndex);
    // Clamping lets callers pass -1 or INT_MAX. An empty page gives last = -1, so the loop never
    // runs.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(page.items().size()) - 1);
    const int step = backwards ? -1 : 1;
    // The condition keeps i inside first..last in both directions, and a reversed range stops at
    // once.
    for (int i = backwards ? last : first; i >= first && i <= last; i += step) {
        const reportengine::DrawItem& item = page.items()[i];
        // Only Text items are tried, and each item's text is read from the document through its
        // page.
        if (item.kind == reportengine::DrawKind::Text && textShows(document.text(page, item), query))
            return i;
    }
    return -1;
}

} // namespace framework
