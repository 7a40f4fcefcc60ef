#include "platform/imaging/BrushStroke.h"

#include <QString>
#include <algorithm>
#include <cmath>

BrushStroke::BrushStroke(QImage& target, const BrushSettings& settings)
    : target_(target), settings_(settings) {
  if (target_.format() != QImage::Format_ARGB32 && target_.format() != QImage::Format_RGB32)
    target_ = target_.convertToFormat(QImage::Format_ARGB32);
  settings_.Size = std::max(1, settings_.Size);
  settings_.SoftEdge = std::clamp(settings_.SoftEdge, 0, settings_.Size);
  settings_.Opacity = std::clamp(settings_.Opacity, 0, 255);
  before_ = target_.copy();
  coverage_.assign(size_t(target_.width()) * size_t(target_.height()), 0);
}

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
  const double step = std::max(1.0, settings_.Size / 4.0);
  const QPointF d = p - last_;
  const double length = std::hypot(d.x(), d.y());
  const int n = std::max(1, int(std::ceil(length / step)));
  for (int i = 1; i <= n; ++i) Dab(last_ + d * (double(i) / n));
  last_ = p;
}

namespace {

inline int Mix(int from, int to, int a) { return (from * (255 - a) + to * a + 127) / 255; }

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
QRgb WithSaturation(QRgb c, double s) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi == lo) return c;  // grey has no hue to saturate
  const double light = (hi + lo) / 2.0;
  const double factor = s * (255 - std::abs(hi + lo - 255)) / double(hi - lo);
  auto channel = [&](int v) { return std::clamp(int(std::lround(light + (v - light) * factor)), 0, 255); };
  return qRgba(channel(r), channel(g), channel(b), qAlpha(c));
}

}  // namespace

int SoftEdgePixels(int size, int percent) { return int(std::nearbyint(double(size) * percent / 100.0)); }

QRgb SaturationBlend(QRgb picture, QRgb brush) { return WithSaturation(picture, SaturationOf(brush)); }

void BrushStroke::Dab(const QPointF& centre) {
  const int w = target_.width(), h = target_.height();
  if (before_.size() != target_.size()) return;  // the picture was replaced under the stroke
  const double r = settings_.Size / 2.0;
  const double edge = settings_.SoftEdge;
  const int x0 = std::max(0, int(std::floor(centre.x() - r)));
  const int x1 = std::min(w - 1, int(std::ceil(centre.x() + r)));
  const int y0 = std::max(0, int(std::floor(centre.y() - r)));
  const int y1 = std::min(h - 1, int(std::ceil(centre.y() + r)));
  if (x0 > x1 || y0 > y1) return;
  const QRgb colour = settings_.Color;
  const double r2 = r * r;
  const double inner = edge > 0.0 ? std::max(0.0, r - edge) : r;
  const double inner2 = inner * inner;
  const bool circle = settings_.Shape == BrushShape::Circle;
  const int opacity = settings_.Opacity;
  const bool saturation = !clone_ && settings_.Operation == kBlendSaturation;
  const double brushSaturation = saturation ? SaturationOf(colour) : 0.0;
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = y0; y <= y1; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(target_.scanLine(y));
    const QRgb* old = reinterpret_cast<const QRgb*>(before_.constScanLine(y));
    const QRgb* from = nullptr;
    if (clone_) {
      const int sy = y + clone_->y();
      if (sy < 0 || sy >= h) continue;
      from = reinterpret_cast<const QRgb*>(before_.constScanLine(sy)) + clone_->x();
    }
    uint8_t* cov = coverage_.data() + size_t(y) * w;
    const double dy = std::fabs(y + 0.5 - centre.y());
    for (int x = x0; x <= x1; ++x) {
      const double dx = std::fabs(x + 0.5 - centre.x());
      int a;
      if (circle) {
        const double d2 = dx * dx + dy * dy;
        if (d2 > r2) continue;
        a = d2 <= inner2 ? opacity : int((r - std::sqrt(d2)) / edge * opacity + 0.5);
      } else {
        const double d = std::max(dx, dy);
        if (d > r) continue;
        a = d <= inner ? opacity : int((r - d) / edge * opacity + 0.5);
      }
      if (a <= cov[x]) continue;
      const QRgb o = old[x];
      QRgb to;
      if (from) {
        const int sx = x + clone_->x();
        if (sx < 0 || sx >= w) continue;
        to = from[x];
      } else if (saturation) {
        to = WithSaturation(o, brushSaturation);
      } else {
        to = colour;
      }
      cov[x] = uint8_t(a);
      const int toAlpha = from || saturation ? qAlpha(to) : 255;
      const QRgb mixed = qRgba(Mix(qRed(o), qRed(to), a), Mix(qGreen(o), qGreen(to), a),
                               Mix(qBlue(o), qBlue(to), a), Mix(qAlpha(o), toAlpha, a));
      if (mixed == line[x]) continue;
      line[x] = mixed;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) changed_ |= QRect(QPoint(left, top), QPoint(right, bottom));
}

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

int ParseBrushSize(const QString& text, int last) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return last;
  return int(std::clamp<qlonglong>(v, 1, 300));
}
