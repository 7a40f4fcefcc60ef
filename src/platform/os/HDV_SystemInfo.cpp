/*
 * Maps classic special-folder numbers onto the desktop's standard locations, and fills one lazily
 * created TWindowsInfo with those folders and with facts taken from the environment.
 * GetSpecialFolder is static, so it works without the instance. WindowsInfo builds the instance on
 * its first call, and ResetWindowsInfo replaces it so that changed HOME or XDG variables are read
 * again. References taken before a reset point to the destroyed object.
 */
#include "platform/os/HDV_SystemInfo.h"

#include <QDir>
#include <QStandardPaths>
#include <memory>

#include "platform/os/SystemLocale.h"

namespace {

// Strips every trailing "/" but keeps a lone root: "/usr//" gives "/usr", and "/" stays "/".
QString NoTrailingSlash(QString p) {
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  return p;
}

// Only the first, most preferred location counts; an empty list gives an empty text.
QString FirstLocation(QStandardPaths::StandardLocation loc) {
  QStringList l = QStandardPaths::standardLocations(loc);
  return l.isEmpty() ? QString() : NoTrailingSlash(l.first());
}

// Turns a path that does not exist into an empty text, the marker for a folder the system lacks.
QString ExistingOrEmpty(const QString& p) { return QDir(p).exists() ? p : QString(); }

std::unique_ptr<TWindowsInfo> g_info;

}  // namespace

QString TWindowsInfo::GetSpecialFolder(int csidl) {
  const QString home = NoTrailingSlash(QDir::homePath());
  switch (csidl) {
    // Documents is never empty: without a documents location the home folder stands in.
    case 5: {  // documents
      QString docs = FirstLocation(QStandardPaths::DocumentsLocation);
      return docs.isEmpty() ? home : docs;
    }
    case 16: return FirstLocation(QStandardPaths::DesktopLocation);
    case 20: return FirstLocation(QStandardPaths::FontsLocation);
    case 11: return FirstLocation(QStandardPaths::ApplicationsLocation);
    case 7: return ExistingOrEmpty(FirstLocation(QStandardPaths::ConfigLocation) + "/autostart");
    case 21: return ExistingOrEmpty(home + "/Templates");
    case 32: return FirstLocation(QStandardPaths::GenericCacheLocation);
    case 26: return FirstLocation(QStandardPaths::GenericDataLocation);
    // Takes the first entry of the colon list: "/usr/share/:/usr/local/share" gives "/usr/share".
    // An unset or empty variable gives "/usr/local/share".
    case 35: {
      QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
      QString first = dirs.section(':', 0, 0).trimmed();
      return first.isEmpty() ? QStringLiteral("/usr/local/share") : NoTrailingSlash(first);
    }
    case 38: return QStringLiteral("/opt");
    default: return QString();  // favourites, network places, recent, send-to: not on this system
  }
}

TWindowsInfo::TWindowsInfo() {
  // The numbers 6, 19, 8 and 9 reach the switch's default, so those four folders stay empty.
  DesktopFolder = GetSpecialFolder(16);
  FavoritesFolder = GetSpecialFolder(6);
  FontsFolder = GetSpecialFolder(20);
  NetHoodFolder = GetSpecialFolder(19);
  DocumentsFolder = GetSpecialFolder(5);
  ProgramFilesFolder = GetSpecialFolder(38);
  RecentFolder = GetSpecialFolder(8);
  SendToFolder = GetSpecialFolder(9);
  StartMenuFolder = GetSpecialFolder(11);
  StartupFolder = GetSpecialFolder(7);
  TemplatesFolder = GetSpecialFolder(21);
  InternetCacheFolder = GetSpecialFolder(32);
  AppDataFolder = GetSpecialFolder(26);
  AppDataFolder2 = AppDataFolder;
  CommonAppDataFolder = GetSpecialFolder(35);

  LogonUserName = qEnvironmentVariable("USER");
  // LOGNAME is read only when USER is unset or empty.
  if (LogonUserName.isEmpty()) LogonUserName = qEnvironmentVariable("LOGNAME");
  SystemRoot = QStringLiteral("/");
  ProgramFilesDir = QStringLiteral("/usr");
  CommonFilesDir = QStringLiteral("/usr/share");
  MediaPath = ExistingOrEmpty(QStringLiteral("/usr/share/sounds"));
  TempFolder = NoTrailingSlash(QDir::tempPath());
  IsGermanSystem = SystemLanguageId().compare(QLatin1String("0407"), Qt::CaseInsensitive) == 0;
}

TWindowsInfo& WindowsInfo() {
  // Built on first call, not at load time, so the environment is read when the program first asks.
  if (!g_info) g_info = std::make_unique<TWindowsInfo>();
  return *g_info;
}

void ResetWindowsInfo() { g_info = std::make_unique<TWindowsInfo>(); }
