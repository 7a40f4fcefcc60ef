/*
 * Converts between TColor and QColor. A system colour is first resolved through the application
 * palette's active group.
 */
#include "platform/os/TColor.h"

#include <QGuiApplication>
#include <QPalette>

// Only the low byte of a system colour selects the role. An index with no case, such as
// clScrollBar's 0, falls back to Button.
TColor ResolveSystemColor(TColor color) {
  if (!color.IsSystemColor()) return color;
  QPalette pal = QGuiApplication::palette();
  QPalette::ColorRole role;
  switch (color.value & 0xFFu) {
    case 0x01: role = QPalette::Window; break;         // desktop background
    case 0x05: role = QPalette::Base; break;           // window background
    case 0x08: role = QPalette::Text; break;           // window text
    case 0x0D: role = QPalette::Highlight; break;
    case 0x0E: role = QPalette::HighlightedText; break;
    case 0x12: role = QPalette::ButtonText; break;
    case 0x0F:                                         // button face
    default: role = QPalette::Button; break;
  }
  return FromQColor(pal.color(QPalette::Active, role));
}

QColor ToQColor(TColor color) {
  // The colour is resolved first, so the system flag never reaches QColor, and the result is
  // always opaque.
  TColor c = ResolveSystemColor(color);
  return QColor(c.Red(), c.Green(), c.Blue());
}

TColor FromQColor(const QColor& color) {
  // toRgb converts a colour from another spec, such as HSV, so that the channel reads give RGB
  // values.
  QColor rgb = color.toRgb();
  return TColor::FromRgb(rgb.red(), rgb.green(), rgb.blue());
}
