#pragma once
// The watermark dialog (lives for the run): the user opens a watermark picture, chooses one of
// seven positions and a margin from the picture's edges and previews the result on the current
// picture, or on another row of the list through the spin edit. A JPEG watermark is scaled to
// the chosen size (its long side) and copied opaquely; a PNG watermark keeps its own size and is
// blended by its transparency. Parts beyond the picture's edges are cut off.
//
// The batch watermark route saves the current picture as "Assign.bmp" in the settings folder,
// calls LoadDestImage and shows the form; on 1 it stamps every row: "Assign.bmp" written from the
// view, LoadDestImage, DrawPngWatermark or DrawJpegWatermark (by PngWatermark), then
// ApplyWatermarkToEditor, which writes the result as "Assign.bmp" and loads it into the view
// through the editor link.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

#include "platform/ui/DialogFrame.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TGradientPanel;
class TImagenew;

inline constexpr int kWatermarkPositions = 7;
inline constexpr int kMaxWatermarkSize = 3600;
inline constexpr int kMaxWatermarkMargin = 500;
inline const char* const kWatermarkAssignName = "Assign.bmp";

// Where a watermark of `watermark` size lands on a picture of `picture` size at position 1..7
// (left upper, right upper, left bottom, right bottom, centred, middle top, middle bottom).
QPoint WatermarkPosition(int position, QSize picture, QSize watermark, int margin);
// The whole-number text of a size or margin field within min..max; false otherwise.
bool ParseWatermarkNumber(const QString& text, int minimum, int maximum, int* value);
// Draws `watermark` onto `picture` at `at`, cut to the picture: with its transparency (blend) or
// opaquely.
void StampWatermark(QImage& picture, const QImage& watermark, QPoint at, bool blend);

// What the dialog asks of the editor: the list's rows, a row's picture (its working copy) and
// loading a file into the view.
struct WatermarkEditorLink {
  std::function<int()> RowCount;
  std::function<int()> CurrentRow;
  std::function<QImage(int row)> RowPicture;
  std::function<bool(const QString& file)> LoadIntoView;
};

class TWasserzeichenForm : public TFrameDialog {
  Q_OBJECT

 public:
  TWasserzeichenForm();

  // Read by the batch route.
  TImagenew* DestImage = nullptr;  // stretched, inside ColorPanel; its bitmap is DestBitmap()
  bool PngWatermark = false;

  QString WorkDir;  // the session's work folder, ends in "/"; set by the caller
  WatermarkEditorLink Editor;

  TGradientPanel* JvGradient1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  TBitBtnNew* OpenBitBtn = nullptr;
  TImagenew* InputImage = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* MarginEdit = nullptr;
  TBitBtnNew* VorschauBitBtn = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  QRadioButton* RadioButton7 = nullptr;
  QLabel* Label7 = nullptr;
  QFrame* ColorPanel = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // The picture being watermarked and the scaled JPEG watermark (TempImage).
  const QImage& DestBitmap() const { return dest_; }
  const QImage& TempBitmap() const { return temp_; }
  const QString& WatermarkFile() const { return watermarkFile_; }
  // 1..7, the checked position button.
  int Position() const;
  // The settings folder's "Assign.bmp".
  static QString AssignFile();

  // Loads "Assign.bmp" (or `file`) into DestImage; false (unchanged) when it cannot be read.
  bool LoadDestImage(const QString& file = QString());
  // The PNG watermark onto a fresh load of "Assign.bmp"; false (DestImage unchanged) on any error.
  bool DrawPngWatermark();
  // TempImage copied opaquely onto DestImage's bitmap; false when either is empty.
  bool DrawJpegWatermark();
  // DestImage's bitmap written as "Assign.bmp" and loaded into the editor's view.
  bool ApplyWatermarkToEditor();

  // Handlers.
  void OpenBitBtnClick();
  // The open dialog's part of OpenBitBtnClick, for a chosen file.
  bool ChooseWatermark(const QString& file);
  void VorschauBitBtnClick();
  void SpinEdit1Change();
  void OkClick() override {}

  // The open dialog's answer for tests: when set it replaces the dialog.
  std::function<QString()> ChooseWatermarkFile;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool PreparePreview(int* size, int* margin);
  bool DrawChosenWatermark();
  void ShowDest();
  QString designCaption_;
  QString watermarkFile_;
  QImage dest_;
  QImage temp_;
  QImage input_;
  int margin_ = 10;
  int size_ = 100;
};

TWasserzeichenForm* WasserzeichenForm();
