/*
 * Paints a vertical two-colour gradient one pixel row at a time, each row coloured by
 * GradientColorAt for the panel's current height; SetColors stores both ends and schedules a
 * repaint.
 */
#include "platform/ui/GradientPanel.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/os/HDV_Colors.h"

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) {
  // paintEvent fills every pixel of the exposed area, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradientPanel::SetColors(TColor start, TColor end) {
  start_ = start;
  end_ = end;
  update();
}

TColor TGradientPanel::ColorAt(int row) const { return GradientColorAt(start_, end_, row, height()); }

void TGradientPanel::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRect r = e->rect();
  for (int y = r.top(); y <= r.bottom(); ++y) p.fillRect(r.left(), y, r.width(), 1, ToQColor(ColorAt(y)));
}
