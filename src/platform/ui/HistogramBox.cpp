/*
 * Shows 256 histogram counts as vertical bars in a fixed 332 x 80 widget. Update computes the
 * counts for the channel in Kind, and SetCounts stores them and schedules a repaint. paintEvent
 * scales every bar against the largest count.
 */
#include "platform/ui/HistogramBox.h"

#include <QPainter>
#include <algorithm>

THistogramBox::THistogramBox(QWidget* parent) : QWidget(parent) {
  setFixedSize(332, 80);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void THistogramBox::Update(const QImage& picture, const QImage& mask) {
  SetCounts(HistogramCounts(picture, Kind, mask));
}

void THistogramBox::SetCounts(const std::array<int64_t, 256>& counts) {
  counts_ = counts;
  update();
}

QColor THistogramBox::LineColor() const {
  switch (Kind) {
    case HistogramChannel::Red: return QColor(200, 0, 0);
    case HistogramChannel::Green: return QColor(0, 160, 0);
    case HistogramChannel::Blue: return QColor(0, 0, 200);
    case HistogramChannel::Grey: return QColor(96, 96, 96);
    case HistogramChannel::Hue: break;
  }
  return QColor(64, 64, 64);
}

void THistogramBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(160, 160, 160));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const int64_t top = *std::max_element(counts_.begin(), counts_.end());
  // When all counts are zero, only the frame is drawn, and the division below never sees a zero
  // top.
  if (top <= 0) return;
  const int inner = height() - 2;
  const double xs = double(width() - 2) / 256.0;
  for (int level = 0; level < 256; ++level) {
    // Rounds up, so any non-zero count shows at least one pixel: with 78 inner rows and a top of
    // 1000, a count of 1 gives (78 + 999) / 1000 = 1.
    const int h = int((counts_[size_t(level)] * inner + top - 1) / top);
    if (h <= 0) continue;
    // Each level gets about 330 / 256 = 1.29 pixels, and the max keeps every bar at least one
    // pixel wide.
    const int x0 = 1 + int(level * xs), x1 = std::max(x0 + 1, 1 + int((level + 1) * xs));
    // Hue lines take the colour of their hue.
    const QColor c = Kind == HistogramChannel::Hue ? QColor::fromHsv(std::min(359, level * 360 / 256), 255, 220)
                                                   : LineColor();
    p.fillRect(x0, 1 + inner - h, x1 - x0, h, c);
  }
}
