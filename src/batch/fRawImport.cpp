/*
 * Shows a RAW import dialog that decodes one camera RAW file into a 24-bit picture, previews it
 * with two histograms and saves it as a picture file in the work folder on OK. Button1Click picks
 * the file, and DecodeRawFile wraps RunDecode, which makes the two library calls (info, then
 * decode) on this thread with the callbacks from InstallRawCallbacks. The thunks route those
 * callbacks to the form's hooks. RealTimeEnhanceHook runs a nested event loop until Retry or
 * Finish is pressed. state_ (Idle, Decoding, Waiting) decides which buttons work, and Finish holds
 * the modal result in pendingResult_ until the library has returned, so done is never called from
 * inside a library call.
 */
#include "batch/fRawImport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <cstring>
#include <memory>
#include <vector>

#include "batch/raw/Global_FastIO.h"
#include "batch/raw/RawLibrary.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

// The editor reaches the dialog only through this accessor, which hands out the form kept by
// LongLivedForm rather than a new one per use.
TRAWImportForm* RAWImportForm() { return LongLivedForm<TRAWImportForm>(); }

namespace {

// Numbered texts of the form's table.
enum Text {
  // Each list block must hold as many texts as its item count used by the constructor
  // (kRawColorSpaceItems and the others), otherwise every later number would point at the wrong
  // text.
  kColorSpaceText = 0,   // 0..5
  kQualityText = 6,      // 6..9
  kNoiseText = 10,       // 10..15
  kNotLogicalText = 16,
  kNotUsedText = 17,
  kAutoWhiteBalanceText = 18,
  kCameraWhiteBalanceText = 19,
  kAbortedText = 20,
  kDataErrorText = 21,
  kLibraryMissingText = 22,
  kInfoErrorText = 23,
  kResolutionText = 24,
  kColourHistogramText = 25,
  kWhitenessHistogramText = 26,
  kOutOfResourcesText = 27,
  kRawFilesText = 28,
  kAllFilesText = 29,
  kTooManyRowsText = 30,
  kNotSavedText = 31,
  kNoMemoryText = 32,
};

// The extensions the open dialog offers besides all files.
const char* const kRawExtensions[] = {"dng", "cr2", "cr3", "crw", "nef", "nrw", "arw", "srf", "sr2",
                                      "orf", "raf", "rw2", "rwl", "pef", "ptx", "srw", "x3f", "3fr",
                                      "fff", "iiq", "erf", "kdc", "dcr", "mos", "mef", "mrw", "raw"};

// A slider with its caption on the left and its value on the right.
QSlider* NewSlider(QWidget* parent, const char* name, int top, int minimum, int maximum) {
  // Every slider starts at left 34 and is 150 wide, leaving 8..34 for the caption and putting the
  // value label at 190; `name` becomes the object name.
  auto* slider = NewComponent<QSlider>(parent, name, 34, top, 150, 22);
  slider->setOrientation(Qt::Horizontal);
  slider->setRange(minimum, maximum);
  return slider;
}

// The drop-down list is as wide as its widest item plus 8 pixels (and the scroll bar when the
// list scrolls).
void FitDropDownWidth(QComboBox* combo) {
  // Measures with the font of the popup view, not the combo's own font, because the items are
  // drawn in the view.
  const QFontMetrics metrics(combo->view()->font());
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
  // Example: a widest item of 180 pixels gives 188. The scroll bar's width is added only when
  // there are more items than maxVisibleItems.
  int width = widest + 8;
  if (combo->count() > combo->maxVisibleItems())
    width += combo->view()->verticalScrollBar()->sizeHint().width();
  // The popup is never narrower than the closed combo box itself.
  combo->view()->setMinimumWidth(std::max(width, combo->width()));
}

// `user` is the form placed in the table by InstallRawCallbacks. A nonzero return asks the library
// to stop, so an exception is mapped to 0 and the decode continues.
int32_t ProgressThunk(RawHostCallbacks*, int32_t stage, int32_t total, int32_t current, void* user,
                      const char* text) {
  try {
    return static_cast<TRAWImportForm*>(user)->RawProgress(stage, total, current, text);
  } catch (...) {
    return 0;
  }
}

// `object` is the form paired with this function in curveOverride. Exceptions are swallowed
// because the library calls this as a plain C function.
void CurveThunk(void* object, RawOptions*, uint16_t* curve, float whiteLevel, float brightness) {
  try {
    static_cast<TRAWImportForm*>(object)->RawGammaCurveHook(curve, whiteLevel, brightness);
  } catch (...) {
  }
}

// Returns the hook's answer to the library: 1 renders the last stages again, 0 ends the loop.
int32_t RealTimeThunk(void* object, RawOptions*, RawRealTimeParams* params, float*, float*, float*) {
  // The hook swallows its own exceptions; nothing may cross into the library.
  try {
    return static_cast<TRAWImportForm*>(object)->RealTimeEnhanceHook(params);
  } catch (...) {
    return 0;
  }
}

// Only the greens flag is handed on; the other library arguments are ignored.
void NoMazeThunk(void* object, RawOptions*, uint8_t* equalizeGreens, uint16_t*, int32_t, int32_t) {
  try {
    static_cast<TRAWImportForm*>(object)->NoMazeFixUpHook(equalizeGreens);
  } catch (...) {
  }
}

// Slider positions are hundredths. For example, 250 gives "2.50" and -100 gives "-1.00".
QString ValueText(int position) { return QString::number(position / 100.0, 'f', 2); }

}  // namespace

// ---------------------------------------------------------------------------------------------

TRawPicture::TRawPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// WA_OpaquePaintEvent promises to cover every exposed pixel, so the area is always filled first.
// Only the exposed part of the picture is drawn, at the same coordinates, so a large scrolled
// picture costs only its visible part.
void TRawPicture::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  const QRect area = e->rect();
  painter.fillRect(area, palette().window());
  // Until Rendered is set, the rows may hold data the library has not written yet, so only the
  // background shows.
  if (Rendered && !Picture.isNull()) painter.drawImage(area.topLeft(), Picture, area);
}

// ---------------------------------------------------------------------------------------------

TRAWImportForm::TRAWImportForm() : TFrameDialog(QStringLiteral("fRawImport")) {
  setObjectName(QStringLiteral("RAWImportForm"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(980, 650);
  KeepFixedTitle(true);
  // The dialog lives for the whole run and is opened again and again.
  CentreEveryShowing(true);

  // Each panel is a plain widget with a gradient of the same size lowered beneath it. Controls are
  // created on the returned widget and therefore sit above the gradient.
  auto panel = [this](const char* name, const char* gradient, int left, int top, int width, int height) {
    QWidget* p = NewComponent<QWidget>(this, name, left, top, width, height);
    auto* g = NewComponent<TGradientPanel>(p, gradient, 0, 0, width, height);
    g->lower();
    AddFrameGradient(g);
    return p;
  };

  TopPanel = panel("TopPanel", "JvGradient1", 0, 0, 980, 44);
  Button1 = NewComponent<TBitBtnNew>(TopPanel, "Button1", 8, 8, 160, 28);
  ProgressBar1 = NewComponent<QProgressBar>(TopPanel, "ProgressBar1", 180, 12, 280, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  LStage = NewComponent<QLabel>(TopPanel, "LStage", 472, 12, 500, 20);

  PEnhance = panel("PEnhance", "JvGradient2", 0, 44, 250, 556);
  GBEnhance = NewComponent<QGroupBox>(PEnhance, "GBEnhance", 6, 4, 238, 196);
  // One row per enhancement slider: caption, slider, value label, the slider's range, and where
  // the created slider and label pointers are stored.
  struct SliderRow {
    const char* caption;
    const char* slider;
    const char* value;
    int minimum, maximum;
    QSlider** member;
    QLabel** label;
  };
  // The ranges are shown as value/100 by ValueText: contrast 0.00..4.00, brightness -1.00..1.00,
  // B+ 0.01..4.00 and gamma 0.06..1.00.
  const SliderRow rows[] = {{"LCx", "CTBContrastx", "LCVx", 0, 400, &CTBContrastx, &LCVx},
                            {"LBx", "CTBBrightx", "LBVx", -100, 100, &CTBBrightx, &LBVx},
                            {"LB2x", "CTBBright2x", "LB2Vx", 1, 400, &CTBBright2x, &LB2Vx},
                            {"LGx", "CTBGammax", "LGVx", 6, 100, &CTBGammax, &LGVx}};
  // The rows land at tops 26, 58, 90 and 122, which leaves room for Button7 at 158.
  int top = 26;
  for (const SliderRow& row : rows) {
    NewComponent<QLabel>(GBEnhance, row.caption, 8, top + 2, 26, 18);
    *row.member = NewSlider(GBEnhance, row.slider, top, row.minimum, row.maximum);
    *row.label = NewComponent<QLabel>(GBEnhance, row.value, 190, top + 2, 42, 18);
    connect(*row.member, &QSlider::valueChanged, this, &TRAWImportForm::SliderChanged);
    top += 32;
  }
  Button7 = NewComponent<TBitBtnNew>(GBEnhance, "Button7", 8, 158, 222, 28);

  GBOther = NewComponent<QGroupBox>(PEnhance, "GBOther", 6, 206, 238, 344);
  CBAutoWBx = NewComponent<QCheckBox>(GBOther, "CBAutoWBx", 8, 22, 222, 22);
  CBCameraWBx = NewComponent<QCheckBox>(GBOther, "CBCameraWBx", 8, 46, 222, 22);
  CBColorsx = NewComponent<QComboBox>(GBOther, "CBColorsx", 8, 74, 222, 24);
  const char* const scaleLabels[] = {"LScale1x", "LScale2x", "LScale3x", "LScale4x"};
  const char* const scaleEdits[] = {"TScale1x", "TScale2x", "TScale3x", "TScale4x"};
  QLineEdit** edits[] = {&TScale1x, &TScale2x, &TScale3x, &TScale4x};
  for (int i = 0; i < 4; ++i) {
    // This builds a 2x2 grid. Edit 0 sits at (8,106), edit 1 at (120,106), edit 2 at (8,136) and
    // edit 3 at (120,136); each label is 54 pixels left of its edit.
    const int left = 8 + (i % 2) * 112, editTop = 106 + (i / 2) * 30;
    NewComponent<QLabel>(GBOther, scaleLabels[i], left, editTop + 3, 52, 18);
    *edits[i] = NewComponent<QLineEdit>(GBOther, scaleEdits[i], left + 54, editTop, 52, 24);
  }
  CBNRx = NewComponent<QComboBox>(GBOther, "CBNRx", 8, 172, 222, 24);
  CBQualityx = NewComponent<QComboBox>(GBOther, "CBQualityx", 8, 204, 222, 24);
  BRetry = NewComponent<TBitBtnNew>(GBOther, "BRetry", 8, 246, 222, 32);
  BRetryDef = NewComponent<TBitBtnNew>(GBOther, "BRetryDef", 8, 286, 222, 32);

  MainPanel = panel("MainPanel", "JvGradient3", 250, 44, 730, 556);
  ScrollBox1 = NewComponent<QScrollArea>(MainPanel, "ScrollBox1", 4, 4, 510, 548);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  // Created without a parent; setWidget gives it to the scroll area. The size of 0x0 leaves
  // nothing to scroll before a decode.
  Image1 = new TRawPicture;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->resize(0, 0);
  ScrollBox1->setWidget(Image1);
  LDim = NewComponent<QLabel>(MainPanel, "LDim", 522, 4, 204, 20);
  Image2 = NewComponent<QLabel>(MainPanel, "Image2", 522, 26, 204, 136);
  Image2->setAlignment(Qt::AlignCenter);
  LHistIn = NewComponent<QLabel>(MainPanel, "LHistIn", 522, 168, 204, 36);
  IHistIn = NewComponent<QLabel>(MainPanel, "IHistIn", 528, 206, 192, 128);
  LHistOut = NewComponent<QLabel>(MainPanel, "LHistOut", 522, 340, 204, 36);
  IHistOut = NewComponent<QLabel>(MainPanel, "IHistOut", 528, 378, 192, 128);
  // Aligned to the bottom so that wrapped text stays next to the histogram beneath it.
  for (QLabel* label : {LHistIn, LHistOut}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  }

  BottomPanel = panel("BottomPanel", "JvGradient4", 0, 600, 980, 50);
  CDROMBitBtn->setParent(BottomPanel);
  CDROMBitBtn->setGeometry(8, 10, 150, 30);
  BFinish = NewComponent<TBitBtnNew>(BottomPanel, "BFinish", 700, 10, 130, 30);
  AbortBitBtn = NewComponent<TBitBtnNew>(BottomPanel, "AbortBitBtn", 842, 10, 130, 30);

  connect(Button1, &QPushButton::clicked, this, &TRAWImportForm::Button1Click);
  connect(Button7, &QPushButton::clicked, this, &TRAWImportForm::Button7Click);
  connect(BRetry, &QPushButton::clicked, this, &TRAWImportForm::BRetryClick);
  connect(BRetryDef, &QPushButton::clicked, this, &TRAWImportForm::BRetryDefClick);
  connect(BFinish, &QPushButton::clicked, this, &TRAWImportForm::BFinishClick);
  connect(AbortBitBtn, &QPushButton::clicked, this, &TRAWImportForm::AbortBitBtnClick);
  // These use clicked rather than toggled, so the information box appears only for the user's own
  // clicks and not when ApplySettings calls setChecked.
  connect(CBAutoWBx, &QCheckBox::clicked, this, [this] { WhiteBalanceBoxChanged(CBAutoWBx); });
  connect(CBCameraWBx, &QCheckBox::clicked, this, [this] { WhiteBalanceBoxChanged(CBCameraWBx); });

  FinishCreation();
  // The items are added after FinishCreation, and the drop-down widths are fitted once all three
  // lists hold their texts.
  for (int i = 0; i < kRawColorSpaceItems; ++i) CBColorsx->addItem(Ids(kColorSpaceText + i));
  for (int i = 0; i < kRawQualityItems; ++i) CBQualityx->addItem(Ids(kQualityText + i));
  // Each noise item carries RawNoiseThreshold(i) as its data. ShownSettings keeps only the index.
  for (int i = 0; i < kRawNoiseItems; ++i) CBNRx->addItem(Ids(kNoiseText + i), RawNoiseThreshold(i));
  for (QComboBox* combo : {CBColorsx, CBNRx, CBQualityx}) FitDropDownWidth(combo);
  // Applying and storing the defaults gives stored_ valid values before the first
  // RestoreEnhanceSettings.
  ApplySettings(RawEnhanceSettings{});
  stored_ = ShownSettings();
  UpdateButtons();
}

// ---------------------------------------------------------------------------------------------
// Settings of the visible controls

RawEnhanceSettings TRAWImportForm::ShownSettings() const {
  // Reads the controls only; the white-balance texts stay unparsed here and are turned into
  // numbers by NumberPrefix in RunDecode.
  RawEnhanceSettings s;
  s.contrast = CTBContrastx->value();
  s.brightAdd = CTBBrightx->value();
  s.brightMul = CTBBright2x->value();
  s.gamma = CTBGammax->value();
  const QLineEdit* edits[] = {TScale1x, TScale2x, TScale3x, TScale4x};
  for (size_t i = 0; i < 4; ++i) s.whiteBalance[i] = edits[i]->text();
  s.colorSpace = CBColorsx->currentIndex();
  s.noise = CBNRx->currentIndex();
  s.quality = CBQualityx->currentIndex();
  s.autoWhiteBalance = CBAutoWBx->isChecked();
  s.cameraWhiteBalance = CBCameraWBx->isChecked();
  return s;
}

void TRAWImportForm::ApplySettings(const RawEnhanceSettings& s) {
  {
    // The blockers keep SliderChanged from running once per slider with half-updated values. It
    // runs once, after all four are set.
    const QSignalBlocker b1(CTBContrastx), b2(CTBBrightx), b3(CTBBright2x), b4(CTBGammax);
    CTBContrastx->setValue(s.contrast);
    CTBBrightx->setValue(s.brightAdd);
    CTBBright2x->setValue(s.brightMul);
    CTBGammax->setValue(s.gamma);
  }
  QLineEdit* edits[] = {TScale1x, TScale2x, TScale3x, TScale4x};
  for (size_t i = 0; i < 4; ++i) edits[i]->setText(s.whiteBalance[i]);
  CBColorsx->setCurrentIndex(s.colorSpace);
  CBNRx->setCurrentIndex(s.noise);
  CBQualityx->setCurrentIndex(s.quality);
  CBAutoWBx->setChecked(s.autoWhiteBalance);
  CBCameraWBx->setChecked(s.cameraWhiteBalance);
  // Refreshes the four value labels and RawEnhance() to match the applied sliders.
  SliderChanged();
  UpdateWhiteBalanceEdits();
}

void TRAWImportForm::DefaultEnhanceSettings() { ApplySettings(::DefaultEnhanceSettings()); }

void TRAWImportForm::SaveEnhanceSettings() { stored_ = ShownSettings(); }

void TRAWImportForm::RestoreEnhanceSettings() { ApplySettings(stored_); }

void TRAWImportForm::SliderChanged() {
  LCVx->setText(ValueText(CTBContrastx->value()));
  LBVx->setText(ValueText(CTBBrightx->value()));
  LB2Vx->setText(ValueText(CTBBright2x->value()));
  LGVx->setText(ValueText(CTBGammax->value()));
  // The curve of the next rendering follows C, B+ and G.
  RawEnhance() = EnhanceValuesFrom(ShownSettings());
}

void TRAWImportForm::WhiteBalanceBoxChanged(QCheckBox* box) {
  // The explanation appears only when a box becomes checked, not when it is cleared.
  if (box->isChecked())
    InformationBox(MessageText(Ids(box == CBAutoWBx ? kAutoWhiteBalanceText : kCameraWhiteBalanceText)));
  UpdateWhiteBalanceEdits();
}

void TRAWImportForm::UpdateWhiteBalanceEdits() {
  // The four scale edits are editable only when the enhancement panel is shown, the library's info
  // flag is 0, and neither automatic nor camera white balance is ticked.
  const bool custom = !PEnhance->isHidden() && InfoFlag == 0 && !CBAutoWBx->isChecked() &&
                      !CBCameraWBx->isChecked();
  for (QLineEdit* edit : {TScale1x, TScale2x, TScale3x, TScale4x}) edit->setEnabled(custom);
}

void TRAWImportForm::UpdateButtons() {
  // A new file may be opened only while no decode runs, because the library is still on the call
  // stack otherwise.
  Button1->setEnabled(state_ == State::Idle);
  // OK only with a finished rendering on screen: after a decode, or while the library waits.
  BFinish->setEnabled(decoded_ && state_ != State::Decoding);
  // Retry works only inside the real-time loop, where RetryPressed is read.
  BRetry->setEnabled(state_ == State::Waiting);
  BRetryDef->setEnabled(state_ == State::Waiting);
}

void TRAWImportForm::InformationBox(const QString& text) {
  MessageDlg(text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TRAWImportForm::showEvent(QShowEvent* event) {
  TFrameDialog::showEvent(event);
  // Spontaneous shows, such as a restore from minimised, keep everything. Only a show while Idle
  // starts over with defaults and no picture.
  if (event->spontaneous()) return;
  if (state_ == State::Idle) {
    MainPanel->hide();
    decoded_ = false;
    stopRequested_ = false;
    pendingResult_ = 0;
    CurrentFile.clear();
    ResetProgress();
    DefaultEnhanceSettings();
    // Reset on each showing; it is the mode that RawPictureHistogram uses for the output
    // histogram.
    FixedOptions.autoBrightMode = 1;
    IHistIn->setPixmap(QPixmap());
    IHistOut->setPixmap(QPixmap());
    UpdateButtons();
  }
}

void TRAWImportForm::closeEvent(QCloseEvent* event) {
  // The title bar is Abort; while the library works the dialog ends once it has returned.
  event->ignore();
  // Takes the same path as Abort: result 3 now, or once the library returns.
  AbortBitBtnClick();
}

void TRAWImportForm::OkClick() {
  // Keeps the keyboard OK to the same rule as the button, so nothing is saved without a finished
  // rendering.
  if (BFinish->isEnabled() && BFinish->isVisible()) BFinishClick();
}

void TRAWImportForm::CancelClick() { AbortBitBtnClick(); }

void TRAWImportForm::done(int result) {
  // The base class ends the dialog first. The picture is dropped only when no library call still
  // writes into it or waits on it.
  TFrameDialog::done(result);
  if (state_ != State::Idle) return;
  ClearPicture();
  decoded_ = false;
  UpdateButtons();
}

void TRAWImportForm::Finish(int result) {
  // With no library call running, the dialog can end at once.
  if (state_ == State::Idle) {
    done(result);
    return;
  }
  // Button1Click reads pendingResult_ after DecodeRawFile returns and then calls done with it. A
  // call during Decoding is picked up when the next hook entry sets FinishPressed from
  // pendingResult_.
  pendingResult_ = result;
  FinishPressed = true;  // the real-time loop ends and the library returns
}

// ---------------------------------------------------------------------------------------------
// Buttons

void TRAWImportForm::Button7Click() { DefaultEnhanceSettings(); }

void TRAWImportForm::BRetryClick() {
  // Outside the real-time loop no one reads RetryPressed, so the click is ignored.
  if (state_ != State::Waiting) return;
  // stored_ takes the controls as they are, so RestoreEnhanceSettings at the next hook entry shows
  // the same values.
  SaveEnhanceSettings();
  RetryPressed = true;
}

void TRAWImportForm::BRetryDefClick() {
  if (state_ != State::Waiting) return;
  // stored_ keeps the user's values while the controls briefly hold the defaults that
  // RealTimeEnhanceHook copies into the library's parameters.
  SaveEnhanceSettings();
  DefaultEnhanceSettings();  // the next rendering uses the defaults; the controls come back after it
  RetryPressed = true;
}

void TRAWImportForm::BFinishClick() {
  // Once OK was taken the picture is written; the dialog ends when the library has returned.
  if (!decoded_ || state_ == State::Decoding || pendingResult_ != 0) return;
  const CommitScope commit = BeginCommit();
  // Nothing ends the dialog when no commit scope is obtained or the save fails. The user can try
  // OK again or abort.
  if (!commit || !SavePicture()) return;
  Finish(1);
}

void TRAWImportForm::AbortBitBtnClick() {
  // During Waiting this flag is not set; Finish then ends the loop through FinishPressed instead.
  if (state_ == State::Decoding) stopRequested_ = true;  // the progress callback stops the library
  Finish(3);
}

bool TRAWImportForm::SavePicture() {
  // The number is SaveCounter + 1, and the counter only advances after a successful write, so a
  // failed save reuses the same name next time.
  const QString path = RawResultPath(WorkDir, LastFileName, SaveCounter + 1);
  QString error;
  // SaveImageFile returns 1 on success; any other value is reported together with the path and the
  // error text when there is one.
  if (SaveImageFile(Image1->Picture, path, 6, 24, -1, &error) != 1) {
    MessageDlg(MessageText(Ids(kNotSavedText)) + '\n' + path + (error.isEmpty() ? QString() : '\n' + error),
               TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return false;
  }
  ++SaveCounter;
  CurrentFile = path;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Opening and decoding

void TRAWImportForm::Button1Click() {
  if (state_ != State::Idle) return;  // the library is not re-entrant
  // Starts in the folder of the last chosen file, or in DocumentsDir before the first choice.
  const QString start = LastFilePath.isEmpty() ? DocumentsDir : QFileInfo(LastFilePath).absolutePath();
  QStringList patterns;
  for (const char* extension : kRawExtensions) {
    patterns << QStringLiteral("*.%1").arg(QLatin1String(extension));
    // Each extension is offered in lower and upper case, for example "*.dng *.DNG", for
    // case-sensitive file systems.
    patterns << QStringLiteral("*.%1").arg(QLatin1String(extension).toString().toUpper());
  }
  const QString filter = QStringLiteral("%1 (%2);;%3 (*)")
                             .arg(Ids(kRawFilesText), patterns.join(' '), Ids(kAllFilesText));
  // ChooseFile, when set, replaces the system dialog.
  const QString chosen = ChooseFile ? ChooseFile(start, filter)
                                    : QFileDialog::getOpenFileName(this, QString(), start, filter);
  if (chosen.isEmpty()) return;
  const QFileInfo file(chosen);
  LastFilePath = file.absoluteFilePath();
  LastFileName = file.fileName();
  MainPanel->show();
  // A new decode must not inherit a stop or a result from the previous file.
  stopRequested_ = false;
  pendingResult_ = 0;
  DecodeRawFile();
  // An OK or Abort taken during the library call ends the dialog only now, after the library has
  // returned.
  if (pendingResult_ != 0) done(pendingResult_);
}

bool TRAWImportForm::DecodeRawFile() {
  decoded_ = false;
  // When RunDecode returns, no library call is still running, so the state goes back to Idle just
  // below.
  RunDecode();
  // Every road ends here: a failed or refused decode leaves an empty picture, and the resolution
  // and the overview tell the same as the picture.
  state_ = State::Idle;
  // A failed decode shows no picture; a successful one shows its size.
  if (!decoded_) ClearPicture();
  else ShowResolution();
  UpdateRawHistograms();
  UpdateButtons();
  return decoded_;
}

void TRAWImportForm::ClearPicture() {
  // The library's histogram of an earlier file would stand beside the empty picture.
  RawHostHistogram().fill(0);
  Image1->Rendered = false;
  Image1->Picture = QImage();
  Image1->resize(0, 0);
  Image2->setPixmap(QPixmap());
  ShowResolution();
}

void TRAWImportForm::ShowResolution() {
  const QImage& picture = Image1->Picture;
  // The text is empty when there is no picture; otherwise it reads, for example,
  // "<text>6000x4000".
  LDim->setText(picture.isNull() ? QString()
                                 : Ids(kResolutionText) +
                                       QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()));
}

void TRAWImportForm::ResetProgress() {
  // -1 never matches a computed position, so the first progress callback always draws.
  shownPosition_ = -1;
  ProgressBar1->setValue(0);
  LStage->clear();
}

void TRAWImportForm::RunDecode() {
  // Nothing of an earlier decode stands beside this one's messages.
  ResetProgress();
  try {
    // A missing or unusable library throws RawLibraryError; the message is shown and no decode
    // starts, with state_ still Idle.
    CheckRawLibrary();
  } catch (const RawLibraryError& e) {
    MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  const RawEnhanceSettings settings = ShownSettings();
  // Custom white balance is checked before anything is decoded. NotLogical refuses the decode,
  // while NotUsed only informs and the decode goes on.
  switch (CheckCustomWhiteBalance(settings.autoWhiteBalance, settings.cameraWhiteBalance,
                                  FixedOptions.rawColors, NumberPrefix(settings.whiteBalance[0]),
                                  NumberPrefix(settings.whiteBalance[1]),
                                  NumberPrefix(settings.whiteBalance[2]))) {
    case WhiteBalanceCheck::NotLogical:
      InformationBox(MessageText(Ids(kNotLogicalText)));
      return;
    case WhiteBalanceCheck::NotUsed:
      InformationBox(MessageText(Ids(kNotUsedText)));
      break;
    case WhiteBalanceCheck::Fine:
      break;
  }
  // Both the curve values and stored_ take these settings before the call, so the first hook entry
  // restores exactly what the user started with.
  RawEnhance() = EnhanceValuesFrom(settings);
  SaveEnhanceSettings();

  state_ = State::Decoding;
  decoded_ = false;
  UpdateButtons();
  // encodeName gives the path in the local 8-bit file-name encoding that the library expects.
  const std::string source = QFile::encodeName(LastFilePath).toStdString();
  const std::string sideCar = source + ".thm";
  RawOptions options;
  FillRawOptions(settings, FixedOptions, &options);
  RawFileOps ops;
  raw_fileio_init_Pointers(&ops);
  RawFile file;
  raw_file_wrap(&file, &ops.sourceFile);
  int32_t openError = 0;
  // `fast` must stay alive through both library calls; it is released only when RunDecode returns.
  auto fast = std::make_unique<TFastFile>(source, openError, kFileModeRead);
  if (openError == 0) file.file = fast.get();
  else ops.sourceFile = nullptr;  // the library reports the file it cannot open
  char work[kRawWorkRecordSize] = {};
  RawHostCallbacks callbacks;
  InitRawHostCallbacks(&callbacks, this);
  InstallRawCallbacks(&callbacks);
  RawInfoRecord info{};
  uint32_t width = 0, height = 0, rawWidth = 0, rawHeight = 0;
  char make[kRawTextBufferSize], model[kRawTextBufferSize], date[kRawTextBufferSize];
  // With halfSize set, the reported width and height are those of the half-size output that the
  // picture is made for.
  int32_t result = RawGetInfo(&ops, work, &info, source.c_str(), options.halfSize != 0, &width,
                              &height, &rawWidth, &rawHeight, make, model, date, false, 0);
  // Kept before the result is checked so that UpdateWhiteBalanceEdits later follows this file's
  // flag.
  InfoFlag = info.flag;
  if (result == 0) {
    QString problem;
    if (!CheckPictureSize(width, height, &problem)) {
      MessageDlg(problem, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    } else if (height > uint32_t(kRawImportMaxRows)) {
      MessageDlg(MessageText(Ids(kTooManyRowsText)).arg(width).arg(height), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    } else if ((Image1->Picture = NewPicture(int(width), int(height), QImage::Format_BGR888)).isNull()) {
      MessageDlg(MessageText(Ids(kNoMemoryText)).arg(width).arg(height), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    } else {
      // The library writes straight into the picture's rows.
      Image1->Rendered = false;
      Image1->resize(Image1->Picture.size());
      std::vector<uint8_t*> rows(height);
      // One pointer per scan line, so the library writes every row straight into the QImage
      // without a copy.
      for (uint32_t r = 0; r < height; ++r) rows[r] = Image1->Picture.scanLine(int(r));
      // The info call has read from the file, so it is rewound, and the work record is cleared so
      // the decode starts fresh.
      fast->Seek(0, 0);
      std::memset(work, 0, sizeof(work));
      result = RawDecodeToRows(&ops, work, &info, &callbacks, source.c_str(), sideCar.c_str(),
                               &options, rows.data(), &width, &height, make, model, date);
      // A decode that ran through the real-time loop already set decoded_ there; this line decides
      // the final value from the library's result.
      decoded_ = result == 0;
      if (decoded_) {
        Image1->Rendered = true;
        Image1->update();
        ShowResolution();
        ShowRawPreview();
      } else {
        // A decode that stopped left rows never written: nothing of it is shown beside the
        // message, nor its size.
        ClearPicture();
        UpdateRawHistograms();
      }
      // Messages appear only when the user did not stop the decode. kRawAborted without a user
      // stop is reported as an abort, any other nonzero code with its number.
      if (!stopRequested_ && result == kRawAborted) InformationBox(MessageText(Ids(kAbortedText)));
      else if (!stopRequested_ && result != 0) InformationBox(MessageText(Ids(kDataErrorText)) + QString::number(result));
    }
  } else if (result == kRawEntryMissing) {
    InformationBox(MessageText(Ids(kLibraryMissingText)));
  } else {
    InformationBox(MessageText(Ids(kInfoErrorText)) + QString::number(result));
  }
}

void TRAWImportForm::InstallRawCallbacks(RawHostCallbacks* table) {
  table->progress = ProgressThunk;
  table->userData = this;
  // Each override pairs a plain function pointer with the form, which the library hands back as
  // the thunk's first argument.
  table->curveOverride = {reinterpret_cast<void*>(&CurveThunk), this};
  table->realTimeOverride = {reinterpret_cast<void*>(&RealTimeThunk), this};
  table->postProcessBefore = {reinterpret_cast<void*>(&NoMazeThunk), this};
}

// ---------------------------------------------------------------------------------------------
// The library's services

int32_t TRAWImportForm::RawProgress(int32_t stage, int32_t total, int32_t current, const char* text) {
  const int position = RawProgressPosition(stage, total, current);
  // The bar and the label are repainted only when they change. Repainting at once shows progress
  // even between event rounds.
  if (position != shownPosition_) {
    shownPosition_ = position;
    ProgressBar1->setValue(position);
    ProgressBar1->repaint();
  }
  const QString stageText = QString::fromUtf8(text != nullptr ? text : "");
  if (stageText != LStage->text()) {
    LStage->setText(stageText);
    LStage->repaint();
  }
  // Handles clicks such as Abort during the decode. The answer returned next is what stops the
  // library.
  QCoreApplication::processEvents();
  return stopRequested_ ? 1 : 0;
}

void TRAWImportForm::RawGammaCurveHook(uint16_t* curve, float whiteLevel, float brightness) {
  RawEnhancedCurve(curve, whiteLevel, brightness, RawEnhance());
}

int32_t TRAWImportForm::RealTimeEnhanceHook(RawRealTimeParams* params) {
  int32_t result = 0;
  try {
    // The library has rendered into the rows by the time it enters this loop, so OK may now be
    // offered.
    decoded_ = true;  // a rendering is on screen
    Image1->Rendered = true;
    // Puts the stored controls back, which also undoes the defaults shown by BRetryDef.
    RestoreEnhanceSettings();
    QCoreApplication::processEvents();
    Image1->repaint();
    RetryPressed = false;
    // A close or Abort while the library rendered ends the loop at once.
    FinishPressed = stopRequested_ || pendingResult_ != 0;
    // Cleared so that a stop consumed here does not also stop the next rendering through the
    // progress callback.
    stopRequested_ = false;
    UpdateRawHistograms();
    UpdateWhiteBalanceEdits();
    ShowRawPreview();
    ShowResolution();
    state_ = State::Waiting;
    UpdateButtons();
    // This nested event loop keeps the dialog working while the library waits. Only BRetryClick,
    // BRetryDefClick, Finish or an exception leave it.
    while (!RetryPressed && !FinishPressed)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Finish wins over Retry: with both set, 0 is returned and the library ends.
    result = RetryPressed && !FinishPressed ? 1 : 0;
    // Retry sends the controls as shown; after BRetryDef those are the defaults.
    if (params != nullptr) *params = RealTimeParamsFrom(ShownSettings());
  } catch (...) {
    result = 0;
  }
  // Back in the library's hands until it returns or comes back into this hook.
  state_ = State::Decoding;
  if (result == 1) decoded_ = false;  // rendered again before OK is offered again
  UpdateButtons();
  return result;
}

void TRAWImportForm::NoMazeFixUpHook(uint8_t* equalizeGreens) {
  // Only with noMazeFixUp set does the library's flag get cleared; a null pointer is left alone.
  if (FixedOptions.noMazeFixUp && equalizeGreens != nullptr) *equalizeGreens = 0;
}

// ---------------------------------------------------------------------------------------------
// Histograms and overview

void TRAWImportForm::UpdateRawHistograms() {
  struct Target {
    QLabel* image;
    QLabel* label;
    RawHistogramData data;
    const char* suffix;
  };
  // The input histogram comes from the library's RAW histogram buffer, and the output histogram
  // from the picture using autoBrightMode.
  Target targets[] = {{IHistIn, LHistIn, RawInputHistogram(RawHostHistogram()), "(RAW)"},
                      {IHistOut, LHistOut, RawPictureHistogram(Image1->Picture, FixedOptions.autoBrightMode), "(BMP)"}};
  for (Target& t : targets) {
    // Drawn at the label's own size so the pixmap fills it exactly.
    QImage drawing(t.image->size(), QImage::Format_RGB32);
    DrawRawHistogram(drawing, t.data);
    t.image->setPixmap(QPixmap::fromImage(drawing));
    // The heading depends on the data, so the same label can say colour or whiteness histogram.
    const bool white = IsWhitenessHistogram(t.data);
    t.label->setText(Ids(white ? kWhitenessHistogramText : kColourHistogramText) +
                     QLatin1String(t.suffix));
  }
}

void TRAWImportForm::ShowRawPreview() {
  // Without a picture, the overview box is emptied rather than keeping an earlier file's overview.
  if (Image1->Picture.isNull()) {
    Image2->setPixmap(QPixmap());
    return;
  }
  const QImage overview = RawOverview(Image1->Picture);
  // A null overview is treated as out of resources; the previous overview stays in the box.
  if (overview.isNull()) {
    MessageDlg(MessageText(Ids(kOutOfResourcesText)), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  // Stretched into the overview box.
  Image2->setPixmap(QPixmap::fromImage(
      overview.scaled(Image2->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}
