/*
 * Asks for the background colour of a batch shadow. A button opens a colour dialog, a framed panel
 * shows the chosen colour, and OK or Cancel close the form. The colour lives in ShadowBackground,
 * and every change to it goes through ShowColour, which repaints the panel.
 */
#include "batch/fBatchSchatten.h"

#include <QColorDialog>
#include <QLabel>

#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"

TSchattenForm::TSchattenForm(QWidget* owner) : TFrameDialog(QStringLiteral("fBatchSchatten"), owner) {
  setObjectName(QStringLiteral("SchattenForm"));
  resize(400, 250);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 400, 250);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 400, 54);
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", 16, 62, 368, 26);
  SetBold(HeadlineLabel);
  Label1 = NewComponent<QLabel>(this, "Label1", 16, 92, 368, 40);
  Label1->setWordWrap(true);
  BKGColorButton = NewComponent<TBitBtnNew>(this, "BKGColorButton", 16, 142, 160, 30);
  BKGColorPanel = NewComponent<QLabel>(this, "BKGColorPanel", 186, 142, 100, 30);
  BKGColorPanel->setFrameShape(QFrame::Box);
  BKGColorPanel->setAutoFillBackground(true);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 156, 200, 110, 32);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 274, 200, 110, 32);
  SetBold(SaveBitBtn);
  CDROMBitBtn->setGeometry(16, 200, 130, 32);
  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
  // Qt's own colour dialog is used instead of the platform's.
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
  // The dialog runs through this replaceable function; a rejected dialog gives no colour.
  ExecColorDialog = [this]() -> std::optional<QColor> {
    if (ColorDialog1->exec() != QDialog::Accepted) return std::nullopt;
    return ColorDialog1->selectedColor();
  };
  connect(BKGColorButton, &QAbstractButton::clicked, this, &TSchattenForm::BKGColorButtonClick);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TSchattenForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TSchattenForm::CancelClick);
  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  FinishCreation();
  // The colour is set after FinishCreation and the panel is painted at once, so it shows white
  // from the start.
  ShadowBackground = clWhite;
  ShowColour();
}

void TSchattenForm::BKGColorButtonClick() {
  // An unset function is treated like a cancel.
  const std::optional<QColor> chosen = ExecColorDialog ? ExecColorDialog() : std::nullopt;
  // A cancel or an invalid colour leaves both the colour and the panel as they were.
  if (!chosen || !chosen->isValid()) return;
  ShadowBackground = FromQColor(*chosen);
  ShowColour();
}

void TSchattenForm::ShowColour() {
  QPalette p = BKGColorPanel->palette();
  // The panel fills its Window role because autoFillBackground was switched on when it was made.
  p.setColor(QPalette::Window, ToQColor(ShadowBackground));
  BKGColorPanel->setPalette(p);
}
