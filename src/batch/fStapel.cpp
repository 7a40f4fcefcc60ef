/*
 * Builds the batch chooser dialog in code and turns its two buttons into dialog results. The
 * constructor lays out a gradient backdrop, a header picture, a bold wrapped label, seven stacked
 * radio buttons and the Weiter and Abort buttons, wires both clicks, and ends with the frame
 * calls. Weiter closes with result 1 only when a button from Choices is checked. Abort always
 * closes with 3. AllowClose is set before each done call.
 */
#include "batch/fStapel.h"

#include <QLabel>
#include <QRadioButton>

#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

TStapelForm::TStapelForm(QWidget* owner) : TFrameDialog(QStringLiteral("fStapel"), owner) {
  setObjectName(QStringLiteral("StapelForm"));
  resize(470, 400);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 470, 400);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 470, 54);
  Label3 = NewComponent<QLabel>(this, "Label3", 16, 62, 438, 40);
  Label3->setWordWrap(true);
  SetBold(Label3);
  // names and buttons are parallel arrays: entry i of one pairs with entry i of the other. Button
  // i sits at y = 110 + 32 * i, so the last (i = 6) spans 302 to 328, above the button row at 350.
  const char* names[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                         "RadioButton5", "RadioButton6", "autocheckradio"};
  QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                              &RadioButton5, &RadioButton6, &autocheckradio};
  for (int i = 0; i < 7; ++i) {
    *buttons[i] = NewComponent<QRadioButton>(this, names[i], 24, 110 + i * 32, 420, 26);
    AddTinted(*buttons[i]);
  }
  WeiterBitBtn = NewComponent<TBitBtnNew>(this, "WeiterBitBtn", 222, 350, 110, 32);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 344, 350, 110, 32);
  SetBold(WeiterBitBtn);
  // CDROMBitBtn is not created here, only placed at the left of the bottom row.
  CDROMBitBtn->setGeometry(16, 350, 150, 32);
  connect(WeiterBitBtn, &QAbstractButton::clicked, this, &TStapelForm::WeiterBitBtnClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TStapelForm::AbortBitBtnClick);
  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  RefuseTitleBarClose(true);
  FinishCreation();
}

QList<QRadioButton*> TStapelForm::Choices() const {
  return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6, autocheckradio};
}

void TStapelForm::WeiterBitBtnClick() {
  // A false commit scope ignores the click and leaves the dialog open.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  for (QRadioButton* b : Choices()) {
    if (b->isChecked()) {
      AllowClose = true;
      done(1);
      return;
    }
  }
  // With nothing checked, a message is shown and AllowClose is reset, so the dialog stays open.
  MessageDlg(MessageText(Ids(0)), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
  AllowClose = false;
}

void TStapelForm::AbortBitBtnClick() {
  AllowClose = true;
  done(3);
}
