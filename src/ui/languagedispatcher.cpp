/*
 * Keeps the active 1-based language out of a list and signals each change. A process-wide registry
 * lets translators look a dispatcher up by its object name: construction adds it, destruction
 * removes it.
 */
#include "ui/languagedispatcher.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ui {

namespace {

// Live dispatchers in construction order. find takes the first match, so with duplicate names the
// oldest wins.
std::vector<LanguageDispatcher*>& registry()
{
    static std::vector<LanguageDispatcher*> all;
    return all;
}

} // namespace

LanguageDispatcher::LanguageDispatcher(const QString& objectName, QStringList languages, QObject* parent)
    : QObject(parent), languages_(std::move(languages))
{
    setObjectName(objectName);
    registry().push_back(this);
}

LanguageDispatcher::~LanguageDispatcher()
{
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > languages_.size())
        throw std::out_of_range("Language " + std::to_string(language) + " is not one of the "
                                + std::to_string(languages_.size()) + " languages");
    // An unchanged language emits nothing, so translators do not re-apply the same texts.
    if (language == active_)
        return;
    active_ = language;
    emit activeLanguageChanged(language);
}

LanguageDispatcher* LanguageDispatcher::find(const QString& objectName)
{
    auto& all = registry();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](LanguageDispatcher* d) { return d->objectName() == objectName; });
    return it == all.end() ? nullptr : *it;
}

} // namespace ui
