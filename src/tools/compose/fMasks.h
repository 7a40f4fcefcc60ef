#pragma once
// The masks dialog, made for one use: lays a grey shape mask over the picture. Where the mask is
// white the picture shows, where it is black a solid background colour shows, grey blends the
// two. The masks are the grey JPEGs of the program's "masks/" folder (chosen from their
// thumbnails) or a JPEG of the user's own; the mask is stretched over the whole picture and the
// result keeps the picture's size.
//
// The editor writes its picture as MaskPictureFile ("gr32.jpg"), asks CheckMasksInstalled(),
// shows the dialog and on result 1 takes ImgDest's bitmap. "maskk-bkg.bmp" (the solid
// background) lies in the settings folder while the dialog is open.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/ui/DialogFrame.h"
#include "platform/imaging/ImageCodecs.h"

class QLabel;
class TGradientPanel;
class TImgView32;
class TMaskThumbGrid;

inline const char* const kMaskBackgroundName = "maskk-bkg.bmp";

class TMasksForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TMasksForm(QWidget* parent = nullptr);

  QString MaskPictureFile;  // the picture ("gr32.jpg"), set by the editor

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* TopLabel = nullptr;
  TImgView32* ImgDest = nullptr;   // its bitmap is the result
  TImgView32* ImgAlpha = nullptr;  // the chosen mask in grey (hidden)
  TMaskThumbGrid* ScrollBox1 = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;   // zoom x 1.5
  TBitBtnNew* BitBtn4 = nullptr;   // zoom / 1.5
  TBitBtnNew* BitBtn5 = nullptr;   // background colour
  TBitBtnNew* BitBtn2 = nullptr;   // own mask
  TBitBtnNew* WeiterBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // False, after the German error box, when the masks folder holds no thumbnails: the dialog is
  // not to be shown then (its result is 2).
  bool CheckMasksInstalled();

  const QStringList& MaskThumbs() const { return thumbs_; }
  int SelectedMask() const { return selected_; }
  const QString& MaskFile() const { return maskFile_; }
  QColor BackgroundColor() const { return background_; }
  // The settings folder's "maskk-bkg.bmp".
  static QString BackgroundFile();

  // The solid background of the picture's size in `colour`, written as "maskk-bkg.bmp" and made
  // ImgDest's bitmap; false (reported) when the picture cannot be read or the file not written.
  bool MakeMaskBackground(const QColor& colour);
  // The picture over the background by the mask: the result becomes ImgDest's bitmap.
  void ComposeMask();
  // ImgDest's background and layer flattened at scale 1 into its bitmap.
  void FlattenMaskLayers();
  // Thumbnail k (from 1) chosen: its mask is loaded and the picture composed again.
  void SelectMaskThumb(int k);

  // Handlers.
  void BitBtn1Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn2Click();
  // The open dialog's part of BitBtn2Click: false (message shown, the earlier mask kept) when
  // the file cannot be read.
  bool OpenOwnMask(const QString& file);

  // The dialogs' answers for tests: when set they replace the colour and open dialogs.
  std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;
  std::function<QString()> ChooseMaskFile;

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  bool CollectThumbs();
  // The mask in ImgAlpha, turned grey; false (with the reason and file) when it cannot be read.
  bool LoadAlpha(const QString& maskFile, QString* error);
  // The picture as read (at full size) becomes the layer's picture; false (reported) when it could
  // not be read.
  bool TakePicture(DecodedImage read);
  // Every pixel of the picture gets the intensity of the mask stretched over it as its alpha.
  static void SetMaskAlpha(QImage& picture, const QImage& mask);

  QString programDir_;
  QStringList thumbs_;
  int selected_ = 0;
  QString maskFile_;
  QColor background_ = Qt::white;
  QImage backgroundBitmap_;
  QImage maskImage_;            // the chosen mask as read
  QImage picture_;              // the picture (ARGB32), read once per showing
  QPointF centre_;              // the middle of the background
};
