/*
 * Parses an INI-style file into ordered language sections of key/value texts, and answers lookups
 * from the chosen section. load replaces every section, and the chosen index is kept across
 * reloads, clamped to the new section count.
 */
#include "ui/localizer.h"

#include <algorithm>
#include <stdexcept>

#include <QFile>

namespace ui {

void Localizer::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the translation file " + path.toStdString());
    languages_.clear();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A header "[English]" starts a language named "English"; key lines before the first
            // header are dropped.
            languages_.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 requires a non-empty key. The text after the first '=' is kept as is, so "a = b"
        // gives key "a" and value " b". A repeated key keeps its last value.
        if (eq > 0 && !languages_.empty())
            languages_.back().texts[line.left(eq).trimmed()] = line.mid(eq + 1);
    }
    // With no sections the index becomes 0.
    setLanguageIndex(index_);
}

QStringList Localizer::languages() const
{
    QStringList names;
    for (const Language& l : languages_)
        names << l.name;
    return names;
}

void Localizer::setLanguageIndex(int index)
{
    index_ = std::clamp(index, 0, std::max(0, static_cast<int>(languages_.size()) - 1));
}

QString Localizer::text(const QString& key, const QString& builtIn) const
{
    if (!active_ || languages_.empty())
        return builtIn;
    const auto& texts = languages_[index_].texts;
    const auto it = texts.find(key);
    return it == texts.end() ? builtIn : it->second;
}

} // namespace ui
