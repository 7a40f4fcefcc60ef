/*
 * Builds a fixed-size dialog that previews one of five adjustable image effects, or a texture
 * underlay, on a working copy of a picture and hands the result to the editor. On each showing,
 * the picture from SetPicture is scaled so its long edge is kWorkingLongEdge and copied into
 * LEADImage2, which stays untouched. Every preview first copies LEADImage2 back into LEADImage1,
 * so effects never stack. The handlers share keyword_, value_, pending_ and texture_. OkClick
 * scales LEADImage1 back to the stored width_ and height_ before passing it on.
 */
#include "effects/dialogs/fBildModulHDVLeadEffects.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "effects/dialogs/LeadEffectsEditor.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

const QString kTable = QStringLiteral("fBildModulHDVLeadEffects");
// Passed unchanged to the editor's file chooser in BitBtn1Click.
const QString kOwnPatternFilter = QStringLiteral("*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp");

}  // namespace

// Each button name must match an object name created in the constructor, because the constructor
// finds the radios by name. RadioButton3 has no row; it chooses the texture underlay instead.
// Example: EMBOSS sets the slider to 400..1000 and starts at 500.
const THDVLeadEffectsForm::EffectRow THDVLeadEffectsForm::kEffects[5] = {
    {"RadioButton1", "POSTERIZE", 2, 19, 10}, {"RadioButton2", "OILIFY", 2, 60, 10},
    {"RadioButton4", "MEDIAN", 2, 64, 10},    {"RadioButton5", "EMBOSS", 400, 1000, 500},
    {"RadioButton6", "GRADIENT", 2, 64, 10}};

THDVLeadEffectsForm::THDVLeadEffectsForm() : TFrameDialog(kTable) {
  setObjectName(QStringLiteral("HDVLeadEffectsForm"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(900, 610);
  // Created first so the widgets made later lie above it as later siblings.
  JvGradient3 = NewComponent<TGradientPanel>(this, "JvGradient3", 0, 0, 900, 610);

  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", 16, 16, 220, 196);
  const char* radioNames[6] = {"RadioButton1", "RadioButton2", "RadioButton3",
                               "RadioButton4", "RadioButton5", "RadioButton6"};
  QRadioButton** radios[6] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5, &RadioButton6};
  // Radios stand 27 pixels apart: the sixth (n = 5) has its top at 26 + 135 = 161.
  for (int n = 0; n < 6; ++n) *radios[n] = NewComponent<QRadioButton>(GroupBox1, radioNames[n], 14, 26 + n * 27, 196, 24);

  ValueGroupBox = NewComponent<QGroupBox>(this, "ValueGroupBox", 16, 224, 220, 80);
  ValueTrackBar = NewComponent<QSlider>(ValueGroupBox, "ValueTrackBar", 10, 32, 200, 30);
  ValueTrackBar->setOrientation(Qt::Horizontal);

  // Shares its position with ValueGroupBox; EffectRadioClick and RadioButton3Click show one and
  // hide the other.
  FillGroupBox = NewComponent<QGroupBox>(this, "FillGroupBox", 16, 224, 220, 370);
  ScrollBox1 = NewComponent<QScrollArea>(FillGroupBox, "ScrollBox1", 10, 26, 200, 290);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The gallery's frames and labels are children of this content widget, whose size, set in
  // BuildTextureGallery, decides how far the area scrolls.
  ScrollBox1->setWidget(new QWidget);
  ScrollBox1->widget()->setObjectName(QStringLiteral("ScrollBox1Content"));
  BitBtn1 = NewComponent<TBitBtnNew>(FillGroupBox, "BitBtn1", 10, 326, 200, 30);

  LEADImage1 = NewComponent<TLEADImage>(this, "LEADImage1", 252, 16, 632, 520);
  LEADImage1->SetPaintSizeMode(PaintSize::Fit);
  LEADImage1->SetCenterImage(true);
  // LEADImage2 keeps the unaltered working copy and LEADImage3 the loaded texture; both stay
  // hidden.
  LEADImage2 = NewComponent<TLEADImage>(this, "LEADImage2", 252, 16, 632, 520);
  LEADImage3 = NewComponent<TLEADImage>(this, "LEADImage3", 252, 16, 128, 128);
  LEADImage2->hide();
  LEADImage3->hide();
  ProgressBar1 = NewComponent<QProgressBar>(this, "ProgressBar1", 252, 544, 632, 16);
  ProgressBar1->setRange(0, 100);

  CDROMBitBtn->hide();  // this form has no support button
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 676, 570, 100, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 784, 570, 100, 28);

  for (int row = 0; row < 5; ++row) {
    auto* radio = findChild<QRadioButton*>(QString::fromLatin1(kEffects[row].button));
    // The row is captured by value, so each radio passes its own table row.
    connect(radio, &QRadioButton::clicked, this, [this, row] { EffectRadioClick(row); });
  }
  connect(RadioButton3, &QRadioButton::clicked, this, &THDVLeadEffectsForm::RadioButton3Click);
  connect(ValueTrackBar, &QSlider::valueChanged, this, &THDVLeadEffectsForm::ValueTrackBarChange);
  // During a drag, valueChanged only records the value; the release then triggers the computation.
  connect(ValueTrackBar, &QSlider::sliderReleased, this, &THDVLeadEffectsForm::ValueTrackBarChange);
  connect(BitBtn1, &QAbstractButton::clicked, this, &THDVLeadEffectsForm::BitBtn1Click);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &THDVLeadEffectsForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &THDVLeadEffectsForm::CancelClick);
  // repaint paints at once, while the effect call that reports the percentage is still running.
  LEADImage1->OnStatus = [this](int percent) {
    ProgressBar1->setValue(percent);
    ProgressBar1->repaint();
  };

  ProgramDir = AppContext().ProgramDir;
  AddFrameGradient(JvGradient3);
  FinishCreation();
  setFixedSize(size());
  // Neither parameter box shows until an effect or the texture choice is made.
  ValueGroupBox->hide();
  FillGroupBox->hide();
}

void THDVLeadEffectsForm::SetPicture(const QImage& picture) {
  picture_ = picture;
  LEADImage1->SetBitmap(picture);
}

QWidget* THDVLeadEffectsForm::GalleryContent() const { return ScrollBox1->widget(); }

// --- Showing ------------------------------------------------------------------------------------

void THDVLeadEffectsForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
}

void THDVLeadEffectsForm::FormShow() {
  // OK stays disabled until a preview exists.
  SaveBitBtn->setEnabled(false);
  ProgressBar1->hide();
  BuildTextureGallery();
  WaitCursor wait;
  // Every showing starts from the picture the editor handed over.
  LEADImage1->SetBitmap(picture_);
  width_ = LEADImage1->BitmapWidth();
  height_ = LEADImage1->BitmapHeight();
  if (width_ > 0 && height_ > 0) {
    // Smaller pictures are enlarged, larger ones reduced: every effect sees the same scale.
    const double f = double(kWorkingLongEdge) / std::max(width_, height_);
    // Example: 3000x2000 gives f = 0.5 and 1500x1000, and 600x400 gives f = 2.5 and also
    // 1500x1000. The max(1, ...) keeps a thin side from rounding to 0; for example, 4000x1 gives
    // 0.375, which rounds to 0 and becomes 1.
    LEADImage1->Size(std::max(1, int(std::lround(width_ * f))), std::max(1, int(std::lround(height_ * f))), 2);
  }
  // This scaled copy is the source for every later preview.
  LEADImage2->AssignBitmap(*LEADImage1);
  LEADImage1->RefreshImage();
}

void THDVLeadEffectsForm::ClearGallery() {
  // Direct children only: the frames and labels, whose own children Qt deletes with them. Each
  // showing rebuilds the gallery, so the old tiles must go first.
  for (QWidget* child : GalleryContent()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    delete child;
}

void THDVLeadEffectsForm::BuildTextureGallery() {
  ClearGallery();
  textures_.clear();
  const QString folder = ProgramDir + QStringLiteral("textures/");
  QDir dir(folder);
  QStringList names = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden | QDir::System);
  // The sorted order fixes textures_ indices, which the IMAGE_n numbers below refer to.
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const QString& name : names) textures_ << dir.filePath(name);
  // Without textures the fill-pattern choice has nothing to apply.
  RadioButton3->setEnabled(!textures_.isEmpty());
  if (textures_.isEmpty()) {
    ShowMessage(MessageText(Ids(0)) + folder, this);
    return;
  }
  QWidget* content = GalleryContent();
  for (int n = 0; n < textures_.size(); ++n) {
    auto* bevel = new QFrame(content);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(2);
    // Tiles are 142 pixels apart: for n = 2 the frame starts at y = 298 and the label at 303, 5
    // pixels inside the 138-pixel frame.
    bevel->setGeometry(9, n * 142 + 14, 138, 138);
    auto* image = new QLabel(content);
    // The numbering is 1-based; TextureClick reads the number after the last underscore.
    image->setObjectName(QStringLiteral("IMAGE_%1").arg(n + 1));
    image->setAccessibleName(QFileInfo(textures_[n]).completeBaseName());
    image->setGeometry(14, n * 142 + 19, 128, 128);
    image->setScaledContents(true);
    image->setCursor(Qt::PointingHandCursor);
    QImage picture(textures_[n]);
    if (!picture.isNull())
      image->setPixmap(QPixmap::fromImage(picture.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    image->installEventFilter(this);
  }
  // For example, three textures give a content of 156 by 446 pixels.
  content->resize(9 + 138 + 9, int(textures_.size()) * 142 + 20);
}

// Only a left-button release on a gallery label selects a texture, and the event is consumed;
// everything else goes to the base filter.
bool THDVLeadEffectsForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
      watched->objectName().startsWith(QStringLiteral("IMAGE_"))) {
    TextureClick(watched->objectName());
    return true;
  }
  return TFrameDialog::eventFilter(watched, e);
}

// The wheel anywhere on the form scrolls the gallery one step; a zero or negative delta scrolls
// down.
void THDVLeadEffectsForm::wheelEvent(QWheelEvent* e) {
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  bar->triggerAction(e->angleDelta().y() <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                              : QAbstractSlider::SliderSingleStepSub);
  e->accept();
}

// --- The effects --------------------------------------------------------------------------------

void THDVLeadEffectsForm::EffectRadioClick(int row) {
  // Clamping keeps any row inside the five-entry table.
  const EffectRow& effect = kEffects[std::clamp(row, 0, 4)];
  pending_ = false;
  keyword_ = QString::fromLatin1(effect.keyword);
  {
    // Blocked so that setting the range and start does not call ValueTrackBarChange with a stale
    // value_; the preview runs once, below.
    const QSignalBlocker quiet(ValueTrackBar);
    ValueTrackBar->setRange(effect.minimum, effect.maximum);
    ValueTrackBar->setValue(effect.start);
  }
  value_ = effect.start;
  FillGroupBox->hide();
  ValueGroupBox->show();
  pending_ = true;
  ApplyLeadEffectPreview();
  SaveBitBtn->setEnabled(true);
}

void THDVLeadEffectsForm::ApplyLeadEffectPreview() {
  // Returns until an effect has been chosen.
  if (!pending_ || keyword_.isEmpty()) return;
  ProgressBar1->show();
  WaitCursor wait;
  // Restoring from the untouched copy makes each slider value act on the original working copy,
  // not on the previous result.
  LEADImage1->AssignBitmap(*LEADImage2);
  if (keyword_ == QLatin1String("POSTERIZE"))
    LEADImage1->Posterize(value_);
  else if (keyword_ == QLatin1String("OILIFY"))
    LEADImage1->Oilify(value_);
  else if (keyword_ == QLatin1String("MEDIAN"))
    LEADImage1->Median(value_);
  else if (keyword_ == QLatin1String("EMBOSS"))
    LEADImage1->Emboss(0, value_);
  else if (keyword_ == QLatin1String("GRADIENT"))
    LEADImage1->EdgeDetector(value_, 259);
  LEADImage1->RefreshImage();
}

void THDVLeadEffectsForm::ValueTrackBarChange() {
  // During a drag only the position is noted; the release, a key step or a click on the track
  // computes with the position the slider shows then.
  value_ = ValueTrackBar->value();
  pending_ = true;
  // While the handle is held, only the recorded value changes; the release computes the preview.
  if (ValueTrackBar->isSliderDown()) return;
  ApplyLeadEffectPreview();
}

// --- The texture underlay -------------------------------------------------------------------------

void THDVLeadEffectsForm::RadioButton3Click() {
  // Returns when the gallery found no textures.
  if (textures_.isEmpty()) return;
  FillGroupBox->show();
  ValueGroupBox->hide();
  // The first texture in the sorted list is the default.
  texture_ = textures_.first();
  ApplyTextureUnderlay(true);
}

void THDVLeadEffectsForm::TextureClick(const QString& imageName) {
  bool ok = false;
  // Example: "IMAGE_12" gives 12 and selects textures_[11]; a non-number or an out-of-range number
  // is ignored.
  const int n = imageName.mid(imageName.lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok);
  if (!ok || n < 1 || n > textures_.size()) return;
  texture_ = textures_[n - 1];
  ApplyTextureUnderlay(true);
}

void THDVLeadEffectsForm::BitBtn1Click() {
  // Without an editor the name stays empty and nothing changes.
  const QString file = editor_ ? editor_->OpenPictureFile(kOwnPatternFilter) : QString();
  // Cancelled: the preview stays as it is.
  if (file.isEmpty()) return;
  texture_ = file;
  ApplyTextureUnderlay(false);
}

bool THDVLeadEffectsForm::ApplyTextureUnderlay(bool gallery) {
  if (texture_.isEmpty()) return false;
  WaitCursor wait;
  // Any result other than 1 counts as a failure: the path is shown and the preview is left
  // unchanged.
  if (LEADImage3->Load(texture_, 0, 1, -1) != 1) {
    ShowMessage(MessageText(Ids(1)) + QDir::toNativeSeparators(texture_), this);
    return false;
  }
  ProgressBar1->show();
  LEADImage1->AssignBitmap(*LEADImage2);
  if (gallery) {
    // Gallery textures become a square one tenth of the long edge, at least 128: 1500 gives 150,
    // and 1000 gives 128. A chosen file is laid under unresized, with the other mode.
    const int side = std::max(std::max(LEADImage1->BitmapWidth(), LEADImage1->BitmapHeight()) / 10, 128);
    LEADImage3->Size(side, side, 2);
    LEADImage1->Underlay(LEADImage3->Bitmap(), 0);
  } else {
    LEADImage1->Underlay(LEADImage3->Bitmap(), 1);
  }
  LEADImage1->RefreshImage();
  SaveBitBtn->setEnabled(true);
  return true;
}

// --- OK and Cancel ------------------------------------------------------------------------------

void THDVLeadEffectsForm::OkClick() {
  // Enter acts only while there is a result to take.
  if (!SaveBitBtn->isEnabled()) return;
  // A second commit in the same showing returns without handing anything over.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  {
    WaitCursor wait;
    LeadPicture result;
    result.AssignBitmap(*LEADImage1);
    // Scales the working copy back to the picture's own size: for example, 1500x1000 returns to
    // 3000x2000.
    if (width_ > 0 && height_ > 0) result.Size(width_, height_, 2);
    if (editor_) editor_->CommitToView(result.Bitmap());
  }
  // OK closes with 1, and CancelClick with 3.
  done(1);
}

void THDVLeadEffectsForm::CancelClick() { done(3); }
