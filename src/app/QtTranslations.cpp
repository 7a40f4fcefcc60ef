/*
 * Maps the interface language index to Qt's language code and replaces Qt's own translator with
 * that language's catalogue.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString QtLanguageCode(int languageIndex) {
  static const char* const codes[] = {"de", "en", "es", "it", "fr"};
  if (languageIndex < 1 || languageIndex > 5) languageIndex = 1;
  return QString::fromLatin1(codes[languageIndex - 1]);
}

bool InstallQtTranslations(int languageIndex) {
  // Only one translator is kept. It is removed and freed before each load, so switching languages
  // never stacks catalogues.
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  const QString code = QtLanguageCode(languageIndex);
  // For English the old translator is already gone, so Qt's built-in texts show.
  if (code == QLatin1String("en")) return true;
  auto* translator = new QTranslator;
  // "qt_<code>" gathers the modules' catalogues (qtbase among them).
  if (!translator->load(QStringLiteral("qt_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}
