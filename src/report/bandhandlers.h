#pragma once
// The "before print" handlers of the stock report's layouts, one family of
// each: headerBeforePrint plays every header handler of the catalogue
// (ppHeaderBand2BeforePrint, ...) and detailBeforePrint every detail handler
// (ppDetailBand2BeforePrint, ...), each on the components its catalogue
// line names. Both read the run's frozen filters, never the window.

#include "datasets/quebra.h"

namespace reportengine {
class Component;
class Report;
}

namespace report {

struct LayoutEntry;
class ReportCatalogue;

// Wires the header and detail handlers of `layout`, described by `entry`,
// over the catalogue's run, and the stock-age chart after its last page
// when the run asks for it. Throws reportengine::Error when the layout lacks
// a component its handlers name.
void wireBandHandlers(reportengine::Report& layout, const LayoutEntry& entry, ReportCatalogue& catalogue);

// Shows the SIF and validity columns of ppReport_Produto as break `quebra`
// (one of the three by product and production date) prints them, moving
// the columns that follow to close the gaps.
void placeProductColumns(reportengine::Report& layout, datasets::Quebra quebra);

// Sets a header's blocked-production check box and label from item
// `producaoBloqueada` of grpbxProducaoBloqueada (-1: none chosen).
void TextoProducaoBloqueada(int producaoBloqueada, reportengine::Component& box, reportengine::Component& label);

} // namespace report
