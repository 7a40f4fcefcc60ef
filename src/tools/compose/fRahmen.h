#pragma once
// The frames dialog, made for one use: puts a decorative frame around the picture. Frames are
// 24-bit BMP files in the program's "frames/" folder whose magenta pixels are see-through. The
// user chooses a frame, sets the width the picture is scaled to and where the frame sits on it,
// may turn the frame by quarter turns, and sees the picture with the frame ("Original") beside
// the result ("Preview"): the block of the scaled picture under the frame, the frame's own size.
//
// The editor writes its picture as FramePictureFile ("rahmen.jpg"), shows the dialog and on
// result 1 takes ResultPicture() (the preview's bitmap). OK and Enter count only while there is
// a result.

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "platform/imaging/LeadPicture.h"
#include "platform/ui/DialogFrame.h"

class QGroupBox;
class QLabel;
class QSlider;
class TGradientPanel;
class TImagenew;

class TRahmenForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TRahmenForm(QWidget* parent = nullptr);

  QString FramePictureFile;  // the picture to frame ("rahmen.jpg"), set by the editor

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* TopLabel = nullptr;
  QLabel* Label1 = nullptr;             // "Original"
  QLabel* Label2 = nullptr;             // "Preview"
  TImagenew* BildImage = nullptr;       // the scaled picture with the frame on it
  TImagenew* ErgebnisImage = nullptr;   // the result
  TImagenew* MaskeImage = nullptr;      // the chosen frame (hidden)
  QGroupBox* PositionGroupBox = nullptr;
  QLabel* ZoomLabel = nullptr;
  QSlider* ZoomTrackBar = nullptr;      // the width the picture is scaled to
  QLabel* VOLabel = nullptr;
  QSlider* HeightTrackBar = nullptr;    // the frame's top offset
  QLabel* VRLabel = nullptr;
  QSlider* WidthTrackBar = nullptr;     // the frame's left offset
  TBitBtnNew* BitBtn1 = nullptr;        // choose a frame
  TBitBtnNew* RotateBitBtn = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;     // OK
  TBitBtnNew* AbortBitBtn = nullptr;
  QLabel* FreeClipartLabel = nullptr;   // the credit, opens the web site
  LeadPicture LEADImage1;               // turns the frame

  // ErgebnisImage's picture: the framed block, the frame's size; null while there is none.
  const QImage& ResultPicture() const { return result_; }
  // BildImage's bitmap: the scaled picture with the frame drawn on it.
  const QImage& FramedPicture() const { return framed_; }
  // MaskeImage's picture: the chosen frame as it lies now (turned or not).
  const QImage& FrameBitmap() const { return frame_; }

  // Shows or hides the captions, OK, the turn button, both pictures and the position group.
  void ShowFrameControls(bool visible);
  // The whole preview for the offsets and the width; `reset` starts a new frame in the middle of
  // the width range. Offsets beyond the ranges of the new scaled size are moved to their ends.
  void RenderFramePreview(int left, int top, bool reset, int width);

  // Handlers.
  void BitBtn1Click();
  // The open dialog's part of BitBtn1Click, for a chosen file: false (message shown, the earlier
  // frame kept) when it cannot be read.
  bool ChooseFrame(const QString& file);
  void RotateBitBtnClick();
  void ZoomTrackBarChange();
  void HeightTrackBarChange();
  void WidthTrackBarChange();
  void FreeClipartLabelClick();
  void OkClick() override;

  // The open dialog's answer for tests: when set it replaces the dialog (empty: cancelled).
  std::function<QString()> ChooseFrameFile;
  // Runs on the worker before each step of the preparation (tests hold the work there).
  std::function<void()> BeforePreparing;
  // Opens the credit's web address (OpenHelpPage's opener; empty: ShellOpen).
  std::function<bool(const QString& address)> OpenAddress;
  // The web address of the credit.
  static QString ClipartAddress();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Runs `work` on a worker while the dialog waits for it, keeping the windows painted: the wait
  // cursor shows, and only Cancel and Esc act, at once. Null when the dialog closed meanwhile.
  template <class T>
  std::optional<T> WhileAnswering(std::function<T()> work);
  // The picture of FramePictureFile, decoded once per showing; false (reported once) when it
  // cannot be read.
  bool EnsurePicture();
  void TurnFrame();
  // RenderFramePreview at the track bars' positions, without reset.
  void RenderAtPositions();
  void UpdateLabels();
  void ShowPictures();
  // Sets a slider's range and position without running its handler.
  static void SetQuietly(QSlider* slider, int minimum, int maximum, int value);
  void SizeImage(TImagenew* image, QSize picture, int left, int top, int boxWidth);

  QImage picture_;
  bool pictureTried_ = false;
  QImage frame_;
  QImage scaled_;      // the picture at the current width (24 bits)
  QImage shownBase_;   // its shown copy
  QImage shownFrame_;  // the frame at the shown copy's scale, see-through where magenta
  QImage framed_;
  QImage result_;
  bool rotatePending_ = false;
};
