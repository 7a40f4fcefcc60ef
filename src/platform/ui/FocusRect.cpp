#include "platform/ui/FocusRect.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void DrawFocusRect(QPainter& p, const QWidget* control, const QRect& area) {
  if (!control->hasFocus()) return;
  QStyleOptionFocusRect option;
  option.initFrom(control);
  option.rect = area.adjusted(1, 1, -1, -1);
  option.backgroundColor = control->palette().color(QPalette::Window);
  control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, control);
}
