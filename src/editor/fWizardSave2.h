#pragma once
// The overwrite question of the save commands. The caller fills InfoLabel and shows or hides
// AskForSaveCheckBox; ticking the box tells save-all to overwrite the remaining files without
// asking (OnAskForSaveChanged receives "ask again").

#include <functional>

#include "editor/fWizardSave.h"

class QCheckBox;

class TSaveWizzard2 : public TWizardDialog {
  Q_OBJECT

 public:
  TSaveWizzard2();

  QLabel* InfoLabel = nullptr;
  QCheckBox* AskForSaveCheckBox = nullptr;

  std::function<void(bool askAgain)> OnAskForSaveChanged;

 protected:
  void showEvent(QShowEvent* event) override;
};

TSaveWizzard2* SaveWizzard2();
