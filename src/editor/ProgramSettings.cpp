/*
 * Reads and writes the editor's interface flags as booleans in section "SETTINGS" of "program.ini"
 * in the settings folder. Each field is stored under a key spelled like the field itself.
 */
#include "editor/ProgramSettings.h"

#include "platform/os/IniFile.h"

namespace {
// Both functions share this one section name, so reading finds what writing stored.
const QString kSection = QStringLiteral("SETTINGS");
}

ProgramSettingsValues ReadProgramSettings(const QString& settingsDir) {
  IniFile ini(settingsDir + QStringLiteral("program.ini"));
  ProgramSettingsValues v;
  // Every key reads as false when it or the file is missing.
  v.Show_Logo = ini.ReadBool(kSection, QStringLiteral("Show_Logo"), false);
  v.Show_Befehle = ini.ReadBool(kSection, QStringLiteral("Show_Befehle"), false);
  v.Show_Symbols = ini.ReadBool(kSection, QStringLiteral("Show_Symbols"), false);
  v.Show_Buttons = ini.ReadBool(kSection, QStringLiteral("Show_Buttons"), false);
  v.RibbonMode = ini.ReadBool(kSection, QStringLiteral("RibbonMode"), false);
  v.BigFont = ini.ReadBool(kSection, QStringLiteral("BigFont"), false);
  v.BildInfo = ini.ReadBool(kSection, QStringLiteral("BildInfo"), false);
  return v;
}

bool WriteProgramSettings(const QString& settingsDir, const ProgramSettingsValues& v) {
  IniFile ini(settingsDir + QStringLiteral("program.ini"));
  // Each later write runs even after an earlier one fails, because `&& ok` stands on the right and
  // never skips the call. The result is true only when all eight writes succeeded.
  bool ok = ini.WriteBool(kSection, QStringLiteral("Show_Logo"), v.Show_Logo);
  ok = ini.WriteBool(kSection, QStringLiteral("Show_Befehle"), v.Show_Befehle) && ok;
  ok = ini.WriteBool(kSection, QStringLiteral("Show_Symbols"), v.Show_Symbols) && ok;
  ok = ini.WriteBool(kSection, QStringLiteral("Show_Buttons"), v.Show_Buttons) && ok;
  // "GoodQuallity" has no field: it is written as 0 between Show_Buttons and RibbonMode, and
  // ReadProgramSettings never reads it.
  ok = ini.WriteInteger(kSection, QStringLiteral("GoodQuallity"), 0) && ok;
  ok = ini.WriteBool(kSection, QStringLiteral("RibbonMode"), v.RibbonMode) && ok;
  ok = ini.WriteBool(kSection, QStringLiteral("BigFont"), v.BigFont) && ok;
  ok = ini.WriteBool(kSection, QStringLiteral("BildInfo"), v.BildInfo) && ok;
  return ok;
}
