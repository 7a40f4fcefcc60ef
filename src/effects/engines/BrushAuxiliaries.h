#pragma once
// The round brush of the warping tool: its profile (TGenericBrush: how strongly each point inside
// the brush acts) and the geometry of its outline over the picture (TBrushLayer). No widgets: the
// view paints the outline's segments and repaints the squares the layer reports.
//
//   TGenericBrush brush;
//   brush.SetPressure(0.5f);
//   float w = brush.BrushWeight(0.3f, -0.2f);   // x, y in -1..1 across the brush

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <vector>

// Profile shape: 0 when r >= 1; with pinch 1 the whole disc weighs 1, with pinch -1 only the exact
// centre does; in between a power curve that falls off (pinch > 0) or stays at 1 (pinch < 0, once
// clamped by BrushWeight).
float PinchWeight(float pinch, float r);
// Soft edge: 1 without feather, else a linear fade over the outer `feather` of the radius.
float FeatherWeight(float feather, float r);

class TGenericBrush {
 public:
  float Pressure() const { return pressure_; }
  float Pinch() const { return pinch_; }
  float Feather() const { return feather_; }
  void SetPressure(float pressure);  // 0..1
  void SetPinch(float pinch);        // -1..1
  void SetFeather(float feather);    // 0..1

  // Weight 0..1 of the brush at (x, y), both -1..1 from the brush's left/top to its right/bottom.
  float BrushWeight(float x, float y) const;

 private:
  float pressure_ = 1.0f;
  float pinch_ = 0.0f;
  float feather_ = 0.0f;
};

// The brush outline: a circle around the mouse in view pixels, drawn as a polyline of an even
// number of segments alternating white and black (both with alpha $A0, the first white), so it
// shows on light and dark pictures alike.
class TBrushLayer {
 public:
  struct Segment {
    QLineF line;
    QColor colour;
  };

  QPoint Centre() const { return centre_; }
  int Radius() const { return radius_; }

  // Each returns the squares to repaint: the outline's old and new square.
  std::vector<QRect> MoveBrushOutline(QPoint centre);
  std::vector<QRect> SetBrushOutlineRadius(int radius);

  // radius + radius mod 2 + 4.
  int SegmentCount() const;
  std::vector<Segment> Segments() const;
  // The square the outline covers: centre +- radius, one pixel larger on the right and bottom.
  QRect OutlineSquare() const;

 private:
  QPoint centre_;
  int radius_ = 0;
};
