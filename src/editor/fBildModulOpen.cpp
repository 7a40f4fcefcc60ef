// The roads by which pictures enter the editor's list: one picture, a folder, the histories, the
// example pictures, the command line, new blank pictures and the clipboard.
#include "editor/PictureHistory.h"
#include "editor/fBildModul.h"

void TBildModulForm::AddToHistory1(const QString& path) {
  AddHistoryEntry(SettingsDir() + QStringLiteral("history1.ini"), path);
}

void TBildModulForm::AddToHistory2(const QString& folder) {
  AddHistoryEntry(SettingsDir() + QStringLiteral("history2.ini"), folder);
}
