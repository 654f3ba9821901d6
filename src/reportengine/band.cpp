/*
 * Constructs bands and groups. A band takes ownership of each added component and records whether
 * any is a sub-report; a group's own header and footer bands point back to it.
 */
#include "reportengine/band.h"

namespace reportengine {

Band::Band(BandType type, QString name) : m_type(type), m_name(std::move(name)) {}

Component& Band::addComponent(std::unique_ptr<Component> component)
{
    if (component->kind() == ComponentKind::SubReport)
        m_hasSubReports = true;
    m_components.push_back(std::move(component));
    return *m_components.back();
}

Group::Group(QString name)
    : m_name(std::move(name)), m_header(BandType::GroupHeader, QString()), m_footer(BandType::GroupFooter, QString())
{
    m_header.setGroup(this);
    m_footer.setGroup(this);
}

} // namespace reportengine
