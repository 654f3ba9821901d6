/*
 * Gives typed access to the attributes of the reader's current element. Each call reads the
 * attribute afresh and returns the fallback when it is absent. When the attribute is present but
 * malformed, it throws through fail, citing the reader's current line and column.
 */
#include "reportengine/layoutxml_p.h"

#include "reportengine/error.h"

namespace reportengine::detail {

void LayoutXml::fail(const QString& message) const
{
    throw Error(QStringLiteral("%1:%2:%3: %4").arg(m_path).arg(m_xml.lineNumber()).arg(m_xml.columnNumber()).arg(message));
}

void LayoutXml::checkAttributes(const QSet<QString>& allowed) const
{
    for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
        const QString name = attribute.name().toString();
        if (!allowed.contains(name))
            fail(QStringLiteral("unknown attribute \"%1\" on <%2>").arg(name, m_xml.name().toString()));
    }
}

bool LayoutXml::has(const QString& name) const
{
    return m_xml.attributes().hasAttribute(name);
}

QString LayoutXml::text(const QString& name, const QString& fallback) const
{
    // A present but empty attribute yields an empty string, not fallback.
    return has(name) ? m_xml.attributes().value(name).toString() : fallback;
}

QString LayoutXml::required(const QString& name) const
{
    if (!has(name))
        fail(QStringLiteral("<%1> needs the attribute \"%2\"").arg(m_xml.name().toString(), name));
    return text(name);
}

double LayoutXml::number(const QString& name, double fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    const double value = text(name).toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("attribute \"%1\" is not a number: \"%2\"").arg(name, text(name)));
    return value;
}

double LayoutXml::requiredNumber(const QString& name) const
{
    // Checked first so that a missing attribute fails as missing instead of reading as 0.
    required(name);
    return number(name, 0);
}

int LayoutXml::integer(const QString& name, int fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    // Anything that is not a whole number within int range fails, such as "2.5".
    const int value = text(name).toInt(&ok);
    if (!ok)
        fail(QStringLiteral("attribute \"%1\" is not a whole number: \"%2\"").arg(name, text(name)));
    return value;
}

bool LayoutXml::flag(const QString& name, bool fallback) const
{
    // Only the exact words true and false pass; "1" or "True" fail.
    return choice(name, {QStringLiteral("false"), QStringLiteral("true")}, fallback ? 1 : 0) == 1;
}

int LayoutXml::choice(const QString& name, const QStringList& choices, int fallback) const
{
    if (!has(name))
        return fallback;
    // The match is exact and case-sensitive, so "a4" is not accepted as A4.
    const qsizetype index = choices.indexOf(text(name));
    if (index < 0)
        fail(QStringLiteral("attribute \"%1\" is \"%2\", expected one of: %3").arg(name, text(name), choices.join(QStringLiteral(", "))));
    return static_cast<int>(index);
}

void LayoutXml::expectEmpty()
{
    const QString parent = m_xml.name().toString();
    // Returns false at this element's end tag, skipping text, and leaves the reader there for the
    // caller. It also returns false on a parse error, so callers check hasError afterwards.
    if (m_xml.readNextStartElement())
        fail(QStringLiteral("<%1> cannot hold <%2>").arg(parent, m_xml.name().toString()));
}

} // namespace reportengine::detail
