#pragma once
// Automatic straightening: the user marks the area that holds a straight edge in the left view
// (at first the picture less 1 % on every side); "Start" measures the tilt there and shows on the
// right the whole picture turned back by that angle and cropped to its straight part. OK hands
// the right picture to the editor as JPEG and sets ExpertResultReady; Cancel clears it. The left
// picture never changes.

#include "platform/ui/DialogFrame.h"

#include <QRect>
#include <algorithm>
#include <QString>

class QLabel;
class TImageEnView;

class TAutoGeraderichtenForm : public TFrameDialog {
  Q_OBJECT

 public:
  TAutoGeraderichtenForm();

  static constexpr int kMaxResampleWidth = 500;

  // Written by the chooser before the show.
  QString SourceFileName;
  QString ResultFileName;

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Label1 = nullptr;  // the instruction
  TImageEnView* ImageEnView1 = nullptr;
  TImageEnView* ImageEnView2 = nullptr;
  QLabel* RotationLabel = nullptr;
  TBitBtnNew* StartBitBtn = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // The area (x1, y1) to (x2, y2), x2 and y2 outside it, preselected on a w x h picture: 1 % in
  // from every side.
  static QRect InsetSelection(int width, int height);
  // The width the area is measured at: its longer side, at most 500.
  static int ResampleWidth(const QRect& area) { return std::min(std::max(area.width(), area.height()), kMaxResampleWidth); }
  // The angle of the last measurement and the width it was made at.
  double LastAngle() const { return angle_; }
  int LastResampleWidth() const { return resampleWidth_; }

  void PrepareStraightening();
  void DetectAndStraighten();
  // Handlers.
  void StartBitBtnClick();
  void OkClick() override;      // SaveBitBtn; Enter only while it is enabled
  void CancelClick() override;  // AbortBitBtn, Esc
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void SetBackgrounds();

  double angle_ = 0.0;
  int resampleWidth_ = 0;
};

TAutoGeraderichtenForm* AutoGeraderichtenForm();
