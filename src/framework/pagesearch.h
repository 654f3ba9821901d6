#pragma once
// Finding a typed text among the texts of a produced page: the matching
// rule of the preview's find box, free of widgets so it is checked with
// plain strings.

#include <QString>

namespace reportengine {
class Document;
}

namespace framework {

// Whether a printed text shows what the user typed. A query of digits only
// is a number (a box number, a code): it matches a whole number, never the
// digits inside a longer one. Any other query matches anywhere, ignoring
// case. A text cut at its box ends in "…": the document keeps only the
// part shown, so a query also matches when its first characters (three at
// least) are the last ones shown before the cut.
bool textShows(const QString& text, const QString& query);

// Index of the first text item of page pageIndex among items first to
// last (both included; none when first > last; limited to the page's
// items), walked from last down to first when backwards, that shows query;
// -1 when none does.
int findInPage(const reportengine::Document& document, int pageIndex, const QString& query, int first, int last,
               bool backwards);

} // namespace framework
