#pragma once
// The free rotation: the user picks an angle of 0 to 180 degrees with the track bar or types it,
// and sees a small copy of the picture turned by it. The copy is made once per showing, saved as
// the preview file "rotate.jpg", and every preview starts again from that file, so turns never add
// up. Apply closes with result 1 and leaves the angle in Angle for the editor, which turns its
// picture (RotateOrFlip kind 0) under one undo step; the preview file is deleted then. Cancel
// closes with result 2 and leaves the preview file.
//
// The editor sets SourcePicture, FreeRotateLeft and PreviewFile before each showing.

#include <QImage>

#include "platform/ui/DialogFrame.h"

class QLabel;
class QLineEdit;
class QSlider;
class TGradientPanel;
class TLEADImage;

class TRotateForm : public TFrameDialog {
  Q_OBJECT

 public:
  TRotateForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* TopLabel = nullptr;
  QLabel* Label2 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QWidget* LeadPanel = nullptr;
  TLEADImage* ViewLEADImage = nullptr;  // the preview
  TBitBtnNew* BitBtn1 = nullptr;        // apply
  TBitBtnNew* BitBtn2 = nullptr;        // cancel

  // Set by the editor before the showing.
  QImage SourcePicture;           // the editor's picture
  bool FreeRotateLeft = false;    // turn to the left (the angle counts counter-clockwise)
  QString PreviewFile;            // SettingsDir + "rotate.jpg"

  // After result 1: the angle in whole degrees, 0..180.
  int Angle = 0;

  // Apply (BitBtn1, Enter): a number in the angle field closes with 1; other text keeps the
  // dialog open.
  void OkClick() override;
  // Cancel (BitBtn2, Esc).
  void CancelClick() override;

  void TrackBar1Change();
  void Edit1Change();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The reduced copy of SourcePicture, written to PreviewFile and loaded into the preview.
  void MakePreviewFile();
};

TRotateForm* RotateForm();
