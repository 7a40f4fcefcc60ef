#pragma once
// The system's default language as a four-digit language id ("0407" German, "0409" US English ...),
// taken from the locale variables LC_ALL, LC_MESSAGES and LANG (the first one set).

#include <QString>

// "de_DE.UTF-8" -> "0407"; a language without its own row falls back to the language's main id;
// "C", "POSIX" and unknown languages give "0409".
QString LanguageIdForLocale(const QString& localeName);
QString SystemLocaleName();
QString SystemLanguageId();
