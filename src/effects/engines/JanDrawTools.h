#pragma once
// Inside the drawing toolset: what one mouse step hands to a tool, and the tables of tools by
// family (shapes, fills, copy tools, brushes). A tool is a row: its `Shape` value and what it does
// at the press (its preparation), at each move and at the release.

#include "effects/engines/JanDrawImage.h"

#include <span>

struct TjanDrawStep {
  TjanDrawImage& engine;
  TjanToolState& st;
  TjanCanvas& canvas;
  QImage& working;  // the engine's working bitmap: snapshots and selection copies (24 bits)
  QImage& zoom;     // the magnifiers' snapshot (24 bits)
  QString& shape;
  unsigned shift;
  QPoint p;

  bool Alt() const { return shift & ssAlt; }
  bool Ctrl() const { return shift & ssCtrl; }
  bool Shift() const { return shift & ssShift; }
  QImage& Image() const { return *canvas.Image(); }
  int Width() const { return canvas.Image()->width(); }
  int Height() const { return canvas.Image()->height(); }
  void SnapshotPicture() const { engine.SnapshotPicture(); }
  void CopySelectionToBuffer() const { engine.CopySelectionToBuffer(); }
  QRect Selection() const { return engine.selection_; }
  void SetSelection(const QRect& r) const { engine.selection_ = r; }
  int Stars() const { return engine.stars_; }
  int StarPoints() const { return engine.starPoints_; }
  int Blocks() const { return engine.blocks_; }
  int Spirals() const { return engine.spirals_; }
  bool PolygonChecked() const { return engine.polygonChecked_; }
  void Message(const QString& text) const { engine.ShowMessage(text); }
  void ColorPicked(TColor c) const {
    if (engine.onColorPicked) engine.onColorPicked(&engine, c);
  }
};

using TjanToolHandler = void (*)(TjanDrawStep&);

struct TjanToolRow {
  const char* shape;
  TjanToolHandler press;    // preparation at the press (may be null)
  TjanToolHandler move;     // each move of a drag (may be null)
  TjanToolHandler release;  // the final drawing or the step to the next stage (may be null)
};

namespace jantools {

std::span<const TjanToolRow> ShapeRows();
std::span<const TjanToolRow> FillRows();
std::span<const TjanToolRow> CopyRows();
std::span<const TjanToolRow> BrushRows();

// The rubber band: removes the outline on show (drawn in not-XOR mode) and, given points,
// draws the new one and keeps it. `draw` draws an outline of the points with the canvas pen.
void ShowOutline(TjanDrawStep& s, TjanOutlineDrawer draw, std::span<const QPoint> points);
void HideOutline(TjanDrawStep& s);
// The final drawing is skipped when the pen was itself in not-XOR mode at the press.
bool FinalDrawingWanted(const TjanDrawStep& s);
// Takes the rubber band away before a final drawing; false when no final drawing is wanted.
bool Finish(TjanDrawStep& s);
// The rubber band from the start point to the mouse: a line, a rectangle, an ellipse or a
// dotted frame of one pixel.
void RubberLine(TjanDrawStep& s);
void RubberRect(TjanDrawStep& s);
void RubberEllipse(TjanDrawStep& s);
void RubberDotted(TjanDrawStep& s);

// Outline drawers shared by several families.
void LineOutline(TjanCanvas& c, std::span<const QPoint> pts);
void RectOutline(TjanCanvas& c, std::span<const QPoint> pts);
void EllipseOutline(TjanCanvas& c, std::span<const QPoint> pts);
void DottedRectOutline(TjanCanvas& c, std::span<const QPoint> pts);

// The 24-bit square of side 2r around c, cut from `source` (pixels outside it white).
QImage SquareAround(const QImage& bgr24, QPoint c, int r);
// Writes a square back onto the canvas at top-left `at`: only its inscribed circle, and a
// pixel that is pure white keeps the value beneath.
void DrawCircleBack(TjanCanvas& canvas, QPoint at, QImage square);
// Twenty dots of the pen colour within twice the pen width of `at`.
void SprayAirbrush(TjanCanvas& canvas, QPoint at);

}  // namespace jantools
