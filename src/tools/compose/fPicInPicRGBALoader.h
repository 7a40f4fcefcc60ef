#pragma once
// The picture-with-mask dialog of the collage: the user opens a further picture and picks a mask
// shape from the masks folder's gallery. On modal result 1 the collage reads PictureFile (the
// picture at full size) and MaskFile (the chosen grey mask). The preview of a large JPEG comes
// from a copy reduced to 1800 pixels ("picinpic.jpg" in the settings folder).
//
// Created for one use; Exec answers 2 at once (after the German message) when the masks folder
// holds no thumbnails.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/DialogFrame.h"

class QFileDialog;
class QLabel;
class TGradientPanel;
class TImagenew;
class TLEADImage;
class TMaskThumbGrid;

class TPicInPicRGBALoaderForm : public TFrameDialog {
  Q_OBJECT

 public:
  TPicInPicRGBALoaderForm();

  QString PictureFile;
  QString MaskFile;
  QString ProgramDir;  // ends in "/"; from the application context

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* TopLabel = nullptr;
  TImagenew* ImgRGB = nullptr;
  TImagenew* ImgAlpha = nullptr;
  TMaskThumbGrid* ScrollBox1 = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;  // open picture
  TBitBtnNew* BitBtn3 = nullptr;  // preview larger
  TBitBtnNew* BitBtn4 = nullptr;  // preview smaller
  TBitBtnNew* BitBtn7 = nullptr;  // more effects on the web
  TBitBtnNew* WeiterBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TLEADImage* ViewLEADImage = nullptr;  // hidden

  // The scales of the two previews (the caller sets both to 1).
  double RGBScale = 1.0;
  double AlphaScale = 1.0;
  int SelectedMask() const { return selected_; }
  const QStringList& MaskThumbs() const { return thumbs_; }

  // Shows the dialog modally; 2 without showing when there are no mask thumbnails.
  int Exec();

  // Handlers.
  void SelectMaskThumb(int k);
  void BitBtn1Click();
  // The open dialog's part of BitBtn1Click, for a chosen file.
  bool OpenPicture(const QString& file);
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn7Click();
  void OkClick() override;

  // The open dialog's answer for tests: when set it replaces the dialog.
  std::function<QString()> ChoosePicture;

 protected:
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  bool CollectThumbs();
  void ShowRGB();
  void ShowAlpha();
  QStringList thumbs_;
  int selected_ = 0;
  QImage rgb_;
  QImage alpha_;
};
