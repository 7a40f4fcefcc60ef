/*
 * Provides the shared window of the expert tools and the helpers they use to report unreadable
 * pictures, hand over results and pick video pages. The window has a mode line and picture view on
 * the left, a gradient tool panel on the right, and a bottom bar with zoom, support, save and
 * cancel controls. The constructor builds these at design size. FinishExpertFrame fixes the
 * minimum size from the controls present at that moment and finishes creation. Each show loads
 * SourceFileName into the view. The first activation, or a zero timer, fits the picture and calls
 * ToolActivate. Steps run through RunStep, whose busy_ flag blocks OK, Cancel, closing and keys.
 * OK writes ResultFileName through HandOverExpertResult, which records the outcome in
 * AppContext().ExpertResultReady.
 */
#include "app/ExpertFrame.h"

#include "app/AppContext.h"
#include "app/fExpertDemoVideos.h"
#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "app/fSupport.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// modeColour_ holds this colour while the mode text carries its arrows; black means plain text.
constexpr TColor kModeMarkColour{0x808000u};  // teal
constexpr TColor kModeGround{0xEAEAEAu};
constexpr TColor kInfoYellow{0xC0FFFFu};

void SetTextColour(QLabel* label, TColor colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ToQColor(colour));
  label->setPalette(pal);
}

// Without autoFillBackground, a child widget does not paint the Window colour of its palette.
void SetGround(QWidget* w, TColor colour) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(colour));
  w->setPalette(pal);
}

}  // namespace

QString ExpertVideoPage(const QString& germanPath, const QString& englishPath) {
  // Language index 1 takes the German site with germanPath; every other language takes the
  // international site with englishPath.
  if (AppContext().LanguageIndex == 1) return QStringLiteral("https://www.halvard-soft.example") + germanPath;
  return QStringLiteral("https://www.halvard-soft-international.example") + englishPath;
}

void ShowUnreadableSource(const QString& path, QWidget* parent) {
  ShowMessage(PickLanguageText(QStringLiteral("Das Bild kann nicht gelesen werden:"),
                               QStringLiteral("The picture cannot be read:"),
                               QStringLiteral("No se puede leer la imagen:"),
                               QStringLiteral("Impossibile leggere l'immagine:"),
                               QStringLiteral("Impossible de lire l'image :")) +
                  QLatin1Char('\n') + path,
              parent);
}

bool HandOverExpertResult(const QString& path, const std::function<bool(QString*)>& write, QWidget* parent) {
  QString error;
  bool written = false;
  {
    // The wait cursor is released before any message box appears.
    WaitCursor wait;
    written = write(&error);
  }
  // The flag is set from the outcome either way, so a failed write also clears a ready state left
  // from before.
  AppContext().ExpertResultReady = written;
  if (written) return true;
  ShowMessage(PickLanguageText(QStringLiteral("Das Ergebnis konnte nicht gespeichert werden:"),
                               QStringLiteral("The result could not be saved:"),
                               QStringLiteral("No se pudo guardar el resultado:"),
                               QStringLiteral("Impossibile salvare il risultato:"),
                               QStringLiteral("Le résultat n'a pas pu être enregistré :")) +
                  QLatin1Char('\n') + path + (error.isEmpty() ? QString() : QLatin1Char('\n') + error),
              parent);
  return false;
}

void ShowExpertVideos(const ExpertVideos& videos) {
  ShowExpertDemoVideos(videos.Video1Caption, videos.Video1Page, videos.Video2Caption, videos.Video2Page);
}

TExpertFrame::TExpertFrame(const QString& textTable, QWidget* parent) : TFrameDialog(textTable, parent) {
  // All geometry below is at this design size. LayoutFrame later recomputes the main parts from
  // the real size and scale.
  const int w = 1000, h = 760, panel = kPanelWidth;
  resize(w, h);
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  ModePanel = NewComponent<QLabel>(this, "ModePanel", 0, 0, w - panel, kModeHeight);
  ModePanel->setIndent(8);
  SetBold(ModePanel);
  ImageEnView1 = NewComponent<TImageEnView>(this, "ImageEnView1", 0, kModeHeight, w - panel, h - kModeHeight - kBarHeight);
  ImageEnView1->SetBackColor(TColor(0x808080u));
  ImageEnView1->SetMouseWheelZooms(true);
  ImageEnView1->SetSelectionMaskDepth(8);
  ImageEnView1->SetSelectionIntensity(255);

  // The info panel starts 10 pixels in from the view's top right corner and is shown only by
  // ShowInfo.
  InfoPanel = NewComponent<QWidget>(this, "InfoPanel", w - panel - 310, kModeHeight + 10, 300, 90);
  SetGround(InfoPanel, kInfoYellow);
  Label8 = NewComponent<QLabel>(InfoPanel, "Label8", 8, 4, 280, 18);
  SetBold(Label8);
  InfoLabel = NewComponent<QLabel>(InfoPanel, "InfoLabel", 8, 24, 284, 60);
  InfoLabel->setWordWrap(true);
  InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // All three get the filter so that a press on any of them closes the panel through eventFilter.
  for (QWidget* part : {InfoPanel, static_cast<QWidget*>(Label8), static_cast<QWidget*>(InfoLabel)})
    part->installEventFilter(this);
  InfoPanel->hide();

  EffectsPanel = NewComponent<QWidget>(this, "EffectsPanel", w - panel, 0, panel, h - kBarHeight);
  JvGradient1 = NewComponent<TGradientPanel>(EffectsPanel, "JvGradient1", 0, 0, panel, h - kBarHeight);
  TopLabel = NewComponent<QLabel>(EffectsPanel, "TopLabel", 8, 8, panel - 16, 24);
  TopLabel->setAlignment(Qt::AlignCenter);
  SetBold(TopLabel);
  VideosBitBtn = NewComponent<TBitBtnNew>(EffectsPanel, "VideosBitBtn", 8, 40, 108, 26);
  HelpBitBtn = NewComponent<TBitBtnNew>(EffectsPanel, "HelpBitBtn", 124, 40, 108, 26);
  ProgressBar2 = NewComponent<QProgressBar>(EffectsPanel, "ProgressBar2", 8, 624, panel - 16, 16);
  ProgressBar2->setRange(0, 100);
  ProgressBar2->setTextVisible(false);
  ProgressBar2->hide();
  UndoBitBtn = NewComponent<TBitBtnNew>(EffectsPanel, "UndoBitBtn", 8, 646, panel - 16, 28);
  UndoBitBtn->hide();

  JvGradient2 = NewComponent<TGradientPanel>(this, "JvGradient2", 0, h - kBarHeight, w, kBarHeight);
  Label1 = NewComponent<QLabel>(JvGradient2, "Label1", 8, 12, 50, 20);
  ZoomTrackBar = NewComponent<QSlider>(JvGradient2, "ZoomTrackBar", 60, 10, 220, 24);
  ZoomTrackBar->setOrientation(Qt::Horizontal);
  ZoomTrackBar->setRange(2, 1000);
  ZoomTrackBar->setValue(100);
  Prozent100BitBtn = NewComponent<TBitBtnNew>(JvGradient2, "Prozent100BitBtn", 290, 8, 60, 28);
  EinpassenBitBtn = NewComponent<TBitBtnNew>(JvGradient2, "EinpassenBitBtn", 356, 8, 90, 28);
  SaveBitBtn = NewComponent<TBitBtnNew>(JvGradient2, "SaveBitBtn", w - 220, 8, 100, 28);
  AbortBtn = NewComponent<TBitBtnNew>(JvGradient2, "AbortBtn", w - 112, 8, 100, 28);
  // Save stays disabled until a step reports progress or the tool calls EnableSave.
  SaveBitBtn->setEnabled(false);
  // The support button is moved into the bottom bar, between the zoom controls and Save.
  CDROMBitBtn->setParent(JvGradient2);
  CDROMBitBtn->setGeometry(460, 8, 150, 28);

  ModeInfoTimer = new QTimer(this);
  ModeInfoTimer->setObjectName(QStringLiteral("ModeInfoTimer"));
  // ModeInfoTimer toggles the mode line every 500 ms. InfoTimer closes the info panel once, 4
  // seconds after it shows.
  ModeInfoTimer->setInterval(500);
  InfoTimer = new QTimer(this);
  InfoTimer->setObjectName(QStringLiteral("InfoTimer"));
  InfoTimer->setInterval(4000);
  InfoTimer->setSingleShot(true);

  connect(ModeInfoTimer, &QTimer::timeout, this, &TExpertFrame::ModeInfoTimerTimer);
  connect(InfoTimer, &QTimer::timeout, this, &TExpertFrame::InfoTimerTimer);
  connect(ZoomTrackBar, &QSlider::valueChanged, this, &TExpertFrame::ZoomTrackBarChange);
  connect(Prozent100BitBtn, &QAbstractButton::clicked, this, &TExpertFrame::Prozent100BitBtnClick);
  connect(EinpassenBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::EinpassenBitBtnClick);
  connect(HelpBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::HelpBitBtnClick);
  connect(VideosBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::VideosBitBtnClick);
  connect(UndoBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::UndoBitBtnClick);
  // Shown by the first step; enabled exactly while a step can be undone.
  ImageEnView1->FollowUndoSteps(UndoBitBtn);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::OkClick);
  connect(AbortBtn, &QAbstractButton::clicked, this, &TExpertFrame::CancelClick);
  connect(ImageEnView1, &TImageEnView::Progress, this, &TExpertFrame::ImageEnView1Progress);
  // SetZoomBar blocks the bar's signal, so a zoom change from the view is not sent back to the
  // view as a new zoom.
  connect(ImageEnView1, &TImageEnView::ZoomChange, this,
          [this] { SetZoomBar(int(std::lround(ImageEnView1->Zoom()))); });
  // A fitted picture follows the view's size (maximising comes after the activation on most
  // desktops): the zoom bar follows with it.
  ImageEnView1->installEventFilter(this);
}

void TExpertFrame::FinishExpertFrame() {
  // Made smaller than maximised, the window keeps room for every control of the tool panel and
  // the bottom bar (and the interface scale is fitted to the screen with that room).
  setMinimumSize(MinimumFrameSize());
  // The minimum size is taken before FinishCreation, so it is the design-size room that scaling
  // later fits to the screen.
  FinishCreation();
  // The information panel keeps its design size whatever the interface scale.
  const int percent = AppliedScalePercent();
  // 100 * 100 / percent undoes the scale: at 125 percent the factor is 80, bringing the panel back
  // to its design size.
  if (percent != 100) ScaleWidgetTree(InfoPanel, 100 * 100 / percent);
  // LayoutFrame places the info panel with this stored size from then on.
  infoDesignSize_ = InfoPanel->size();
}

QSize TExpertFrame::MinimumFrameSize() const {
  int panelBottom = 0;
  // The gradient background fills the whole panel, so it is skipped when finding the lowest
  // control.
  for (const QWidget* w : EffectsPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != JvGradient1) panelBottom = std::max(panelBottom, w->geometry().bottom() + 1);
  // The bottom bar: its left group, then OK and Cancel at their places from the right edge.
  int barLeft = 0;
  for (const QWidget* w : JvGradient2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != SaveBitBtn && w != AbortBtn) barLeft = std::max(barLeft, w->geometry().right() + 1);
  // barRight covers Save and Abort together, measured from Save's left edge to the window's right
  // edge.
  const int barRight = width() - SaveBitBtn->x();
  // Width: the larger of the bar's left group plus gap plus Save and Abort, and the tool panel
  // plus the least view width. Height: the lowest panel control plus gap plus bar.
  return {std::max(barLeft + kControlGap + barRight, EffectsPanel->width() + kMinViewWidth),
          panelBottom + kControlGap + kBarHeight};
}

// ---------------------------------------------------------------------------------------------
// Showing and activation

void TExpertFrame::ResetFramePanels() {
  ProgressBar2->hide();
  UndoBitBtn->hide();
  SaveBitBtn->setEnabled(false);
}

void TExpertFrame::TintGroupBoxes() {
  for (QGroupBox* box : EffectsPanel->findChildren<QGroupBox*>()) {
    // Only boxes placed directly on the tool panel are tinted; boxes nested inside other widgets
    // are left alone.
    if (box->parentWidget() == EffectsPanel) TintOnGradient(box, JvGradient1);
  }
}

void TExpertFrame::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // Maximised before the window is put on the screen: asked for once it shows, the window manager
  // may already have placed it at its own size, and then no longer hears the state (an X window
  // manager reads it when it takes the window; Qt tells a change as a request only after it has
  // seen the window mapped).
  if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
  // An application title set in the context overrides the product title of the frame values.
  setWindowTitle(AppContext().ApplicationTitle.isEmpty() ? CurrentDialogFrameValues().ProductTitle
                                                         : AppContext().ApplicationTitle);
  // Each show starts from an empty view without layers or undo history, so nothing of an earlier
  // show remains.
  ImageEnView1->ResetView();
  ImageEnView1->RemoveAllLayers();
  ImageEnView1->Proc().ClearUndo();
  ImageEnView1->SetBackColor(PictureAreaColor(AppContext().ExeName, PictureViewKind::OtherView));
  SetGround(ModePanel, kModeGround);
  ShowMode(QString());
  InfoPanel->hide();
  const TColor start = ExpertGradientStartColor(), end = ExpertGradientEndColor();
  JvGradient1->SetColors(start, end);
  JvGradient2->SetColors(start, end);
  ResetFramePanels();
  ToolShow();
  // sourceLoaded_ is false during the load and stays false if it fails. Save then stays disabled
  // for the bitmap freed here.
  sourceLoaded_ = false;
  {
    WaitCursor wait;
    sourceLoaded_ = ImageEnView1->IO().LoadFromFile(SourceFileName);
  }
  if (!sourceLoaded_) {
    ImageEnView1->FreeBitmap();
    ShowUnreadableSource(SourceFileName, this);
  }
  ImageEnView1->Proc().SetUndoLimit(20);
  activationPending_ = true;
  // The zero timer covers a show that brings no activation change. Whichever comes first, this
  // timer or changeEvent, runs FormActivate, and activationPending_ limits it to once per show.
  QTimer::singleShot(0, this, [this] {
    if (activationPending_ && isVisible()) FormActivate();
  });
}

void TExpertFrame::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && activationPending_) FormActivate();
}

void TExpertFrame::FormActivate() {
  activationPending_ = false;
  if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
  // The window is maximised and laid out before Fit, so the picture fits the final view size.
  LayoutFrame();
  ImageEnView1->Fit();
  TintGroupBoxes();
  ShowFittedZoom();
  ResetFramePanels();
  ToolActivate();
  // ToolActivate may enable Save; a failed load turns it off again.
  if (!sourceLoaded_) SaveBitBtn->setEnabled(false);
  EinpassenBitBtn->setFocus();
  // The mode line blinks only while HideModeLine has not been called.
  if (modeLine_) ModeInfoTimer->start();
}

void TExpertFrame::HideModeLine() {
  modeLine_ = false;
  ModePanel->hide();
  LayoutFrame();
}

void TExpertFrame::resizeEvent(QResizeEvent* e) {
  TFrameDialog::resizeEvent(e);
  LayoutFrame();
}

void TExpertFrame::LayoutFrame() {
  const int s = AppliedScalePercent();
  // Once the tool panel has a width it is kept; only a zero-width panel takes the scaled design
  // width.
  const int panel = EffectsPanel->width() > 0 ? EffectsPanel->width() : kPanelWidth * s / 100;
  // A hidden mode line takes no height, so the view grows into its place.
  const int bar = kBarHeight * s / 100, mode = modeLine_ ? kModeHeight * s / 100 : 0;
  const int w = width(), h = height();
  ModePanel->setGeometry(0, 0, w - panel, mode);
  ImageEnView1->setGeometry(0, mode, w - panel, h - mode - bar);
  EffectsPanel->setGeometry(w - panel, 0, panel, h - bar);
  JvGradient1->setGeometry(0, 0, panel, h - bar);
  JvGradient2->setGeometry(0, h - bar, w, bar);
  // Save and Abort keep their design distances of 220 and 112 from the right edge, scaled.
  AbortBtn->move(w - 112 * s / 100, AbortBtn->y());
  SaveBitBtn->move(w - 220 * s / 100, SaveBitBtn->y());
  // The info panel keeps its stored size, sits 10 pixels inside the view's top right corner and is
  // raised above the view.
  InfoPanel->setGeometry(ImageEnView1->x() + ImageEnView1->width() - 10 - infoDesignSize_.width(),
                         ImageEnView1->y() + 10, infoDesignSize_.width(), infoDesignSize_.height());
  InfoPanel->raise();
}

// ---------------------------------------------------------------------------------------------
// Mode line and information panel

void TExpertFrame::ShowMode(const QString& text) {
  ModePanel->setText(text);
  modeColour_ = TColor(0);
  SetTextColour(ModePanel, modeColour_);
}

void TExpertFrame::ModeInfoTimerTimer() {
  // Each tick toggles between plain black text and the text framed as "-> text <-" in teal.
  QString text = ModePanel->text();
  if (modeColour_ != TColor(0)) {
    if (text.contains(QLatin1String("->"))) {
      // The text between the first > and the last < is kept. Example: "-> Crop <-" gives " Crop ",
      // trimmed to "Crop". Without a later < the rest of the text is taken.
      const int from = text.indexOf(QLatin1Char('>')) + 1, to = text.lastIndexOf(QLatin1Char('<'));
      text = text.mid(from, to > from ? to - from : -1).trimmed();
    }
    ModePanel->setText(text);
    modeColour_ = TColor(0);
  } else {
    ModePanel->setText(QStringLiteral("-> ") + text + QStringLiteral(" <-"));
    modeColour_ = kModeMarkColour;
  }
  SetTextColour(ModePanel, modeColour_);
}

void TExpertFrame::ShowInfo(const QString& text) {
  InfoLabel->setText(text);
  InfoPanel->show();
  InfoPanel->raise();
  // Each call restarts the 4-second timer, so a new message gets its full time.
  InfoTimer->start();
}

void TExpertFrame::InfoTimerTimer() {
  InfoTimer->stop();
  InfoPanel->hide();
}

void TExpertFrame::InfoPanelClick() { InfoTimerTimer(); }

bool TExpertFrame::eventFilter(QObject* watched, QEvent* e) {
  // The check runs only for a fitted view, keeping the zoom bar on the fitted percentage as the
  // view's size changes.
  if (watched == ImageEnView1 && e->type() == QEvent::Resize && ImageEnView1->AutoFit()) ShowFittedZoom();
  if (e->type() == QEvent::MouseButtonPress &&
      (watched == InfoPanel || watched == Label8 || watched == InfoLabel)) {
    InfoPanelClick();
    // Presses on the info panel are consumed here, so they go no further once the panel closes.
    return true;
  }
  return TFrameDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
// Zoom and help

void TExpertFrame::SetZoomBar(int percent) {
  const QSignalBlocker block(ZoomTrackBar);
  ZoomTrackBar->setValue(percent);
  // The label reads the bar's value, so a percent outside 2 to 1000 shows as the clamped value.
  Label1->setText(QString::number(ZoomTrackBar->value()) + QLatin1Char('%'));
}

void TExpertFrame::ZoomTrackBarChange() {
  ImageEnView1->SetZoom(ZoomTrackBar->value());
  Label1->setText(QString::number(ZoomTrackBar->value()) + QLatin1Char('%'));
}

void TExpertFrame::Prozent100BitBtnClick() {
  SetZoomBar(100);
  ImageEnView1->SetZoom(100);
}

void TExpertFrame::EinpassenBitBtnClick() {
  ImageEnView1->Fit();
  ShowFittedZoom();
}

// lround of Zoom() - 0.5 rounds a non-whole zoom down: a fitted 57.8 percent shows 57. A whole
// 57.0 stays 57.
void TExpertFrame::ShowFittedZoom() { SetZoomBar(int(std::lround(ImageEnView1->Zoom() - 0.5))); }

void TExpertFrame::HelpBitBtnClick() {
  // The tool's part of the help page: as an address, so the anchor is no part of the file's name.
  QUrl page = QUrl::fromLocalFile(AppContext().HelpDir + QStringLiteral("help.html"));
  page.setFragment(HelpAnchor());
  OpenHelpPage(page.toString(), this, OpenTarget);
}

void TExpertFrame::VideosBitBtnClick() { ShowExpertVideos(Videos()); }

// ---------------------------------------------------------------------------------------------
// Processing

void TExpertFrame::ImageEnView1Progress(int percent) {
  ProgressBar2->setValue(percent);
  ToolProgress(percent);
  if (percent > 90) ProgressBar2->hide();
  // Only painting: clicks and keys wait until the step is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  UndoBitBtn->show();
  if (sourceLoaded_) SaveBitBtn->setEnabled(true);
}

bool TExpertFrame::RunStep(const std::function<void()>& step) {
  // A second step is refused while one runs, since processEvents in the progress handler still
  // delivers timers and queued calls. A view without a bitmap is refused too. The return value
  // tells whether the step ran.
  if (busy_ || !ImageEnView1->HasBitmap()) return false;
  busy_ = true;
  {
    WaitCursor wait;
    step();
  }
  busy_ = false;
  return true;
}

void TExpertFrame::EnableSave() { SaveBitBtn->setEnabled(true); }

void TExpertFrame::UndoBitBtnClick() {
  RunStep([this] { ImageEnView1->Proc().Undo(); });
}

// ---------------------------------------------------------------------------------------------
// OK and Cancel

bool TExpertFrame::WriteResult(QString* error) {
  // Layers are merged and layer 0 selected, so Bitmap() holds the whole result. The format follows
  // the result file's extension.
  ImageEnView1->MergeAllLayers();
  ImageEnView1->SetCurrentLayer(0);
  return SavePictureByExtension(ImageEnView1->Bitmap(), ResultFileName, error);
}

void TExpertFrame::OkClick() {
  // While Save is disabled, a call does nothing, so an unchanged or unloaded picture is never
  // written.
  if (busy_ || !SaveBitBtn->isEnabled()) return;
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  // done(1) follows only a successful write; after a failure the window stays open behind the
  // message.
  if (HandOverExpertResult(ResultFileName, [this](QString* error) { return WriteResult(error); }, this)) done(1);
}

void TExpertFrame::CancelClick() {
  if (busy_) return;
  done(2);
}

void TExpertFrame::done(int result) {
  // Every result other than 1 clears ExpertResultReady, so only a successful OK leaves a result
  // marked ready.
  if (result != 1) AppContext().ExpertResultReady = false;
  // The timers stop and a pending activation is cancelled, so nothing fires on the closed window.
  ModeInfoTimer->stop();
  InfoTimer->stop();
  activationPending_ = false;
  TFrameDialog::done(result);
}

void TExpertFrame::closeEvent(QCloseEvent* e) {
  if (busy_) {
    // While a step runs the close is refused, and keys are swallowed below, so Escape cannot end
    // the dialog mid-step.
    e->ignore();
    return;
  }
  TFrameDialog::closeEvent(e);
}

void TExpertFrame::keyPressEvent(QKeyEvent* e) {
  if (busy_) {
    e->accept();
    return;
  }
  TFrameDialog::keyPressEvent(e);
}
