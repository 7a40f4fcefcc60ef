/*
 * Runs the free-rotation dialog. Each showing sets the caption for the turning direction, builds
 * the reduced preview file and quietly resets the slider and the angle field to 0. The slider and
 * the field mirror each other; each slider change reloads the unturned preview file and turns it
 * by the new position. OkClick parses the field, stores the angle, removes the preview file and
 * closes with 1.
 */
#include "editor/fRotate.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "editor/PictureRotation.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TRotateForm* RotateForm() { return LongLivedForm<TRotateForm>(); }

TRotateForm::TRotateForm() : TFrameDialog(QStringLiteral("fRotate")) {
  setObjectName(QStringLiteral("RotateForm"));
  resize(460, 500);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 460, 56);
  TopLabel = NewComponent<QLabel>(JvGradient1, "TopLabel", 16, 14, 428, 28);
  QFont big = TopLabel->font();
  big.setPixelSize(19);
  TopLabel->setFont(big);
  LeadPanel = NewComponent<QWidget>(this, "LeadPanel", 16, 66, 428, 320);
  ViewLEADImage = NewComponent<TLEADImage>(LeadPanel, "ViewLEADImage", 0, 0, 428, 320);
  ViewLEADImage->SetPaintSizeMode(PaintSize::Normal);
  TrackBar1 = NewComponent<QSlider>(this, "TrackBar1", 16, 398, 300, 30);
  TrackBar1->setOrientation(Qt::Horizontal);
  // The slider covers 0 to kMaxFreeAngle in whole degrees.
  TrackBar1->setRange(0, kMaxFreeAngle);
  TrackBar1->setTickInterval(5);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  Edit1 = NewComponent<QLineEdit>(this, "Edit1", 330, 400, 60, 24);
  Label2 = NewComponent<QLabel>(this, "Label2", 398, 403, 50, 20);
  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 244, 452, 96, 28);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 348, 452, 96, 28);
  CDROMBitBtn->setGeometry(16, 452, 150, 28);

  connect(TrackBar1, &QSlider::valueChanged, this, &TRotateForm::TrackBar1Change);
  connect(Edit1, &QLineEdit::textChanged, this, &TRotateForm::Edit1Change);
  connect(BitBtn1, &QAbstractButton::clicked, this, &TRotateForm::OkClick);
  connect(BitBtn2, &QAbstractButton::clicked, this, &TRotateForm::CancelClick);

  AddFrameGradient(JvGradient1);
  FinishCreation();
}

void TRotateForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  TopLabel->setText(Ids(FreeRotateLeft ? 1 : 0));
  MakePreviewFile();
  {
    // The signals are blocked so the reset neither turns the preview nor writes back into the
    // field.
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setValue(0);
  }
  const QSignalBlocker quiet(Edit1);
  Edit1->setText(QStringLiteral("0"));
}

void TRotateForm::MakePreviewFile() {
  // Clearing first leaves the preview empty when there is no picture or no file name.
  ViewLEADImage->FreeBitmap();
  if (SourcePicture.isNull() || PreviewFile.isEmpty()) return;
  ViewLEADImage->SetBitmap(SourcePicture);
  // Half the panel high.
  const double factor = double(LeadPanel->height()) / ViewLEADImage->BitmapHeight() / 2.0;
  const int width = std::max(1, int(std::nearbyint(ViewLEADImage->BitmapWidth() * factor)));
  const int height = std::max(1, int(std::nearbyint(ViewLEADImage->BitmapHeight() * factor)));
  ViewLEADImage->Size(width, height, 2);
  // The copy is loaded back from the file only when the save succeeds, so the preview always shows
  // what the file holds.
  if (ViewLEADImage->Save(PreviewFile, 23, 24, 4) == LeadStatus::SUCCESS) ViewLEADImage->Load(PreviewFile, 0, 1, -1);
}

void TRotateForm::TrackBar1Change() {
  const int position = TrackBar1->value();
  // A field that does not parse compares as different, so it is replaced by the slider position.
  // The field is blocked so Edit1Change does not run again.
  if (ParseFreeAngle(Edit1->text()) != position) {
    const QSignalBlocker quiet(Edit1);
    Edit1->setText(QString::number(position));
  }
  // Every preview starts from the unturned file.
  if (ViewLEADImage->Load(PreviewFile, 0, 1, -1) != LeadStatus::SUCCESS) return;
  RotateOrFlipPicture(*ViewLEADImage, RotationKind::Free, position, FreeRotateLeft);
}

void TRotateForm::Edit1Change() {
  const std::optional<int> angle = ParseFreeAngle(Edit1->text());
  if (!angle) return;
  if (Edit1->text().trimmed().toLongLong() != *angle) {
    // Outside 0..180: the field shows the value that counts.
    const QSignalBlocker quiet(Edit1);
    Edit1->setText(QString::number(*angle));
  }
  // This triggers TrackBar1Change, which turns the preview. The field already matches there, so it
  // is not rewritten. If the value is unchanged, the slider emits nothing and the preview stays as
  // it is.
  TrackBar1->setValue(*angle);
}

void TRotateForm::OkClick() {
  const CommitScope commit = BeginCommit();
  // When the commit is not granted, nothing is stored and the dialog stays open.
  if (!commit) return;
  const std::optional<int> angle = ParseFreeAngle(Edit1->text());
  if (!angle) return;
  Angle = *angle;
  // The preview file is deleted only on apply; CancelClick keeps it.
  QFile::remove(PreviewFile);
  done(1);
}

void TRotateForm::CancelClick() { done(2); }
