#pragma once
// The batch shadow's question: the background colour the shadow darkens towards. White until the
// user picks another one in the colour dialog, which opens with its own last colour.

#include <QColor>
#include <functional>
#include <optional>

#include "platform/os/TColor.h"
#include "platform/ui/DialogFrame.h"

class QColorDialog;
class QLabel;
class TBitBtnNew;
class TGradientPanel;

class TSchattenForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TSchattenForm(QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  TBitBtnNew* BKGColorButton = nullptr;
  QLabel* BKGColorPanel = nullptr;
  QColorDialog* ColorDialog1 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  TColor ShadowBackground = clWhite;

  // Runs the colour dialog: the chosen colour, nullopt when cancelled. Tests answer it here.
  std::function<std::optional<QColor>()> ExecColorDialog;

  void BKGColorButtonClick();

 private:
  void ShowColour();
};
