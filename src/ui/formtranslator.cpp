/*
 * Reads a tab-separated translation table and applies one language column of it to a form: the
 * window title, button captions, tool tips and the shared message-box captions. The constructor
 * reads the table once, takes the active language from a dispatcher looked up by name, and
 * re-applies on each of its changes. A process-wide count of live translators lets the last one
 * destroyed restore the built-in dialog captions.
 */
#include "ui/formtranslator.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QWidget>

#include "ui/dialogs.h"
#include "ui/languagedispatcher.h"
#include "ui/resource.h"

namespace ui {

namespace {

// Number of text columns after item and property, so a line must have exactly 2 + 3 = 5 fields.
constexpr int languageCount = 3;

// Translators constructed and not yet destroyed, across every form; raised by the constructor,
// lowered by the destructor.
int& liveTranslators()
{
    static int count = 0;
    return count;
}

const std::map<QString, MessageKind>& titleItems()
{
    static const std::map<QString, MessageKind> items = {
        {QStringLiteral("WarningTitle"), MessageKind::Warning},
        {QStringLiteral("ErrorTitle"), MessageKind::Error},
        {QStringLiteral("InformationTitle"), MessageKind::Information},
        {QStringLiteral("ConfirmTitle"), MessageKind::Confirmation}};
    return items;
}

const std::map<QString, Button>& buttonItems()
{
    static const std::map<QString, Button> items = {
        {QStringLiteral("Yes"), Button::Yes}, {QStringLiteral("No"), Button::No},
        {QStringLiteral("OK"), Button::OK}, {QStringLiteral("Cancel"), Button::Cancel},
        {QStringLiteral("Abort"), Button::Abort}, {QStringLiteral("Retry"), Button::Retry},
        {QStringLiteral("Ignore"), Button::Ignore}, {QStringLiteral("All"), Button::All},
        {QStringLiteral("NoToAll"), Button::NoToAll}, {QStringLiteral("YesToAll"), Button::YesToAll},
        {QStringLiteral("Help"), Button::Help}};
    return items;
}

// A property naming neither a title nor a button is ignored.
void applyToDialogs(DialogCaptions& captions, const QString& property, const QString& text)
{
    if (const auto t = titleItems().find(property); t != titleItems().end())
        captions.titles[t->second] = text;
    else if (const auto b = buttonItems().find(property); b != buttonItems().end())
        captions.buttons[b->second] = text;
}

// "Hint" sets the tool tip of any widget. Any other property sets the title of a window or the
// text of a button, and is dropped for other widgets.
void applyToWidget(QWidget* widget, const QString& property, const QString& text)
{
    if (property == QLatin1String("Hint"))
        widget->setToolTip(text);
    else if (widget->isWindow())
        widget->setWindowTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

} // namespace

std::vector<TranslationEntry> readTranslationTable(const QString& path)
{
    std::vector<TranslationEntry> entries;
    const QStringList lines = resourceText(path).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Strips carriage returns, so CRLF line endings do not leave a trailing '\r' in the last
        // language's text.
        const QString line = QString(lines[i]).remove(u'\r');
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        // i + 1 in the message is the 1-based line number in the file.
        if (fields.size() != 2 + languageCount)
            throw std::runtime_error(QStringLiteral("Translation table %1, line %2: expected %3 tab-separated fields")
                                         .arg(path).arg(i + 1).arg(2 + languageCount).toStdString());
        entries.push_back({fields[0], fields[1], fields.mid(2)});
    }
    return entries;
}

FormTranslator::FormTranslator(QWidget* form, const QString& tablePath, const QString& dispatcherName)
    : QObject(form), form_(form), entries_(readTranslationTable(tablePath))
{
    ++liveTranslators();
    int language = 1;
    if (LanguageDispatcher* dispatcher = LanguageDispatcher::find(dispatcherName)) {
        language = dispatcher->activeLanguage();
        // The connection's receiver is this translator, so Qt drops it when the translator is
        // destroyed.
        connect(dispatcher, &LanguageDispatcher::activeLanguageChanged, this, &FormTranslator::apply);
    }
    apply(language);
}

FormTranslator::~FormTranslator()
{
    // Only the last translator restores the built-in captions, so closing one form does not undo
    // the dialog texts of another that is still open.
    if (--liveTranslators() == 0)
        setDialogCaptions(DialogCaptions::builtIn());
}

void FormTranslator::apply(int language)
{
    // Checked before language_ changes, so a rejected number leaves the form in its last language.
    if (language < 1 || language > languageCount)
        throw std::out_of_range("Language " + std::to_string(language) + " has no column in the translation table");
    language_ = language;
    // Starts from the current captions, so titles and buttons absent from the table keep what was
    // set before.
    DialogCaptions captions = dialogCaptions();
    // The class name without its namespace, as the table keys it.
    const QString formClass = QString::fromLatin1(form_->metaObject()->className()).section(QStringLiteral("::"), -1);
    for (const TranslationEntry& e : entries_) {
        // Language 2 reads texts[1], the Spanish column.
        const QString& text = e.texts[language - 1];
        if (e.item == QLatin1String("Dialogs"))
            applyToDialogs(captions, e.property, text);
        else if (e.item == formClass)
            applyToWidget(form_, e.property, text);
        else if (QWidget* child = form_->findChild<QWidget*>(e.item))
            applyToWidget(child, e.property, text);
    }
    setDialogCaptions(captions);
}

} // namespace ui
