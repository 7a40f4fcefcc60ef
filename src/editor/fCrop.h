#pragma once
// The crop dialog: the picture of FileToCrop in an image view with the crop frame; formats with a
// fixed width-to-height ratio (photo prints, square, 16/9, a typed ratio), a free or a perspective
// frame, guide lines, grip size and turning; zoom. "Zuschneiden" cuts the picture to the frame and
// writes it back to FileToCrop (result 1); "Abbrechen" leaves the file alone (result 2). The form
// lives for the whole run: format, alignment, options and typed ratio stay, the frame is reset at
// every close.

#include <QString>

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class TBalloonHint;
class TCropInteraction;
class TGradientPanel;
class TImageEnView;

class TCropForm : public TFrameDialog {
  Q_OBJECT

 public:
  TCropForm();

  // The picture file to crop, set by the editor.
  QString FileToCrop;

  TGradientPanel* JvGradient1 = nullptr;
  TGradientPanel* JvGradient4 = nullptr;
  TImageEnView* ImageEnView1 = nullptr;
  QLabel* InfoLabel = nullptr;
  QLabel* BeschreibungLabel = nullptr;
  QGroupBox* FormatAnpassungGroupBox1 = nullptr;
  QRadioButton* RadioButton9_13 = nullptr;
  QRadioButton* RadioButton10_15 = nullptr;
  QRadioButton* RadioButton13_18 = nullptr;
  QRadioButton* RadioButton20_30 = nullptr;
  QRadioButton* RadioButton2_3 = nullptr;
  QRadioButton* RadioButton4_6 = nullptr;
  QRadioButton* RadioButton5_7 = nullptr;
  QRadioButton* Quadratisch_RadioButton = nullptr;
  QRadioButton* F_16_9_RadioButton = nullptr;
  QRadioButton* RadioButton_Frei = nullptr;
  QRadioButton* OtherRadioButton = nullptr;
  QRadioButton* PerspectiveRadioButton = nullptr;
  QGroupBox* FormatAnpassungGroupBox2 = nullptr;
  QRadioButton* RadioButtonHor = nullptr;
  QRadioButton* RadioButtonVer = nullptr;
  QLabel* SeitenvhLabel = nullptr;
  QLineEdit* SeitenvhEdit = nullptr;
  QGroupBox* OptionsGroupBox = nullptr;
  QCheckBox* chkDrawGuides = nullptr;
  QLabel* Label3 = nullptr;
  QSlider* trkGripSize = nullptr;
  QCheckBox* chkRotate = nullptr;
  TBitBtnNew* AusfuehrenBitBtn = nullptr;
  TBitBtnNew* AbortZuschneidenBitBtn = nullptr;
  QFrame* Panel4 = nullptr;
  QSlider* ZoomTrackBar = nullptr;
  QLabel* ZoomLabel = nullptr;
  TBitBtnNew* Prozent100BitBtn = nullptr;
  TBitBtnNew* EinpassenBitBtn = nullptr;
  TBalloonHint* JvBalloonHint1 = nullptr;

  // The view's crop interaction (its frame and options).
  TCropInteraction* CropTool() const;

  void FormShow();
  void FormCloseQuery();
  // Every format and alignment button.
  void RadioButton9_13Click();
  // The typed ratio while it is typed, and when the typing is finished (Enter, the box left).
  void SeitenvhEditChange();
  void SeitenvhEditDone();
  void chkDrawGuidesClick();
  void trkGripSizeChange();
  void chkRotateClick();
  void AusfuehrenBitBtnClick();
  void AbortZuschneidenBitBtnClick();
  void ZoomTrackBarChange();
  void Prozent100BitBtnClick();
  void EinpassenBitBtnClick();
  void ImageEnView1Click();
  void ImageEnView1MouseDown();

 public slots:
  void OkClick() override { AusfuehrenBitBtnClick(); }
  void CancelClick() override { AbortZuschneidenBitBtnClick(); }
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QRadioButton*> FormatButtons() const;
  // The zoom track bar and label show `percent`, without moving the view.
  void ShowZoom(int percent);
  // While the picture is fitted, the track bar and label follow the fit.
  void FollowFit();
  void LayOut();
  // Sets the frame's ratio to the typed one when it is usable, dropping the frame drawn (the end
  // of typing keeps it while the ratio stays as it is); tells the user when the text cannot
  // become a ratio, or when the typing is finished or the format chosen without one.
  enum class RatioMoment { Typing, Finished, Chosen };
  void ApplyTypedRatio(RatioMoment moment);

  bool refusingRatio_ = false;
  QString refusedRatio_;  // the text last refused
  // Distances kept while the form is resized (taken once it is scaled).
  bool laidOut_ = false;
  int okFromBottom_ = 0;
  int abortFromBottom_ = 0;
};

TCropForm* CropForm();
