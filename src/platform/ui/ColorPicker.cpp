/*
 * Samples the colour under the pointer on a 50 ms timer. Each tick asks ColorAt for the pixel at
 * the pointer source, keeps it only when one was found, and emits Timer either way.
 */
#include "platform/ui/ColorPicker.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

ThkColorPicker::ThkColorPicker(QObject* parent) : QObject(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, &ThkColorPicker::Sample);
  // The real cursor position is the default source; SetPointerSource replaces it.
  pointer_ = [] { return QCursor::pos(); };
}

bool ThkColorPicker::Enabled() const { return timer_->isActive(); }

void ThkColorPicker::SetEnabled(bool on) {
  if (on) timer_->start();
  else timer_->stop();
}

int ThkColorPicker::Interval() const { return timer_->interval(); }

std::optional<TColor> ThkColorPicker::ColorAt(const QPoint& globalPos) {
  QWidget* under = QApplication::widgetAt(globalPos);
  // A point over no widget of this program, or over a hidden one, gives nothing, so Color() keeps
  // the last colour.
  if (!under || !under->isVisible()) return std::nullopt;
  QWidget* w = under->window();
  const QPoint local = w->mapFromGlobal(globalPos);
  if (!w->rect().contains(local)) return std::nullopt;
  // The window draws this one pixel (everything that lies there, one over the other) into a
  // pixmap.
  const QImage pixel = w->grab(QRect(local, QSize(1, 1))).toImage();
  // A failed grab also gives nothing.
  if (pixel.isNull()) return std::nullopt;
  return FromQColor(pixel.pixelColor(0, 0));
}

void ThkColorPicker::Sample() {
  if (const std::optional<TColor> c = ColorAt(pointer_())) color_ = *c;
  emit Timer();
}
