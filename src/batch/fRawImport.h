#pragma once
// The RAW import dialog: opens one camera RAW file, decodes it through the RAW library into a
// 24-bit picture shown with its histograms, lets the user render the last stages again with other
// white balance, colour space, noise reduction and quality while the library waits (the real-time
// loop), and on OK saves the picture as a BMP file in the work folder. The whole decode runs
// inside one library call on this thread; the dialog stays usable through its progress callback
// and the real-time loop. The dialog speaks English in every interface language.
//
// The editor sets WorkDir and DocumentsDir before showing it; on modal result 1 CurrentFile holds
// the saved BMP. Result 3 (Abort, Esc, the title bar) saves nothing.

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "batch/RawImport.h"
#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QSlider;
class TBitBtnNew;
class TGradientPanel;

// The decoded picture at its own size; only the part on screen is drawn.
class TRawPicture : public QWidget {
  Q_OBJECT

 public:
  explicit TRawPicture(QWidget* parent = nullptr);
  // The picture the library writes into (24 bits: blue, green, red bytes).
  QImage Picture;
  // True once the library has rendered into it; before that the control stays empty.
  bool Rendered = false;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class TRAWImportForm : public TFrameDialog {
  Q_OBJECT

 public:
  TRAWImportForm();

  // Given by the editor.
  QString WorkDir;       // ends in "/"
  QString DocumentsDir;  // where the first open dialog starts
  // The saved BMP after OK.
  QString CurrentFile;

  int SaveCounter = 0;
  QString LastFileName;  // the last chosen file's name without its folder
  QString LastFilePath;  // and with it (the library gets absolute paths)
  uint8_t InfoFlag = 0;  // the flag byte of the library's info record
  bool RetryPressed = false;
  bool FinishPressed = false;
  RawFixedOptions FixedOptions;

  // The open dialog; tests answer it here (the chosen file, empty when cancelled).
  std::function<QString(const QString& startFolder, const QString& filter)> ChooseFile;

  QWidget* TopPanel = nullptr;
  TBitBtnNew* Button1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* LStage = nullptr;

  QWidget* PEnhance = nullptr;
  QGroupBox* GBEnhance = nullptr;
  QGroupBox* GBOther = nullptr;
  QSlider* CTBContrastx = nullptr;
  QSlider* CTBBrightx = nullptr;
  QSlider* CTBBright2x = nullptr;
  QSlider* CTBGammax = nullptr;
  QLabel* LCVx = nullptr;
  QLabel* LBVx = nullptr;
  QLabel* LB2Vx = nullptr;
  QLabel* LGVx = nullptr;
  QCheckBox* CBAutoWBx = nullptr;
  QCheckBox* CBCameraWBx = nullptr;
  QComboBox* CBColorsx = nullptr;
  QLineEdit* TScale1x = nullptr;
  QLineEdit* TScale2x = nullptr;
  QLineEdit* TScale3x = nullptr;
  QLineEdit* TScale4x = nullptr;
  QComboBox* CBNRx = nullptr;
  QComboBox* CBQualityx = nullptr;
  TBitBtnNew* Button7 = nullptr;
  TBitBtnNew* BRetry = nullptr;
  TBitBtnNew* BRetryDef = nullptr;

  QWidget* MainPanel = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  TRawPicture* Image1 = nullptr;
  QLabel* LDim = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* IHistIn = nullptr;
  QLabel* LHistIn = nullptr;
  QLabel* IHistOut = nullptr;
  QLabel* LHistOut = nullptr;

  QWidget* BottomPanel = nullptr;
  TBitBtnNew* BFinish = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // The settings the visible controls show, and putting settings into them.
  RawEnhanceSettings ShownSettings() const;
  void ApplySettings(const RawEnhanceSettings& settings);
  void DefaultEnhanceSettings();
  void SaveEnhanceSettings();
  void RestoreEnhanceSettings();

  void Button1Click();
  void BFinishClick();
  void AbortBitBtnClick();
  void BRetryClick();
  void BRetryDefClick();
  void Button7Click();

  // Puts the dialog's own services into a callback table made by InitRawHostCallbacks: progress,
  // the output curve, the real-time loop and the hook before post-processing.
  void InstallRawCallbacks(RawHostCallbacks* table);

  // The services themselves.
  int32_t RawProgress(int32_t stage, int32_t total, int32_t current, const char* text);
  void RawGammaCurveHook(uint16_t* curve, float whiteLevel, float brightness);
  int32_t RealTimeEnhanceHook(RawRealTimeParams* params);
  void NoMazeFixUpHook(uint8_t* equalizeGreens);

  void UpdateRawHistograms();
  void ShowRawPreview();
  // True while a decode runs (the library may be waiting in the real-time loop).
  bool Decoding() const { return state_ != State::Idle; }
  bool Waiting() const { return state_ == State::Waiting; }

 public slots:
  void OkClick() override;
  void CancelClick() override;
  // Ends the dialog and lets go of the picture (the saved BMP holds it).
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class State { Idle, Decoding, Waiting };

  // Decodes LastFilePath; true when the picture was decoded. Whatever fails, the picture is left
  // empty and the resolution label says so.
  bool DecodeRawFile();
  // The steps of DecodeRawFile up to the library's return; sets decoded_.
  void RunDecode();
  // The progress bar at 0 and no stage text.
  void ResetProgress();
  // Empties the picture, the overview and the RAW histogram, and the resolution with them.
  void ClearPicture();
  // "Resolution: <w>x<h>" of the shown picture; empty without one.
  void ShowResolution();
  void SliderChanged();
  void WhiteBalanceBoxChanged(QCheckBox* box);
  void UpdateWhiteBalanceEdits();
  void UpdateButtons();
  // Saves the picture; false (with a message) when it cannot be written.
  bool SavePicture();
  // Ends the dialog with `result` now, or once the library has returned.
  void Finish(int result);
  void InformationBox(const QString& text);

  State state_ = State::Idle;
  bool decoded_ = false;       // Image1 holds a finished picture
  bool stopRequested_ = false; // the user closed or aborted while the library worked
  int pendingResult_ = 0;
  int shownPosition_ = -1;
  RawEnhanceSettings stored_;
};

TRAWImportForm* RAWImportForm();
