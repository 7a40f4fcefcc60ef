#pragma once
// The picture-in-picture and collage editor: objects (further pictures, plain or cut to a mask
// shape, cliparts of the gallery, the user's own PNG cliparts, symbols and text objects) lie as
// layers over the picture; the user moves and resizes them with the handle frame (square with
// Ctrl), turns, mirrors, fades, reorders and deletes them. OK flattens everything into the base
// picture.
//
// Made for one use: the editor writes the picture to BaseFile (32-bit BMP), sets InsertMode (0
// cliparts, 1 picture, 2 symbols, 3 collage), shows the form modally and on result 1 loads
// BaseFile, which then holds the flattened picture. Any other result leaves BaseFile as it was.
// Without any insert the form closes with 2. Esc closes with 3, after an insert the user is asked
// whether to keep the changes.

#include <QImage>
#include <QString>
#include <functional>

#include "platform/imaging/BitmapLayers.h"
#include "tools/compose/PicInPicRules.h"
#include "platform/ui/DialogFrame.h"

class QCheckBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class TBalloonHint;
class TGalleryGrid;
class TGradientPanel;
class TImgView32;

class TPicInPicForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TPicInPicForm(QWidget* parent = nullptr);
  ~TPicInPicForm() override;

  // Set by the editor before showing.
  QString BaseFile;
  quint8 InsertMode = 1;
  QString WorkDir;                 // the session's work folder (own cliparts are imported there)
  QString OpenPictureInitialDir;   // the editor's open dialog's folder

  // The modes of InsertMode.
  enum : quint8 { ModeCliparts = 0, ModePicture = 1, ModeSymbols = 2, ModeObjects = 3 };

  // Components.
  TGradientPanel* JvGradient2 = nullptr;  // top
  TGradientPanel* JvGradient4 = nullptr;  // bottom
  QLabel* ControllBar1 = nullptr;         // the editor's header picture, when it has one
  QLabel* TopLabel = nullptr;
  QLabel* HelpPanel = nullptr;
  QWidget* BildToolBar = nullptr;
  QWidget* BildEffektToolBar = nullptr;
  QWidget* ClipartToolBar = nullptr;
  QWidget* SymbolsToolBar = nullptr;
  QWidget* TextToolBar = nullptr;
  QWidget* ChangeToolBar = nullptr;
  QWidget* TransparenzToolBar = nullptr;
  QWidget* RotationToolBar = nullptr;
  TBitBtnNew* WeiteresBildSpeedButton = nullptr;
  TBitBtnNew* WeiteresBildMitEffektSpeedButton = nullptr;
  TBitBtnNew* ClipartSpeedButton = nullptr;
  TBitBtnNew* SymboleSpeedButton = nullptr;
  TBitBtnNew* SpeedButton1 = nullptr;  // text object
  TBitBtnNew* OwnClipartsSpeedButton = nullptr;
  QToolButton* Rot90ToolButton = nullptr;
  QToolButton* Rot180ToolButton = nullptr;
  QToolButton* FlipHToolButton = nullptr;
  QToolButton* FlipVToolButton = nullptr;
  QToolButton* BackToolButton = nullptr;
  QToolButton* FrontToolButton = nullptr;
  QToolButton* DeleteToolButton = nullptr;
  QWidget* TransparenzPanel = nullptr;
  QLabel* TransparenzLabel = nullptr;
  QSlider* TranparanzTrackBar = nullptr;
  QWidget* Panel2 = nullptr;  // holds the rotation bar
  QLabel* RotationLabel = nullptr;
  QSlider* RotationTrackBar = nullptr;
  QCheckBox* ExpertCheckBox = nullptr;
  TGalleryGrid* GalleryNextGrid = nullptr;
  QLabel* ClipartCreditLabel = nullptr;
  TImgView32* ImgView = nullptr;
  QLabel* BalloonPosImage = nullptr;
  TBalloonHint* JvBalloonHint1 = nullptr;
  QLabel* ZoomLabel = nullptr;
  QSlider* ZoomTrackBar = nullptr;
  TBitBtnNew* Prozent100BitBtn = nullptr;
  TBitBtnNew* EinpassenBitBtn = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  QTimer* DragTimer = nullptr;

  // Working pictures: the last object's colour and mask, and the selected object's bitmap as it
  // was at its selection (the rotation bar turns this copy).
  QImage ImgRGB;
  QImage ImgAlpha;
  QImage ActLayerImgView;

  // The file dialogs; tests answer them here. Each gives the chosen file, empty when cancelled.
  std::function<QString(const QString& title, const QString& folder, const QString& filter)> OpenPictureDialog1;
  std::function<QString(const QString& title, const QString& folder, const QString& filter)> OpenImageEnDialog1;
  // Runs a helper dialog of the inserts and gives its modal result; empty: the dialog is shown.
  std::function<int(QDialog* dialog)> RunSubDialog;

  // State a caller or test reads.
  TBitmapLayer* SelectedLayer() const { return selected_; }
  TRubberbandLayer* RubberBand() const { return rubberBand_; }
  bool Modified() const { return modified_; }
  int GalleryRow() const { return galleryRow_; }
  quint8 RememberedMode() const { return rememberedMode_; }
  // The fit ratios of view to picture at the last fit.
  double FitRatioX() const { return fitX_; }
  double FitRatioY() const { return fitY_; }

  // Handlers.
  void FormShow();
  void FormActivate();
  void ImgViewMouseDown(TBitmapLayer* layer);
  void ImgViewMouseDownOutside();
  void ImgViewClick();
  void ImgViewPaintStage(QPainter& painter, const QRect& area);
  void WeiteresBildSpeedButtonClick();
  void WeiteresBildMitEffektSpeedButtonClick();
  void ClipartSpeedButtonClick();
  void SymboleSpeedButtonClick();
  void SpeedButton1Click();
  void OwnClipartsSpeedButtonClick();
  void GalleryNextGridCellClick(int row);
  void GalleryNextGridMouseMove(int row);
  void GalleryNextGridStartDrag();
  void DragTimerTimer();
  void FrontToolButtonClick();
  void BackToolButtonClick();
  void DeleteToolButtonClick();
  void FlipHToolButtonClick();
  void FlipVToolButtonClick();
  void Rot90ToolButtonClick();
  void Rot180ToolButtonClick();
  void TranparanzTrackBarChange();
  void RotationTrackBarChange();
  void ExpertCheckBoxClick();
  void ZoomTrackBarChange();
  void Prozent100BitBtnClick();
  void EinpassenBitBtnClick();

  // Operations (public for the tests that drive the form as the user would).
  void SelectLayer(TBitmapLayer* layer);
  void UpdateLayerButtons();
  void RubberBandResizing(const QRectF& oldRect, QRectF& newRect, TDragState drag, Qt::KeyboardModifiers shift);
  // An object from a picture file and its mask file (name + "-mask" + maskExtension); false
  // (with a message, nothing added) when either cannot be read.
  bool AddPictureLayer(const QString& file, const QString& maskExtension);
  // The further picture route for a chosen file; false (with a message) when it cannot be read.
  bool InsertFurtherPicture(const QString& file, const QString& mask = QString());
  void PlaceNewLayer();
  void FlattenLayers();
  void ApplyInsertMode();

  void OkClick() override;
  void CancelClick() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildComponents();
  void LayoutComponents();
  void LoadBaseImage();
  void FillGallery();
  // A bitmap layer from a colour and a mask picture (both the same square canvas, or the
  // symbol's plain bitmaps); centred on the middle of the visible part, selected.
  TBitmapLayer* NewObjectLayer(const QImage& colour, const QImage& mask);
  void AfterInsert();
  void ShowObjectBars(bool show);
  // Applies a flip or turn to the selected object and to its copy for the rotation bar.
  void TransformSelected(const std::function<QImage(const QImage&)>& change);
  void ClearLayers();
  // The canvas options of an object: the 1800 rule for JPEG pictures.
  SquareCanvasOptions ObjectCanvasOptions() const;
  int Scaled(int v) const;
  void InsertClipartOfRow(int row);
  // Runs a helper dialog of the inserts, with the big font when the user chose it: by `run` (its
  // exec() when empty) or by RunSubDialog when that is set. Gives the modal result.
  int RunHelperDialog(QDialog* dialog, const std::function<int()>& run = {});
  // Inserts the symbol or text object just rendered into "actsymbol.bmp".
  void InsertRenderedSymbol();
  void ReportReadFailure(const QString& file, const QString& reason);
  bool SaveResult();

  TBitmapLayer* selected_ = nullptr;
  TRubberbandLayer* rubberBand_ = nullptr;
  quint8 rememberedMode_ = 1;
  bool modified_ = false;
  bool squareCanvas_ = true;
  QString symbolFile_;
  QString symbolMaskFile_;
  QString balloonText_;
  int galleryRow_ = -1;
  bool dragStarted_ = false;
  bool pressOnGallery_ = false;
  QPoint galleryPressAt_;
  double fitX_ = 1.0, fitY_ = 1.0;
  bool fitting_ = false;
  bool closing_ = false;
};
