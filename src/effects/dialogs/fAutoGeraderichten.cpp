/*
 * Runs the automatic straightening dialog: ImageEnView1 holds the loaded source and its selection,
 * and ImageEnView2 shows the result. Each showing calls PrepareStraightening, which loads
 * SourceFileName, copies it to the right view and preselects InsetSelection. "Start" calls
 * DetectAndStraighten, which measures the skew inside the selection's bounds and turns and crops a
 * fresh copy of the source. SaveBitBtn is enabled only after a Start. OkClick saves the right view
 * to ResultFileName through the hand-over, and done clears ExpertResultReady for any result other
 * than 1.
 */
#include "effects/dialogs/fAutoGeraderichten.h"

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "app/ExpertFrame.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

#include <QLabel>
#include <QLocale>
#include <cmath>

TAutoGeraderichtenForm* AutoGeraderichtenForm() { return LongLivedForm<TAutoGeraderichtenForm>(); }

TAutoGeraderichtenForm::TAutoGeraderichtenForm() : TFrameDialog(QStringLiteral("fAutoGeraderichten")) {
  setObjectName(QStringLiteral("AutoGeraderichtenForm"));
  resize(921, 579);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 921, 579);
  Label1 = NewComponent<QLabel>(this, "Label1", 16, 10, 889, 44);
  Label1->setWordWrap(true);
  SetBold(Label1);
  ImageEnView1 = NewComponent<TImageEnView>(this, "ImageEnView1", 16, 60, 440, 440);
  ImageEnView2 = NewComponent<TImageEnView>(this, "ImageEnView2", 465, 60, 440, 440);
  ImageEnView2->Proc().SetUndoLimit(0);
  StartBitBtn = NewComponent<TBitBtnNew>(this, "StartBitBtn", 16, 510, 160, 30);
  RotationLabel = NewComponent<QLabel>(this, "RotationLabel", 465, 508, 440, 24);
  SetBold(RotationLabel);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 697, 540, 100, 30);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 805, 540, 100, 30);
  CDROMBitBtn->setGeometry(190, 540, 150, 30);
  // Nothing can be handed back before a measurement.
  SaveBitBtn->setEnabled(false);

  connect(StartBitBtn, &QAbstractButton::clicked, this, &TAutoGeraderichtenForm::StartBitBtnClick);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TAutoGeraderichtenForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TAutoGeraderichtenForm::CancelClick);
  AddFrameGradient(JvGradient1);
  FinishCreation();
}

QRect TAutoGeraderichtenForm::InsetSelection(int width, int height) {
  // For example, 1000 × 750 gives dx = 10 and dy = 8 (7.5 rounds to even), so the rectangle runs
  // from (10, 8) to (989, 741), which is 980 × 734. A side under 50 pixels gets no inset.
  const int dx = int(std::nearbyint(width / 100.0)), dy = int(std::nearbyint(height / 100.0));
  return QRect(QPoint(dx, dy), QPoint(width - dx - 1, height - dy - 1));
}

void TAutoGeraderichtenForm::SetBackgrounds() {
  const TColor back = PictureAreaColor(AppContext().ExeName, PictureViewKind::OtherView);
  ImageEnView1->SetBackColor(back);
  ImageEnView2->SetBackColor(back);
}

void TAutoGeraderichtenForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  if (!AppContext().ApplicationTitle.isEmpty()) setWindowTitle(AppContext().ApplicationTitle);
  ImageEnView1->ResetView();
  SetBackgrounds();
  RotationLabel->clear();
  // The expert tools' gradient, whatever the dialogs' gradient design.
  JvGradient1->SetColors(ExpertGradientStartColor(), ExpertGradientEndColor());
  JvGradient1->show();
  // The picture is reloaded on every showing, so no angle or result from an earlier run remains.
  PrepareStraightening();
  SaveBitBtn->setEnabled(false);
}

void TAutoGeraderichtenForm::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  // The backgrounds are reapplied whenever the dialog becomes the active window.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) SetBackgrounds();
}

void TAutoGeraderichtenForm::PrepareStraightening() {
  WaitCursor wait;
  RotationLabel->clear();
  angle_ = 0.0;
  // These are reset first, so a failed load does not leave LastAngle and LastResampleWidth
  // describing the previous picture.
  resampleWidth_ = 0;
  const bool loaded = ImageEnView1->LoadFromFile(SourceFileName);
  // On a failed load both views are emptied and Start is disabled. StartBitBtnClick also checks
  // HasBitmap.
  if (!loaded) {
    ImageEnView1->FreeBitmap();
    ImageEnView2->FreeBitmap();
    StartBitBtn->setEnabled(false);
    ShowUnreadableSource(SourceFileName, this);
    return;
  }
  StartBitBtn->setEnabled(true);
  // The right view starts as an unturned copy of the source.
  ImageEnView2->SetBitmap(ImageEnView1->Bitmap());
  ImageEnView1->Fit();
  ImageEnView2->Fit();
  ImageEnView1->SelectRect(InsetSelection(ImageEnView1->BitmapWidth(), ImageEnView1->BitmapHeight()));
  ImageEnView1->SetMouseInteract(MouseInteract::miSelect);
}

void TAutoGeraderichtenForm::StartBitBtnClick() {
  if (!ImageEnView1->HasBitmap()) return;
  DetectAndStraighten();
  SaveBitBtn->setEnabled(true);
}

void TAutoGeraderichtenForm::DetectAndStraighten() {
  WaitCursor wait;
  RotationLabel->clear();
  // Whatever shape was drawn, its bounding rectangle is measured.
  const QRect area = ImageEnView1->HasSelection() ? ImageEnView1->SelectionBounds() : ImageEnView1->Bitmap().rect();
  // The selection is replaced by its bounding rectangle, so the user sees the area actually
  // measured.
  ImageEnView1->SelectRect(area);
  // An area of 1200 × 800 is measured at 500, and one of 300 × 400 at 400.
  resampleWidth_ = ResampleWidth(area);
  angle_ = ImageEnView1->Proc().SkewDetection(resampleWidth_, 90.0, 0.1, true);
  // The result is always rebuilt from the source, so repeated Starts never turn an already turned
  // picture.
  ImageEnView2->SetBitmap(ImageEnView1->Bitmap());
  ImageEnView2->Proc().RotateAndCrop(angle_, 1, 0, 1.3);
  ImageEnView2->Fit();
  // The angle is shown in the user's locale with up to 15 significant digits, after the text of
  // Ids(1).
  RotationLabel->setText(Ids(1) + QLocale().toString(angle_, 'g', 15) + QStringLiteral("°"));
  ImageEnView1->RefreshImage();
}

void TAutoGeraderichtenForm::OkClick() {
  // Before "Start" there is nothing to hand back (Enter included).
  if (!SaveBitBtn->isEnabled()) return;
  const CommitScope commit = BeginCommit();
  // If no commit can begin, the dialog stays open and nothing is saved.
  if (!commit) return;
  // The save is passed as a callback, so HandOverExpertResult decides when the file is written; a
  // failure is reported through error.
  const auto save = [this](QString* error) { return ImageEnView2->SaveToFile(ResultFileName, error); };
  // The dialog closes with 1 only after a successful hand-over; otherwise it stays open.
  if (HandOverExpertResult(ResultFileName, save, this)) done(1);
}

void TAutoGeraderichtenForm::CancelClick() { done(2); }

void TAutoGeraderichtenForm::done(int result) {
  // Cancel's 2, and any other result except 1, withdraws the expert result.
  if (result != 1) AppContext().ExpertResultReady = false;
  TFrameDialog::done(result);
}
