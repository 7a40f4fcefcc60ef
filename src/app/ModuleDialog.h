#pragma once
// A module dialog the editor launches for a run (the print studio, the calendar, the picture
// conversion): it keeps the values the launcher hands over (the work folder, the product title,
// the gradient design and its colours, the language) and reads its numbered texts in that
// language.

#include <QString>

#include "platform/os/TColor.h"
#include "platform/ui/DialogFrame.h"

class TModuleDialog : public TFrameDialog {
  Q_OBJECT

 public:
  QString WorkDir;
  QString ProductTitle;
  bool GradientDesign = true;
  TColor StartColor{0xFEF3E2u};
  TColor EndColor{0xEDD8C7u};
  int LanguageIndex = 1;

  // A numbered text of the module's table in the module's language.
  QString ModuleText(int n) const;

 protected:
  TModuleDialog(const QString& textTable, QWidget* owner);

  // Keeps the launcher's values for the run, the language held to 1..5; then RunValuesTaken.
  void TakeRunValues(const QString& workDir, const QString& productTitle, bool gradientDesign, TColor startColor,
                     TColor endColor, int languageIndex);
  // What a module readies once it has a run's values.
  virtual void RunValuesTaken() {}
};
