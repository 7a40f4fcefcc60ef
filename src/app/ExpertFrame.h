#pragma once
// The frame every expert tool shares: a maximised window with the image view ImageEnView1, the
// mode line ModePanel above it (blinking every half second), the yellow information panel
// InfoPanel inside it, the tool panel EffectsPanel on the right (240 pixels before scaling, on the
// expert gradient JvGradient1) with the headline TopLabel, VideosBitBtn, HelpBitBtn, the progress
// bar ProgressBar2 and UndoBitBtn, and the bottom bar (JvGradient2) with the zoom (Label1,
// ZoomTrackBar 2..1000, Prozent100BitBtn, EinpassenBitBtn), SaveBitBtn (OK) and AbortBtn.
//
// A tool derives from it, puts its group boxes on EffectsPanel below kToolTop (at their 100 %
// places; the frame scales them), its texts in its own table (the frame's components included),
// and states what differs:
//
//   class TRadialStretchForm : public TExpertFrame {
//    public:
//     TRadialStretchForm() : TExpertFrame(QStringLiteral("fRadialStretch")) {
//       StretchGroupBox = NewComponent<QGroupBox>(EffectsPanel, "StretchGroupBox", 8, kToolTop, 224, 200);
//       ...
//       FinishExpertFrame();                          // scales, texts on
//     }
//    protected:
//     QString HelpAnchor() const override { return QStringLiteral("help-radial-stretch"); }
//     ExpertVideos Videos() const override { ... }   // the help-video titles and pages
//     void ToolShow() override { ... }               // before the source is loaded
//     void ToolActivate() override { ... }           // after maximising and fitting
//   };
//
// The contract with the editor: on show the source file is loaded (an unreadable one is named in
// a message and OK stays disabled); OK (enabled by the first processing step's progress, or by
// EnableSave) merges the layers, saves the picture to ResultFileName as JPEG and sets the editor's
// ExpertResultReady; Cancel, Esc and the title bar clear it. While a step runs (RunStep) clicks,
// keys and closing wait.

#include "platform/os/TColor.h"
#include "platform/ui/DialogFrame.h"

#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QSlider;
class QTimer;
class TImageEnView;

// The titles and pages of a tool's help videos (empty second title: one video only).
struct ExpertVideos {
  QString Video1Caption;
  QString Video1Page;
  QString Video2Caption;
  QString Video2Page;
};
// The page of a help video: the maker's German host for German (`germanPath`), its international
// host for every other language (`englishPath`).
QString ExpertVideoPage(const QString& germanPath, const QString& englishPath);
// Shows the help-video dialog of the expert tools with these titles and pages (VideosBitBtn).
void ShowExpertVideos(const ExpertVideos& videos);
// The message of an expert tool whose source picture cannot be read.
void ShowUnreadableSource(const QString& path, QWidget* parent);
// Writes an expert tool's result to `path` with `write` (false with the reason) under the wait
// cursor and tells the editor whether it may take the file (ExpertResultReady); a failed write is
// named in a message, so the editor never takes a file that was not written. True when written.
bool HandOverExpertResult(const QString& path, const std::function<bool(QString*)>& write, QWidget* parent);

class TExpertFrame : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TExpertFrame(const QString& textTable, QWidget* parent = nullptr);

  // Written by the chooser before the modal show.
  QString ResultFileName;
  QString SourceFileName;
  QString StartFolder;

  static constexpr int kPanelWidth = 240;  // tool panel, before scaling
  static constexpr int kToolTop = 76;      // where a tool's group boxes begin on EffectsPanel
  static constexpr int kBarHeight = 44;    // bottom bar
  static constexpr int kModeHeight = 24;   // mode line
  static constexpr int kMinViewWidth = 320;  // the least of the view beside the tool panel
  static constexpr int kControlGap = 8;

  TImageEnView* ImageEnView1 = nullptr;
  QLabel* ModePanel = nullptr;
  QWidget* InfoPanel = nullptr;
  QLabel* Label8 = nullptr;  // "Info"
  QLabel* InfoLabel = nullptr;
  QWidget* EffectsPanel = nullptr;
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* TopLabel = nullptr;
  TBitBtnNew* VideosBitBtn = nullptr;
  TBitBtnNew* HelpBitBtn = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  TBitBtnNew* UndoBitBtn = nullptr;
  TGradientPanel* JvGradient2 = nullptr;
  QLabel* Label1 = nullptr;
  QSlider* ZoomTrackBar = nullptr;
  TBitBtnNew* Prozent100BitBtn = nullptr;
  TBitBtnNew* EinpassenBitBtn = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBtn = nullptr;
  QTimer* ModeInfoTimer = nullptr;  // 500 ms, the mode line's blinking
  QTimer* InfoTimer = nullptr;      // 4000 ms, once: hides the information panel

  // Help pages and web pages open here (OpenHelpPage's opener; empty: ShellOpen); tests answer it.
  std::function<bool(const QString& target)> OpenTarget;

  // --- the mode line ---
  // Plain text in black; the blinking marks it every other half second.
  void ShowMode(const QString& text);
  TColor ModeLineColor() const { return modeColour_; }
  void ModeInfoTimerTimer();
  // --- the information panel ---
  void ShowInfo(const QString& text);
  void InfoTimerTimer();
  void InfoPanelClick();
  // --- zoom ---
  void ZoomTrackBarChange();
  void Prozent100BitBtnClick();
  void EinpassenBitBtnClick();
  // --- help ---
  void HelpBitBtnClick();
  void VideosBitBtnClick();
  // --- processing ---
  // The view's progress: the bar follows (hidden above 90), the undo button shows and OK is
  // enabled. The undo button is enabled exactly while the view holds a step.
  void ImageEnView1Progress(int percent);
  // Runs one processing step with the hourglass; refused (false) while another step runs.
  bool RunStep(const std::function<void()>& step);
  bool Busy() const { return busy_; }
  void UndoBitBtnClick();
  void EnableSave();
  // Whether the source file was loaded at the last show.
  bool SourceLoaded() const { return sourceLoaded_; }

  // Activation: maximised, fitted, the zoom bar, the information panel's place, the tool's own
  // activation, the mode line's timer. Runs once after each show (tests may call it).
  void FormActivate();

  void OkClick() override;      // SaveBitBtn, Enter
  void CancelClick() override;  // AbortBtn, Esc
  void done(int result) override;

 protected:
  // Scales the form (the tool's components with it), brings InfoPanel back to its design size
  // and puts the texts on; call at the end of the tool's constructor.
  void FinishExpertFrame();
  // Anchor of the tool's section in "help.html".
  virtual QString HelpAnchor() const = 0;
  virtual ExpertVideos Videos() const { return {}; }
  // The tool's part of the showing (after the frame's reset, before the source is loaded).
  virtual void ToolShow() {}
  // The tool's part of the activation (after fitting, before the timer starts).
  virtual void ToolActivate() {}
  // A progress report, for tools with a progress bar of their own.
  virtual void ToolProgress(int percent) { Q_UNUSED(percent); }
  // What OK writes: by default every layer merged and the picture saved to ResultFileName.
  virtual bool WriteResult(QString* error);
  // The undo button hidden and OK disabled (shared by show and activation).
  void ResetFramePanels();
  // For tools without a mode line: the view takes its place and the blinking stays off.
  void HideModeLine();
  // Group boxes of EffectsPanel get the gradient's colour at their top.
  void TintGroupBoxes();

  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LayoutFrame();
  // What the window needs at 100 % so that no control of the tool panel or the bottom bar is cut.
  QSize MinimumFrameSize() const;
  void SetZoomBar(int percent);
  // The bar and its label at the zoom the fitted picture is shown at.
  void ShowFittedZoom();

  TColor modeColour_ = TColor(0);
  bool modeLine_ = true;
  bool busy_ = false;
  bool activationPending_ = false;
  bool sourceLoaded_ = false;
  QSize infoDesignSize_{300, 90};
};
