/*
 * Asks for the width every picture of a batch resize should get. It builds a fixed layout and,
 * when shown, fills in the picture editor's own captions for the width. On Save it accepts only a
 * whole number within kMinWidth..kMaxWidth into NewWidth before closing with 1.
 */
#include "batch/fBatchResize.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

// Children sit at fixed positions; CDROMBitBtn is not created here, only moved. FinishCreation
// comes after every child and connection exists.
TBatchResizeForm::TBatchResizeForm(QWidget* owner) : TFrameDialog(QStringLiteral("fBatchResize"), owner) {
  setObjectName(QStringLiteral("BatchResizeForm"));
  resize(400, 250);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 400, 250);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 400, 54);
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", 16, 62, 368, 26);
  SetBold(HeadlineLabel);
  Top1Label = NewComponent<QLabel>(this, "Top1Label", 16, 96, 368, 20);
  Top2Label = NewComponent<QLabel>(this, "Top2Label", 16, 118, 368, 20);
  Edit1 = NewComponent<QLineEdit>(this, "Edit1", 16, 146, 100, 26);
  Top1Label->setBuddy(Edit1);  // the width is named by its caption, not by the note below it
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 156, 200, 110, 32);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 274, 200, 110, 32);
  SetBold(SaveBitBtn);
  CDROMBitBtn->setGeometry(16, 200, 130, 32);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TBatchResizeForm::SaveBitBtnClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TBatchResizeForm::CancelClick);
  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  FinishCreation();
}

void TBatchResizeForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The editor's own captions of the new width.
  Top1Label->setText(LanguageDispatcher::Instance().Ids(QStringLiteral("fBildModul"), 43));
  Top2Label->setText(LanguageDispatcher::Instance().Ids(QStringLiteral("fBildModul"), 44));
  // Focus goes to the edit so the width can be typed at once.
  Edit1->setFocus();
}

void TBatchResizeForm::SaveBitBtnClick() {
  const CommitScope commit = BeginCommit();
  // When BeginCommit refuses, the click does nothing.
  if (!commit) return;
  bool ok = false;
  // The text is trimmed first, so " 800 " reads as 800, while "800px" fails the conversion.
  const int width = Edit1->text().trimmed().toInt(&ok);
  // A width of no pixels (or fewer) cannot be carried out, nor one beyond the picture limits.
  if (!ok || width < kMinWidth || width > kMaxWidth) {
    MessageDlg(MessageText(Ids(0)), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  // NewWidth changes only after a valid width, so a refused entry leaves the old value in place.
  NewWidth = width;
  done(1);
}
