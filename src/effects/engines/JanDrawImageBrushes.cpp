// Drawing tools that paint along the mouse: freehand lines and their mirrors, the kaleidoscope,
// spray and airbrush, the wave lines, the channel brushes, the anchored brushes, the magnifiers
// and the gradient brush.
#include "effects/engines/JanDrawTools.h"
#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace jantools;

namespace {

constexpr double kPi = std::numbers::pi;
using F = TjanPaintFX;

// Averages each channel of the two colours with integer division, so the halves round down: red
// 255 and 0 give 127.
TColor Mean(TColor a, TColor b) {
  return TColor::FromRgb((a.Red() + b.Red()) / 2, (a.Green() + b.Green()) / 2, (a.Blue() + b.Blue()) / 2);
}

// Pulls a point onto the picture, one axis at a time: on a 100 x 100 picture (-3, 120) becomes (0,
// 99).
QPoint ClampTo(const QImage& img, QPoint p) {
  return QPoint(std::clamp(p.x(), 0, img.width() - 1), std::clamp(p.y(), 0, img.height() - 1));
}

// --- Freehand, mirrors, kaleidoscope ---------------------------------------------------------

void FreehandMove(TjanDrawStep& s) {
  // Each call draws only the segment from the previous mouse position to the current one, so a
  // drag builds the stroke piece by piece.
  const QPoint a = s.st.previous, b = s.p;
  const int w = s.Width(), h = s.Height();
  s.canvas.Line(a, b);
  // "mirror4" turns on all three flags, so it draws four segments: the stroke, its left-right
  // mirror, its top-bottom mirror and its point mirror through the centre.
  const bool v = s.shape == u"vmirror" || s.shape == u"mirror4";
  const bool hz = s.shape == u"hmirror" || s.shape == u"mirror4";
  const bool c = s.shape == u"cmirror" || s.shape == u"mirror4";
  // The mirror maps x to w - x rather than w - 1 - x: on a 100-wide picture x = 10 becomes 90.
  if (v) s.canvas.Line(QPoint(w - a.x(), a.y()), QPoint(w - b.x(), b.y()));
  if (hz) s.canvas.Line(QPoint(a.x(), h - a.y()), QPoint(b.x(), h - b.y()));
  if (c) s.canvas.Line(QPoint(w - a.x(), h - a.y()), QPoint(w - b.x(), h - b.y()));
}

void MixBrushDown(TjanDrawStep& s) {
  // The pen takes the mean of the pixels one pen width to either side (above and below with Alt).
  const int d = s.canvas.pen.width;
  const QPoint step = s.Alt() ? QPoint(0, d) : QPoint(d, 0);
  // Both samples are clamped to the picture, so near an edge one side reads the border pixel
  // instead: with p.x = 1 and width 4, the left sample comes from x = 0.
  s.canvas.pen.color = Mean(s.canvas.Pixel(ClampTo(s.Image(), s.p - step)), s.canvas.Pixel(ClampTo(s.Image(), s.p + step)));
}

void SymMove(TjanDrawStep& s) {
  // The count is clamped to 1..3600, so a zero or negative setting still draws the plain stroke;
  // with 4 the copies are turned by 0, 90, 180 and 270 degrees.
  const int n = std::clamp(s.StarPoints(), 1, 3600);
  const QPointF c(s.Width() / 2.0, s.Height() / 2.0);
  // The list is refilled on every move, so it holds only the n rotated positions of the current
  // mouse point.
  s.st.starPoints.clear();
  for (int k = 0; k < n; ++k) {
    const double a = 2 * kPi * k / n, ca = std::cos(a), sa = std::sin(a);
    // Rotates a point about the picture centre by the angle of copy k, then rounds it to whole
    // pixels.
    auto turn = [&](QPoint p) {
      const double x = p.x() - c.x(), y = p.y() - c.y();
      return QPointF(c.x() + x * ca - y * sa, c.y() + x * sa + y * ca).toPoint();
    };
    s.st.starPoints.push_back(turn(s.p));
    s.canvas.Line(turn(s.st.previous), turn(s.p));
  }
}

// Ten pixels per move are scattered at offsets built from Random(30) - 15 on each axis; they take
// the brush colour, not the pen colour.
void SprayMove(TjanDrawStep& s) {
  for (int i = 0; i < 10; ++i)
    s.canvas.SetPixel(s.p + QPoint(F::Random(30) - 15, F::Random(30) - 15), s.canvas.brush.color);
}

// The table gives the airbrush no move handler, so it sprays once per press.
void AirbrushDown(TjanDrawStep& s) { SprayAirbrush(s.canvas, s.p); }

void WaveLineMove(TjanDrawStep& s) {
  const QPoint a = s.st.previous, b = s.p;
  // "decoline" draws the stroke in the stored pen colour, then again at twice the pen width (at
  // least 2) in Mask mode, and puts the whole pen back afterwards.
  if (s.shape == u"decoline") {
    const TjanPen keep = s.canvas.pen;
    s.canvas.pen.color = s.st.penColor;
    s.canvas.Line(a, b);
    s.canvas.pen.width = 2 * std::max(keep.width, 1);
    s.canvas.pen.mode = TjanPenMode::Mask;
    s.canvas.Line(a, b);
    s.canvas.pen = keep;
    return;
  }
  s.canvas.Line(a, b);
  // The other wave tools draw only the segment; "borderwaveline" adds its point mirror through the
  // centre.
  if (s.shape == u"borderwaveline") {
    const int w = s.Width(), h = s.Height();
    s.canvas.Line(QPoint(w - a.x(), h - a.y()), QPoint(w - b.x(), h - b.y()));
  }
}

// --- Squares around a centre -----------------------------------------------------------------

// The square of side 2r around c as it stands on the canvas (white outside the picture).
QImage CanvasSquare(const TjanCanvas& canvas, QPoint c, int r) {
  // The side is at least 1, so a radius of 0 still yields a 1 x 1 square.
  const int side = std::max(2 * r, 1);
  QImage square(side, side, QImage::Format_BGR888);
  square.fill(Qt::white);
  const QRect area = QRect(c.x() - r, c.y() - r, side, side).intersected(canvas.Image()->rect());
  if (area.isEmpty()) return square;
  const QImage part = canvas.Copy(area);
  // Where the picture cuts the square off, the copied part lands at its offset inside the square:
  // c = (5, 5), r = 10 spans (-5, -5) to (14, 14), the visible part starts at (0, 0), and it is
  // written at (5, 5) in the square.
  const QPoint at = area.topLeft() - QPoint(c.x() - r, c.y() - r);
  for (int y = 0; y < part.height(); ++y)
    std::memcpy(square.scanLine(at.y() + y) + 3 * at.x(), part.constScanLine(y), size_t(3) * part.width());
  return square;
}

// Swaps rows and columns: pixel (x, y) of the source becomes pixel (y, x), copying three bytes per
// pixel.
QImage Transposed(const QImage& src) {
  QImage dst(src.height(), src.width(), QImage::Format_BGR888);
  for (int y = 0; y < src.height(); ++y) {
    const uchar* s = src.constScanLine(y);
    for (int x = 0; x < src.width(); ++x) std::memcpy(dst.scanLine(x) + 3 * y, s + 3 * x, 3);
  }
  return dst;
}

// --- Channel brushes -------------------------------------------------------------------------

enum class Channel {
  // The operations a channel brush applies inside its square.
  Blue, Green, Red, NotBlue, NotGreen, NotRed, HalfBlue, HalfGreen, HalfRed,
  Darker, Lighter, Gray, RollMix, Smooth
};

// Links a shape name to the operation its brush applies.
struct ChannelBrush {
  const char* shape;
  Channel type;
};

constexpr ChannelBrush kChannels[] = {
    {"bluebrush", Channel::Blue},         {"greenbrush", Channel::Green},
    {"redbrush", Channel::Red},           {"notbluebrush", Channel::NotBlue},
    {"notgreenbrush", Channel::NotGreen}, {"notredbrush", Channel::NotRed},
    {"halfbluebrush", Channel::HalfBlue}, {"halfgreenbrush", Channel::HalfGreen},
    {"halfredbrush", Channel::HalfRed},   {"darkerbrush", Channel::Darker},
    {"lighterbrush", Channel::Lighter},   {"graybrush", Channel::Gray},
    {"rollmixbrush", Channel::RollMix},   {"smoothbrush", Channel::Smooth},
};

// One pixel (blue, green, red) through the brush's operation.
void ApplyChannel(Channel type, uchar* p) {
  // Rounds to the nearest integer and caps at 255 (the values here are never negative).
  auto round = [](double v) { return uchar(std::min(255.0, std::nearbyint(v))); };
  switch (type) {
    // Bytes are blue, green, red, so "Blue" keeps only blue, while the "Not" cases below clear a
    // single channel.
    case Channel::Blue: p[1] = p[2] = 0; break;
    case Channel::Green: p[0] = p[2] = 0; break;
    case Channel::Red: p[0] = p[1] = 0; break;
    case Channel::NotBlue: p[0] = 0; break;
    case Channel::NotGreen: p[1] = 0; break;
    case Channel::NotRed: p[2] = 0; break;
    // Takes nine tenths with integer truncation: 255 becomes 229.
    case Channel::HalfBlue: p[0] = uchar(p[0] * 9 / 10); break;
    case Channel::HalfGreen: p[1] = uchar(p[1] * 9 / 10); break;
    case Channel::HalfRed: p[2] = uchar(p[2] * 9 / 10); break;
    case Channel::Darker:
      // Scales down by 10/11 and rounds: 110 becomes 100.
      for (int c = 0; c < 3; ++c) p[c] = round(p[c] * 10 / 11.0);
      break;
    case Channel::Lighter:
      // Scales up by 11/10, rounds and caps: 240 becomes 255 instead of 264.
      for (int c = 0; c < 3; ++c) p[c] = round(p[c] * 11 / 10.0);
      break;
    case Channel::Gray: p[0] = p[1] = p[2] = round((p[0] + p[1] + p[2]) / 3.0); break;
    case Channel::RollMix: {
      const uchar blue = p[0];
      // Rotates the channels: the new blue is the old green, the new green the old red, the new
      // red the old blue.
      p[0] = p[1], p[1] = p[2], p[2] = blue;
      break;
    }
    case Channel::Smooth: break;  // needs the neighbours: see ChannelMove
  }
}

// A shape missing from the table falls back to Smooth.
Channel ChannelOf(const QString& shape) {
  for (const auto& c : kChannels)
    if (shape == QLatin1String(c.shape)) return c.type;
  return Channel::Smooth;
}

void ChannelMove(TjanDrawStep& s) {
  // The radius is at least 5 whatever the pen width.
  const int r = std::max(s.canvas.pen.width, 5);
  const Channel type = ChannelOf(s.shape);
  // The square is read from the current canvas rather than a snapshot, so dragging over one spot
  // applies the operation again on each move.
  QImage square = CanvasSquare(s.canvas, s.p, r);
  const int n = square.width();
  if (type == Channel::Smooth) {
    // Neighbours come from an unchanged copy, so values already smoothed in this pass do not feed
    // into the next pixel; the outer ring of the square is left as it was.
    const QImage before = square.copy();
    for (int y = 1; y < n - 1; ++y)
      for (int x = 1; x < n - 1; ++x)
        for (int c = 0; c < 3; ++c) {
          const int sum = before.constScanLine(y - 1)[3 * x + c] + before.constScanLine(y + 1)[3 * x + c] +
                          before.constScanLine(y)[3 * (x - 1) + c] + before.constScanLine(y)[3 * (x + 1) + c];
          square.scanLine(y)[3 * x + c] = uchar(std::nearbyint(sum / 4.0));
        }
  } else {
    for (int y = 0; y < n; ++y) {
      uchar* row = square.scanLine(y);
      for (int x = 0; x < n; ++x) ApplyChannel(type, row + 3 * x);
    }
  }
  // The edited square goes back with its top-left corner at p - (r, r), the same place it was
  // taken from.
  DrawCircleBack(s.canvas, s.p - QPoint(r, r), square);
}

// --- Anchored brushes ------------------------------------------------------------------------

void SnapshotDown(TjanDrawStep& s) {
  // The press stores the picture in working, fixes the anchor at the press point and empties
  // lastArea, so the first move has nothing to restore.
  s.SnapshotPicture();
  s.st.anchor = s.p;
  s.st.lastArea = QRect();
}

// The snapshot back where the last step drew, which is all the brush ever changed.
void RestoreLastArea(TjanDrawStep& s) {
  // Only the part of the last area that lies on the snapshot is copied back; an empty area
  // restores nothing.
  const QRect area = s.st.lastArea.intersected(s.working.rect());
  if (!area.isEmpty()) s.canvas.Draw(area.topLeft(), s.working.copy(area));
  s.st.lastArea = QRect();
}

// The ripple: each pixel moved outward or inward along its ray by a sine of its distance.
void Ripple(QImage& square, double strength) {
  // Reads come from an untouched copy, so pixels moved earlier in the loop do not move again.
  const QImage src = square.copy();
  const int n = square.width();
  const double h = n / 2.0, st = std::max(strength, 1.0);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const double u = c - h, v = h - r, d = std::sqrt(u * u + v * v);
      if (d == 0) continue;  // the centre has no direction
      // The new distance is d plus a sine wave of amplitude h / st with st periods across the
      // radius: with n = 100 (h = 50) and st = 1, d = 25 stays at 25, and d = 12.5 becomes 62.5.
      const double e = d + (h / st) * std::sin(st * d / h * 2 * kPi);
      // Pixels whose new distance is not inside (0, h), like the 62.5 above, are not copied, so
      // those targets keep their old colour.
      if (!(e > 0 && e < h)) continue;
      const int x = int(h + std::nearbyint(e * v / d)), y = int(h + std::nearbyint(e * u / d));
      if (x >= 0 && x < n && y >= 0 && y < n) std::memcpy(square.scanLine(y) + 3 * x, src.constScanLine(r) + 3 * c, 3);
    }
}

// Links a shape name to a style for the squeeze routines; split picks SplitRound over SqueezeHor,
// and transposed runs the routine on the transposed square for the vertical variants.
struct SqueezeStyle {
  const char* shape;
  int style;
  bool split = false, transposed = false;
};

// The Box and Oval names reuse the mbHor and mbRound styles; only transposed sets the Ver ones
// apart.
constexpr SqueezeStyle kSqueezes[] = {
    {"mbHor", F::mbHor},           {"mbTop", F::mbTop},
    {"mbBottom", F::mbBottom},     {"mbDiamond", F::mbDiamond},
    {"mbWaste", F::mbWaste},       {"mbRound", F::mbRound},
    {"mbRound2", F::mbRound2},     {"mbSplitRound", F::mbSplitRound, true},
    {"mbSplitWaste", F::mbSplitWaste, true},
    {"mbHorBox", F::mbHor},        {"mbHorOval", F::mbRound},
    {"mbVerBox", F::mbHor, false, true}, {"mbVerOval", F::mbRound, false, true},
};

// The anchored brush's routine on its square, with a := the drag's direction.
void AnchoredRoutine(const QString& shape, QImage& sq, double a, int r) {
  const auto rounded = [](double v) { return janfx::RoundToInt(v); };
  // The angle runs from -pi to pi and maps to -100..100: a quarter turn (pi / 2) gives 50.
  if (shape == u"brightnessbrush") return F::Lightness(sq, rounded(a * 100 / kPi));
  if (shape == u"contrastbrush") return F::Contrast(sq, rounded(a * 100 / kPi));
  if (shape == u"saturationbrush") return F::Saturation(sq, rounded(a * 100 / kPi));
  // The angle maps to 0..1 and is then clamped to 0.55..0.99: a = 0 gives 0.5, which becomes 0.55.
  if (shape == u"fisheyefixbrush") return F::FishEye(sq, sq, std::clamp(a / kPi / 2 + 0.5, 0.55, 0.99));
  // The twist amount runs from 1 (no angle) to 26 (a half turn either way).
  if (shape == u"twistbrush") return F::Twist(sq, sq, rounded(std::abs(a * 25 / kPi) + 1));
  if (shape == u"rotatebrush") return F::SmoothRotate(sq, sq, r, r, a * 180 / kPi);
  // The ripple strength runs from -9 to 11; Ripple raises anything below 1 to 1.
  if (shape == u"rimplebrush") return Ripple(sq, a * 10 / kPi + 1);
  // A shape not matched above or in this table leaves the square unchanged.
  for (const auto& m : kSqueezes) {
    if (shape != QLatin1String(m.shape)) continue;
    const int amount = rounded(a * 180 / kPi);
    // The vertical variants transpose the square, squeeze it horizontally and transpose it back.
    QImage work = m.transposed ? Transposed(sq) : sq;
    if (m.split)
      F::SplitRound(work, work, amount, m.style);
    else
      F::SqueezeHor(work, work, amount, m.style);
    sq = m.transposed ? Transposed(work) : work;
    return;
  }
}

void AnchoredMove(TjanDrawStep& s) {
  // With Alt the anchor moves with the mouse, which keeps the radius and angle and drags the
  // effect across the picture.
  if (s.Alt()) s.st.anchor += s.p - s.st.previous;
  // Restoring first means each move shows the effect on the untouched snapshot rather than on the
  // previous result.
  RestoreLastArea(s);
  const QPoint anchor = s.st.anchor;
  const int w = s.working.width(), h = s.working.height();
  // The circle stays inside the snapshot: its centre moves inward, and on a picture too small
  // for it the radius shrinks.
  int r = std::max(10, janfx::RoundToInt(std::hypot(double(s.p.x() - anchor.x()), double(s.p.y() - anchor.y()))));
  // The radius is capped at half the picture width and height: the distance from anchor (100, 100)
  // to mouse (130, 140) gives 50, and a 60-wide picture caps it at 30.
  r = std::max(1, std::min({r, w / 2, h / 2}));
  // The centre is kept at least r from every edge; on a 300-wide picture with r = 50, an anchor at
  // x = 20 moves to 50.
  const QPoint c(std::clamp(anchor.x(), r, std::max(r, w - r)), std::clamp(anchor.y(), r, std::max(r, h - r)));
  double dx = s.p.x() - anchor.x();
  if (dx == 0) dx = 0.01;
  // atan2(dx, dy) measures the angle from the downward y axis: dragging straight down gives 0, to
  // the right pi / 2, and straight up close to pi.
  const double a = std::atan2(dx, double(s.p.y() - anchor.y()));
  QImage square = SquareAround(s.working, c, r);
  AnchoredRoutine(s.shape, square, a, r);
  DrawCircleBack(s.canvas, c - QPoint(r, r), square);
  // Records the drawn square so the next move or restore can undo it.
  s.st.lastArea = QRect(c - QPoint(r, r), square.size());
}

void FishEyeMove(TjanDrawStep& s) {
  RestoreLastArea(s);
  // Follows the mouse without an anchor; a pen narrower than 5 gives a radius of 50, and the
  // strength is fixed at 0.9.
  const int r = s.canvas.pen.width < 5 ? 50 : s.canvas.pen.width;
  QImage square = SquareAround(s.working, s.p, r);
  F::FishEye(square, square, 0.9);
  DrawCircleBack(s.canvas, s.p - QPoint(r, r), square);
  s.st.lastArea = QRect(s.p - QPoint(r, r), square.size());
}

// --- Magnifiers ------------------------------------------------------------------------------

void ZoomDown(TjanDrawStep& s) { s.zoom = s.canvas.Copy(s.Image().rect()); }

void ZoomMove(TjanDrawStep& s) {
  // The move does nothing until a press has stored the copy of the picture.
  if (s.zoom.isNull()) return;
  const int r = s.canvas.pen.width < 5 ? 50 : s.canvas.pen.width;
  // A 2r square of the press-time copy around the mouse, cut to the picture, is stretched over the
  // whole canvas; reading from the stored copy keeps the zoom from compounding.
  const QRect square = QRect(s.p - QPoint(r, r), QSize(2 * r, 2 * r)).intersected(s.zoom.rect());
  if (square.isEmpty()) return;
  s.st.zoomRect = square;
  s.canvas.Draw(QPoint(0, 0), janfx::StretchPicture(s.zoom.copy(square), s.Width(), s.Height()));
}

void ZoomUp(TjanDrawStep& s) {
  // "zoombrush" puts the press-time picture back on release; "zoomkeepbrush" leaves the magnified
  // view and switches to freehand with a 2-pixel pen.
  if (s.shape == u"zoombrush") {
    if (!s.zoom.isNull()) s.canvas.Draw(QPoint(0, 0), s.zoom);
    return;
  }
  s.shape = QStringLiteral("freehand");
  s.canvas.pen.width = 2;
}

// --- The gradient brush ----------------------------------------------------------------------

void GradientMove(TjanDrawStep& s) {
  const int d = std::max(s.canvas.pen.width, 1);
  const bool vertical = s.Alt();
  // Horizontal by default, vertical with Alt; three parallel spans are drawn, at offsets -1, 0 and
  // 1 across the direction.
  const QPoint along = vertical ? QPoint(0, 1) : QPoint(1, 0), across = vertical ? QPoint(1, 0) : QPoint(0, 1);
  for (int k = -1; k <= 1; ++k) {
    const QPoint base = s.p + k * across;
    const QPoint from = base - d * along, to = base + d * along;
    // The end colours are read before the span is painted, d pixels to either side of the mouse,
    // clamped to the picture.
    const TColor a = s.canvas.Pixel(ClampTo(s.Image(), from)), b = s.canvas.Pixel(ClampTo(s.Image(), to));
    for (int i = 0; i <= 2 * d; ++i) {
      const QPoint q = from + i * along;
      // Channels are interpolated with integer division: with d = 2 and red going from 0 to 100,
      // the five pixels get 0, 25, 50, 75 and 100.
      s.canvas.SetPixel(q, TColor::FromRgb(a.Red() + (b.Red() - a.Red()) * i / (2 * d),
                                           a.Green() + (b.Green() - a.Green()) * i / (2 * d),
                                           a.Blue() + (b.Blue() - a.Blue()) * i / (2 * d)));
    }
    // The two end pixels take the mean of their neighbours along the span.
    for (QPoint end : {from, to}) {
      // Ends off the picture are skipped; each end on it takes the mean of the pixel inside the
      // span and the one just beyond it.
      if (!s.canvas.Contains(end)) continue;
      s.canvas.SetPixel(end, Mean(s.canvas.Pixel(ClampTo(s.Image(), end - along)), s.canvas.Pixel(ClampTo(s.Image(), end + along))));
    }
  }
}

// Each row names a shape and its press, move and release handlers; a null entry leaves that phase
// without a handler here.
constexpr TjanToolRow kRows[] = {
    {"freehand", nullptr, FreehandMove, nullptr},
    {"mixbrush", MixBrushDown, FreehandMove, nullptr},
    {"vmirror", nullptr, FreehandMove, nullptr},
    {"hmirror", nullptr, FreehandMove, nullptr},
    {"cmirror", nullptr, FreehandMove, nullptr},
    {"mirror4", nullptr, FreehandMove, nullptr},
    {"sym", nullptr, SymMove, nullptr},
    {"spray", nullptr, SprayMove, nullptr},
    {"airbrush", AirbrushDown, nullptr, nullptr},
    {"waveline", nullptr, WaveLineMove, nullptr},
    {"fastwaveline", nullptr, WaveLineMove, nullptr},
    {"colorwaveline", nullptr, WaveLineMove, nullptr},
    {"borderwaveline", nullptr, WaveLineMove, nullptr},
    {"decoline", nullptr, WaveLineMove, nullptr},
    {"bluebrush", SnapshotDown, ChannelMove, nullptr},
    {"greenbrush", SnapshotDown, ChannelMove, nullptr},
    {"redbrush", SnapshotDown, ChannelMove, nullptr},
    {"notbluebrush", SnapshotDown, ChannelMove, nullptr},
    {"notgreenbrush", SnapshotDown, ChannelMove, nullptr},
    {"notredbrush", SnapshotDown, ChannelMove, nullptr},
    {"halfbluebrush", SnapshotDown, ChannelMove, nullptr},
    {"halfgreenbrush", SnapshotDown, ChannelMove, nullptr},
    {"halfredbrush", SnapshotDown, ChannelMove, nullptr},
    {"darkerbrush", SnapshotDown, ChannelMove, nullptr},
    {"lighterbrush", SnapshotDown, ChannelMove, nullptr},
    {"graybrush", SnapshotDown, ChannelMove, nullptr},
    {"rollmixbrush", SnapshotDown, ChannelMove, nullptr},
    {"smoothbrush", SnapshotDown, ChannelMove, nullptr},
    {"brightnessbrush", SnapshotDown, AnchoredMove, nullptr},
    {"contrastbrush", SnapshotDown, AnchoredMove, nullptr},
    {"saturationbrush", SnapshotDown, AnchoredMove, nullptr},
    {"fisheyefixbrush", SnapshotDown, AnchoredMove, nullptr},
    {"fisheyebrush", SnapshotDown, FishEyeMove, nullptr},
    {"twistbrush", SnapshotDown, AnchoredMove, nullptr},
    {"rotatebrush", SnapshotDown, AnchoredMove, nullptr},
    {"rimplebrush", SnapshotDown, AnchoredMove, nullptr},
    {"mbHor", SnapshotDown, AnchoredMove, nullptr},
    {"mbTop", SnapshotDown, AnchoredMove, nullptr},
    {"mbBottom", SnapshotDown, AnchoredMove, nullptr},
    {"mbDiamond", SnapshotDown, AnchoredMove, nullptr},
    {"mbWaste", SnapshotDown, AnchoredMove, nullptr},
    {"mbRound", SnapshotDown, AnchoredMove, nullptr},
    {"mbRound2", SnapshotDown, AnchoredMove, nullptr},
    {"mbSplitRound", SnapshotDown, AnchoredMove, nullptr},
    {"mbSplitWaste", SnapshotDown, AnchoredMove, nullptr},
    {"mbHorBox", SnapshotDown, AnchoredMove, nullptr},
    {"mbHorOval", SnapshotDown, AnchoredMove, nullptr},
    {"mbVerBox", SnapshotDown, AnchoredMove, nullptr},
    {"mbVerOval", SnapshotDown, AnchoredMove, nullptr},
    {"zoombrush", ZoomDown, ZoomMove, ZoomUp},
    {"zoomkeepbrush", ZoomDown, ZoomMove, ZoomUp},
    {"gradientbrush", nullptr, GradientMove, nullptr},
};

}  // namespace

void jantools::SprayAirbrush(TjanCanvas& canvas, QPoint at) {
  // The reach is twice the pen width (pen width at least 1): a pen of width 3 reaches 6 pixels.
  const int reach = 2 * std::max(canvas.pen.width, 1);
  for (int i = 0; i < 20; ++i) {
    const int dx = F::Random(2 * reach + 1) - reach, dy = F::Random(2 * reach + 1) - reach;
    // Only offsets inside the circle of radius reach are painted, so a call can set fewer than 20
    // pixels.
    if (dx * dx + dy * dy <= reach * reach) canvas.SetPixel(at + QPoint(dx, dy), canvas.pen.color);
  }
}

std::span<const TjanToolRow> jantools::BrushRows() { return kRows; }
