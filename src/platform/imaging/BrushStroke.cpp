/*
 * Paints brush and clone strokes in place on a 32-bit picture. The constructor normalises the
 * settings, snapshots the picture into before_ and zeroes a per-pixel coverage buffer. MoveTo and
 * LineTo turn a path into dab centres, and Dab clips each dab's box to the picture and picks a
 * DabRows instantiation. DabRows blends every covered pixel from its snapshot colour by the
 * highest coverage seen so far and grows changed_. Free helpers read gallery tags and the size
 * field, convert soft-edge percents and give the Saturation blend.
 */
#include "platform/imaging/BrushStroke.h"

#include <QString>
#include <algorithm>
#include <cmath>

BrushStroke::BrushStroke(QImage& target, const BrushSettings& settings)
    : target_(target), settings_(settings) {
  // target_ is a reference, so the conversion replaces the caller's picture; before_ is copied
  // afterwards so both share one format.
  if (target_.format() != QImage::Format_ARGB32 && target_.format() != QImage::Format_RGB32)
    target_ = target_.convertToFormat(QImage::Format_ARGB32);
  settings_.Size = std::max(1, settings_.Size);
  // SoftEdge may exceed the radius; DabRows then starts the fall-off at the dab's centre.
  settings_.SoftEdge = std::clamp(settings_.SoftEdge, 0, settings_.Size);
  settings_.Opacity = std::clamp(settings_.Opacity, 0, 255);
  before_ = target_.copy();
  // One byte per pixel, row-major; 0 means no dab has reached the pixel in this stroke.
  coverage_.assign(size_t(target_.width()) * size_t(target_.height()), 0);
}

// Coverage is not reset, so a second MoveTo in the same stroke still never lowers a pixel's
// weight.
void BrushStroke::MoveTo(const QPointF& p) {
  Dab(p);
  last_ = p;
  hasLast_ = true;
}

void BrushStroke::LineTo(const QPointF& p) {
  if (!hasLast_) {
    MoveTo(p);
    return;
  }
  // Size 50 gives a step of 12.5; a 100-pixel segment gets n = 8 dabs, the first one step past
  // last_ (already dabbed) and the last exactly at p. A zero-length segment still dabs once at p.
  const double step = std::max(1.0, settings_.Size / 4.0);
  const QPointF d = p - last_;
  const double length = std::hypot(d.x(), d.y());
  const int n = std::max(1, int(std::ceil(length / step)));
  for (int i = 1; i <= n; ++i) Dab(last_ + d * (double(i) / n));
  last_ = p;
}

namespace {

// (from x (255 - a) + to x a) / 255, rounded.
inline int Mix(int from, int to, int a) {
  const int v = from * (255 - a) + to * a + 128;
  // Divides by 255 without a division: for from 0, to 255, a 255, v = 65153 and (65153 + 254) >> 8
  // = 255.
  return (v + (v >> 8)) >> 8;
}

// HSL saturation of a colour, 0..1.
double SaturationOf(QRgb c) {
  const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
  const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
  const int room = 255 - std::abs(hi + lo - 255);  // (1 - |2L - 1|) x 255
  return room > 0 ? double(hi - lo) / room : 0.0;
}

// The colour with its hue and lightness and the HSL saturation `s`. For a fixed hue and lightness
// every channel lies on a line through the grey of that lightness, its distance proportional to
// the saturation.
inline QRgb WithSaturation(QRgb c, float s) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi == lo) return c;  // grey has no hue to saturate
  const float light = (hi + lo) * 0.5f;
  // Scales the channels' spread about the grey by target over current saturation: (200,100,100)
  // with s 0.238 has light 150 and factor 0.5, giving (175,125,125), same lightness and half the
  // spread.
  const float factor = s * float(255 - std::abs(hi + lo - 255)) / float(hi - lo);
  // Within 0..255 but for rounding: the sum stays above -0.5, so truncation rounds.
  auto channel = [&](int v) { return std::clamp(int(light + (float(v) - light) * factor + 0.5f), 0, 255); };
  return qRgba(channel(r), channel(g), channel(b), qAlpha(c));
}

enum class Paint { Colour, Saturation, Clone };

}  // namespace

int SoftEdgePixels(int size, int percent) { return int(std::nearbyint(double(size) * percent / 100.0)); }

QRgb SaturationBlend(QRgb picture, QRgb brush) { return WithSaturation(picture, float(SaturationOf(brush))); }

void BrushStroke::Dab(const QPointF& centre) {
  const int w = target_.width(), h = target_.height();
  // If target_ was reassigned to another size, before_ and coverage_ no longer line up with it, so
  // the dab is dropped.
  if (before_.size() != target_.size()) return;  // the picture was replaced under the stroke
  const double r = settings_.Size / 2.0;
  const int x0 = std::max(0, int(std::floor(centre.x() - r)));
  // Centre (10, 10) with Size 5 gives r 2.5 and columns 7 to 13, a box wider than the exact
  // per-pixel test needs.
  const int x1 = std::min(w - 1, int(std::ceil(centre.x() + r)));
  const int y0 = std::max(0, int(std::floor(centre.y() - r)));
  const int y1 = std::min(h - 1, int(std::ceil(centre.y() + r)));
  if (x0 > x1 || y0 > y1) return;
  // A clone offset wins over the blend operation; every operation other than Saturation paints as
  // Colour.
  if (clone_) DabRows<int(Paint::Clone)>(centre, x0, x1, y0, y1);
  else if (settings_.Operation == kBlendSaturation) DabRows<int(Paint::Saturation)>(centre, x0, x1, y0, y1);
  else DabRows<int(Paint::Colour)>(centre, x0, x1, y0, y1);
}

template <int kind>
void BrushStroke::DabRows(const QPointF& centre, int x0, int x1, int y0, int y1) {
  constexpr Paint paint = Paint(kind);
  const int w = target_.width(), h = target_.height();
  const double r = settings_.Size / 2.0;
  const double edge = settings_.SoftEdge;
  const QRgb colour = settings_.Color;
  const double r2 = r * r;
  // Size 50, SoftEdge 4: r 25, inner 21, 63.75 weight per pixel of fall-off, so a pixel centre 23
  // from the dab centre gets int(2 x 63.75 + 0.5) = 128. With no soft edge every covered pixel
  // gets Opacity.
  const double inner = edge > 0.0 ? std::max(0.0, r - edge) : r;
  const double inner2 = inner * inner;
  const double weightPerPixel = edge > 0.0 ? settings_.Opacity / edge : 0.0;
  const bool circle = settings_.Shape == BrushShape::Circle;
  const int opacity = settings_.Opacity;
  const float brushSaturation = paint == Paint::Saturation ? float(SaturationOf(colour)) : 0.0f;
  const int dxClone = clone_ ? clone_->x() : 0, dyClone = clone_ ? clone_->y() : 0;
  const double cx = centre.x();
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = y0; y <= y1; ++y) {
    const double dy = std::fabs(y + 0.5 - centre.y());
    if (dy > r) continue;
    const QRgb* from = nullptr;
    if constexpr (paint == Paint::Clone) {
      const int sy = y + dyClone;
      if (sy < 0 || sy >= h) continue;
      // Reads the snapshot, not target_, so a clone stroke never copies paint it laid down itself;
      // from[x] is column x + dxClone.
      from = reinterpret_cast<const QRgb*>(before_.constScanLine(sy)) + dxClone;
    }
    // The pixels of this row the dab can reach (the exact test below decides).
    int xa = x0, xb = x1;
    if (circle) {
      const double half = std::sqrt(std::max(0.0, r2 - dy * dy));
      xa = std::max(x0, int(std::floor(cx - half - 0.5)));
      xb = std::min(x1, int(std::ceil(cx + half - 0.5)));
    }
    if constexpr (paint == Paint::Clone) {
      // Keeps x + dxClone inside 0..w-1 so from[x] stays within its row.
      xa = std::max(xa, -dxClone);
      xb = std::min(xb, w - 1 - dxClone);
    }
    if (xa > xb) continue;
    QRgb* line = reinterpret_cast<QRgb*>(target_.scanLine(y));
    const QRgb* old = reinterpret_cast<const QRgb*>(before_.constScanLine(y));
    uint8_t* cov = coverage_.data() + size_t(y) * w;
    const double dy2 = dy * dy;
    int rowLeft = w, rowRight = -1;
    for (int x = xa; x <= xb; ++x) {
      const double dx = std::fabs(x + 0.5 - cx);
      int a;
      if (circle) {
        const double d2 = dx * dx + dy2;
        if (d2 > r2) continue;
        a = d2 <= inner2 ? opacity : int((r - std::sqrt(d2)) * weightPerPixel + 0.5);
      } else {
        const double d = std::max(dx, dy);
        if (d > r) continue;
        a = d <= inner ? opacity : int((r - d) * weightPerPixel + 0.5);
      }
      // Only a higher coverage repaints; since the blend starts from the snapshot, overlapping
      // dabs do not build up.
      if (a <= cov[x]) continue;
      cov[x] = uint8_t(a);
      const QRgb o = old[x];
      QRgb to;
      // Colour paints opaque, so a transparent pixel's alpha rises with the weight; Saturation
      // keeps the picture's alpha and Clone takes the source's.
      int toAlpha = 255;
      if constexpr (paint == Paint::Clone) {
        to = from[x];
        toAlpha = qAlpha(to);
      } else if constexpr (paint == Paint::Saturation) {
        to = WithSaturation(o, brushSaturation);
        toAlpha = qAlpha(o);
      } else {
        to = colour;
      }
      const QRgb mixed = qRgba(Mix(qRed(o), qRed(to), a), Mix(qGreen(o), qGreen(to), a),
                               Mix(qBlue(o), qBlue(to), a), Mix(qAlpha(o), toAlpha, a));
      // Pixels whose result equals what is already there do not grow the changed rectangle.
      if (mixed == line[x]) continue;
      line[x] = mixed;
      rowLeft = std::min(rowLeft, x);
      rowRight = x;
    }
    if (rowRight >= 0) {
      left = std::min(left, rowLeft);
      right = std::max(right, rowRight);
      top = std::min(top, y);
      bottom = y;
    }
  }
  // Uniting with an empty changed_ yields just this dab's rectangle.
  if (right >= 0) changed_ |= QRect(QPoint(left, top), QPoint(right, bottom));
}

// Tag 150 gives soft, size 50; 299 gives hard, size 100; 100, 300 or any negative tag leaves soft
// alone and sets 50.
void BrushFromGalleryTag(int tag, bool& soft, int& size) {
  const int kind = tag / 100;
  const int rest = tag % 100;
  if ((kind != 1 && kind != 2) || rest == 0 || tag < 0) {
    size = 50;
    return;
  }
  soft = kind == 1;
  size = rest == 99 ? 100 : rest;
}

// toLongLong takes only whole numbers, so "12.5" or an empty field keeps last; "500" gives 300 and
// "-7" gives 1.
int ParseBrushSize(const QString& text, int last) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return last;
  return int(std::clamp<qlonglong>(v, 1, 300));
}
