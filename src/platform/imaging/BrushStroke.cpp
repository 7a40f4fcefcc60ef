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

void BrushStroke::Dab(const QPointF& centre) {
  const int w = target_.width(), h = target_.height();
  const double r = settings_.Size / 2.0;
  const double edge = settings_.SoftEdge;
  const int x0 = std::max(0, int(std::floor(centre.x() - r)));
  const int x1 = std::min(w - 1, int(std::ceil(centre.x() + r)));
  const int y0 = std::max(0, int(std::floor(centre.y() - r)));
  const int y1 = std::min(h - 1, int(std::ceil(centre.y() + r)));
  const QRgb colour = settings_.Color;
  const double r2 = r * r;
  const double inner = edge > 0.0 ? std::max(0.0, r - edge) : r;
  const double inner2 = inner * inner;
  const bool circle = settings_.Shape == BrushShape::Circle;
  const int opacity = settings_.Opacity;
  for (int y = y0; y <= y1; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(target_.scanLine(y));
    const QRgb* old = reinterpret_cast<const QRgb*>(before_.constScanLine(y));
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
      cov[x] = uint8_t(a);
      const QRgb o = old[x];
      auto mix = [a](int from, int to) { return (from * (255 - a) + to * a + 127) / 255; };
      line[x] = qRgba(mix(qRed(o), qRed(colour)), mix(qGreen(o), qGreen(colour)), mix(qBlue(o), qBlue(colour)),
                      mix(qAlpha(o), 255));
    }
  }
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
