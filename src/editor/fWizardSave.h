#pragma once
// The save question asked before a new list replaces a modified one and when the editor closes:
// result 1 saves, result 2 does not.

#include "platform/ui/DialogFrame.h"

class QLabel;

class TSaveWizzard : public TFrameDialog {
  Q_OBJECT

 public:
  TSaveWizzard();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
};

TSaveWizzard* SaveWizzard();
