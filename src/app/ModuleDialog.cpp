/*
 * Stores the launcher's run values on the dialog and looks up numbered texts in the dialog's own
 * table, in the chosen language.
 */
#include "app/ModuleDialog.h"

#include <algorithm>

#include "platform/text/TextTable.h"

TModuleDialog::TModuleDialog(const QString& textTable, QWidget* owner) : TFrameDialog(textTable, owner) {}

QString TModuleDialog::ModuleText(int n) const { return TextTable::Get(TextTableName()).Ids(n, LanguageIndex); }

void TModuleDialog::TakeRunValues(const QString& workDir, const QString& productTitle, bool gradientDesign,
                                  TColor startColor, TColor endColor, int languageIndex) {
  WorkDir = workDir;
  ProductTitle = productTitle;
  GradientDesign = gradientDesign;
  StartColor = startColor;
  EndColor = endColor;
  // A language outside 1..5 is pulled to the nearest end (0 becomes 1, 7 becomes 5) before
  // RunValuesTaken sees it.
  LanguageIndex = std::clamp(languageIndex, 1, 5);
  RunValuesTaken();
}
