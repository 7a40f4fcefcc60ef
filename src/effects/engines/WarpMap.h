#pragma once
// The warping engine: a displacement map over the whole picture (for every target pixel a 16.16
// fixed-point vector to the source position it shows), two brush maps that say how one brush
// application moves the map under the brush (map 0 for the left mouse button, map 1 for the
// right), and the rendering of a rectangle from the unchanged source through the map. No widgets.
//
//   TWarpMap warp(picture);                                 // vectors all zero
//   warp.BuildBrushMaps(WarpTool::Zoom, ToolParameter(WarpTool::Zoom, 20), brush, 100);
//   warp.BeginStroke(0, origin);                            // mouse down: origin = point - size/2
//   QRect changed = warp.ApplyBrushAt(origin);              // each move or timer tick
//   warp.Render(view, changed);
//
// Repeated applications accumulate: every step samples the already deformed map. The scale is a
// render-time factor on the stored vectors: 0 shows the undeformed picture, -1 mirrors the
// deformation; the vectors themselves never change with it.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "platform/imaging/VectorRemap.h"

class TGenericBrush;

enum class WarpTool { Warp = 0, Zoom = 1, Wirbel = 2, Blume = 3 };

// Brush sizes the engine accepts; smaller or larger requests are brought into this range.
inline constexpr int kMinBrushSize = 5;
inline constexpr int kMaxBrushSize = 500;

// The tool's parameter from the parameter bar's position 0..100: Zoom 1 - position/100, Wirbel
// position/100, Blume the number of petals round(position/100 * 16 + 1); Warp has none (0).
double ToolParameter(WarpTool tool, int position);

// The tool's movement of a polar position (r, phi) inside the brush for map 0 (left button) or
// map 1 (right button); Warp moves nothing.
void ApplyToolFunction(WarpTool tool, int map, double parameter, double& r, double& phi);

// A point of the brush preview: where a brush of the tool and map moves a point of a preview
// square of side `side` (against its pull, so a grid drawn through such points shows the
// deformation the brush makes), and the brush weight there. Warp moves nothing.
QPointF BrushMeshPoint(WarpTool tool, int map, double parameter, const TGenericBrush& brush, QPointF point, int side,
                       float* weight);

// Two planes of 16.16 fixed-point vectors.
class TFixedVectorMap {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Zeroes every vector; the planes are allocated anew only when the size differs.
  void SetSize(int width, int height);
  void Clear();

  int32_t X(int col, int row) const { return x_[Index(col, row)]; }
  int32_t Y(int col, int row) const { return y_[Index(col, row)]; }
  void Set(int col, int row, int32_t x, int32_t y) {
    x_[Index(col, row)] = x;
    y_[Index(col, row)] = y;
  }
  // The vector at a fixed-point position, interpolated bilinearly between the four cells around
  // it; positions beyond the map take its nearest edge.
  void Sample(int64_t fx, int64_t fy, int32_t& vx, int32_t& vy) const;
  bool IsZero() const;
  FixedVectorField Field() const { return {x_.data(), y_.data(), width_, height_, width_}; }

 private:
  size_t Index(int col, int row) const { return size_t(row) * size_t(width_) + size_t(col); }
  int width_ = 0, height_ = 0;
  std::vector<int32_t> x_, y_;
};

class TWarpMap {
 public:
  // The source as the engine keeps it (ARGB32_Premultiplied); a null picture gives an empty map.
  explicit TWarpMap(const QImage& picture);

  const QImage& Source() const { return source_; }
  QSize Size() const { return source_.size(); }
  // A target picture to render into: a copy of the source, which is what a zero map renders.
  QImage NewTarget() const;
  // Puts the source back into a target, reusing its pixels when it has the source's size.
  void CopySourceInto(QImage& target) const;

  // --- the brush ---
  // Fills both brush maps (Warp: only map 0; map 1 keeps what it holds) for a brush of
  // size x size cells, the size brought into kMinBrushSize..kMaxBrushSize. A new size zeroes all
  // three brush-sized maps first.
  void BuildBrushMaps(WarpTool tool, double parameter, const TGenericBrush& brush, int size);
  WarpTool Tool() const { return tool_; }
  int BrushSize() const { return brushMaps_[0].Width(); }
  const TFixedVectorMap& BrushMap(int map) const { return brushMaps_[map == 1 ? 1 : 0]; }

  // --- strokes ---
  // Mouse down: the map of the pressed button and the brush's top-left corner in picture
  // coordinates; the smoothed movement starts at zero. Nothing is applied yet.
  void BeginStroke(int map, QPoint origin);
  void SelectMap(int map) { activeMap_ = map == 1 ? 1 : 0; }
  int ActiveMap() const { return activeMap_; }
  QPoint LastOrigin() const { return lastOrigin_; }
  // Warp's smoothed movement in 16.16 fixed point.
  int32_t MovementX() const { return movementX_; }
  int32_t MovementY() const { return movementY_; }
  // One application of the active brush map with its top-left corner at `origin`; returns the
  // changed rectangle of the map (empty when the brush lies outside the picture).
  QRect ApplyBrushAt(QPoint origin);

  // --- the whole map ---
  const TFixedVectorMap& Vectors() const { return vectors_; }
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }
  void SetScale(double scaleX, double scaleY);
  // All vectors zero, scale 1 x 1.
  void Reset();

  // Renders `rect` of `target` (a picture of the map's size in the engine's format, see
  // NewTarget) from the source through the scaled map.
  void Render(QImage& target, const QRect& rect);
  void RenderAll(QImage& target) { Render(target, target.rect()); }

 private:
  QImage source_;
  TFixedVectorMap vectors_;
  TFixedVectorMap brushMaps_[2];
  TFixedVectorMap intermediate_;
  WarpTool tool_ = WarpTool::Warp;
  double parameter_ = 0.0;
  int activeMap_ = 0;
  QPoint lastOrigin_;
  int32_t movementX_ = 0, movementY_ = 0;
  double scaleX_ = 1.0, scaleY_ = 1.0;
  VectorRemapper remapper_;
};

// The rendered picture as an opaque one: transparent parts become black, as they would over a
// black ground (RGB32).
QImage OpaqueOverBlack(const QImage& picture);
