#pragma once
// The overwrite question of the save commands. The caller fills InfoLabel and shows or hides
// AskForSaveCheckBox; ticking the box tells save-all to overwrite the remaining files without
// asking (OnAskForSaveChanged receives "ask again").

#include <functional>

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QLabel;

class TSaveWizzard2 : public TFrameDialog {
  Q_OBJECT

 public:
  TSaveWizzard2();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* InfoLabel = nullptr;
  QCheckBox* AskForSaveCheckBox = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  std::function<void(bool askAgain)> OnAskForSaveChanged;

 protected:
  void showEvent(QShowEvent* event) override;
};

TSaveWizzard2* SaveWizzard2();
