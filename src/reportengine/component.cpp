/*
 * Constructs components and stores a sub-report's nested report, which the component owns and
 * destroys with itself.
 */
#include "reportengine/component.h"

#include "reportengine/report.h"

namespace reportengine {

Component::Component(ComponentKind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

Component::~Component() = default;

void Component::setSubReport(std::unique_ptr<Report> report)
{
    m_subReport = std::move(report);
}

} // namespace reportengine
