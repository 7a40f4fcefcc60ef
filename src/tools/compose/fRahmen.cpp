#include "tools/compose/fRahmen.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include <QtConcurrent/QtConcurrentRun>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "app/fSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"
#include "tools/compose/FrameOverlay.h"

namespace {
constexpr int kWidth = 980;
constexpr int kHeight = 580;
constexpr int kPictureHeight = 250;  // both pictures are shown this high
constexpr int kBoxWidth = 460;       // ... unless that would make them wider than their place
constexpr int kPictureTop = 72;
constexpr int kOriginalLeft = 16;
constexpr int kPreviewLeft = 504;
constexpr int kStartZoomMinimum = 100;
constexpr int kIdsZoom = 0, kIdsFromTop = 1, kIdsPixel = 2, kIdsFromRight = 3, kIdsOpen = 5;
const char* const kClipartPage = "/cliparts/";

QLabel* RowLabel(QWidget* parent, const char* name, int top) {
  return NewComponent<QLabel>(parent, name, 12, top + 3, 190, 22);
}

QSlider* TrackBar(QWidget* parent, const char* name, int top) {
  auto* slider = NewComponent<QSlider>(parent, name, 206, top, 394, 28);
  slider->setOrientation(Qt::Horizontal);
  return slider;
}
}  // namespace

TRahmenForm::TRahmenForm(QWidget* parent) : TFrameDialog(QStringLiteral("fRahmen"), parent) {
  setObjectName(QStringLiteral("RahmenForm"));
  setFixedSize(kWidth, kHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);
  TopLabel = NewComponent<QLabel>(this, "TopLabel", 16, 8, 500, 32);
  QFont big = TopLabel->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  TopLabel->setFont(big);

  Label1 = NewComponent<QLabel>(this, "Label1", kOriginalLeft, 48, kBoxWidth, 20);
  SetBold(Label1);
  Label2 = NewComponent<QLabel>(this, "Label2", kPreviewLeft, 48, kBoxWidth, 20);
  SetBold(Label2);
  BildImage = NewComponent<TImagenew>(this, "BildImage", kOriginalLeft, kPictureTop, kBoxWidth, kPictureHeight);
  BildImage->SetStretch(true);
  ErgebnisImage = NewComponent<TImagenew>(this, "ErgebnisImage", kPreviewLeft, kPictureTop, kBoxWidth, kPictureHeight);
  ErgebnisImage->SetStretch(true);
  MaskeImage = NewComponent<TImagenew>(this, "MaskeImage", 0, 0, 10, 10);
  MaskeImage->hide();

  PositionGroupBox = NewComponent<QGroupBox>(this, "PositionGroupBox", 16, 338, 620, 160);
  ZoomLabel = RowLabel(PositionGroupBox, "ZoomLabel", 28);
  ZoomTrackBar = TrackBar(PositionGroupBox, "ZoomTrackBar", 28);
  VOLabel = RowLabel(PositionGroupBox, "VOLabel", 72);
  HeightTrackBar = TrackBar(PositionGroupBox, "HeightTrackBar", 72);
  VRLabel = RowLabel(PositionGroupBox, "VRLabel", 116);
  WidthTrackBar = TrackBar(PositionGroupBox, "WidthTrackBar", 116);
  AddTinted(PositionGroupBox);

  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 656, 346, 304, 34);
  RotateBitBtn = NewComponent<TBitBtnNew>(this, "RotateBitBtn", 656, 390, 304, 34);
  FreeClipartLabel = NewComponent<QLabel>(this, "FreeClipartLabel", 656, 440, 304, 44);
  FreeClipartLabel->setWordWrap(true);
  FreeClipartLabel->setCursor(Qt::PointingHandCursor);
  QFont link = FreeClipartLabel->font();
  link.setUnderline(true);
  FreeClipartLabel->setFont(link);
  FreeClipartLabel->installEventFilter(this);

  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 700, 532, 124, 32);
  SaveBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 836, 532, 124, 32);
  CDROMBitBtn->setGeometry(16, 532, 160, 32);
  for (TBitBtnNew* b : {BitBtn1, RotateBitBtn, SaveBitBtn, AbortBitBtn, CDROMBitBtn}) b->setAutoDefault(false);
  SetCancelButton(AbortBitBtn);

  connect(BitBtn1, &QAbstractButton::clicked, this, &TRahmenForm::BitBtn1Click);
  connect(RotateBitBtn, &QAbstractButton::clicked, this, &TRahmenForm::RotateBitBtnClick);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TRahmenForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TRahmenForm::CancelClick);
  connect(ZoomTrackBar, &QSlider::valueChanged, this, &TRahmenForm::ZoomTrackBarChange);
  connect(HeightTrackBar, &QSlider::valueChanged, this, &TRahmenForm::HeightTrackBarChange);
  connect(WidthTrackBar, &QSlider::valueChanged, this, &TRahmenForm::WidthTrackBarChange);

  SetQuietly(ZoomTrackBar, kStartZoomMinimum, kFrameZoomLimit, kStartZoomMinimum);
  SetQuietly(HeightTrackBar, 0, 0, 0);
  SetQuietly(WidthTrackBar, 0, 0, 0);
  FinishCreation();
  ShowFrameControls(false);
}

QString TRahmenForm::ClipartAddress() {
  return QStringLiteral("https://") + AppContext().Branding.WebHost + QLatin1String(kClipartPage);
}

void TRahmenForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // A new showing decodes the picture afresh: it may have been written anew.
  pictureTried_ = false;
  picture_ = QImage();
  scaled_ = QImage();
  UpdateLabels();
  if (frame_.isNull()) ShowFrameControls(false);
}

bool TRahmenForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == FreeClipartLabel && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    FreeClipartLabelClick();
    return true;
  }
  return TFrameDialog::eventFilter(watched, e);
}

void TRahmenForm::SetQuietly(QSlider* slider, int minimum, int maximum, int value) {
  const QSignalBlocker quiet(slider);
  slider->setRange(minimum, std::max(minimum, maximum));
  slider->setValue(value);
}

void TRahmenForm::ShowFrameControls(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, SaveBitBtn, RotateBitBtn, BildImage,
                                                    ErgebnisImage, PositionGroupBox})
    w->setVisible(visible);
}

template <class T>
std::optional<T> TRahmenForm::WhileAnswering(std::function<T()> work) {
  // The work reads and writes only its own copies: a dialog closed meanwhile leaves it to end on
  // its own.
  QFuture<T> done = QtConcurrent::run([work = std::move(work), before = BeforePreparing] {
    if (before) before();
    return work();
  });
  if (!done.isFinished()) {
    const LongWork wait;
    QFutureWatcher<T> watcher;  // its end wakes the wait
    watcher.setFuture(done);
    while (!done.isFinished() && !ClosedThisShowing())
      QCoreApplication::processEvents(PendingEventFlags() | QEventLoop::WaitForMoreEvents);
  }
  if (ClosedThisShowing()) return std::nullopt;
  return done.result();
}

bool TRahmenForm::EnsurePicture() {
  if (!picture_.isNull()) return true;
  if (pictureTried_) return false;
  pictureTried_ = true;
  const std::optional<DecodedImage> d =
      WhileAnswering<DecodedImage>([file = FramePictureFile] { return LoadImageFile(file); });
  if (!d) return false;
  if (!d->ok()) {
    ShowMessage(ReasonText(d->failure()) + QLatin1Char('\n') + FramePictureFile, this);
    return false;
  }
  picture_ = d->image;
  return true;
}

void TRahmenForm::UpdateLabels() {
  ZoomLabel->setText(Ids(kIdsZoom) + QString::number(ZoomTrackBar->value()));
  VOLabel->setText(Ids(kIdsFromTop) + QString::number(HeightTrackBar->value()) + Ids(kIdsPixel));
  VRLabel->setText(Ids(kIdsFromRight) + QString::number(WidthTrackBar->value()) + Ids(kIdsPixel));
}

void TRahmenForm::TurnFrame() {
  rotatePending_ = false;
  if (frame_.isNull()) return;
  // A quarter turn clockwise, in memory; the canvas follows the turned frame.
  LEADImage1.SetBitmap(frame_, 24);
  if (LEADImage1.Rotate(9000, 1, clWhite) == LeadStatus::SUCCESS) frame_ = ToFrameBitmap(LEADImage1.Bitmap());
  shownFrame_ = QImage();
  LEADImage1.FreeBitmap();
  MaskeImage->SetPicture(QPixmap::fromImage(frame_));
}

namespace {
// Halving steps down to less than twice the size, then one bilinear step: close to averaging
// the areas, at a small part of its cost for uneven factors.
QImage Reduced(QImage image, QSize target) {
  while (image.width() >= 2 * target.width() && image.height() >= 2 * target.height())
    image = ResizeBilinear(image, std::max(1, image.width() / 2), std::max(1, image.height() / 2));
  return image.size() == target ? image : ResizeBilinear(image, target.width(), target.height());
}

// The shown copy: reduced to twice the control's size, so that the control's own smoothing has
// little left to do and a large bitmap is not handed to the screen at every track-bar move.
QImage ShownCopy(const QImage& bitmap, QSize control) {
  if (bitmap.isNull()) return {};
  const QSize target = bitmap.size().scaled(control * 2, Qt::KeepAspectRatio).expandedTo({1, 1});
  const QImage rgb = bitmap.format() == QImage::Format_BGR888 ? FromFrameBitmap(bitmap) : bitmap;
  if (target.width() >= bitmap.width()) return rgb;
  return Reduced(rgb, target);
}

// The frame for showing at `size`: see-through where it is magenta, averaged with its
// transparency so that the edges of the window stay clean.
QImage ShownFrame(const QImage& frame24, QSize size) {
  return Reduced(FrameSeeThrough(frame24), size.expandedTo({1, 1}));
}
}  // namespace

void TRahmenForm::RenderFramePreview(int atLeft, int atTop, bool reset, int width) {
  WaitCursor wait;
  const LongWork preparing;  // one wait for all its steps
  if (rotatePending_) TurnFrame();
  if (frame_.isNull() || !EnsurePicture()) {
    framed_ = QImage();
    result_ = QImage();
    ShowPictures();
    return;
  }
  const QSize picture = picture_.size(), frame = frame_.size();
  if (reset) width = FrameStartWidth(picture, frame);
  const FrameGeometry g = FrameGeometryFor(picture, frame, width);
  SetQuietly(ZoomTrackBar, g.minimumWidth, g.maximumWidth, g.width);
  SetQuietly(HeightTrackBar, 0, g.topRange, atTop);
  SetQuietly(WidthTrackBar, 0, g.leftRange, atLeft);
  UpdateLabels();
  // Only a new width scales the picture again; the offsets move the frame on the same copy.
  const bool newWidth = scaled_.isNull() || scaled_.width() != g.width;
  const QSize shownSize = BildImage->size();
  const int left = WidthTrackBar->value(), top = HeightTrackBar->value();
  struct Prepared {
    QImage scaled, shownBase;
    FrameRendering r;
  };
  const std::optional<Prepared> p = WhileAnswering<Prepared>(
      [picture = picture_, frame = frame_, scaled = scaled_, shownBase = shownBase_, width = g.width, newWidth,
       shownSize, left, top]() {
        Prepared out{scaled, shownBase, {}};
        if (newWidth) {
          const QImage stretched = StretchPictureToWidth(picture, width);
          out.scaled = ToFrameBitmap(stretched);
          // The "Original" is shown from the 32-bit stretch: no second conversion of the whole.
          out.shownBase = ShownCopy(stretched, shownSize);
        }
        out.r = FrameOnScaledPicture(out.scaled, frame, left, top);
        return out;
      });
  if (!p) return;
  scaled_ = p->scaled;
  shownBase_ = p->shownBase;
  framed_ = p->r.framed;
  result_ = p->r.result;
  ShowPictures();
}

void TRahmenForm::SizeImage(TImagenew* image, QSize picture, int left, int top, int boxWidth) {
  const double scale = AppliedScalePercent() / 100.0;
  int height = kPictureHeight;
  int width = picture.isEmpty() ? 0 : int(std::nearbyint(double(picture.width()) / picture.height() * kPictureHeight));
  if (width > boxWidth) {
    // A panorama keeps to its place: as wide as the place, and lower.
    width = boxWidth;
    height = std::max(1, int(std::nearbyint(double(picture.height()) / picture.width() * boxWidth)));
  }
  image->setGeometry(int(std::nearbyint(left * scale)), int(std::nearbyint(top * scale)),
                     std::max(1, int(std::nearbyint(width * scale))), std::max(1, int(std::nearbyint(height * scale))));
}

void TRahmenForm::ShowPictures() {
  // The shown copies of the frame and of the result are made on a worker.
  const bool framing = !framed_.isNull() && !result_.isNull();
  QRectF at;
  QSize frameSize;
  if (framing) {
    SizeImage(BildImage, framed_.size(), kOriginalLeft, kPictureTop, kBoxWidth);
    const double f = double(shownBase_.width()) / scaled_.width();
    at = QRectF(WidthTrackBar->value() * f, HeightTrackBar->value() * f, frame_.width() * f, frame_.height() * f);
    frameSize = QSize(int(std::lround(at.width())), int(std::lround(at.height())));
  }
  if (!result_.isNull()) SizeImage(ErgebnisImage, result_.size(), kPreviewLeft, kPictureTop, kBoxWidth);
  const QSize resultSize = ErgebnisImage->size();
  QImage shownResult;
  if (framing || !result_.isNull()) {
    using Shown = std::pair<QImage, QImage>;  // the frame and the result as shown
    const std::optional<Shown> shown = WhileAnswering<Shown>(
        [framing, frame = frame_, shownFrame = shownFrame_, frameSize, result = result_, resultSize] {
          Shown out{shownFrame, QImage()};
          if (framing && shownFrame.size() != frameSize) out.first = ShownFrame(frame, frameSize);
          if (!result.isNull()) out.second = ShownCopy(result, resultSize);
          return out;
        });
    if (!shown) return;
    shownFrame_ = shown->first;
    shownResult = shown->second;
  }
  if (!framed_.isNull()) {
    // The "Original" is put together small: the scaled picture's shown copy (made once per
    // width) with the frame drawn on it at the same scale.
    QImage shown = shownBase_.copy();
    if (framing) {
      QPainter p(&shown);
      p.drawImage(at.topLeft(), shownFrame_);
    }
    BildImage->SetPicture(QPixmap::fromImage(shown));
  }
  ErgebnisImage->SetPicture(result_.isNull() ? QPixmap() : QPixmap::fromImage(shownResult));
  // OK hands the editor the result: there must be one.
  SaveBitBtn->setEnabled(!result_.isNull());
}

void TRahmenForm::BitBtn1Click() {
  // Until a frame is rendered, the "Original" shows the plain picture.
  if (EnsurePicture()) {
    SizeImage(BildImage, picture_.size(), kOriginalLeft, kPictureTop, kBoxWidth);
    BildImage->SetPicture(QPixmap::fromImage(ShownCopy(picture_, BildImage->size())));
  }
  if (ClosedThisShowing()) return;  // cancelled while the picture was read
  QString file;
  if (ChooseFrameFile) {
    file = ChooseFrameFile();
  } else {
    QFileDialog dialog(this, Ids(kIdsOpen), AppContext().ProgramDir + QStringLiteral("frames/"),
                       QStringLiteral("*.bmp (*.bmp)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) file = dialog.selectedFiles().first();
  }
  if (!file.isEmpty()) ChooseFrame(file);
}

bool TRahmenForm::ChooseFrame(const QString& file) {
  const LongWork preparing;  // one wait for the frame and the picture under it
  QImage frame, shownMask;
  {
    WaitCursor wait;
    struct Loaded {
      DecodedImage d;
      QImage frame, shownMask;
    };
    const std::optional<Loaded> loaded = WhileAnswering<Loaded>([file] {
      Loaded out;
      out.d = LoadImageFile(file);
      if (out.d.ok()) out.frame = ToFrameBitmap(out.d.image);
      out.shownMask = FromFrameBitmap(out.frame);
      return out;
    });
    if (!loaded) return false;
    if (loaded->frame.isNull()) {
      const DecodedImage& d = loaded->d;
      ShowMessage((d.ok() ? QString() : ReasonText(d.failure()) + QLatin1Char('\n')) + file, this);
      return false;
    }
    frame = loaded->frame;
    shownMask = loaded->shownMask;
  }
  frame_ = frame;
  shownFrame_ = QImage();
  rotatePending_ = false;
  MaskeImage->SetPicture(QPixmap::fromImage(std::move(shownMask)));
  ShowFrameControls(true);
  SetQuietly(ZoomTrackBar, kStartZoomMinimum, kFrameZoomLimit, ZoomTrackBar->value());
  SetQuietly(HeightTrackBar, HeightTrackBar->minimum(), HeightTrackBar->maximum(), 0);
  SetQuietly(WidthTrackBar, WidthTrackBar->minimum(), WidthTrackBar->maximum(), 0);
  RenderFramePreview(0, 0, true, ZoomTrackBar->value());
  return true;
}

void TRahmenForm::RotateBitBtnClick() {
  rotatePending_ = true;
  RenderAtPositions();
}

void TRahmenForm::RenderAtPositions() {
  RenderFramePreview(WidthTrackBar->value(), HeightTrackBar->value(), false, ZoomTrackBar->value());
}

void TRahmenForm::ZoomTrackBarChange() { RenderAtPositions(); }
void TRahmenForm::HeightTrackBarChange() { RenderAtPositions(); }
void TRahmenForm::WidthTrackBarChange() { RenderAtPositions(); }

void TRahmenForm::FreeClipartLabelClick() {
  OpenHelpPage(ClipartAddress(), this, OpenAddress);
}

void TRahmenForm::OkClick() {
  // Enter and OK count only while OK is shown and there is a result to hand over.
  if (SaveBitBtn->isHidden() || !SaveBitBtn->isEnabled() || result_.isNull()) return;
  TFrameDialog::OkClick();
}
