#pragma once
// The language dispatcher: one active language (1-based) among a list,
// found by object name by the translators of the windows, which follow its
// changes.

#include <QObject>
#include <QStringList>

namespace ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    // Registers the dispatcher under `objectName`; language 1 is active.
    LanguageDispatcher(const QString& objectName, QStringList languages, QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    const QStringList& languages() const { return languages_; }
    int activeLanguage() const { return active_; }
    // Throws std::out_of_range for a number outside 1..languages().size().
    void setActiveLanguage(int language);

    // The live dispatcher of that object name, or nullptr.
    static LanguageDispatcher* find(const QString& objectName);

signals:
    void activeLanguageChanged(int language);

private:
    QStringList languages_;
    int active_ = 1;
};

} // namespace ui
