#pragma once
// The "before print" handlers of the stock report's layouts: the header
// handler writes the filter summary, the logo and the title; the detail
// handler shows the row's label lists and reopens their datasets. Which
// components each layout's handlers touch is data (cabecalhos.tsv).

class QString;

namespace reportengine {
class Component;
class Report;
}

namespace report {

class TF_REstoqueGeral;

// Wires the header and detail handlers of `layout` to `window`. Throws
// reportengine::Error when the layout lacks a component its handlers name.
void wireBandHandlers(reportengine::Report& layout, TF_REstoqueGeral& window);

// Sets a header's blocked-production check box and label from the window's
// blocked-production option.
void TextoProducaoBloqueada(const TF_REstoqueGeral& window, reportengine::Component& box, reportengine::Component& label);

} // namespace report
