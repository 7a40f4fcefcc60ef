/*
 * Runs the masks dialog. On showing, it collects the mask thumbnails, starts decoding the picture
 * on another thread, loads the first mask and builds a solid background of the picture's size. It
 * then composes the result: the picture, with the mask's intensity as its alpha, is blended over
 * the background as one layer and flattened into ImgDest's bitmap. Choosing a thumbnail, an own
 * mask or a new background colour repeats the composition. picture_ is decoded once per showing
 * and then reused, while backgroundBitmap_ and centre_ change only through MakeMaskBackground.
 */
#include "tools/compose/fMasks.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <future>
#include <numeric>
#include <vector>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "platform/imaging/BitmapLayers.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/TImgView32.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"
#include "tools/compose/CollagePictures.h"
#include "tools/compose/MaskThumbGrid.h"
#include "tools/compose/PicInPicRules.h"

namespace {
constexpr int kWidth = 1000;
constexpr int kHeight = 644;
// Each zoom click multiplies or divides the scale by this: 1 becomes 1.5, then 2.25.
constexpr double kZoomStep = 1.5;
// This is the display scale of the hidden grey copy of the mask.
constexpr double kAlphaScale = 0.24;

// Runs body(firstRow, endRow) over bands of `height` rows on all cores.
template <typename F>
void ForRowBands(int height, F body) {
  // Rows are split into bands of 64: a height of 130 gives the bands [0,64), [64,128) and
  // [128,130), the last one clipped by std::min.
  constexpr int kBand = 64;
  std::vector<int> tops((height + kBand - 1) / kBand);
  std::iota(tops.begin(), tops.end(), 0);
  // blockingMap returns only when every band is done, so the caller may use the image right after.
  QtConcurrent::blockingMap(tops, [&](int band) { body(band * kBand, std::min(height, (band + 1) * kBand)); });
}
}  // namespace

// Builds the fixed-size layout and wires the buttons and the thumbnail grid to their handlers. The
// thumbnails themselves are loaded later, when the dialog is checked or shown.
TMasksForm::TMasksForm(QWidget* parent) : TFrameDialog(QStringLiteral("fMasks"), parent) {
  setObjectName(QStringLiteral("MasksForm"));
  setFixedSize(kWidth, kHeight);
  programDir_ = AppContext().ProgramDir;
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);
  TopLabel = NewComponent<QLabel>(this, "TopLabel", 16, 8, 500, 32);
  QFont big = TopLabel->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  TopLabel->setFont(big);

  ImgDest = NewComponent<TImgView32>(this, "ImgDest", 16, 46, 646, 500);
  ImgDest->setFrameShape(QFrame::Box);
  ImgAlpha = NewComponent<TImgView32>(this, "ImgAlpha", 0, 0, 200, 150);
  ImgAlpha->hide();
  ScrollBox1 = new TMaskThumbGrid(this);
  ScrollBox1->setGeometry(676, 46, 9 + 3 * TMaskThumbGrid::kPitch + 24, 500);

  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 16, 556, 52, 32);
  BitBtn1->setText(QStringLiteral("+"));
  BitBtn4 = NewComponent<TBitBtnNew>(this, "BitBtn4", 74, 556, 52, 32);
  BitBtn4->setText(QStringLiteral("-"));
  BitBtn5 = NewComponent<TBitBtnNew>(this, "BitBtn5", 140, 556, 240, 32);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 392, 556, 270, 32);
  WeiterBitBtn = NewComponent<TBitBtnNew>(this, "WeiterBitBtn", 700, 600, 134, 32);
  WeiterBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 842, 600, 134, 32);
  // CDROMBitBtn is not created in this constructor; it is only placed here.
  CDROMBitBtn->setGeometry(16, 600, 160, 32);
  // With autoDefault off, Enter in the dialog does not press whichever of these buttons has focus.
  for (TBitBtnNew* b : {BitBtn1, BitBtn4, BitBtn5, BitBtn2, WeiterBitBtn, AbortBitBtn, CDROMBitBtn})
    b->setAutoDefault(false);

  connect(ScrollBox1, &TMaskThumbGrid::ThumbClicked, this, &TMasksForm::SelectMaskThumb);
  connect(BitBtn1, &QAbstractButton::clicked, this, &TMasksForm::BitBtn1Click);
  connect(BitBtn4, &QAbstractButton::clicked, this, &TMasksForm::BitBtn4Click);
  connect(BitBtn5, &QAbstractButton::clicked, this, &TMasksForm::BitBtn5Click);
  connect(BitBtn2, &QAbstractButton::clicked, this, &TMasksForm::BitBtn2Click);
  connect(WeiterBitBtn, &QAbstractButton::clicked, this, &TMasksForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TMasksForm::CancelClick);
  FinishCreation();
}

QString TMasksForm::BackgroundFile() { return AppContext().SettingsDir + QLatin1String(kMaskBackgroundName); }

// Fills thumbs_ from the program's masks folder; the result is false when no thumbnail was found.
bool TMasksForm::CollectThumbs() {
  thumbs_ = CollectMaskThumbs(programDir_ + QStringLiteral("masks/"));
  return !thumbs_.isEmpty();
}

bool TMasksForm::CheckMasksInstalled() {
  WaitCursor wait;
  if (CollectThumbs()) return true;
  MessageDlg(QStringLiteral("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: ") + programDir_ +
                 QStringLiteral("masks/"),
             TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
  // Result 2 tells the caller not to show the dialog.
  setResult(2);
  return false;
}

// The thumbnails are collected again only when none are held, and passed to the grid only when
// they differ from what it shows.
void TMasksForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  WaitCursor wait;
  if (thumbs_.isEmpty()) CollectThumbs();
  if (ScrollBox1->Thumbnails() != thumbs_) ScrollBox1->SetThumbnails(thumbs_);
  // A new showing reads the picture afresh: while the background is made and written.
  picture_ = QImage();
  std::future<DecodedImage> reading =
      std::async(std::launch::async, [file = MaskPictureFile] { return LoadImageFile(file); });
  if (!thumbs_.isEmpty()) {
    // Thumbnails count from 1, so the first one is selected on every showing. A mask that fails to
    // load here is passed over in silence, because no error text is asked for.
    selected_ = 1;
    maskFile_ = MaskFileOfThumb(thumbs_.first());
    LoadAlpha(maskFile_, nullptr);
    ScrollBox1->SetPicked(1);
  }
  background_ = Qt::white;
  if (!MakeMaskBackground(background_)) return;  // (the reading is waited for as it goes)
  // Fits the view to the background before the first composition.
  ImgDest->SetScale(ComputeFitScale(ImgDest->viewport()->size(), backgroundBitmap_.size()));
  // get() waits for the decoding started above; a picture that cannot be read is reported and
  // nothing is composed.
  if (TakePicture(reading.get())) ComposeMask();
}

void TMasksForm::done(int result) {
  // The background file is deleted on every close, whatever the result.
  QFile::remove(BackgroundFile());
  TFrameDialog::done(result);
}

bool TMasksForm::MakeMaskBackground(const QColor& colour) {
  ImageFileInfo info;
  QString error;
  // Only the picture's header is read here, to learn its size; a zero or negative size counts as a
  // failure.
  if (!ReadImageFileInfo(MaskPictureFile, &info, &error) || info.width <= 0 || info.height <= 0) {
    ShowMessage(error + QLatin1Char('\n') + MaskPictureFile, this);
    return false;
  }
  QImage background(info.width, info.height, QImage::Format_RGB32);
  if (background.isNull()) {
    ShowMessage(MaskPictureFile, this);
    return false;
  }
  // Filled on all cores: the fill of its new memory is most of what the background costs.
  uchar* bits = background.bits();
  const qsizetype line = background.bytesPerLine();
  const QRgb rgb = colour.rgb();
  ForRowBands(background.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) std::fill_n(reinterpret_cast<QRgb*>(bits + y * line), background.width(), rgb);
  });
  // It lives only while the dialog is open: written without the flush to the disk.
  if (SaveImageFile(background, BackgroundFile(), 6, 24, 4, &error, WriteMode::Session) != 1) {
    ShowMessage(error + QLatin1Char('\n') + BackgroundFile(), this);
    return false;
  }
  backgroundBitmap_ = background;
  // centre_ is where ComposeMask centres the picture layer.
  centre_ = QPointF(background.width() / 2.0, background.height() / 2.0);
  // Old layers are removed before the new bitmap so that none of them lies over it.
  ImgDest->Layers().Clear();
  ImgDest->SetBitmap(background);
  return true;
}

bool TMasksForm::TakePicture(DecodedImage read) {
  if (!read.ok()) {
    ShowMessage(ReasonText(read.failure()) + QLatin1Char('\n') + MaskPictureFile, this);
    return false;
  }
  // Its alpha is the mask's, set over every pixel at each composition: an opaque picture is taken
  // as it is, without a copy.
  picture_ = std::move(read.image);
  // A JPEG usually decodes to RGB32, which differs from ARGB32 only in how the top byte is read,
  // so reinterpreting it avoids a copy. Any other format is converted.
  if (!picture_.reinterpretAsFormat(QImage::Format_ARGB32)) picture_ = picture_.convertToFormat(QImage::Format_ARGB32);
  return true;
}

void TMasksForm::ComposeMask() {
  if (backgroundBitmap_.isNull()) return;
  WaitCursor wait;
  // The layer of the last composition lets go of the canvas, so that its alpha is set in place.
  ImgDest->Layers().Clear();
  ImgDest->SetBitmap(backgroundBitmap_);
  // picture_ is still null when the read at showing failed, so the file is read once more here.
  if (picture_.isNull() && !TakePicture(LoadImageFile(MaskPictureFile))) return;
  // The layer's alpha is the mask's intensity, the mask stretched over the picture. (On the
  // square canvas of the picture's diagonal that the collage builds, all beyond the picture falls
  // outside the background: the picture alone is the layer.)
  SetMaskAlpha(picture_, maskImage_);
  // The layer takes the picture whose alpha was just set.
  TBitmapLayer* layer = ImgDest->Layers().AddBitmapLayer(picture_);
  layer->DrawMode = LayerDrawMode::Blend;
  // Centred on the background's middle at its natural size: it lies exactly over the background.
  layer->Location = QRectF(centre_ - QPointF(picture_.width() / 2.0, picture_.height() / 2.0), QSizeF(picture_.size()));
  // Flattening leaves a single bitmap, which is what the editor takes as the result.
  FlattenMaskLayers();
}

// For example, a mask pixel of intensity 128 keeps the picture pixel's colour and sets its alpha
// to 128, so blending gives about half picture and half background.
void TMasksForm::SetMaskAlpha(QImage& picture, const QImage& mask) {
  // Without a mask the picture covers the background wholly.
  const QImage stretched =
      mask.isNull() ? QImage() : ResizeImage(mask, picture.width(), picture.height(), ResizeFlag::Resample);
  uchar* bits = picture.bits();  // detached here, before the threads write
  const qsizetype line = picture.bytesPerLine();
  const int width = picture.width();
  ForRowBands(picture.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      auto* d = reinterpret_cast<QRgb*>(bits + y * line);
      const auto* m = stretched.isNull() ? nullptr : reinterpret_cast<const QRgb*>(stretched.constScanLine(y));
      // The low 24 bits keep the colour and the top byte receives the alpha; without a mask every
      // alpha is 255.
      for (int x = 0; x < width; ++x) d[x] = (d[x] & 0x00FFFFFFu) | (QRgb(m ? Intensity(m[x]) : 255) << 24);
    }
  });
}

void TMasksForm::FlattenMaskLayers() {
  // The background and its layer are rendered together into one image.
  const QImage flat = RenderLayers(ImgDest->Bitmap(), ImgDest->Layers());
  ImgDest->Layers().Clear();
  ImgDest->SetBitmap(flat);
}

// maskImage_ and ImgAlpha change only when the file decodes. A null error pointer means the
// failure is not reported.
bool TMasksForm::LoadAlpha(const QString& maskFile, QString* error) {
  const DecodedImage mask = LoadImageFile(maskFile);
  if (!mask.ok()) {
    if (error) *error = ReasonText(mask.failure()) + QLatin1Char('\n') + maskFile;
    return false;
  }
  maskImage_ = mask.image;
  ImgAlpha->SetBitmap(IntensityGrey(mask.image));
  ImgAlpha->SetScale(kAlphaScale);
  return true;
}

void TMasksForm::SelectMaskThumb(int k) {
  // Indexes outside 1..count are ignored.
  if (k < 1 || k > thumbs_.size()) return;
  const QString mask = MaskFileOfThumb(thumbs_[k - 1]);
  QString error;
  // On failure the earlier mask, the selection and the composed picture all stay as they were.
  if (!LoadAlpha(mask, &error)) {
    ShowMessage(error, this);
    return;
  }
  selected_ = k;
  maskFile_ = mask;
  ScrollBox1->SetPicked(k);
  ComposeMask();
}

void TMasksForm::BitBtn1Click() { ImgDest->SetScale(ImgDest->Scale() * kZoomStep); }

void TMasksForm::BitBtn4Click() { ImgDest->SetScale(ImgDest->Scale() / kZoomStep); }

void TMasksForm::BitBtn5Click() {
  std::optional<QColor> colour;
  // The test hook replaces the colour dialog when it is set. A cancelled dialog returns an invalid
  // colour, which is dropped.
  if (ChooseColor) {
    colour = ChooseColor(background_);
  } else {
    const QColor chosen = QColorDialog::getColor(background_, this);
    if (chosen.isValid()) colour = chosen;
  }
  // Cancelling keeps the current background and result.
  if (!colour || !colour->isValid()) return;
  background_ = *colour;
  // The background is rebuilt in the new colour, and the picture is composed again only when that
  // succeeded.
  if (MakeMaskBackground(background_)) ComposeMask();
}

void TMasksForm::BitBtn2Click() {
  const QString file = ChooseMaskFile ? ChooseMaskFile()
                                      : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                     QStringLiteral("*.jpg;*.jpeg (*.jpg *.jpeg)"));
  // An empty name, as from a cancelled dialog, does nothing.
  if (!file.isEmpty()) OpenOwnMask(file);
}

bool TMasksForm::OpenOwnMask(const QString& file) {
  QString error;
  bool loaded = false;
  {
    // The wait cursor covers only the loading, so the error message appears with the normal
    // cursor.
    WaitCursor wait;
    loaded = LoadAlpha(file, &error);
  }
  if (!loaded) {
    ShowMessage(error, this);
    return false;
  }
  // selected_ keeps the last gallery index; only the mask file and the grid's marking change.
  maskFile_ = file;
  ScrollBox1->SetPicked(0);  // the own mask is none of the gallery's
  ComposeMask();
  return true;
}

void TMasksForm::wheelEvent(QWheelEvent* e) {
  // A wheel turned anywhere over the dialog scrolls the thumbnail grid; accepting the event keeps
  // it from reaching the parent.
  ScrollBox1->ScrollOneStep(e->angleDelta().y());
  e->accept();
}
