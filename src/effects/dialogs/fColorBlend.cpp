/*
 * Blends one of 63 numbered JPEG textures over the work picture stored at ExchangePath. The path
 * through the code is: ExchangePath goes into texA_; the texture file is loaded, flipped, reversed
 * or rotated by its variant, written to colorblend.jpg in WorkFolder, stretched by LEADImage1 to
 * the picture's size, and read back as texB_. LightBlend then mixes texB_ over texA_ with the
 * slider's alpha into comb_. showEvent resets the choice on each showing, and SaveBlendedPicture
 * writes the blend back over ExchangePath.
 */
#include "effects/dialogs/fColorBlend.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureGallery.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Format codes passed to the save calls: the JPEG code for the intermediate work file and the BMP
// code for the final save.
constexpr int kJpegFormat = 23, kBmpFormat = 6, kQualityFactor = 4;

// The gallery's order: thumbnails run row by row in number order, except rows 2 and 3.
constexpr int kGalleryOrder[TColorBlendForm::kTextureCount] = {
    1,  2,  3,  4,  5,  6,  14, 8,  15, 10, 11, 12, 13, 7,  9,  16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// The place of the slot-th thumbnail (from 0): six to a row up to row 8, then five.
QPoint GallerySlotPlace(int slot) {
  // Example: slot 50 lies past the six-wide rows, giving row 8 and column 2, which places it at
  // (112, 392). Slots 48..62 fill rows 8..10.
  int row, column;
  if (slot < 48) {
    row = slot / 6, column = slot % 6;
  } else {
    row = 8 + (slot - 48) / 5, column = (slot - 48) % 5;
  }
  return {16 + 48 * column, 8 + 48 * row};
}

}  // namespace

TColorBlendForm* ColorBlendForm() { return LongLivedForm<TColorBlendForm>(); }

TColorBlendForm::TColorBlendForm() : TFrameDialog(QStringLiteral("fColorBlend")) {
  setObjectName(QStringLiteral("ColorBlendForm"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint);
  SetFrameKeys(false);
  KeepFixedTitle(true);  // the form's own caption, not the product title
  // Textures are read from the program folder; the work file and the exchange picture live in the
  // settings folder.
  textureFolder_ = AppContext().ProgramDir + QStringLiteral("colorblend/");
  WorkFolder = AppContext().SettingsDir;
  ExchangePath = AppContext().SettingsDir + QStringLiteral("Assign.jpg");
  BuildComponents();
  FinishCreation();
  // Thumbnails load after FinishCreation, so every Image entry already exists.
  LoadThumbnails();
}

void TColorBlendForm::BuildComponents() {
  setFixedSize(732, 649);
  JvGradient3 = NewComponent<TGradientPanel>(this, "JvGradient3", 0, 0, 732, 649);

  Label1 = NewComponent<QLabel>(this, "Label1", 16, 8, 330, 20);
  SetBold(Label1);
  ScrollBox1 = NewComponent<TPictureGallery>(this, "ScrollBox1", 16, 30, 330, 300);
  Label1->setBuddy(ScrollBox1);
  QList<QWidget*> textures;
  auto* gallery = new QWidget;
  gallery->setObjectName(QStringLiteral("ScrollBox1Contents"));
  // 304 wide, with 11 rows of 48 plus an 8-pixel margin, enough for all 63 slots.
  gallery->resize(304, 8 + 48 * 11);
  for (int slot = 0; slot < kTextureCount; ++slot) {
    const int number = kGalleryOrder[slot];
    const QPoint at = GallerySlotPlace(slot);
    const QByteArray name = "Image" + QByteArray::number(number);
    TImagenew* image = NewComponent<TImagenew>(gallery, name.constData(), at.x(), at.y(), 36, 36);
    image->SetStretch(true);
    image->setCursor(Qt::PointingHandCursor);
    // Captures the texture number rather than the slot, so ImageClick gets the file's number.
    connect(image, &TImagenew::Click, this, [this, number] { ImageClick(number); });
    Image[number] = image;
    textures << image;
  }
  ScrollBox1->setWidget(gallery);
  ScrollBox1->SetItems(textures);
  // The gallery reports an item index; a search over all numbers maps that control back to its
  // texture number.
  connect(ScrollBox1, &TPictureGallery::Picked, this, [this](int k) {
    for (int n = 1; n <= kTextureCount; ++n)
      if (Image[n] == ScrollBox1->Item(k)) ImageClick(n);
  });

  Label2 = NewComponent<QLabel>(this, "Label2", 362, 8, 354, 20);
  SetBold(Label2);
  LEADImage1 = NewComponent<TLEADImage>(this, "LEADImage1", 362, 30, 354, 300);
  LEADImage1->SetPaintSizeMode(PaintSize::Fit);
  LEADImage1->SetCenterImage(true);

  Label3 = NewComponent<QLabel>(this, "Label3", 16, 340, 340, 20);
  SetBold(Label3);
  TexAImg = NewComponent<TImagenew>(this, "TexAImg", 16, 362, 340, 210);
  Label4 = NewComponent<QLabel>(this, "Label4", 376, 340, 340, 20);
  SetBold(Label4);
  TexBImg = NewComponent<TImagenew>(this, "TexBImg", 376, 362, 340, 210);
  TexBImg->hide();
  CombImg = NewComponent<TImagenew>(this, "CombImg", 376, 362, 340, 210);
  for (TImagenew* image : {TexAImg, TexBImg, CombImg}) {
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
  }

  Label5 = NewComponent<QLabel>(this, "Label5", 16, 586, 62, 20);
  MasterAlphaBar = NewComponent<QSlider>(this, "MasterAlphaBar", 80, 584, 180, 24);
  MasterAlphaBar->setOrientation(Qt::Horizontal);
  MasterAlphaBar->setRange(0, 255);
  MasterAlphaBar->setValue(200);
  RotBitBtn = NewComponent<TBitBtnNew>(this, "RotBitBtn", 272, 582, 110, 28);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 390, 582, 100, 28);
  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 498, 582, 100, 28);
  BlendBox = NewComponent<QComboBox>(this, "BlendBox", 606, 582, 110, 24);
  // The combine modes stand at the indexes the blend knows them by.
  BlendBox->addItems({QStringLiteral("Normal"), QStringLiteral("Add"), QStringLiteral("Subtract"),
                      QStringLiteral("Multiply"), QStringLiteral("ColorDivide"), QStringLiteral("ColorModulate")});
  // Starts on ColorModulate. The box stays hidden; BitBtn1 and BitBtn2 set it, and each index
  // change recomputes the blend.
  BlendBox->setCurrentIndex(int(LightBlendMode::ColorModulate));
  BlendBox->hide();

  CDROMBitBtn->setGeometry(16, 616, 150, 26);
  BFinish = NewComponent<TBitBtnNew>(this, "BFinish", 496, 614, 106, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 610, 614, 106, 28);

  AddFrameGradient(JvGradient3);
  connect(MasterAlphaBar, &QSlider::valueChanged, this, &TColorBlendForm::MasterAlphaBarChange);
  connect(BlendBox, &QComboBox::currentIndexChanged, this, &TColorBlendForm::MasterAlphaBarChange);
  connect(RotBitBtn, &QAbstractButton::clicked, this, &TColorBlendForm::RotBitBtnClick);
  connect(BitBtn2, &QAbstractButton::clicked, this, &TColorBlendForm::BitBtn2Click);
  connect(BitBtn1, &QAbstractButton::clicked, this, &TColorBlendForm::BitBtn1Click);
  connect(BFinish, &QAbstractButton::clicked, this, &TColorBlendForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TColorBlendForm::CancelClick);
}

void TColorBlendForm::SetTextureFolder(const QString& folder) {
  textureFolder_ = folder;
  // Cleared so that failures in the new folder are reported again.
  reported_.clear();
  LoadThumbnails();
}

void TColorBlendForm::LoadThumbnails() {
  for (int n = 1; n <= kTextureCount; ++n) {
    // A texture that cannot be read gets a blank, disabled thumbnail; readable ones are squeezed
    // to 36 by 36 without keeping the aspect ratio.
    const DecodedImage d = LoadJpegFileScaled(TextureFile(textureFolder_, n), 8);
    Image[n]->setEnabled(d.ok());
    Image[n]->SetPicture(d.ok() ? QPixmap::fromImage(d.image.scaled(36, 36, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation))
                                : QPixmap());
  }
}

QString TColorBlendForm::TextureFile(const QString& folder, int number) {
  // Two digits with a leading zero: 7 gives "07.jpg". The folder must end with a separator.
  return folder + QStringLiteral("%1.jpg").arg(number, 2, 10, QLatin1Char('0'));
}

LightBlendMode TColorBlendForm::Mode() const {
  // Only two modes come out: ColorDivide when the box holds that index, ColorModulate for every
  // other index.
  return BlendBox->currentIndex() == int(LightBlendMode::ColorDivide) ? LightBlendMode::ColorDivide
                                                                       : LightBlendMode::ColorModulate;
}

void TColorBlendForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  ScrollBox1->verticalScrollBar()->setValue(0);
  // Each texture says its number to a screen reader, in the language of the day.
  for (int n = 1; n <= kTextureCount; ++n) Image[n]->setAccessibleName(Ids(2).arg(n));
  // Each showing starts again from ColorModulate, variant 0 and texture 1.
  BlendBox->setCurrentIndex(int(LightBlendMode::ColorModulate));
  LoadWorkPicture();
  TextureVariant = 0;
  ShowRotationCaption();
  TextureNumber = 1;
  LoadTexture(1, 0);
  // -1 clears the mark when no texture is loaded.
  ScrollBox1->SetChosen(TextureLoaded() ? ScrollBox1->IndexOf(Image[TextureNumber]) : -1);
}

void TColorBlendForm::ShowPicture(TImagenew* control, const QImage& picture) {
  // Hidden controls (the prepared texture, everything during the full-size render after the
  // dialog closed) are not drawn: a large picture is not reduced for nothing.
  if (picture.isNull() || !control->isVisible()) {
    control->SetPicture(QPixmap());
    return;
  }
  const QSize box = control->size();
  QImage shown = picture;
  // Very large pictures are first reduced quickly to twice the box. Example: 4000 by 3000 in a 340
  // by 210 box becomes 560 by 420 here and then 280 by 210 with smooth scaling.
  if (shown.width() > 4 * box.width() && shown.height() > 4 * box.height())
    shown = shown.scaled(box * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
  if (shown.width() > box.width() || shown.height() > box.height())
    shown = shown.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  control->SetPicture(QPixmap::fromImage(shown));
}

bool TColorBlendForm::LoadWorkPicture() {
  const DecodedImage d = LoadImageFile(ExchangePath);
  // A missing or unreadable exchange picture leaves texA_ null, which the blend and save steps
  // check for.
  texA_ = d.ok() ? d.image.convertToFormat(QImage::Format_RGB32) : QImage();
  // Until a texture is blended, the combined view shows the plain picture.
  comb_ = texA_;
  ShowPicture(TexAImg, texA_);
  ShowPicture(CombImg, comb_);
  return d.ok();
}

void TColorBlendForm::ApplyVariant(LeadPicture& picture, int variant) {
  const TColor white(0xFFFFFF);
  // Variants 0..3 keep the texture, 4 and 6..8 flip it, 5 and 9..11 reverse it.
  const int base = variant <= 3 ? 0 : (variant == 4 || (variant >= 6 && variant <= 8) ? 1 : 2);
  if (base == 1) picture.Flip();
  if (base == 2) picture.Reverse();
  int quarter = 0;
  // Variants 1..3, 6..8 and 9..11 rotate one to three quarter turns, with white filling any
  // uncovered area; variants 0, 4 and 5 do not rotate.
  if (variant >= 1 && variant <= 3) quarter = variant;
  else if (variant >= 6 && variant <= 8) quarter = variant - 5;
  else if (variant >= 9) quarter = variant - 8;
  if (quarter > 0) picture.Rotate(9000 * quarter, 1, white);
}

bool TColorBlendForm::LoadTexture(int number, int variant) {
  WaitCursor wait;
  const QString source = TextureFile(textureFolder_, number);
  const QString work = WorkFolder + QStringLiteral("colorblend.jpg");
  // The texture is read before anything is replaced: an unreadable file leaves the last good
  // texture in place.
  LeadPicture texture;
  if (texture.Load(source, 24, 1, -1) != LeadStatus::SUCCESS) {
    // Disabling the thumbnail keeps the broken texture from being picked again.
    if (number >= 1 && number <= kTextureCount) Image[number]->setEnabled(false);
    // Each failing number is reported only once until the folder changes.
    if (!reported_.contains(number)) {
      reported_.insert(number);
      ShowMessage(MessageText(Ids(1)) + QLatin1Char('\n') + QDir::toNativeSeparators(source), this);
    }
    // OK stays possible only if an earlier texture is still loaded.
    BFinish->setEnabled(TextureLoaded());
    return false;
  }
  ApplyVariant(texture, variant);
  // Save failures return without a message and leave the OK button as it was.
  if (texture.Save(work, kJpegFormat, 24, kQualityFactor) != LeadStatus::SUCCESS) return false;
  if (!texA_.isNull()) {
    // Stretched to the picture's size: the texture's proportions are not kept.
    if (LEADImage1->LoadResize(work, texA_.width(), texA_.height(), 24) != LeadStatus::SUCCESS) return false;
    if (LEADImage1->Save(work, kJpegFormat, 24, kQualityFactor) != LeadStatus::SUCCESS) return false;
  } else {
    // Without a work picture the texture keeps its own size, and the work file holds the unresized
    // texture.
    LEADImage1->SetBitmap(texture.Bitmap(), 24);
  }
  LEADImage1->RefreshImage();
  const DecodedImage prepared = LoadImageFile(work);
  if (!prepared.ok()) return false;
  texB_ = prepared.image.convertToFormat(QImage::Format_RGB32);
  ShowPicture(TexBImg, texB_);
  BFinish->setEnabled(true);
  // A new texture is blended at once with the current alpha and mode.
  MasterAlphaBarChange();
  return true;
}

void TColorBlendForm::MasterAlphaBarChange() {
  if (texA_.isNull()) return;
  // Alpha runs 0..255 from the slider (200 at start); the texture is the first argument and the
  // picture the second.
  comb_ = LightBlend(texB_, texA_, MasterAlphaBar->value(), Mode());
  ShowPicture(CombImg, comb_);
}

bool TColorBlendForm::SaveBlendedPicture() {
  if (texA_.isNull()) return false;
  // Regenerates the texture for the current number and variant, which recomputes comb_ before it
  // is written.
  if (!LoadTexture(TextureNumber, TextureVariant)) return false;
  QString error;
  return SaveImageFile(comb_, ExchangePath, kBmpFormat, 24, 0, &error) == LeadStatus::SUCCESS;
}

void TColorBlendForm::ReleasePictures() {
  // Drops all three pictures and the engine bitmap so that nothing large stays held between
  // showings.
  texA_ = texB_ = comb_ = QImage();
  LEADImage1->FreeBitmap();
  for (TImagenew* image : {TexAImg, TexBImg, CombImg}) image->SetPicture(QPixmap());
}

void TColorBlendForm::ShowRotationCaption() {
  RotBitBtn->setText(QStringLiteral("Rotation %1").arg(TextureVariant + 1));
}

void TColorBlendForm::ImageClick(int number) {
  // Numbers outside 1..63 are ignored.
  if (number < 1 || number > kTextureCount) return;
  // A texture that cannot be read leaves the choice as it was.
  if (!LoadTexture(number, 0)) return;
  TextureNumber = number;
  ScrollBox1->SetChosen(ScrollBox1->IndexOf(Image[number]));
  // A new texture always starts unrotated.
  TextureVariant = 0;
  ShowRotationCaption();
}

void TColorBlendForm::RotBitBtnClick() {
  // Cycles through variants 0..11, shown as "Rotation 1" to "Rotation 12".
  TextureVariant = TextureVariant > 10 ? 0 : TextureVariant + 1;
  ShowRotationCaption();
  LoadTexture(TextureNumber, TextureVariant);
}

// Setting the index fires currentIndexChanged, which recomputes the blend.
void TColorBlendForm::BitBtn2Click() { BlendBox->setCurrentIndex(int(LightBlendMode::ColorDivide)); }

void TColorBlendForm::BitBtn1Click() { BlendBox->setCurrentIndex(int(LightBlendMode::ColorModulate)); }

void TColorBlendForm::OkClick() {
  // Without a loaded texture OK does nothing and the dialog stays open.
  if (!TextureLoaded()) return;
  TFrameDialog::OkClick();
}

void TColorBlendForm::CancelClick() { done(3); }

void TColorBlendForm::wheelEvent(QWheelEvent* e) {
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  const int step = bar->singleStep();
  // One single step per wheel event, whatever the size of the delta; turning the wheel down (delta
  // 0 or below) scrolls the gallery down.
  bar->setValue(bar->value() + (e->angleDelta().y() <= 0 ? step : -step));
  e->accept();
}
