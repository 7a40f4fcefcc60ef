#pragma once
// "program.ini": the editor's interface settings, section "SETTINGS". The four "Show_" keys hold
// the checked state of the menu items that hide a part of the window, so 1 means hidden.

#include <QString>

struct ProgramSettingsValues {
  bool Show_Logo = false;
  bool Show_Befehle = false;
  bool Show_Symbols = false;
  bool Show_Buttons = false;
  bool RibbonMode = false;
  bool BigFont = false;
  bool BildInfo = false;
};

// Missing file or key: 0.
ProgramSettingsValues ReadProgramSettings(const QString& settingsDir);
// Writes all eight keys in their fixed order ("GoodQuallity" is always 0). True when written.
bool WriteProgramSettings(const QString& settingsDir, const ProgramSettingsValues& v);
