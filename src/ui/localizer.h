#pragma once
// The localizer of the module's own controls (grids, date edits): texts
// loaded from an INI file with one section per language, in file order,
// each of lines "key=value". Once active, text() gives the chosen
// language's text for a key, or the control's built-in text.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace ui {

class Localizer {
public:
    // Reads the file; throws std::runtime_error when it cannot be read.
    void load(const QString& path);
    // Languages (section names) of the loaded file, in order.
    QStringList languages() const;
    // Chooses the language by 0-based index; past the last, the last one.
    void setLanguageIndex(int index);
    int languageIndex() const { return index_; }
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    // The active language's text for `key`, else `builtIn`.
    QString text(const QString& key, const QString& builtIn) const;

private:
    struct Language {
        QString name;
        std::map<QString, QString> texts;
    };
    std::vector<Language> languages_;
    int index_ = 0;
    bool active_ = false;
};

} // namespace ui
