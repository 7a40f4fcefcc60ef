#pragma once
// The symbols of the collage: seven figures (rounded rectangle, ellipse, regular polygon and
// triangle, star, arrow, line) drawn on a 500 x 500 canvas into a colour bitmap and a mask
// bitmap, written as "actsymbol.bmp" and "actsymbol-mask.bmp" in the settings folder.
//
// The colour bitmap holds the figure filled with the fill colour and outlined in the line
// colour on white; the mask is black outside (transparent), the mask pen colour ($FEFEFE) on the
// outline and white inside when the symbol is filled. The inside is the figure's closed outline
// filled as a path (non-zero winding), so it does not depend on the centre lying inside it.
//
// The geometry functions are shared with the symbol dialog's preview, which draws the same
// figures about the middle of its own square.

#include <QPolygon>
#include <QRect>
#include <QString>

#include "platform/os/TColor.h"
#include "tools/compose/CollagePictures.h"

inline constexpr int kSymbolCanvasSide = 500;

// --- Geometry (canvas side `side`, middle `side div 2`) ------------------------------------------
// Half of the rectangle's width: round(((side - hw) / a - a x hw) / 2), at least 1.
int SymbolRectHalfWidth(double aspect, int halfPen, int side = kSymbolCanvasSide);
// The box of rectangle and ellipse: (mid - d, hw) to (mid + d, side - hw) as corner points.
QRect SymbolRectBox(double aspect, int halfPen, int side = kSymbolCanvasSide);
// The n + 1 points of a regular polygon (the last closes it) about (cx, cy) + (10, 10) with
// radius 240 - hw; the first point lies straight above the centre.
QPolygon SymbolPolygonPoints(int corners, int halfPen, int cx = 250, int cy = 250);
// The 2p + 1 points of a star about (cx, cy): outer radius 240 - hw on odd points, 240 - hw - s
// on even ones; the first lies to the right of the centre.
QPolygon SymbolStarPoints(int spikes, int spikeLength, int halfPen, int cx = 250, int cy = 250);
// The arrow's closed outline: shaft from x 40 to 290 of half-width w about the middle line my,
// the head's back edge at x 290 from my - 150 to my + 150, the tip at (mx + s, my).
QPolygon SymbolArrowPoints(int shaftHalfWidth, int tip, int mx = 250, int my = 250);

// --- Rendering --------------------------------------------------------------------------------
class TSymbolRenderer {
 public:
  // The two files go into `settingsDir` (ending in "/").
  explicit TSymbolRenderer(const QString& settingsDir);

  TColor MaskBackground = kMaskBackground;  // set before each render
  TColor MaskPen = kMaskPen;
  int HalfPen = 0;                          // hw: the pen width div 2, set by NewSymbolCanvas
  QString ColourFile;                       // settingsDir + "actsymbol.bmp"
  QString MaskFile;                         // settingsDir + "actsymbol-mask.bmp"
  QString LastError;                        // why the last render failed

  // The six renderers, arguments in the order the collage passes them. Each returns both
  // pictures (not ok, with LastError, when a file cannot be written).
  SymbolPictures DrawArrowSymbol(int shaftHalfWidth, int tip, int lineWidth, TColor fillColor, TColor lineColor,
                                 bool filled);
  SymbolPictures DrawRoundRectSymbol(int cornerSize, bool filled, int lineWidth, TColor fillColor, TColor lineColor,
                                     double aspect);
  SymbolPictures DrawEllipseSymbol(bool filled, TColor lineColor, int lineWidth, TColor fillColor, double aspect);
  SymbolPictures DrawPolygonSymbol(int corners, int step, int lineWidth, TColor fillColor, TColor lineColor,
                                   bool filled);
  SymbolPictures DrawStarSymbol(int spikes, int spikeLength, int lineWidth, TColor fillColor, TColor lineColor,
                                bool filled);
  SymbolPictures DrawLineSymbol(TColor lineColor, int lineWidth);

  // Building blocks: a white 500 x 500 canvas (sets HalfPen); the canvas filled with the mask
  // background; the canvas written to a file.
  QImage NewSymbolCanvas(int lineWidth);
  void ClearSymbolCanvas(QImage& canvas) const;
  bool SaveSymbolCanvas(const QImage& canvas, const QString& file);
};
