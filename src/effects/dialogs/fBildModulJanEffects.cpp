#include "effects/dialogs/fBildModulJanEffects.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <array>

#include "platform/ui/WaitCursor.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/FocusRect.h"
#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const QString kTable = QStringLiteral("fBildModulJanEffects");

// The effect number of each list row; the strength ranges stand in the engine's effect table.
constexpr std::array<int, TBildModulJanEffects::kListRows> kRowEffects = {
    16, 25, 41, 42, 53, 54, 3, 5, 6, 8, 9, 10, 11, 26, 27, 28, 29, 30, 31, 49, 50};

const TColor kGreyPictureArea{0xABABABu};

QSlider* NewTrackBar(QWidget* parent, const char* name, int left, int top, int minimum, int maximum,
                     int position, int ticks) {
  auto* bar = NewComponent<QSlider>(parent, name, left, top, 480, 30);
  bar->setOrientation(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(position);
  bar->setTickInterval(ticks);
  bar->setTickPosition(QSlider::TicksBelow);
  return bar;
}

QScrollBar* NewBar(QWidget* parent, const char* name, int left, int top, int width) {
  auto* bar = NewComponent<QScrollBar>(parent, name, left, top, width, 20);
  bar->setOrientation(Qt::Horizontal);
  return bar;
}

// The strength bar: set by keys as well, it shows the keyboard's focus as the other controls do
// (a scroll bar of the style shows none).
class StrengthBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QScrollBar::paintEvent(e);
    QPainter p(this);
    DrawFocusRect(p, this, rect());
  }
};

QLabel* NewTitle(QWidget* parent, const char* name) {
  auto* label = NewComponent<QLabel>(parent, name, 12, 8, 660, 24);
  SetBold(label);
  return label;
}

void SetColour(QWidget* w, TColor colour) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(colour));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// A copy no larger than the box needs: a 12-megapixel adjustment is shown in a few hundred pixels.
QPixmap FittedPixmap(const QImage& picture, QSize box) {
  if (picture.isNull() || box.isEmpty()) return QPixmap::fromImage(picture);
  const QSize fitted = picture.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  if (fitted.width() >= picture.width()) return QPixmap::fromImage(picture);
  QImage step = picture;
  if (picture.width() > 2 * fitted.width())
    step = picture.scaled(fitted * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return QPixmap::fromImage(step.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

TBildModulJanEffects* BildModulJanEffects() { return LongLivedForm<TBildModulJanEffects>(); }

int TBildModulJanEffects::EffectNumberOfListItem(int row) {
  return row >= 0 && row < kListRows ? kRowEffects[row] : 0;
}

QString TBildModulJanEffects::ListItemText(int row) {
  return LanguageDispatcher::Instance().Text(kTable, QStringLiteral("ListBox1.Item%1").arg(row));
}

TBildModulJanEffects::TBildModulJanEffects(QWidget* parent) : TFrameDialog(kTable, parent) {
  setObjectName(QStringLiteral("BildModulJanEffects"));
  // Stays on top, a single border without minimise and maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  resize(721, 585);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 721, 585);

  // The three panels lie on top of each other at (16, 8).
  HelligkeitPanel = NewComponent<QWidget>(this, "HelligkeitPanel", 16, 8, 689, 232);
  Label8 = NewTitle(HelligkeitPanel, "Label8");
  HelligkeitLabel = NewComponent<QLabel>(HelligkeitPanel, "HelligkeitLabel", 12, 44, 170, 22);
  HelligkeitTrackBar = NewTrackBar(HelligkeitPanel, "HelligkeitTrackBar", 190, 40, -255, 255, 0, 51);
  HelligkeitTrackBar->setTickPosition(QSlider::TicksBothSides);
  KontrastLabel = NewComponent<QLabel>(HelligkeitPanel, "KontrastLabel", 12, 88, 170, 22);
  KontrastTrackBar = NewTrackBar(HelligkeitPanel, "KontrastTrackBar", 190, 84, -255, 255, 0, 25);
  FarbeLabel = NewComponent<QLabel>(HelligkeitPanel, "FarbeLabel", 12, 132, 170, 22);
  FarbeTrackBar = NewTrackBar(HelligkeitPanel, "FarbeTrackBar", 190, 128, 0, 500, kNeutralColour, 25);
  // Its label counts the colour from the neutral middle (-250..250): so does a screen reader.
  SaySliderValue(FarbeTrackBar, [](int position) { return double(position - kNeutralColour); });
  Label3 = NewComponent<QLabel>(HelligkeitPanel, "Label3", 192, 162, 20, 18);
  Label4 = NewComponent<QLabel>(HelligkeitPanel, "Label4", 420, 162, 20, 18);
  Label5 = NewComponent<QLabel>(HelligkeitPanel, "Label5", 656, 162, 20, 18);
  Label3->setText(QStringLiteral("-"));
  Label4->setText(QStringLiteral("0"));
  Label5->setText(QStringLiteral("+"));
  ZuruecksetzenButton = NewComponent<TBitBtnNew>(HelligkeitPanel, "ZuruecksetzenButton", 12, 192, 150, 28);

  EffectPanel = NewComponent<QWidget>(this, "EffectPanel", 16, 8, 689, 232);
  Label9 = NewTitle(EffectPanel, "Label9");
  ListBox1 = NewComponent<QListWidget>(EffectPanel, "ListBox1", 12, 36, 260, 186);
  Label10 = NewComponent<QLabel>(EffectPanel, "Label10", 290, 36, 380, 44);
  Label10->setWordWrap(true);
  Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1 = NewComponent<QLabel>(EffectPanel, "Label1", 290, 90, 380, 20);
  EBar = NewComponent<StrengthBar>(EffectPanel, "EBar", 290, 114, 380, 20);
  EBar->setOrientation(Qt::Horizontal);
  // The strength is set by keys too: Tab stops on the bar between the list and the field, and its
  // keys step as a slider's do (Right and Up more, Left and Down less), not as a scrolled view's.
  EBar->setFocusPolicy(Qt::StrongFocus);
  EBar->setInvertedControls(false);
  Label2 = NewComponent<QLabel>(EffectPanel, "Label2", 290, 152, 120, 22);
  Edit1 = NewComponent<QLineEdit>(EffectPanel, "Edit1", 410, 150, 80, 24);
  cxbar = NewBar(EffectPanel, "cxbar", 290, 190, 100);
  cybar = NewBar(EffectPanel, "cybar", 400, 190, 100);
  extrabar = NewBar(EffectPanel, "extrabar", 510, 190, 100);
  extrabar->setRange(1, 300);
  extrabar->setValue(1);
  for (QScrollBar* hidden : {cxbar, cybar, extrabar}) hidden->hide();

  AutomaticPanel = NewComponent<QWidget>(this, "AutomaticPanel", 16, 8, 689, 232);
  Label16 = NewTitle(AutomaticPanel, "Label16");
  Label11 = NewComponent<QLabel>(AutomaticPanel, "Label11", 12, 48, 660, 90);
  Label11->setWordWrap(true);
  Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Label6 = NewComponent<QLabel>(this, "Label6", 16, 248, 336, 18);
  Label7 = NewComponent<QLabel>(this, "Label7", 369, 248, 336, 18);
  ColorPanel = NewComponent<QWidget>(this, "ColorPanel", 16, 268, 336, 264);
  OriginalImage = NewComponent<TImagenew>(ColorPanel, "OriginalImage", 0, 0, 336, 264);
  Panel2 = NewComponent<QWidget>(this, "Panel2", 369, 268, 336, 264);
  PreImage = NewComponent<TImagenew>(Panel2, "PreImage", 0, 0, 336, 264);
  for (TImagenew* image : {OriginalImage, PreImage}) {
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
  }

  CDROMBitBtn->setGeometry(16, 545, 150, 28);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 497, 545, 100, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 605, 545, 100, 28);

  for (QSlider* slider : {HelligkeitTrackBar, KontrastTrackBar, FarbeTrackBar}) {
    connect(slider, &QSlider::valueChanged, this, [this, slider] { SliderChange(slider); });
    connect(slider, &QSlider::sliderReleased, this, [this, slider] { SliderChange(slider); });
  }
  connect(ZuruecksetzenButton, &QAbstractButton::clicked, this, &TBildModulJanEffects::ZuruecksetzenButtonClick);
  connect(ListBox1, &QListWidget::currentRowChanged, this, &TBildModulJanEffects::ListBox1Click);
  // The strength bar computes once per finished gesture: at the release of its handle, or at a
  // step that no held handle makes (arrows, page clicks, keys).
  connect(EBar, &QScrollBar::valueChanged, this, [this] {
    effectArmed_ = !EBar->isSliderDown();
    EBarChange();
  });
  connect(EBar, &QScrollBar::sliderReleased, this, [this] {
    effectArmed_ = true;
    EBarChange();
  });
  for (QScrollBar* bar : {cxbar, cybar, extrabar})
    connect(bar, &QScrollBar::valueChanged, this, &TBildModulJanEffects::EBarChange);
  connect(Edit1, &QLineEdit::textChanged, this, &TBildModulJanEffects::Edit1Change);
  typingPause_ = new QTimer(this);
  typingPause_->setSingleShot(true);
  typingPause_->setInterval(kTypingPauseMs);
  connect(typingPause_, &QTimer::timeout, this, &TBildModulJanEffects::ApplyTypedStrength);
  Edit1->installEventFilter(this);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TBildModulJanEffects::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TBildModulJanEffects::CancelClick);
  // The dispatcher fills no lists: the rows follow the language here.
  connect(&LanguageDispatcher::Instance(), &LanguageDispatcher::LanguageChanged, this,
          &TBildModulJanEffects::FillList);
  FillList();

  AddFrameGradient(JvGradient1);
  const QString settingsDir = AppContext().SettingsDir;
  // Opened again and again from the menus, the command column and the ribbon.
  CentreEveryShowing(true);
  FinishCreation(settingsDir.isEmpty() ? 0 : ComputeScalePercent(ReadScaleSetting(settingsDir), PrimaryScreenHeight()));
  setFixedSize(size());
  ShowOnlyPanel(Panel::Effect);
}

void TBildModulJanEffects::FillList() {
  const int row = ListBox1->currentRow();
  const QSignalBlocker quiet(ListBox1);
  ListBox1->clear();
  for (int n = 0; n < kListRows; ++n) ListBox1->addItem(ListItemText(n));
  if (row >= 0) ListBox1->setCurrentRow(row);
}

void TBildModulJanEffects::ShowOnlyPanel(Panel panel) {
  panel_ = panel;
  HelligkeitPanel->setVisible(panel == Panel::Helligkeit);
  EffectPanel->setVisible(panel == Panel::Effect);
  AutomaticPanel->setVisible(panel == Panel::Automatic);
}

// --- Entries of the editor's commands -----------------------------------------------------------

void TBildModulJanEffects::PrepareEffectsDialog(bool showAdjustments) {
  for (QScrollBar* bar : {cxbar, cybar}) {
    const QSignalBlocker quiet(bar);
    bar->setMaximum(bar == cxbar ? width() : height());
    bar->setValue(bar->maximum() / 2);
  }
  ShowOnlyPanel(showAdjustments ? Panel::Helligkeit : Panel::Effect);
}

void TBildModulJanEffects::ShowEffectsDialog(bool showAdjustments) {
  PrepareEffectsDialog(showAdjustments);
  exec();
}

void TBildModulJanEffects::ShowAutoEnhanceDialog() {
  PrepareEffectsDialog(false);
  ShowOnlyPanel(Panel::Automatic);
  show();
  raise();
  ApplyAutoEnhance();
}

void TBildModulJanEffects::RunAutoEnhance() {
  PrepareEffectsDialog(false);
  ShowOnlyPanel(Panel::Automatic);
  CommitAutoEnhance();
}

void TBildModulJanEffects::RunCurrentAdjustments() {
  PrepareEffectsDialog(false);
  ShowOnlyPanel(Panel::Automatic);
  CommitCurrentAdjustments();
}

void TBildModulJanEffects::RunPresetAdjustments(int brightness, int colour, int contrast) {
  PrepareEffectsDialog(false);
  ShowOnlyPanel(Panel::Automatic);
  SetAdjustments(brightness, colour, contrast);
}

void TBildModulJanEffects::CloseAsCancel() {
  if (isVisible() && !Committing()) CancelClick();
}

// --- Showing ----------------------------------------------------------------------------------

void TBildModulJanEffects::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
  // The first activation's work is done at once, so a modeless showing cannot have its preview
  // replaced after the enhancement was computed.
  firstActivation_ = true;
  FormActivate();
}

void TBildModulJanEffects::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TBildModulJanEffects::FormShow() {
  const DialogFrameValues frame = CurrentDialogFrameValues();
  const TColor pictureArea = frame.GreyPictureAreas ? kGreyPictureArea : clBlack;
  SetColour(ColorPanel, pictureArea);
  SetColour(Panel2, pictureArea);
  if (frame.BigFont) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label11, SaveBitBtn, AbortBitBtn, ListBox1, Label10, Label1, Label2, Edit1, Label3, Label4, Label5,
             HelligkeitLabel, KontrastLabel, FarbeLabel, ZuruecksetzenButton, CDROMBitBtn})
      ApplyBigFont(w);
  }
  ShowImages();
  SetSliders(0, kNeutralColour, 0);
  ReadSlidersIntoLabels();
  adjustmentPending_ = true;
  SliderChange(HelligkeitTrackBar);
  SaveBitBtn->setEnabled(false);
}

void TBildModulJanEffects::FormActivate() {
  // The caption follows the editor's product title (the frame does that on every activation).
  // Choosing the row again and showing the input afresh happen once per showing: on later
  // activations they would show the unchanged input while the engine still holds the effect.
  if (!firstActivation_) return;
  firstActivation_ = false;
  ShowImages();
  const int row = editor_ ? editor_->JanEffectIndex() : std::max(ListBox1->currentRow(), 0);
  {
    const QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentRow(row);
  }
  ListBox1Click();
}

void TBildModulJanEffects::ShowImages() {
  const QPixmap input = FittedPixmap(engine_.Picture(), PreImage->size());
  PreImage->SetPicture(input);
  OriginalImage->SetPicture(input);
}

void TBildModulJanEffects::ShowPreview(const QImage& picture) {
  PreImage->SetPicture(FittedPixmap(picture, PreImage->size()));
  PreImage->repaint();
}

// --- Brightness, contrast and colour ----------------------------------------------------------

void TBildModulJanEffects::SetSliders(int brightness, int colour, int contrast) {
  const QSignalBlocker a(HelligkeitTrackBar), b(FarbeTrackBar), c(KontrastTrackBar);
  HelligkeitTrackBar->setValue(brightness);
  FarbeTrackBar->setValue(colour);
  KontrastTrackBar->setValue(contrast);
}

void TBildModulJanEffects::ReadSlidersIntoLabels() {
  brightness_ = HelligkeitTrackBar->value();
  colour_ = FarbeTrackBar->value();
  contrast_ = KontrastTrackBar->value();
  HelligkeitLabel->setText(Ids(0) + QString::number(brightness_));
  FarbeLabel->setText(Ids(1) + QString::number(colour_ - kNeutralColour));
  KontrastLabel->setText(Ids(2) + QString::number(contrast_));
}

void TBildModulJanEffects::SliderChange(QSlider* slider) {
  if (slider->isSliderDown()) {
    adjustmentPending_ = true;
    return;
  }
  ApplyAdjustmentSliders();
}

void TBildModulJanEffects::ApplyAdjustmentSliders() {
  if (!adjustmentPending_) return;
  WaitCursor wait;
  ReadSlidersIntoLabels();
  if (engine_.AdjustBrightnessContrastColor(brightness_, colour_, contrast_)) ShowPreview(engine_.WorkingBitmap());
  SaveBitBtn->setEnabled(true);
}

void TBildModulJanEffects::ZuruecksetzenButtonClick() {
  SetSliders(0, kNeutralColour, 0);
  ReadSlidersIntoLabels();
  adjustmentPending_ = true;
  SliderChange(HelligkeitTrackBar);
}

void TBildModulJanEffects::SetAdjustments(int brightness, int colour, int contrast) {
  SetSliders(brightness, colour, contrast);
  adjustmentPending_ = true;
  ApplyAdjustmentSliders();
}

void TBildModulJanEffects::ApplyAutoEnhance() {
  SetAdjustments(0, kAutoEnhanceColour, 0);
}

void TBildModulJanEffects::CommitAutoEnhance() {
  SetAdjustments(0, kAutoEnhanceColour, 0);
  if (editor_) editor_->TakeBackEffectResult();
}

void TBildModulJanEffects::CommitCurrentAdjustments() {
  adjustmentPending_ = true;
  ApplyAdjustmentSliders();
  if (editor_) editor_->TakeBackEffectResult();
}

// --- The slider effects -------------------------------------------------------------------------

void TBildModulJanEffects::ListBox1Click() {
  const int row = ListBox1->currentRow();
  const TjanEffectInfo& info = TjanDrawImage::EffectInfo(EffectNumberOfListItem(row));
  SetEffectSliderRange(info.maximum, info.minimum, info.start);
  if (editor_ && row >= 0) editor_->SetJanEffectIndex(row);
}

void TBildModulJanEffects::SetBarQuietly(QScrollBar* bar, int value) {
  const QSignalBlocker quiet(bar);
  bar->setValue(value);
}

void TBildModulJanEffects::SetEffectSliderRange(int maximum, int minimum, int start) {
  {
    const QSignalBlocker quiet(EBar);
    EBar->setMinimum(minimum);
    EBar->setMaximum(maximum);
    EBar->setValue(start);
  }
  effectArmed_ = true;
  EBarChange();
}

void TBildModulJanEffects::EBarChange() {
  if (panel_ != Panel::Effect || !effectArmed_) return;
  effectArmed_ = false;
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  SaveBitBtn->setEnabled(true);
  {
    WaitCursor wait;
    RunChosenEffect();
  }
  const QSignalBlocker quiet(Edit1);
  Edit1->setText(QString::number(EBar->value()));
}

void TBildModulJanEffects::RunChosenEffect() {
  if (engine_.IsRunning()) {
    // Some effects keep the window alive while they work; a gesture made meanwhile runs as soon
    // as the running one returns, with the list and the bar as they stand then.
    effectRequestRefused_ = true;
    return;
  }
  do {
    effectRequestRefused_ = false;
    const int row = ListBox1->currentRow();
    if (row < 0) break;
    TjanEffectParams params{EBar->value(), extrabar->value(), cxbar->value(), cybar->value()};
    const bool shown = engine_.RunEffect(EffectNumberOfListItem(row), params);
    SetBarQuietly(extrabar, params.extra);
    if (shown) ShowPreview(engine_.WorkingBitmap());
  } while (effectRequestRefused_);
  if (okAfterRun_) {
    okAfterRun_ = false;
    OkClick();
  }
}

void TBildModulJanEffects::Edit1Change() {
  bool ok = false;
  const int value = Edit1->text().trimmed().toInt(&ok);
  if (!ok) {
    const QSignalBlocker quiet(Edit1);
    Edit1->setText(QStringLiteral("1"));
  }
  // The bar follows at once; the effect is computed once the typing rests.
  SetBarQuietly(EBar, ok ? value : 1);
  typingPause_->start();
}

bool TBildModulJanEffects::TypedStrengthPending() const { return typingPause_->isActive(); }

void TBildModulJanEffects::ApplyTypedStrength() {
  typingPause_->stop();
  if (!isVisible()) return;
  // The bar holds the typed value (within its range); the field shows what was computed.
  effectArmed_ = true;
  EBarChange();
}

bool TBildModulJanEffects::eventFilter(QObject* watched, QEvent* e) {
  // Enter in the strength field computes a typed strength that is still pending; once it is shown,
  // Enter is OK again.
  if (watched == Edit1 && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && TypedStrengthPending()) {
      e->accept();
      if (e->type() == QEvent::KeyPress) ApplyTypedStrength();
      return true;
    }
  }
  return TFrameDialog::eventFilter(watched, e);
}

// --- OK and Cancel ----------------------------------------------------------------------------

void TBildModulJanEffects::OkClick() {
  // Enter stands for OK only while OK can be pressed.
  if (!SaveBitBtn->isEnabled()) return;
  if (engine_.IsRunning()) {
    okAfterRun_ = true;  // commit the effect that is being computed once it is there
    return;
  }
  // One hand-over per showing: a double click or a click queued while the editor takes the
  // result back commits nothing more.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  switch (panel_) {
    case Panel::Helligkeit: {
      {
        WaitCursor wait;
        ReadSlidersIntoLabels();
        adjustmentPending_ = false;
        engine_.AdjustBrightnessContrastColor(brightness_, colour_, contrast_);
      }
      if (editor_) editor_->TakeBackEffectResult();
      break;
    }
    case Panel::Effect:
      // A strength typed but not yet computed is computed now; else nothing is computed, so the
      // result is the one the preview shows.
      if (TypedStrengthPending()) {
        typingPause_->stop();
        effectArmed_ = true;
      }
      SetBarQuietly(EBar, EBar->value());
      EBarChange();
      if (editor_) editor_->TakeBackEffectResultScaled();
      break;
    case Panel::Automatic:
      // The result is exactly the preview; the editor's undo step holds the picture before.
      if (editor_) editor_->TakeBackEffectResult();
      break;
  }
  done(1);
}

void TBildModulJanEffects::CancelClick() {
  okAfterRun_ = false;
  typingPause_->stop();
  if (editor_) editor_->SetEffectAborted(true);
  done(2);
}
