/*
 * Runs the dialog in which the user opens a further picture and picks a grey mask for it from the
 * thumbnails of the program's masks folder. Exec collects the thumbnails first and refuses to show
 * without them. showEvent loads the grid and preselects the first mask. SelectMaskThumb sets
 * MaskFile and the mask preview, while OpenPicture sets PictureFile and the picture preview from a
 * reduced copy. Each preview is sized as its image size times its scale. OK only closes once a
 * picture has been opened.
 */
#include "tools/compose/fPicInPicRGBALoader.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QWheelEvent>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "app/fSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/DialogCaptions.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"
#include "tools/compose/CollagePictures.h"
#include "tools/compose/MaskThumbGrid.h"

namespace {
constexpr int kWidth = 760;
constexpr int kHeight = 560;
constexpr double kAlphaScale = 0.24;
constexpr double kZoomStep = 1.5;
const char* const kPackagePage = "/software/bildbearbeitungssoftware/package.shtml";

// The scroll area does not resize its widget, so the preview's own size, image size times scale,
// sets the scroll range.
QScrollArea* PreviewBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* box = NewComponent<QScrollArea>(parent, name, left, top, width, height);
  box->setWidgetResizable(false);
  box->setAlignment(Qt::AlignCenter);
  box->setFocusPolicy(Qt::NoFocus);  // a picture to look at, no Tab stop
  return box;
}
}  // namespace

TPicInPicRGBALoaderForm::TPicInPicRGBALoaderForm() : TFrameDialog(QStringLiteral("fPicInPicRGBALoader")) {
  setObjectName(QStringLiteral("PicInPicRGBALoaderForm"));
  setFixedSize(kWidth, kHeight);
  ProgramDir = AppContext().ProgramDir;
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);
  TopLabel = NewComponent<QLabel>(this, "TopLabel", 12, 8, 420, 28);
  SetBold(TopLabel);

  QScrollArea* rgbBox = PreviewBox(this, "RGBBox", 12, 44, 420, 300);
  ImgRGB = new TImagenew;
  ImgRGB->setObjectName(QStringLiteral("ImgRGB"));
  ImgRGB->SetStretch(true);
  rgbBox->setWidget(ImgRGB);
  QScrollArea* alphaBox = PreviewBox(this, "AlphaBox", 12, 352, 260, 196);
  ImgAlpha = new TImagenew;
  ImgAlpha->setObjectName(QStringLiteral("ImgAlpha"));
  ImgAlpha->SetStretch(true);
  alphaBox->setWidget(ImgAlpha);

  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 284, 352, 148, 30);
  BitBtn3 = NewComponent<TBitBtnNew>(this, "BitBtn3", 284, 388, 70, 30);
  BitBtn3->setText(QStringLiteral("+"));
  BitBtn4 = NewComponent<TBitBtnNew>(this, "BitBtn4", 362, 388, 70, 30);
  BitBtn4->setText(QStringLiteral("-"));
  BitBtn7 = NewComponent<TBitBtnNew>(this, "BitBtn7", 284, 430, 148, 44);  // room for two lines

  ScrollBox1 = new TMaskThumbGrid(this);
  // The grid is wide enough for three thumbnail pitches plus its margins.
  ScrollBox1->setGeometry(444, 44, 9 + 3 * TMaskThumbGrid::kPitch + 24, 460);
  WeiterBitBtn = NewComponent<TBitBtnNew>(this, "WeiterBitBtn", 444, 516, 146, 30);
  WeiterBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 598, 516, 146, 30);
  // This button comes from the frame dialog and stays hidden here.
  CDROMBitBtn->setGeometry(284, 516, 148, 30);
  CDROMBitBtn->hide();
  ViewLEADImage = NewComponent<TLEADImage>(this, "ViewLEADImage", 0, 0, 10, 10);
  ViewLEADImage->hide();

  connect(ScrollBox1, &TMaskThumbGrid::ThumbClicked, this, &TPicInPicRGBALoaderForm::SelectMaskThumb);
  connect(BitBtn1, &QAbstractButton::clicked, this, &TPicInPicRGBALoaderForm::BitBtn1Click);
  connect(BitBtn3, &QAbstractButton::clicked, this, &TPicInPicRGBALoaderForm::BitBtn3Click);
  connect(BitBtn4, &QAbstractButton::clicked, this, &TPicInPicRGBALoaderForm::BitBtn4Click);
  connect(BitBtn7, &QAbstractButton::clicked, this, &TPicInPicRGBALoaderForm::BitBtn7Click);
  connect(WeiterBitBtn, &QAbstractButton::clicked, this, &TPicInPicRGBALoaderForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TPicInPicRGBALoaderForm::CancelClick);
  FinishCreation();
}

bool TPicInPicRGBALoaderForm::CollectThumbs() {
  // The thumbnail list is rebuilt from the masks folder on each call. An empty list means no mask
  // can be offered.
  thumbs_ = CollectMaskThumbs(ProgramDir + QStringLiteral("masks/"));
  return !thumbs_.isEmpty();
}

int TPicInPicRGBALoaderForm::Exec() {
  {
    // The wait cursor lives only in this block, so it is gone before the modal loop starts.
    // setResult(2) makes result() agree with the returned 2.
    WaitCursor wait;
    if (!CollectThumbs()) {
      ShowMessage(QStringLiteral("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: ") + ProgramDir +
                      QStringLiteral("masks/"),
                  this);
      setResult(2);
      return 2;
    }
  }
  return exec();
}

void TPicInPicRGBALoaderForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The download button keeps to its column: a caption too long for it takes two lines.
  if (CaptionWidth(BitBtn7) > BitBtn7->width()) BitBtn7->setText(CaptionInTwoLines(BitBtn7->text()));
  // The thumbnails are collected here when the dialog is shown without Exec. The grid is rebuilt
  // only when the list differs from what it already holds.
  if (thumbs_.isEmpty()) CollectThumbs();
  if (ScrollBox1->Thumbnails() != thumbs_) ScrollBox1->SetThumbnails(thumbs_);
  WeiterBitBtn->setEnabled(!rgb_.isNull());
  // The first mask is preselected, so MaskFile is set from the start whenever thumbnails exist.
  if (!thumbs_.isEmpty() && MaskFile.isEmpty()) SelectMaskThumb(1);
}

void TPicInPicRGBALoaderForm::SelectMaskThumb(int k) {
  // k is 1-based: 1 is the first thumbnail, and values outside 1..size are ignored. MaskFile is
  // set even when the mask cannot be read; the mask preview is then empty. Each pick resets the
  // mask preview to its fixed scale.
  if (k < 1 || k > thumbs_.size()) return;
  selected_ = k;
  ScrollBox1->SetPicked(k);
  MaskFile = MaskFileOfThumb(thumbs_[k - 1]);
  const DecodedImage mask = LoadImageFile(MaskFile);
  alpha_ = mask.ok() ? IntensityGrey(mask.image) : QImage();
  AlphaScale = kAlphaScale;
  ShowAlpha();
}

void TPicInPicRGBALoaderForm::ShowAlpha() {
  ImgAlpha->SetPicture(alpha_.isNull() ? QPixmap() : QPixmap::fromImage(alpha_));
  // The image size is scaled and rounded, with at least 1×1. For example, 1800×1200 at scale 1.5
  // gives 2700×1800. A null image gives an empty 1×1 preview.
  const QSize size = alpha_.isNull() ? QSize(1, 1) : (QSizeF(alpha_.size()) * AlphaScale).toSize().expandedTo({1, 1});
  ImgAlpha->resize(size);
}

void TPicInPicRGBALoaderForm::ShowRGB() {
  ImgRGB->SetPicture(rgb_.isNull() ? QPixmap() : QPixmap::fromImage(rgb_));
  const QSize size = rgb_.isNull() ? QSize(1, 1) : (QSizeF(rgb_.size()) * RGBScale).toSize().expandedTo({1, 1});
  ImgRGB->resize(size);
}

void TPicInPicRGBALoaderForm::BitBtn1Click() {
  QString file;
  // ChoosePicture replaces the file dialog when it is set. The focus moves to OK whether or not a
  // file was chosen.
  if (ChoosePicture) {
    file = ChoosePicture();
  } else {
    file = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.jpg *.jpeg *.bmp (*.jpg *.jpeg *.bmp)"));
  }
  if (!file.isEmpty()) OpenPicture(file);
  WeiterBitBtn->setFocus();
}

bool TPicInPicRGBALoaderForm::OpenPicture(const QString& file) {
  WaitCursor wait;
  QString error;
  // The preview comes from the reduced copy; the collage reads the picture itself at full size.
  const QString shown = ReducedObjectCopy(file, AppContext().SettingsDir, &error);
  // An empty reduced-copy path counts as a failed read. The message prefers the copy's own error
  // over the decoder's reason and ends with the chosen file.
  const DecodedImage picture = shown.isEmpty() ? DecodedImage{} : LoadImageFile(shown);
  if (!picture.ok()) {
    ShowMessage((error.isEmpty() ? ReasonText(picture.failure()) : error) + QLatin1Char('\n') + file, this);
    return false;
  }
  // PictureFile keeps the chosen file, not the reduced copy.
  PictureFile = file;
  ViewLEADImage->SetBitmap(picture.image, 24);
  rgb_ = picture.image;
  ShowRGB();
  WeiterBitBtn->setEnabled(true);
  WeiterBitBtn->setFocus();
  return true;
}

void TPicInPicRGBALoaderForm::BitBtn3Click() {
  // Each click multiplies the scale by 1.5. Two clicks from 1 give 2.25, and one click of the
  // smaller button then brings it back to 1.5.
  RGBScale *= kZoomStep;
  ShowRGB();
}

void TPicInPicRGBALoaderForm::BitBtn4Click() {
  RGBScale /= kZoomStep;
  ShowRGB();
}

void TPicInPicRGBALoaderForm::BitBtn7Click() {
  OpenHelpPage(QStringLiteral("https://") + AppContext().Branding.WebHost + QLatin1String(kPackagePage), this);
  // Closing with 2 means the collage inserts nothing.
  done(2);
}

void TPicInPicRGBALoaderForm::OkClick() {
  // OK counts only once a picture is open.
  if (!WeiterBitBtn->isEnabled() || rgb_.isNull()) return;
  TFrameDialog::OkClick();
}

void TPicInPicRGBALoaderForm::wheelEvent(QWheelEvent* e) {
  // A wheel turn anywhere in the dialog scrolls the thumbnail grid one step. The event is accepted
  // so it goes no further.
  ScrollBox1->ScrollOneStep(e->angleDelta().y());
  e->accept();
}
