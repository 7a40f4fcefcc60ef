#pragma once
// Facts about the system and the paths of its special folders, gathered once. Paths carry no
// trailing "/"; a folder the system does not have stays empty.

#include <QString>

class TWindowsInfo {
 public:
  TWindowsInfo();

  QString DesktopFolder;
  QString FavoritesFolder;
  QString FontsFolder;
  QString NetHoodFolder;
  QString DocumentsFolder;
  QString ProgramFilesFolder;
  QString RecentFolder;
  QString SendToFolder;
  QString StartMenuFolder;
  QString StartupFolder;
  QString TemplatesFolder;
  QString InternetCacheFolder;
  QString LogonUserName;
  QString SystemRoot;
  QString SystemFamily;
  QString ProgramFilesDir;
  QString CommonFilesDir;
  QString MediaPath;
  QString TempFolder;
  QString AddressBookFile;
  QString AppDataFolder;       // per-user application data (~/.local/share)
  QString AppDataFolder2;      // the same, kept twice as callers read both
  QString CommonAppDataFolder; // application data for all users (first of $XDG_DATA_DIRS)
  bool IsGermanSystem = false;

  // Special folder by its classic number (5 documents, 26 AppData, 35 common AppData ...).
  static QString GetSpecialFolder(int csidl);
};

// The global instance, created on first use (before the main routine needs it).
TWindowsInfo& WindowsInfo();
// Gathers the facts anew (tests change HOME or XDG variables between cases).
void ResetWindowsInfo();
