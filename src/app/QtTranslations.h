#pragma once
// Qt's own texts (file and colour dialogs, standard buttons, context menus of text fields) in the
// interface language, from the translations installed with Qt.

#include <QString>

// "de", "en", "es", "it" or "fr" for the interface language index 1..5 (German otherwise).
QString QtLanguageCode(int languageIndex);

// Loads Qt's translations for the language into the application, replacing those loaded before.
// English needs none. False when they are not installed; Qt then speaks English.
bool InstallQtTranslations(int languageIndex);
