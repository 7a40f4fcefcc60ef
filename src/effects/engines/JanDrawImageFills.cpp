// Drawing tools that fill: shaded ellipses, interpolated rectangles and columns, decorated bars
// and ovals, and the texture fills with their blurred variants.
#include "effects/engines/JanDrawTools.h"
#include "effects/engines/janPaintFX.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace jantools;

namespace {

constexpr double kPi = std::numbers::pi;

// Channels as plain ints, so interpolation can run outside 0..255 before ToQRgb clamps the result.
struct Rgb {
  int r, g, b;
};

Rgb ToRgb(TColor c) { return {c.Red(), c.Green(), c.Blue()}; }
Rgb ToRgb(QRgb v) { return {qRed(v), qGreen(v), qBlue(v)}; }
QRgb ToQRgb(Rgb c) {
  return qRgb(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

// The rectangle between the press point and the current mouse point, whichever way the drag went.
QRect DragRect(const TjanDrawStep& s) { return QRect(s.st.start, s.p).normalized(); }

// --- The shaded ellipse ----------------------------------------------------------------------

// The mean of the four neighbours of (x, y), those on the picture.
QRgb NeighbourMean(const QImage& img, int x, int y) {
  int r = 0, g = 0, b = 0, n = 0;
  for (QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
    const QPoint q(x + d.x(), y + d.y());
    if (!img.rect().contains(q)) continue;
    // Pixels are read as 32-bit QRgb values; a corner pixel averages only its two neighbours on
    // the picture.
    const QRgb v = reinterpret_cast<const QRgb*>(img.constScanLine(q.y()))[q.x()];
    r += qRed(v), g += qGreen(v), b += qBlue(v), ++n;
  }
  return n ? qRgb(r / n, g / n, b / n) : qRgb(0, 0, 0);
}

// An ellipse of half-axes (rx, ry) about c, drawn as horizontal spans, each a gradient from `a`
// at its left end to `b` at its right end; the pixel just outside each end is smoothed.
void ShadedEllipse(TjanCanvas& canvas, QPointF c, double rx, double ry, Rgb a, Rgb b) {
  QImage& img = *canvas.Image();
  // Axes under half a pixel draw nothing.
  if (rx < 0.5 || ry < 0.5) return;
  const int top = int(std::nearbyint(c.y() - ry)), bottom = int(std::nearbyint(c.y() + ry));
  for (int y = std::max(top, 0); y <= std::min(bottom, img.height() - 1); ++y) {
    const double dy = (y - c.y()) / ry;
    if (std::abs(dy) > 1) continue;
    // Each row's half-width follows the ellipse equation: at dy = 0.6 it is 0.8 rx.
    const double half = rx * std::sqrt(1 - dy * dy);
    const int l = int(std::nearbyint(c.x() - half)), r = int(std::nearbyint(c.x() + half));
    const int len = std::max(r - l, 1);
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = std::max(l, 0); x <= std::min(r, img.width() - 1); ++x) {
      const int k = x - l;
      // Integer interpolation across the row: with len = 10 and red going from 0 to 200, the pixel
      // at k = 5 gets 100.
      row[x] = ToQRgb({a.r + (b.r - a.r) * k / len, a.g + (b.g - a.g) * k / len, a.b + (b.b - a.b) * k / len});
    }
    // The pixels just past each end take the mean of their neighbours, which include the end of
    // the span just written.
    if (l - 1 >= 0 && l - 1 < img.width()) row[l - 1] = NeighbourMean(img, l - 1, y);
    if (r + 1 >= 0 && r + 1 < img.width()) row[r + 1] = NeighbourMean(img, r + 1, y);
  }
  // Marks the ellipse's bounds plus a margin that covers the smoothed end pixels.
  canvas.MarkChanged(QRect(int(c.x() - rx) - 2, top - 1, int(2 * rx) + 5, bottom - top + 3));
}

// The size of ellipse i of n along a row of rendered shapes.
double SphereSize(const QString& shape, int i, int n) {
  // t is the centre of cell i as a fraction of the row: for n = 4 "dropletsphere" gives about
  // 0.38, 0.92, 0.92, 0.38.
  const double t = (i + 0.5) / n;
  if (shape == u"dropletsphere") return std::sin(kPi * t);
  if (shape == u"wavesphere") return 0.5 + 0.5 * std::abs(std::sin(2 * kPi * t));
  // Like the wave, but scaled by (i + 1) / n, so the shapes grow along the row.
  if (shape == u"risingwavesphere") return (i + 1.0) / n * (0.5 + 0.5 * std::abs(std::sin(2 * kPi * t)));
  // Any other shape, such as "multisphere", uses full size for every ellipse.
  return 1;
}

void SphereUp(TjanDrawStep& s) {
  // Nothing is drawn when Finish returns false.
  if (!Finish(s)) return;
  Rgb a = ToRgb(s.st.penColor), b = ToRgb(s.st.brushColor);
  // With Alt the colours come from the picture under the press and release points.
  if (s.Alt()) a = ToRgb(s.canvas.Pixel(s.st.start)), b = ToRgb(s.canvas.Pixel(s.p));
  const QRect r = DragRect(s);
  if (s.shape == u"intersphere") {
    ShadedEllipse(s.canvas, QRectF(r).center(), r.width() / 2.0, r.height() / 2.0, a, b);
    return;
  }
  // Ellipses are laid along the longer side, one per square cell: a 300 x 100 drag gives three
  // cells of 100; the shorter side is at least 1 so the division is defined.
  const bool across = r.width() >= r.height();
  const int longer = across ? r.width() : r.height(), shorter = std::max(across ? r.height() : r.width(), 1);
  const int n = std::clamp(longer / shorter, 1, 1000);
  const double cell = double(longer) / n;
  for (int i = 0; i < n; ++i) {
    const double f = SphereSize(s.shape, i, n);
    const double along = (across ? r.left() : r.top()) + cell * (i + 0.5);
    const QPointF c = across ? QPointF(along, r.top() + r.height() / 2.0) : QPointF(r.left() + r.width() / 2.0, along);
    const double ra = cell / 2 * f, rc = shorter / 2.0 * f;
    ShadedEllipse(s.canvas, c, across ? ra : rc, across ? rc : ra, a, b);
  }
}

// --- Interpolated rectangle and columns ------------------------------------------------------

void InterRectUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const QRect r = DragRect(s).intersected(s.Image().rect());
  if (r.isEmpty()) return;
  auto px = [&](int x, int y) { return ToRgb(reinterpret_cast<const QRgb*>(s.Image().constScanLine(y))[x]); };
  const Rgb c00 = px(r.left(), r.top()), c10 = px(r.right(), r.top());
  const Rgb c01 = px(r.left(), r.bottom()), c11 = px(r.right(), r.bottom());
  // Weights in 20-bit fixed point.
  constexpr int64_t kOne = int64_t(1) << 20;
  // A one-pixel-wide or one-pixel-tall rectangle uses 1 as divisor, so its weights stay defined.
  const int64_t w = std::max(r.width() - 1, 1), h = std::max(r.height() - 1, 1);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    // 64-bit arithmetic keeps (y - top) * 2^20 from overflowing on tall rectangles; at the middle
    // row of an 11-row rectangle fy is half of kOne.
    const int64_t fy = (y - r.top()) * kOne / h;
    auto* row = reinterpret_cast<QRgb*>(s.Image().scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      const int64_t fx = (x - r.left()) * kOne / w;
      auto mix = [&](int a, int b, int c, int d) {
        const int64_t top = a * (kOne - fx) + b * fx, bottom = c * (kOne - fx) + d * fx;
        // Each row is first blended between the left and right corners, then the top and bottom
        // results are blended by fy, shifting out the 20 fraction bits at each stage.
        return int(((top >> 20) * (kOne - fy) + (bottom >> 20) * fy) >> 20);
      };
      row[x] = ToQRgb({mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b)});
    }
  }
  s.canvas.MarkChanged(r);
}

void InterColumnUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const QRect r = DragRect(s).intersected(s.Image().rect());
  if (r.isEmpty()) return;
  // Every row gets the same left-to-right gradient, from the top-left colour to the bottom-right
  // colour.
  const Rgb a = ToRgb(s.canvas.Pixel(r.topLeft())), b = ToRgb(s.canvas.Pixel(r.bottomRight()));
  const int len = std::max(r.width() - 1, 1);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(s.Image().scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      const int k = x - r.left();
      row[x] = ToQRgb({a.r + (b.r - a.r) * k / len, a.g + (b.g - a.g) * k / len, a.b + (b.b - a.b) * k / len});
    }
  }
  s.canvas.MarkChanged(r);
}

// --- Decorated bar and oval ------------------------------------------------------------------

void DecoUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  const TjanPen keep = s.canvas.pen;
  const TjanBrushStyle keepStyle = s.canvas.brush.style;
  s.canvas.brush.style = TjanBrushStyle::Clear;
  // One pass per 3 pixels of horizontal drag: a 30-pixel drag gives 10 passes, with pen widths 30,
  // 28, ... 12.
  const int n = std::clamp(std::abs(s.p.x() - s.st.start.x()) / 3, 1, 10000);
  const int first = std::max(30, keep.width);
  // The colour steps from the brush colour toward the pen colour without quite reaching it at the
  // last pass.
  const Rgb from = ToRgb(s.st.brushColor), to = ToRgb(s.st.penColor);
  for (int k = 0; k < n; ++k) {
    s.canvas.pen.width = std::max(first - 2 * k, 1);
    s.canvas.pen.color = TColor::FromRgb(from.r + (to.r - from.r) * k / n, from.g + (to.g - from.g) * k / n,
                                         from.b + (to.b - from.b) * k / n);
    if (s.shape == u"decobar")
      s.canvas.Line(s.st.start, s.p);
    else
      s.canvas.Ellipse(s.st.start, s.p);
  }
  // The pen and brush style are put back, since the passes change width and colour, and the brush
  // was set to Clear so ovals stay unfilled.
  s.canvas.pen = keep;
  s.canvas.brush.style = keepStyle;
}

// --- Texture fills ---------------------------------------------------------------------------

TColor Scaled(TColor c, double f) {
  // Scales each channel and caps it at 255.
  return TColor::FromRgb(std::min(255, int(c.Red() * f)), std::min(255, int(c.Green() * f)), std::min(255, int(c.Blue() * f)));
}
TColor Lighter(TColor c) {
  // Moves each channel halfway to white.
  return TColor::FromRgb((c.Red() + 255) / 2, (c.Green() + 255) / 2, (c.Blue() + 255) / 2);
}

QPoint RandomIn(const QRect& cell, int w, int h) {
  // A random point in the cell, taking its range from TjanPaintFX::Random.
  return cell.topLeft() + QPoint(TjanPaintFX::Random(w), TjanPaintFX::Random(h));
}

void Texture(TjanDrawStep& s, const QString& kind) {
  const int minimum = kind == u"lines" ? 1 : 3;
  // The drag size sets the tile size, at least 1 for lines and 3 for the other kinds; tiles start
  // at (0, 0) and the last ones may reach past the picture.
  const int cw = std::max(std::abs(s.p.x() - s.st.start.x()), minimum);
  const int ch = std::max(std::abs(s.p.y() - s.st.start.y()), minimum);
  const TjanPen keepPen = s.canvas.pen;
  const TjanBrush keepBrush = s.canvas.brush;
  const TColor pen = keepPen.color;
  for (int y = 0; y < s.Height(); y += ch) {
    for (int x = 0; x < s.Width(); x += cw) {
      const QRect cell(x, y, cw, ch);
      if (kind == u"lines") {
        for (int i = 0; i < 10; ++i) {
          const QPoint a = RandomIn(cell, cw, ch), b = RandomIn(cell, cw, ch);
          // Each line is drawn three times: a lighter copy up-left, a darker one down-right, then
          // the pen colour on top, for a raised look.
          s.canvas.pen.color = Lighter(pen);
          s.canvas.Line(a - QPoint(1, 1), b - QPoint(1, 1));
          s.canvas.pen.color = Scaled(pen, 0.5);
          s.canvas.Line(a + QPoint(1, 1), b + QPoint(1, 1));
          s.canvas.pen.color = pen;
          s.canvas.Line(a, b);
        }
      } else if (kind == u"rects" || kind == u"ovals") {
        for (int i = 0; i < 3; ++i) {
          const QPoint a = RandomIn(cell, cw, ch), b = RandomIn(cell, cw, ch);
          // Shadow, highlight and then the shape itself, each filled solid in its own colour.
          const std::pair<QPoint, TColor> layers[] = {
              {QPoint(2, 2), Scaled(pen, 0.5)}, {QPoint(-2, -2), Lighter(pen)}, {QPoint(0, 0), pen}};
          for (const auto& [offset, colour] : layers) {
            s.canvas.pen.color = colour;
            s.canvas.brush = {colour, TjanBrushStyle::Solid};
            if (kind == u"rects")
              s.canvas.Rectangle(a + offset, b + offset);
            else
              s.canvas.Ellipse(a + offset, b + offset);
          }
        }
      } else {
        for (int i = 0; i < 10; ++i) {
          const QPoint q[] = {RandomIn(cell, cw, ch), RandomIn(cell, cw, ch), RandomIn(cell, cw, ch), RandomIn(cell, cw, ch)};
          // Four random points per figure, ten figures per tile.
          if (kind == u"poly")
            s.canvas.Polygon(q);
          else
            s.canvas.PolyBezier(q);
        }
      }
      // The pen and brush are restored after every tile because the layers above change them.
      s.canvas.pen = keepPen;
      s.canvas.brush = keepBrush;
    }
  }
}

// Drops the three-letter prefix to get the texture kind.
QString TextureKind(const QString& shape) { return shape.mid(3); }  // "texlines" -> "lines"

void TextureUp(TjanDrawStep& s) {
  if (Finish(s)) Texture(s, TextureKind(s.shape));
}

// A 5 x 5 ring: the sixteen border pixels of the square, each weighing one; edges clamped.
QImage RingBlur(const QImage& src) {
  QImage dst(src.size(), QImage::Format_BGR888);
  const int w = src.width(), h = src.height();
  for (int y = 0; y < h; ++y) {
    uchar* d = dst.scanLine(y);
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          // Only the sixteen border pixels of the 5 x 5 square count; the centre and the inner 3 x
          // 3 are left out.
          if (std::abs(dx) != 2 && std::abs(dy) != 2) continue;
          const uchar* q = src.constScanLine(std::clamp(y + dy, 0, h - 1)) + 3 * std::clamp(x + dx, 0, w - 1);
          sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
        }
      for (int c = 0; c < 3; ++c) d[3 * x + c] = uchar(sum[c] / 16);
    }
  }
  return dst;
}

void BlurTextureUp(TjanDrawStep& s) {
  if (!Finish(s)) return;
  Texture(s, s.shape.mid(4));  // "blurlines" -> "lines"
  // The whole picture, with the texture just drawn, is copied over working; "blurrects" gets an
  // extra Blur before the ring blur is drawn over the whole picture.
  s.working = s.canvas.Copy(s.Image().rect());
  if (s.shape == u"blurrects") TjanPaintFX::Blur(s.working, 4);
  s.canvas.Draw(QPoint(0, 0), RingBlur(s.working));
}

constexpr TjanToolRow kRows[] = {
    {"intersphere", nullptr, RubberEllipse, SphereUp},
    {"multisphere", nullptr, RubberRect, SphereUp},
    {"dropletsphere", nullptr, RubberRect, SphereUp},
    {"wavesphere", nullptr, RubberRect, SphereUp},
    {"risingwavesphere", nullptr, RubberRect, SphereUp},
    {"interprect", nullptr, RubberRect, InterRectUp},
    {"intercolumn", nullptr, RubberRect, InterColumnUp},
    {"decobar", nullptr, RubberLine, DecoUp},
    {"decooval", nullptr, RubberEllipse, DecoUp},
    {"texlines", nullptr, RubberRect, TextureUp},
    {"texrects", nullptr, RubberRect, TextureUp},
    {"texpoly", nullptr, RubberRect, TextureUp},
    {"texcurves", nullptr, RubberRect, TextureUp},
    {"texovals", nullptr, RubberRect, TextureUp},
    {"blurlines", nullptr, RubberRect, BlurTextureUp},
    {"blurrects", nullptr, RubberRect, BlurTextureUp},
    {"blurpoly", nullptr, RubberRect, BlurTextureUp},
    {"blurcurves", nullptr, RubberRect, BlurTextureUp},
    {"blurovals", nullptr, RubberRect, BlurTextureUp},
};

}  // namespace

std::span<const TjanToolRow> jantools::FillRows() { return kRows; }
