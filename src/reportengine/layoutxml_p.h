#pragma once
// Reading helpers shared by the layout loader's parts: attribute access
// with type checks, and errors that name the file, line and column.

#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include "reportengine/component.h"

namespace reportengine::detail {

class LayoutXml {
public:
    LayoutXml(QXmlStreamReader& xml, QString path) : m_xml(xml), m_path(std::move(path)) {}

    QXmlStreamReader& xml() { return m_xml; }
    const QString& path() const { return m_path; }

    // Throws Error "<file>:<line>:<column>: message" at the current element.
    [[noreturn]] void fail(const QString& message) const;
    // Throws when the current element carries an attribute outside allowed.
    void checkAttributes(const QSet<QString>& allowed) const;

    bool has(const QString& name) const;
    QString text(const QString& name, const QString& fallback = {}) const;
    QString required(const QString& name) const;
    double number(const QString& name, double fallback) const;
    double requiredNumber(const QString& name) const;
    int integer(const QString& name, int fallback) const;
    bool flag(const QString& name, bool fallback) const;
    // Value of name among choices (index), fallback when absent.
    int choice(const QString& name, const QStringList& choices, int fallback) const;

    // Skips to the end of the current element, refusing any child element.
    void expectEmpty();

private:
    QXmlStreamReader& m_xml;
    QString m_path;
};

// Reads the attributes of a component element whose tag is tag into a new
// component; returns null when tag names no component kind. Sub-report
// children are left for the caller.
std::unique_ptr<Component> readComponent(LayoutXml& xml, const QString& tag);

} // namespace reportengine::detail
