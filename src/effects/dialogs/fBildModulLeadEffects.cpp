/*
 * Builds and drives the colour correction, sharpen or blur, and black-and-white dialog. The
 * constructor stacks two panels at the same place and shows the one chosen by LeadEffectMode;
 * below them LEADImage2 keeps the unchanged picture and LEADImage1 holds the preview. A slider
 * signal goes through SliderChange to UpdateLeadEffectPreview, which reloads Source() into
 * LEADImage1 and applies the current mode's effect, so effects never stack. The stored values
 * red_, green_, blue_, sharpen_ and sepia_, together with pending_, link the handlers, the preset
 * routine and OkClick, which commits LEADImage1 through the editor.
 */
#include "effects/dialogs/fBildModulLeadEffects.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "effects/dialogs/LeadEffectsEditor.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Table name handed to the frame dialog's constructor.
const QString kTable = QStringLiteral("fBildModulLeadEffects");

// Horizontal slider at x 190, 480 wide, with tick marks below every `ticks` units; no signals are
// connected here.
QSlider* NewTrackBar(QWidget* parent, const char* name, int top, int minimum, int maximum, int position,
                     int ticks) {
  auto* bar = NewComponent<QSlider>(parent, name, 190, top, 480, 30);
  bar->setOrientation(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(position);
  bar->setTickInterval(ticks);
  bar->setTickPosition(QSlider::TicksBelow);
  return bar;
}

QLabel* NewTitle(QWidget* parent, const char* name) {
  auto* label = NewComponent<QLabel>(parent, name, 12, 8, 660, 24);
  SetBold(label);
  return label;
}

// Creates a 336 by 264 panel at y 262, returns it through `panel`, and fills it with a same-size
// image control that fits and centres its picture.
TLEADImage* NewPictureArea(QWidget* parent, const char* panelName, const char* imageName, int left, QWidget** panel) {
  *panel = NewComponent<QWidget>(parent, panelName, left, 262, 336, 264);
  auto* image = NewComponent<TLEADImage>(*panel, imageName, 0, 0, 336, 264);
  image->SetPaintSizeMode(PaintSize::Fit);
  image->SetCenterImage(true);
  return image;
}

}  // namespace

TLeadEffectsForm* LeadEffectsForm() { return LongLivedForm<TLeadEffectsForm>(); }

TLeadEffectsForm::TLeadEffectsForm() : TFrameDialog(kTable) {
  setObjectName(QStringLiteral("LeadEffectsForm"));
  // A single border without minimise and maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(721, 582);
  JvGradient3 = NewComponent<TGradientPanel>(this, "JvGradient3", 0, 0, 721, 582);

  // Both panels lie at (16, 16); one of them is shown per use.
  RGBPanel = NewComponent<QWidget>(this, "RGBPanel", 16, 16, 689, 212);
  // Colour sliders run 10..100 and start at 100, the range SetColorValues clamps to.
  Label3 = NewTitle(RGBPanel, "Label3");
  RedLabel = NewComponent<QLabel>(RGBPanel, "RedLabel", 12, 44, 170, 22);
  RedTrackBar = NewTrackBar(RGBPanel, "RedTrackBar", 40, 10, 100, 100, 5);
  GreenLabel = NewComponent<QLabel>(RGBPanel, "GreenLabel", 12, 88, 170, 22);
  GreenTrackBar = NewTrackBar(RGBPanel, "GreenTrackBar", 84, 10, 100, 100, 5);
  BlueLabel = NewComponent<QLabel>(RGBPanel, "BlueLabel", 12, 132, 170, 22);
  BlueTrackBar = NewTrackBar(RGBPanel, "BlueTrackBar", 128, 10, 100, 100, 5);
  Button = NewComponent<TBitBtnNew>(RGBPanel, "Button", 12, 174, 150, 28);
  SepiaButton = NewComponent<TBitBtnNew>(RGBPanel, "SepiaButton", 172, 174, 150, 28);

  SharpenPanel = NewComponent<QWidget>(this, "SharpenPanel", 16, 16, 689, 212);
  Label7 = NewTitle(SharpenPanel, "Label7");
  SharpenLabel = NewComponent<QLabel>(SharpenPanel, "SharpenLabel", 12, 64, 170, 22);
  // The range -1000..1000 shows as -100%..+100% in the label and gives blur radii up to 200.
  SharpenTrackBar = NewTrackBar(SharpenPanel, "SharpenTrackBar", 60, -1000, 1000, 0, 50);
  Label4 = NewComponent<QLabel>(SharpenPanel, "Label4", 190, 96, 200, 18);
  Label5 = NewComponent<QLabel>(SharpenPanel, "Label5", 470, 96, 200, 18);
  Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Button1 = NewComponent<TBitBtnNew>(SharpenPanel, "Button1", 12, 174, 150, 28);

  Label1 = NewComponent<QLabel>(this, "Label1", 16, 240, 336, 18);
  Label2 = NewComponent<QLabel>(this, "Label2", 369, 240, 336, 18);
  // The left area, under Label1, is LEADImage2 with the unchanged picture; the right one,
  // LEADImage1, is the preview.
  LEADImage2 = NewPictureArea(this, "Panel1", "LEADImage2", 16, &Panel1);
  LEADImage1 = NewPictureArea(this, "Panel2", "LEADImage1", 369, &Panel2);

  CDROMBitBtn->setGeometry(16, 542, 150, 28);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 497, 542, 100, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 605, 542, 100, 28);

  // Both signals are needed: valueChanged during a drag only marks the change as pending, and
  // sliderReleased then computes.
  for (QSlider* slider : {RedTrackBar, GreenTrackBar, BlueTrackBar, SharpenTrackBar}) {
    connect(slider, &QSlider::valueChanged, this, [this, slider] { SliderChange(slider); });
    connect(slider, &QSlider::sliderReleased, this, [this, slider] { SliderChange(slider); });
  }
  connect(Button, &QAbstractButton::clicked, this, &TLeadEffectsForm::ButtonClick);
  connect(SepiaButton, &QAbstractButton::clicked, this, &TLeadEffectsForm::SepiaButtonClick);
  connect(Button1, &QAbstractButton::clicked, this, &TLeadEffectsForm::Button1Click);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TLeadEffectsForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TLeadEffectsForm::CancelClick);

  AddFrameGradient(JvGradient3);
  FinishCreation();
  setFixedSize(size());
  // The colour panel stays visible until FormActivate picks the panel for the mode.
  SharpenPanel->hide();
}

void TLeadEffectsForm::SetPicture(const QImage& picture) {
  // Kept as the source of every computation when no editor is set.
  picture_ = picture;
  LEADImage1->SetBitmap(picture);
  LEADImage2->SetBitmap(picture);
}

// With an editor, each computation starts from its current view bitmap rather than the copy
// SetPicture stored.
QImage TLeadEffectsForm::Source() const { return editor_ ? editor_->ViewBitmap() : picture_; }

void TLeadEffectsForm::SetColorValues(int red, int green, int blue) {
  // Example: (5, 120, 50) is stored as (10, 100, 50).
  red_ = std::clamp(red, 10, 100);
  green_ = std::clamp(green, 10, 100);
  blue_ = std::clamp(blue, 10, 100);
}

QString TLeadEffectsForm::SharpenLabelText(int value) const {
  // Halves go to the even neighbour, as the label always counted.
  return Ids(3) + QString::number(std::lrint(value / 10.0)) + QStringLiteral("%");
}

// Example: -1000 gives radius 200 and -12 gives 2; -2 gives 0.4, which rounds to 0, so no blur is
// applied; zero and positive values always give 0.
int TLeadEffectsForm::BlurRadius(int value) { return value < 0 ? int(std::lrint(-value / 5.0)) : 0; }

// --- Showing ------------------------------------------------------------------------------------

void TLeadEffectsForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // Grey picture areas in the frame settings give a mid-grey background; otherwise it is black.
  const TColor back = CurrentDialogFrameValues().GreyPictureAreas ? TColor(0xABABABu) : clBlack;
  LEADImage1->SetBackColor(back);
  LEADImage2->SetBackColor(back);
  FormActivate();
}

void TLeadEffectsForm::changeEvent(QEvent* e) {
  // The frame sets the caption on activation; the sliders are set once per showing (showEvent),
  // so a message box that takes the focus for a moment does not reset them.
  TFrameDialog::changeEvent(e);
}

void TLeadEffectsForm::FormActivate() {
  // Clears the abort flag left by an earlier Cancel, so batch routes run again.
  LeadEffectAborted = false;
  pending_ = false;
  LEADImage1->RefreshImage();
  LEADImage2->RefreshImage();
  RGBPanel->hide();
  SharpenPanel->hide();
  // SharpenBlur shows the sharpen panel; every other mode, BlackWhite included, shows the colour
  // panel. The preview itself is not recomputed here.
  if (LeadEffectMode == SharpenBlur) {
    SharpenPanel->show();
    // Blocked so the reset does not reach SliderChange and compute.
    const QSignalBlocker quiet(SharpenTrackBar);
    SharpenTrackBar->setValue(0);
    sharpen_ = 0;
    SharpenLabel->setText(SharpenLabelText(0));
  } else {
    RGBPanel->show();
    SetColorSliders(100, 100, 100);
    ReadColorSliders();
    sepia_ = false;
  }
}

void TLeadEffectsForm::SetColorSliders(int red, int green, int blue) {
  // Blocked so three setValue calls neither compute three times nor clear sepia_ through
  // SliderChange.
  const QSignalBlocker a(RedTrackBar), b(GreenTrackBar), c(BlueTrackBar);
  RedTrackBar->setValue(red);
  BlueTrackBar->setValue(blue);
  GreenTrackBar->setValue(green);
}

void TLeadEffectsForm::ReadColorSliders() {
  red_ = RedTrackBar->value();
  green_ = GreenTrackBar->value();
  blue_ = BlueTrackBar->value();
  // The label text indexes differ from the slider order: red uses 0, green 2, blue 1.
  RedLabel->setText(Ids(0) + QString::number(red_) + QStringLiteral("%"));
  GreenLabel->setText(Ids(2) + QString::number(green_) + QStringLiteral("%"));
  BlueLabel->setText(Ids(1) + QString::number(blue_) + QStringLiteral("%"));
}

// --- Computing ----------------------------------------------------------------------------------

void TLeadEffectsForm::SliderChange(QSlider* slider) {
  // Moving a colour slider drops the sepia choice, so the next balance leaves out the grey step.
  if (slider != SharpenTrackBar) sepia_ = false;
  pending_ = true;
  // During a drag only the pending flag; the release (or any step the mouse does not hold:
  // keys, clicks on the track) computes.
  if (slider->isSliderDown()) return;
  UpdateLeadEffectPreview();
}

void TLeadEffectsForm::BalanceInto(LeadPicture& picture) const {
  // Sepia still greys the picture even when all shares are 100, because that return comes later.
  if (sepia_) picture.GrayScale(8);
  if (red_ == 100 && green_ == 100 && blue_ == 100) return;
  // Shares become fractions, each triple carrying only its own channel: green 83 is passed as
  // 0.83.
  picture.BalanceColors({red_ / 100.0, 0, 0}, {0, green_ / 100.0, 0}, {0, 0, blue_ / 100.0});
}

void TLeadEffectsForm::UpdateLeadEffectPreview() {
  if (!pending_) return;
  WaitCursor wait;
  // Reloading the source first means each result comes from the unchanged picture, not from the
  // last preview.
  LEADImage1->SetBitmap(Source());
  switch (LeadEffectMode) {
    case ColourCorrection:
      ReadColorSliders();
      pending_ = false;
      BalanceInto(*LEADImage1);
      break;
    case SharpenBlur:
      sharpen_ = SharpenTrackBar->value();
      SharpenLabel->setText(SharpenLabelText(sharpen_));
      ApplySharpenValue();
      break;
    default:
      // Black and white ignores the sliders and only greys.
      LEADImage1->GrayScale(8);
      break;
  }
  LEADImage1->RefreshImage();
}

void TLeadEffectsForm::UpdateLeadEffectPreviewFromPreset(LeadPicture& picture, int red, int green, int blue) {
  WaitCursor wait;
  // The sliders show the clamped values, so values outside 10..100 are not displayed as given.
  SetColorValues(red, green, blue);
  SetColorSliders(red_, green_, blue_);
  sepia_ = false;
  // Unlike the slider path, this works on `picture` as it is passed in, not on Source().
  BalanceInto(picture);
  LEADImage1->AssignBitmap(picture);
  LEADImage1->RefreshImage();
}

void TLeadEffectsForm::ApplyColorBalance() {
  // Uses the stored values rather than the sliders, so the sepia shares set by SepiaButtonClick
  // apply while the sliders keep their positions.
  LEADImage1->SetBitmap(Source());
  BalanceInto(*LEADImage1);
  LEADImage1->RefreshImage();
}

// Works on LEADImage1 as it stands, so the caller must load the source first, as
// UpdateLeadEffectPreview does.
void TLeadEffectsForm::ApplySharpenValue() {
  sharpen_ = SharpenTrackBar->value();
  if (sharpen_ < 0) {
    if (const int radius = BlurRadius(sharpen_); radius > 0) LEADImage1->GaussianFilter(radius);
  } else if (sharpen_ > 0) {
    // The raw slider value, up to 1000, is the sharpen strength.
    LEADImage1->Sharpen(sharpen_);
  }
}

void TLeadEffectsForm::CommitLeadEffect() {
  // Without an editor nothing is committed.
  if (editor_) editor_->CommitToView(LEADImage1->Bitmap());
}

// --- Buttons ------------------------------------------------------------------------------------

void TLeadEffectsForm::Button1Click() {
  {
    const QSignalBlocker quiet(SharpenTrackBar);
    SharpenTrackBar->setValue(0);
  }
  SharpenLabel->setText(SharpenLabelText(0));
  SliderChange(SharpenTrackBar);
}

void TLeadEffectsForm::ButtonClick() {
  // The mode change sticks on the form and is still set at the next showing; pending_ is forced so
  // the update does not return early.
  LeadEffectMode = BlackWhite;
  pending_ = true;
  UpdateLeadEffectPreview();
  pending_ = false;
}

void TLeadEffectsForm::SepiaButtonClick() {
  // Grey first, then the sepia shares on the grey picture; a batch colour correction that
  // follows repeats both.
  WaitCursor wait;
  // The sepia shares are already inside 10..100, so clamping keeps them unchanged.
  SetColorValues(kSepiaRed, kSepiaGreen, kSepiaBlue);
  sepia_ = true;
  ApplyColorBalance();
}

void TLeadEffectsForm::OkClick() {
  const CommitScope commit = BeginCommit();
  // When BeginCommit refuses, the dialog stays open and nothing is written.
  if (!commit) return;
  // A drag still held when Enter comes computes first, so the result is what the sliders show.
  if (pending_) UpdateLeadEffectPreview();
  CommitLeadEffect();
  done(1);
}

void TLeadEffectsForm::CancelClick() {
  // Both the form's flag and the editor's are set, so batch routes stop on either.
  LeadEffectAborted = true;
  if (editor_) editor_->SetEffectAborted(true);
  done(3);
}
