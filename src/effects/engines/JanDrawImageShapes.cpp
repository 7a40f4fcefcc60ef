// Drawing tools that draw figures: outlines, the straight line, poly and multi-stage shapes,
// stars, spirals, the spirograph and the cone, and the grid shapes.
#include "effects/engines/JanDrawTools.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

using namespace jantools;

namespace {

constexpr double kPi = std::numbers::pi;

// std::nearbyint uses the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 becomes 2.
QPoint RoundPoint(double x, double y) { return QPoint(int(std::nearbyint(x)), int(std::nearbyint(y))); }
double Distance(QPoint a, QPoint b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

// Only the last character counts: "chord3" gives 3, a name without a trailing digit gives 0.
int Stage(const QString& shape) {
  return !shape.isEmpty() && shape.back().isDigit() ? shape.back().digitValue() : 0;
}

QString BaseName(const QString& shape) {
  QString base = shape;
  while (!base.isEmpty() && base.back().isDigit()) base.chop(1);
  return base;
}

// Rewrites the shape name, for example "arc" to "arc1". FindTool strips the digits again, so the
// same row handles every stage.
void NextStage(TjanDrawStep& s, int stage) { s.shape = BaseName(s.shape) + QString::number(stage); }

// --- Outline shapes --------------------------------------------------------------------------

// The figure and its nested copies: each further copy lies (half the size / stars) further in.
template <typename Figure>
void Nested(TjanDrawStep& s, QPoint a, QPoint b, Figure figure) {
  // Corners are normalised, so any pair of opposite corners works. For example, (0,0)-(100,60)
  // with Stars of 2 gives steps of 25 and 15, and copies at (0,0)-(100,60) and (25,15)-(75,45).
  const int copies = std::max(s.Stars(), 1);
  const double stepX = std::abs(b.x() - a.x()) / 2.0 / copies, stepY = std::abs(b.y() - a.y()) / 2.0 / copies;
  const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
  const int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
  for (int k = 0; k < copies; ++k) {
    const int dx = int(std::nearbyint(k * stepX)), dy = int(std::nearbyint(k * stepY));
    figure(QPoint(l + dx, t + dy), QPoint(r - dx, bt - dy));
  }
}


void LineUp(TjanDrawStep& s) {
  // Finish erases the rubber band; in NotXor pen mode nothing final is drawn.
  if (!Finish(s)) return;
  s.canvas.MoveTo(s.st.start);
  s.canvas.LineTo(s.p);
}

void RectangleUp(TjanDrawStep& s) {
  if (Finish(s)) Nested(s, s.st.start, s.p, [&](QPoint a, QPoint b) { s.canvas.Rectangle(a, b); });
}

void RoundRectUp(TjanDrawStep& s) {
  if (Finish(s))
    Nested(s, s.st.start, s.p, [&](QPoint a, QPoint b) { s.canvas.RoundRect(a, b, s.st.roundCorner); });
}

void EllipseUp(TjanDrawStep& s) {
  if (Finish(s)) Nested(s, s.st.start, s.p, [&](QPoint a, QPoint b) { s.canvas.Ellipse(a, b); });
}

void RotateTextUp(TjanDrawStep& s) { HideOutline(s); }

// --- The straight line -----------------------------------------------------------------------

QPoint StraightEnd(TjanDrawStep& s) {
  // The first move picks the axis with the larger offset, and a tie goes horizontal. Afterwards
  // the axis switches only when the other offset exceeds straightLineSwitch. With a switch value
  // of 10 and a start at (0,0), a move to (30,5) chooses 'h' and ends at (30,0). A later move to
  // (30,12) switches to 'v' and ends at (0,12).
  const int dx = std::abs(s.p.x() - s.st.start.x()), dy = std::abs(s.p.y() - s.st.start.y());
  char& dir = s.st.lineDirection;
  if (dir == 'n')
    dir = dx >= dy ? 'h' : 'v';
  else if (dir == 'h' && dy > s.st.straightLineSwitch)
    dir = 'v';
  else if (dir == 'v' && dx > s.st.straightLineSwitch)
    dir = 'h';
  return dir == 'h' ? QPoint(s.p.x(), s.st.start.y()) : QPoint(s.st.start.x(), s.p.y());
}

void SLineMove(TjanDrawStep& s) { ShowOutline(s, LineOutline, std::array{s.st.start, StraightEnd(s)}); }

void SLineUp(TjanDrawStep& s) {
  // The release keeps the direction of the drag; only a click without a drag chooses one here.
  const int dx = std::abs(s.p.x() - s.st.start.x()), dy = std::abs(s.p.y() - s.st.start.y());
  if (s.st.lineDirection == 'n') s.st.lineDirection = dx >= dy ? 'h' : 'v';
  const QPoint end = s.st.lineDirection == 'h' ? QPoint(s.p.x(), s.st.start.y()) : QPoint(s.st.start.x(), s.p.y());
  if (!Finish(s)) return;
  s.canvas.MoveTo(s.st.start);
  s.canvas.LineTo(end);
}

// --- Poly shapes -----------------------------------------------------------------------------

int KeptPoints(const TjanToolState& st) { return std::min(st.polyCount, TjanToolState::kMaxPolyPoints); }

void AddPolyPoint(TjanToolState& st, QPoint p) {
  // Points after the hundredth are counted but not kept.
  if (st.polyCount < TjanToolState::kMaxPolyPoints) st.polyPoints[st.polyCount] = p;
  // The count saturates at the int maximum instead of wrapping.
  if (st.polyCount < std::numeric_limits<int>::max()) ++st.polyCount;
}

void ChainOutline(TjanCanvas& c, std::span<const QPoint> pts) { c.Polyline(pts); }

void PolyMove(TjanDrawStep& s) {
  const int kept = KeptPoints(s.st);
  // Nothing is shown until a first point is stored. The polyline shows only the segment from its
  // last stored point.
  if (kept == 0) return;
  if (s.shape == u"polygon") {
    // The polygon shows its collected edges as rubber band too: only the right click draws it.
    std::vector<QPoint> chain(s.st.polyPoints.begin(), s.st.polyPoints.begin() + kept);
    chain.push_back(s.p);
    ShowOutline(s, ChainOutline, chain);
  } else {
    ShowOutline(s, LineOutline, std::array{s.st.polyPoints[kept - 1], s.p});
  }
}

// The first release stores the press point; each later release stores the release point. For
// example, a click at A stores A. A click at B then draws A to B on a polyline and stores B.
void PolyUp(TjanDrawStep& s) {
  HideOutline(s);
  const int kept = KeptPoints(s.st);
  // Taken before AddPolyPoint, so it is the previous point rather than the one just added.
  const QPoint last = kept > 0 ? s.st.polyPoints[kept - 1] : s.st.start;
  AddPolyPoint(s.st, s.st.polyCount == 0 ? s.st.start : s.p);
  if (s.shape == u"polyline" && kept > 0 && FinalDrawingWanted(s)) s.canvas.Line(last, s.p);
  if (s.shape == u"polygon") PolyMove(s);  // the collected edges stay on show
}

// Once fixed, a control point stays fixed until a right press clears the flags. An unfixed first
// control sits on the start and an unfixed second one on the mouse, which gives a straight
// segment.
std::array<QPoint, 4> BezierThrough(TjanDrawStep& s) {
  // Ctrl fixes the first control point where the mouse is, Shift the second.
  if (s.Ctrl() && !s.st.bezierFixed1) s.st.bezier[1] = s.p, s.st.bezierFixed1 = true;
  if (s.Shift() && !s.st.bezierFixed2) s.st.bezier[2] = s.p, s.st.bezierFixed2 = true;
  const QPoint c1 = s.st.bezierFixed1 ? s.st.bezier[1] : s.st.start;
  const QPoint c2 = s.st.bezierFixed2 ? s.st.bezier[2] : s.p;
  return {s.st.start, c1, c2, s.p};
}

void BezierOutline(TjanCanvas& c, std::span<const QPoint> pts) { c.PolyBezier(pts); }

void PolyBezierMove(TjanDrawStep& s) { ShowOutline(s, BezierOutline, BezierThrough(s)); }

void PolyBezierUp(TjanDrawStep& s) {
  // Computed before the point is added, so each segment runs from this press to this release.
  const auto pts = BezierThrough(s);
  AddPolyPoint(s.st, s.st.polyCount == 0 ? s.st.start : s.p);
  if (Finish(s)) s.canvas.PolyBezier(pts);
}

// --- Multi-stage shapes ----------------------------------------------------------------------

QPoint BoxCentre(const TjanToolState& st) {
  // Integer division truncates toward zero.
  return QPoint((st.boxA.x() + st.boxB.x()) / 2, (st.boxA.y() + st.boxB.y()) / 2);
}

void ArcMove(TjanDrawStep& s) {
  if (Stage(s.shape) == 0)
    RubberEllipse(s);
  else
    ShowOutline(s, LineOutline, std::array{BoxCentre(s.st), s.p});
}

// The first release stores the bounding box, the second the first radial point. The third stores
// the second radial point, draws, and moves to stage 3, which the next press resets. Any base
// other than chord or pie draws an arc.
void ArcUp(TjanDrawStep& s) {
  HideOutline(s);
  switch (Stage(s.shape)) {
    case 0:
      s.st.boxA = s.st.start, s.st.boxB = s.p;
      NextStage(s, 1);
      break;
    case 1:
      s.st.radial1 = s.p;
      NextStage(s, 2);
      break;
    default: {
      s.st.radial2 = s.p;
      const QString base = BaseName(s.shape);
      if (FinalDrawingWanted(s)) {
        if (base == u"chord")
          s.canvas.Chord(s.st.boxA, s.st.boxB, s.st.radial1, s.st.radial2);
        else if (base == u"pie")
          s.canvas.Pie(s.st.boxA, s.st.boxB, s.st.radial1, s.st.radial2);
        else
          s.canvas.Arc(s.st.boxA, s.st.boxB, s.st.radial1, s.st.radial2);
      }
      NextStage(s, 3);
    }
  }
}

void ClosedOutline(TjanCanvas& c, std::span<const QPoint> pts) {
  std::vector<QPoint> ring(pts.begin(), pts.end());
  // Repeating the first point closes the ring; an empty span stays empty.
  if (!ring.empty()) ring.push_back(ring.front());
  c.Polyline(ring);
}

std::vector<QPoint> SkewCorners(const TjanDrawStep& s) {
  const QPoint a = s.st.corners[0], b = s.st.corners[1];
  if (BaseName(s.shape) == u"triangle") return {a, b, s.p};
  // The fourth corner completes a parallelogram. For example, a=(0,0), b=(10,0) and p=(13,5) give
  // (3,5). The triangle uses only the three points.
  return {a, b, s.p, s.p + (a - b)};
}

void SkewMove(TjanDrawStep& s) {
  if (Stage(s.shape) == 0)
    RubberLine(s);
  else
    ShowOutline(s, ClosedOutline, SkewCorners(s));
}

void SkewUp(TjanDrawStep& s) {
  HideOutline(s);
  if (Stage(s.shape) == 0) {
    s.st.corners[0] = s.st.start, s.st.corners[1] = s.p;
    NextStage(s, 1);
    return;
  }
  if (FinalDrawingWanted(s)) s.canvas.Polygon(SkewCorners(s));
  NextStage(s, 2);
}

// Front face (points 0 and 1), and the back face offset by point 2.
void CubeOutline(TjanCanvas& c, std::span<const QPoint> pts) {
  if (pts.size() < 3) return;
  const QPoint a = pts[0], b = pts[1], o = pts[2];
  const QPoint front[] = {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())};
  for (int i = 0; i < 4; ++i) {
    c.Line(front[i], front[(i + 1) % 4]);
    c.Line(front[i] + o, front[(i + 1) % 4] + o);
    c.Line(front[i], front[i] + o);
  }
}

void CubeMove(TjanDrawStep& s) {
  if (Stage(s.shape) == 0)
    RubberRect(s);
  else
    ShowOutline(s, CubeOutline, std::array{s.st.corners[0], s.st.corners[1], s.p - s.st.start});
}

void CubeUp(TjanDrawStep& s) {
  HideOutline(s);
  if (Stage(s.shape) == 0) {
    s.st.corners[0] = s.st.start, s.st.corners[1] = s.p;
    NextStage(s, 1);
    return;
  }
  if (FinalDrawingWanted(s)) {
    const QPoint pts[] = {s.st.corners[0], s.st.corners[1], s.p - s.st.start};
    CubeOutline(s.canvas, pts);
  }
  NextStage(s, 2);
}

std::array<QPoint, 4> BezierStage(const TjanDrawStep& s, int stage) {
  const auto& b = s.st.bezier;
  // At stage 1 both control points follow the mouse. At stage 2 the first control point stays
  // where stage 1 released it.
  return stage == 1 ? std::array{b[0], s.p, s.p, b[3]} : std::array{b[0], b[1], s.p, b[3]};
}

void BezierMove(TjanDrawStep& s) {
  const int stage = Stage(s.shape);
  if (stage == 0)
    RubberLine(s);
  else
    ShowOutline(s, BezierOutline, BezierStage(s, stage));
}

// The first release stores the end points, the second puts both control points at the release, and
// the third moves the second control point there and draws.
void BezierUp(TjanDrawStep& s) {
  HideOutline(s);
  const int stage = Stage(s.shape);
  auto& b = s.st.bezier;
  if (stage == 0) {
    b[0] = s.st.start, b[3] = s.p;
    NextStage(s, 1);
  } else if (stage == 1) {
    b[1] = b[2] = s.p;
    NextStage(s, 2);
  } else {
    b[2] = s.p;
    if (FinalDrawingWanted(s)) s.canvas.PolyBezier(b);
    NextStage(s, 3);
  }
}

// --- Stars, spirals, the spirograph and the cone ---------------------------------------------

void StarUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const int n = std::max(s.StarPoints(), 1), copies = std::max(s.Stars(), 1);
  const int skip = TjanDrawImage::StarSkip(n, s.PolygonChecked());
  const QPoint c = s.st.start;
  const double radius = Distance(c, s.p);
  const double a0 = std::atan2(double(s.p.y() - c.y()), double(s.p.x() - c.x()));
  s.st.starPoints.clear();
  // Draws concentric stars at radius t/copies of the drag length, each with its first vertex
  // pointing toward the release point. starPoints keeps the outermost one.
  for (int t = 1; t <= copies; ++t) {
    const double r = radius * t / copies;
    std::vector<QPoint> star;
    for (int i = 0; i < n; ++i) {
      // The 64-bit product keeps large skips from overflowing. With 5 points and skip 2, the
      // vertex order is 0,2,4,1,3.
      const double a = a0 + 2 * kPi * double((i * int64_t(skip)) % n) / n;
      star.push_back(RoundPoint(c.x() + r * std::cos(a), c.y() + r * std::sin(a)));
    }
    s.canvas.Polygon(star);
    s.st.starPoints = star;
  }
}

void SpiralUp(TjanDrawStep& s) {
  if (!Finish(s) || s.Spirals() < 1) return;
  const QPoint c = s.st.start;
  double r = Distance(c, s.p);
  double a = std::atan2(double(s.p.y() - c.y()), double(s.p.x() - c.x()));
  // 36 steps per turn, with the turn count capped at 10000. Each step turns by 10° times
  // spiralAngleFactor and scales the radius by spiralShrink, starting at the release point.
  const int64_t steps = int64_t(std::min(s.Spirals(), 10000)) * 36;
  std::vector<QPoint> pts{s.p};
  for (int64_t i = 0; i < steps; ++i) {
    a += kPi / 18 * s.st.spiralAngleFactor;
    r *= s.st.spiralShrink;
    // Positions are kept in hundredths of a pixel.
    const double x = std::round((c.x() + r * std::cos(a)) * 100) / 100;
    const double y = std::round((c.y() + r * std::sin(a)) * 100) / 100;
    pts.push_back(RoundPoint(x, y));
  }
  s.canvas.Polyline(pts);
}

void SpiroUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const int hw = s.Width() / 2, hh = s.Height() / 2;
  // Compares half sizes, so a 101×100 image passes as 50 by 50.
  if (hw != hh) return s.Message(QStringLiteral("image must be square for spirographs"));
  const QPoint c(hw, hh);
  // The centre is fixed at the image centre. r1 runs from there to the press point and r2 from the
  // press point to the release point.
  const double r1 = Distance(c, s.st.start), r2 = Distance(s.st.start, s.p);
  if (r1 + r2 > hw) return s.Message(QStringLiteral("sum of radi to large"));
  if (r1 < 5 || r2 < 5) return s.Message(QStringLiteral("both radi must be >5"));
  double a1 = std::atan2(double(s.st.start.y() - c.y()), double(s.st.start.x() - c.x()));
  double a2 = std::atan2(double(s.p.y() - s.st.start.y()), double(s.p.x() - s.st.start.x()));
  // About 10° in radians. The inner angle a1 advances by r2/r1 of that per step, giving
  // spiroTurns*36+1 points.
  constexpr double kStep = 0.1745329;
  std::vector<QPoint> pts;
  for (int i = 0; i <= s.st.spiroTurns * 36; ++i) {
    pts.push_back(RoundPoint(c.x() + r1 * std::cos(a1) + r2 * std::cos(a2), c.y() + r1 * std::sin(a1) + r2 * std::sin(a2)));
    a2 += kStep;
    a1 += kStep * r2 / r1;
  }
  s.canvas.Polyline(pts);
}

void ConeUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const int w = s.Width();
  const QPoint a = s.st.start, b = s.p;
  // At i=10 the x reaches the middle: w=200 and a.x=20 give a step of 8 and x values 20,28,…,100.
  // Each line is mirrored as w−x.
  const double sa = (w - 2.0 * a.x()) / 20, sb = (w - 2.0 * b.x()) / 20;
  for (int i = 0; i <= 10; ++i) {
    const int xa = int(std::nearbyint(a.x() + i * sa)), xb = int(std::nearbyint(b.x() + i * sb));
    s.canvas.Line(QPoint(xa, a.y()), QPoint(xb, b.y()));
    s.canvas.Line(QPoint(w - xa, a.y()), QPoint(w - xb, b.y()));
  }
  s.canvas.Line(QPoint(a.x(), a.y()), QPoint(w - a.x(), a.y()));
  s.canvas.Line(QPoint(b.x(), b.y()), QPoint(w - b.x(), b.y()));
}

// --- Grid shapes -----------------------------------------------------------------------------

void BlockAt(TjanDrawStep& s) {
  // Used for both move and release, so dragging fills every cell passed over. Cell cx covers x
  // from cx*w/n to (cx+1)*w/n−1. For example, w=100, n=3 and x=50 give cell 1, spanning 33..65.
  // The 64-bit values keep the products from overflowing.
  if (!s.canvas.Contains(s.p)) return;
  const int64_t n = std::max(s.Blocks(), 1), w = s.Width(), h = s.Height();
  const int64_t cx = s.p.x() * n / w, cy = s.p.y() * n / h;
  const QRect cell(QPoint(int(cx * w / n), int(cy * h / n)), QPoint(int((cx + 1) * w / n) - 1, int((cy + 1) * h / n) - 1));
  s.canvas.FillRect(cell);
}

void MazeUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const QPoint a = s.st.start, b = s.p;
  s.canvas.Rectangle(a, b);
  const double dx = (b.x() - a.x()) / 10.0, dy = (b.y() - a.y()) / 10.0;
  // Ten quadrilaterals with one corner on each side, i tenths along it, so they turn inside the
  // rectangle.
  for (int i = 0; i < 10; ++i) {
    const QPoint q[] = {RoundPoint(a.x() + i * dx, a.y()), RoundPoint(b.x(), a.y() + i * dy),
                        RoundPoint(b.x() - i * dx, b.y()), RoundPoint(a.x(), b.y() - i * dy)};
    ClosedOutline(s.canvas, q);
  }
}

void GlobeUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const QPoint a = s.st.start, b = s.p;
  s.canvas.Ellipse(a, b);
  const double sx = std::abs(b.x() - a.x()) / 20.0, sy = std::abs(b.y() - a.y()) / 20.0;
  const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x()), t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
  const TjanBrushStyle keep = s.canvas.brush.style;
  // The outer ellipse uses the user's brush; the inner meridians and parallels are drawn unfilled.
  // At i=10 the offset is half the size, so they collapse to the centre lines.
  s.canvas.brush.style = TjanBrushStyle::Clear;
  for (int i = 1; i <= 10; ++i) {
    const int dx = int(std::nearbyint(i * sx)), dy = int(std::nearbyint(i * sy));
    s.canvas.Ellipse(QPoint(l + dx, t), QPoint(r - dx, bt));
    s.canvas.Ellipse(QPoint(l, t + dy), QPoint(r, bt - dy));
  }
  s.canvas.brush.style = keep;
}

void BarsUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  int top = s.st.start.y(), bottom = s.p.y();
  // A press within 10 pixels of the top, or a release within 11 of the bottom, snaps the band to
  // that edge. The band always spans the full width.
  if (top < 10) top = 0;
  if (bottom >= s.Height() - 11) bottom = s.Height() - 1;
  s.canvas.FillRect(QRect(QPoint(0, std::min(top, bottom)), QPoint(s.Width() - 1, std::max(top, bottom))));
}

void BorderUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const int w = s.Width(), h = s.Height();
  // The vertical drag distance sets the thickness of the top and bottom bands, the horizontal
  // distance that of the left and right bands.
  const int tv = std::abs(s.p.y() - s.st.start.y()), th = std::abs(s.p.x() - s.st.start.x());
  if (tv > 0) {
    s.canvas.FillRect(QRect(0, 0, w, tv));
    s.canvas.FillRect(QRect(0, h - tv, w, tv));
  }
  if (th > 0) {
    s.canvas.FillRect(QRect(0, 0, th, h));
    s.canvas.FillRect(QRect(w - th, 0, th, h));
  }
}

// Each row gives a name, then press, move and release handlers. None of the shape tools has a
// press handler. Stage suffixes are stripped before the lookup.
constexpr TjanToolRow kRows[] = {
    {"line", nullptr, RubberLine, LineUp},
    {"rectangle", nullptr, RubberRect, RectangleUp},
    {"roundrect", nullptr, RubberRect, RoundRectUp},
    {"ellipse", nullptr, RubberEllipse, EllipseUp},
    {"rotatetext", nullptr, RubberLine, RotateTextUp},
    {"sline", nullptr, SLineMove, SLineUp},
    {"polyline", nullptr, PolyMove, PolyUp},
    {"polygon", nullptr, PolyMove, PolyUp},
    {"polybezier", nullptr, PolyBezierMove, PolyBezierUp},
    {"chord", nullptr, ArcMove, ArcUp},
    {"pie", nullptr, ArcMove, ArcUp},
    {"arc", nullptr, ArcMove, ArcUp},
    {"skewrect", nullptr, SkewMove, SkewUp},
    {"triangle", nullptr, SkewMove, SkewUp},
    {"cube", nullptr, CubeMove, CubeUp},
    {"bezier", nullptr, BezierMove, BezierUp},
    {"star", nullptr, RubberLine, StarUp},
    {"spiral", nullptr, RubberLine, SpiralUp},
    {"spiro", nullptr, RubberLine, SpiroUp},
    {"cone", nullptr, RubberLine, ConeUp},
    {"blocks", nullptr, BlockAt, BlockAt},
    {"maze", nullptr, RubberRect, MazeUp},
    {"globe", nullptr, RubberEllipse, GlobeUp},
    {"bars", nullptr, RubberDotted, BarsUp},
    {"border", nullptr, RubberDotted, BorderUp},
};

}  // namespace

std::span<const TjanToolRow> jantools::ShapeRows() { return kRows; }
