/*
 * Turns a locale name into a four-digit id through two table lookups: first language plus region,
 * then the language alone, then a fixed default. SystemLocaleName takes the name from the
 * environment, and SystemLanguageId chains the two.
 */
#include "platform/os/SystemLocale.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Keys are a lowercase language, an underscore and an uppercase region, so LanguageIdForLocale
// must normalise a name the same way before it looks one up.
const QHash<QString, QString>& RegionIds() {
  static const QHash<QString, QString> ids = {
      {"de_DE", "0407"}, {"de_CH", "0807"}, {"de_AT", "0C07"}, {"de_LU", "1007"}, {"de_LI", "1407"},
      {"en_US", "0409"}, {"en_GB", "0809"}, {"en_AU", "0C09"}, {"en_CA", "1009"}, {"en_NZ", "1409"},
      {"en_IE", "1809"}, {"fr_FR", "040C"}, {"fr_BE", "080C"}, {"fr_CA", "0C0C"}, {"fr_CH", "100C"},
      {"fr_LU", "140C"}, {"es_ES", "0C0A"}, {"es_MX", "080A"}, {"es_AR", "2C0A"}, {"it_IT", "0410"},
      {"it_CH", "0810"}, {"nl_NL", "0413"}, {"nl_BE", "0813"}, {"pt_PT", "0816"}, {"pt_BR", "0416"},
      {"zh_CN", "0804"}, {"zh_TW", "0404"}, {"zh_HK", "0C04"}, {"sv_SE", "041D"}, {"sv_FI", "081D"},
  };
  return ids;
}

// Keys are the lowercase language code alone, used when the language and region pair has no row.
const QHash<QString, QString>& LanguageIds() {
  static const QHash<QString, QString> ids = {
      {"de", "0407"}, {"en", "0409"}, {"fr", "040C"}, {"es", "0C0A"}, {"it", "0410"},
      {"nl", "0413"}, {"pt", "0816"}, {"ru", "0419"}, {"sv", "041D"}, {"da", "0406"},
      {"cs", "0405"}, {"tr", "041F"}, {"zh", "0804"}, {"hu", "040E"}, {"el", "0408"},
      {"ja", "0411"}, {"ar", "0401"}, {"pl", "0415"}, {"ko", "0412"}, {"fi", "040B"},
      {"he", "040D"}, {"nb", "0414"}, {"no", "0414"}, {"nn", "0814"}, {"uk", "0422"},
      {"ro", "0418"}, {"sk", "041B"}, {"sl", "0424"}, {"hr", "041A"}, {"bg", "0402"},
  };
  return ids;
}

}  // namespace

QString LanguageIdForLocale(const QString& localeName) {
  // "de_DE.UTF-8@euro" -> "de_DE"
  QString name = localeName;
  // Whichever of '.' or '@' comes first ends the name, and a dash also separates the region, so
  // "pt-br" becomes the key "pt_BR".
  int cut = name.indexOf(QRegularExpression("[.@]"));
  if (cut >= 0) name.truncate(cut);
  name.replace('-', '_');
  QString lang = name.section('_', 0, 0).toLower();
  QString region = name.section('_', 1, 1).toUpper();
  // A name without a region, such as "C", looks up only the language; "c" is in neither table, so
  // it gives the default.
  QString key = region.isEmpty() ? lang : lang + '_' + region;
  if (auto it = RegionIds().find(key); it != RegionIds().end()) return *it;
  // A pair without its own row, such as "de_BE", falls back to the "de" row here.
  if (auto it = LanguageIds().find(lang); it != LanguageIds().end()) return *it;
  return QStringLiteral("0409");
}

QString SystemLocaleName() {
  // The first non-empty variable wins, so a variable that is set but empty does not hide the ones
  // after it.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    QString v = qEnvironmentVariable(var);
    if (!v.isEmpty()) return v;
  }
  return QStringLiteral("C");
}

QString SystemLanguageId() { return LanguageIdForLocale(SystemLocaleName()); }
