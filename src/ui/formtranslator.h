#pragma once
// A window's translator: a table of captions and hints in three languages
// (Portuguese, Spanish, English), keyed by component name (the window's own
// caption by its class name), applied in the active language of a
// language dispatcher and again whenever that language changes. Entries of
// the item "Dialogs" give the titles and buttons of the message boxes shown
// while the translator lives.
//
// Table file: one entry per line, tab-separated: item, property (Caption or
// Hint), Portuguese, Spanish, English. Blank lines and lines starting with
// '#' are skipped.

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace ui {

struct TranslationEntry {
    QString item;
    QString property;
    QStringList texts; // one per language, in the dispatcher's order
};

// Reads a table; throws std::runtime_error naming the file and line of a
// malformed entry.
std::vector<TranslationEntry> readTranslationTable(const QString& path);

class FormTranslator : public QObject {
    Q_OBJECT
public:
    // Translates `form` (and owns itself as its child) from the table at
    // `tablePath`, following the dispatcher named `dispatcherName`; without
    // such a dispatcher the first language stays.
    FormTranslator(QWidget* form, const QString& tablePath, const QString& dispatcherName);
    ~FormTranslator() override;

    int language() const { return language_; }
    // Applies language (1-based) to the window and to the message boxes.
    void apply(int language);

private:
    QWidget* form_;
    std::vector<TranslationEntry> entries_;
    int language_ = 1;
};

} // namespace ui
