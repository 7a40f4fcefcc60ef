#pragma once
// The rules of the picture-in-picture and collage editor that need no window: the square canvas
// an object is put on, where a new object goes, the Ctrl rule of the handle frame, the fit of
// the picture into the view, the layer-order buttons, the clipart gallery's files and the
// remembered folder of the user's own cliparts.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/imaging/BitmapLayers.h"

// The mask text that paints the picture's rectangle white (fully opaque).
inline constexpr const char* kWhiteMask = "WHITE";

// A picture on a square canvas large enough for every rotation: side s = round(sqrt(w² + h²)) of
// the picture as loaded, the picture centred at ((s - w) div 2, (s - h) div 2). Without a fill
// the rest of the canvas is transparent black, with it opaque black. With a mask the picture's
// rectangle is painted with the mask instead of the picture: `kWhiteMask` white, any other text
// names a picture stretched over the rectangle.
//
// A JPEG (".jpg" or ".jpeg" in the lower-cased name) is read through `reducedCopy` when one is
// given: the collage keeps its objects small by reading its reduced copy; the masks tool passes
// none and reads every picture at full size.
struct SquareCanvasOptions {
  QString mask;
  bool fill = false;
  // Gives the file to read for a JPEG, or an empty text (with the reason) when it fails.
  std::function<QString(const QString& jpegFile, QString* error)> reducedCopy;
};
struct SquareCanvas {
  QImage canvas;     // Format_ARGB32, s x s; null on failure
  QRect picture;     // where the picture lies on it
  QString error;
  bool ok() const { return !canvas.isNull(); }
};
SquareCanvas LoadSquareCanvas(const QString& file, const SquareCanvasOptions& options);
bool IsJpegName(const QString& file);

// The mask file of an object: folder + name without extension + "-mask" + `maskExtension`
// ("actsymbol.bmp" with ".bmp" gives "actsymbol-mask.bmp").
QString ObjectMaskFile(const QString& file, const QString& maskExtension);
// Sets every pixel's alpha of `layer` to the intensity of `mask` stretched over it (white
// opaque, black transparent). A null mask leaves the alpha as it is.
void IntensityToAlpha(QImage& layer, const QImage& mask);

// Where a new object is put: (10, 10) - (m, m) with m = shorter side of the base div 2. A base
// too small for that (m <= 10) gets (0, 0) with side max(1, m), so the object can still be held.
QRectF NewLayerRect(QSize base);

// The Ctrl rule of the handle frame: with Ctrl held, a resize keeps the object square about the
// centre of `oldRect`; the half side comes from the handle dragged (left or right handle: the
// horizontal distance; every other handle: the vertical distance of the edge it
// moves) and is at least 2. Moves, and
// resizes without Ctrl, leave `newRect` as it is.
void CtrlSquareRule(const QRectF& oldRect, QRectF& newRect, TDragState drag, Qt::KeyboardModifiers shift);

// The scale that fits a picture into the view: min(view w / picture w, view h / picture h) - 0.02.
double ComputeFitScale(QSize view, QSize picture);

// The order buttons for the object at `index` of `count` layers (the handle frame being the top
// layer): forward while index < count - 2, back while index > 0.
struct OrderButtons {
  bool front = false;
  bool back = false;
};
OrderButtons LayerOrderButtons(int index, int count);

// Every "*-thumb.jpg" below `folder` (ending in "/"): the folder's own matches by name, then each
// sub-folder's, depth first.
QStringList CollectClipartThumbs(const QString& folder);
// The clipart a thumbnail stands for: "-thumb.jpg" replaced by ".jpg".
QString ClipartOfThumb(const QString& thumbPath);

// The folder the own-clipart dialog opens in: the first line of "OwnClipartsPath.ini" in the
// settings folder when that folder still exists, else `documentsDir`.
inline constexpr const char* kOwnClipartsPathFile = "OwnClipartsPath.ini";
QString OwnClipartsStartFolder(const QString& settingsDir, const QString& documentsDir);
bool RememberOwnClipartsFolder(const QString& settingsDir, const QString& folder);
