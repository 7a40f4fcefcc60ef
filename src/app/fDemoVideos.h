#pragma once
// The introduction videos: five buttons, each opening one video page on the maker's site (German
// or English pages; the other languages have none).

#include "platform/ui/DialogFrame.h"

class QLabel;
class TGradientPanel;

class TDemoVideoForm : public TFrameDialog {
  Q_OBJECT

 public:
  TDemoVideoForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  TBitBtnNew* VideoBitBtn = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;
  TBitBtnNew* BitBtn3 = nullptr;
  TBitBtnNew* BitBtn4 = nullptr;
  TBitBtnNew* CloseBitBtn = nullptr;

  // The page a button opens in a language (1 German, 2 English); empty for the other languages.
  static QString VideoPage(int button, int languageIndex);

 private:
  void OpenVideo(int button);
};

TDemoVideoForm* DemoVideoForm();
