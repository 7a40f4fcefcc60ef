#pragma once
// The question at close whether the user wants information about free updates, in two variants:
// the plain question with a box for not asking again (its answers are counted), and the e-mail
// variant that asks for a changed address.

#include "app/UpdatePrompt.h"
#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QLabel;
class TGradientPanel;

class TUpdateMailForm : public TFrameDialog {
  Q_OBJECT

 public:
  TUpdateMailForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* AndereEMailLabel = nullptr;
  QLabel* AndereEMailLabel2 = nullptr;
  QCheckBox* FensterNichtMehrAnreigenCheckBox = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // Prepares the variant to show; the files live in `settingsDir`.
  void Prepare(UpdatePromptKind kind, const QString& settingsDir, int languageIndex);
  void SaveBitBtnClick();
  void AbortBitBtnClick();
  void done(int result) override;

  // The page "Yes" opens for a language (1 German, else the international site).
  static QString UpdateInfoPage(int languageIndex);

 private:
  QString settingsDir_;
  int languageIndex_ = 1;
};

TUpdateMailForm* UpdateMailForm();
