#pragma once
// Qt's own translations of its standard dialogs (print, file, message box
// buttons) for the user's language, from the system's Qt translations.

namespace ui {

// Installs the translation of Qt's dialogs for language (1 Portuguese of
// Brazil, 2 Spanish, 3 English; anything else is Portuguese), in place of
// the one installed before. Returns false, leaving Qt's built-in English,
// when the system holds no translation for it.
bool loadQtTranslations(int language);

} // namespace ui
