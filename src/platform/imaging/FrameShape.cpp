#include "platform/imaging/FrameShape.h"

#include <algorithm>

namespace {

// The colour of a pixel of the frame ring: `d` is its distance from the shape's nearest edge,
// `highSide` true when that edge is the top or the left one.
struct Ring {
  int border, outer, inner;
  QRgb borderColor, outerHigh, outerLow, innerHigh, innerLow;
  int Width() const { return border + outer + inner; }
  QRgb ColorAt(int d, bool highSide) const {
    if (d < border) return borderColor;
    if (d < border + outer) return highSide ? outerLow : outerHigh;  // inset
    return highSide ? innerHigh : innerLow;                          // raised
  }
};

}  // namespace

QImage DrawFrameShape(QImage picture, const TFrameShapeSettings& s) {
  if (picture.isNull()) return picture;
  // A picture shared with its caller is copied when the first row is written.
  QImage out = picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32
                   ? std::move(picture)
                   : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB32);
  const int w = out.width();
  const int h = out.height();
  const int dx = std::max(0, s.ShadowDepthX);
  const int dy = std::max(0, s.ShadowDepthY);
  const int sw = w - dx;  // the shape's size
  const int sh = h - dy;
  if (sw <= 0 || sh <= 0) return out;

  const Ring ring{std::max(0, s.BorderWidth), std::max(0, s.OuterBandWidth), std::max(0, s.InnerBandWidth),
                  ToQColor(s.BorderColor).rgb(), ToQColor(s.OuterHighlightColor).rgb(),
                  ToQColor(s.OuterShadowColor).rgb(), ToQColor(s.InnerHighlightColor).rgb(),
                  ToQColor(s.InnerShadowColor).rgb()};
  const int rw = ring.Width();
  const QRgb shadow = ToQColor(s.ShadowColor).rgb();

  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    if (y >= sh) {
      // Below the shape: the bottom strip of the shadow, from the depth on.
      std::fill(row + std::min(dx, w), row + w, shadow);
      continue;
    }
    if (y >= dy) std::fill(row + sw, row + w, shadow);  // the right strip of the shadow
    const int dt = y;
    const int db = sh - 1 - y;
    const bool fullRow = std::min(dt, db) < rw;
    const auto paint = [&](int x) {
      const int dl = x;
      const int dr = sw - 1 - x;
      const int d = std::min({dl, dr, dt, db});
      if (d >= rw) return;
      // The nearest edge decides the bevel side; on a mitre the top and left edges win.
      const bool highSide = std::min(dl, dt) <= std::min(dr, db);
      row[x] = ring.ColorAt(d, highSide);
    };
    if (fullRow) {
      for (int x = 0; x < sw; ++x) paint(x);
    } else {
      for (int x = 0; x < std::min(rw, sw); ++x) paint(x);
      for (int x = std::max(rw, sw - rw); x < sw; ++x) paint(x);
    }
  }
  return out;
}
