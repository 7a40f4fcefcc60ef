#pragma once
// The batch resize's question: the new width of every picture, in pixels. OK accepts a whole
// number from 1 to 65,500 (NewWidth) and ends with 1; anything else is refused with a message and
// the dialog stays open. Cancel and Esc end with 2.

#include "platform/ui/DialogFrame.h"

class QLabel;
class QLineEdit;
class TBitBtnNew;
class TGradientPanel;

class TBatchResizeForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TBatchResizeForm(QWidget* owner = nullptr);

  static constexpr int kMinWidth = 1;
  static constexpr int kMaxWidth = 65'500;

  QLineEdit* Edit1 = nullptr;
  QLabel* Top1Label = nullptr;
  QLabel* Top2Label = nullptr;
  QLabel* HeadlineLabel = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  int NewWidth = 0;

  void SaveBitBtnClick();
  void OkClick() override { SaveBitBtnClick(); }

 protected:
  void showEvent(QShowEvent* e) override;
};
