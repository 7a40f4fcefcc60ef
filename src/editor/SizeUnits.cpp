/*
 * Converts dialog sizes between pixels and centimetres, millimetres or inches at a resolution,
 * reads and formats the typed numbers, and turns the fixed formats into pixel sizes.
 * FixedFormatPixels chains TextToFloat and UnitToPixels over a format's typed sides, so each
 * side's text must read as a number or that side becomes 0 pixels.
 */
#include "editor/SizeUnits.h"

#include <cmath>

const QList<int>& DialogResolutions() {
  static const QList<int> list{72, 96, 150, 200, 300};
  return list;
}

namespace {
// Millimetres reuse the centimetre formula with a factor of 10. For example, 1000 px at 300 dpi is
// 1000 / 300 x 2.54 = 8.47 cm, and times 10 that is 84.67 mm.
int UnitFactor(SizeUnit unit) { return unit == SizeUnit::Millimetre ? 10 : 1; }
}  // namespace

double PixelsToUnit(int pixels, int dpi, SizeUnit unit) {
  // A zero or negative resolution gives 0 instead of dividing by it.
  if (dpi <= 0) return 0;
  switch (unit) {
    case SizeUnit::Pixel: return pixels;
    case SizeUnit::Inch: return double(pixels) / dpi;
    default: return double(pixels) / dpi * 2.54 * UnitFactor(unit);
  }
}

int UnitToPixels(double value, int dpi, SizeUnit unit) {
  switch (unit) {
    // std::nearbyint rounds in the current rounding mode, which by default sends halves to even,
    // so 2.5 becomes 2. For A4 at 150 dpi, 210 / 2.54 x 150 / 10 = 1240.16 gives 1240 and 297 mm
    // gives 1754.
    case SizeUnit::Pixel: return int(std::nearbyint(value));
    case SizeUnit::Inch: return int(std::nearbyint(dpi * value));
    default: return int(std::nearbyint(value / 2.54 * dpi / UnitFactor(unit)));
  }
}

QString FormatUnitValue(double value) { return QString::number(value, 'f', 2); }

double TextToFloat(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Text that does not parse, and infinite or NaN results, all come back as 0.
  return ok && std::isfinite(v) ? v : 0.0;
}

// The product is formed in qint64 so large sides cannot overflow. 5000 x 5000 = 25,000,000 is
// allowed; 5001 x 5000 is not.
bool SizeAllowed(qint64 width, qint64 height) { return width > 0 && height > 0 && width * height <= kMaxNewPicturePixels; }

const QList<FixedFormat>& FixedFormats() {
  static const QList<FixedFormat> list{
      {QStringLiteral("A4"), SizeUnit::Millimetre, 150, QStringLiteral("210"), QStringLiteral("297"), false},
      {QStringLiteral("A5"), SizeUnit::Millimetre, 150, QStringLiteral("148"), QStringLiteral("210"), false},
      {QStringLiteral("1024 x 768 Pixel"), SizeUnit::Pixel, 0, QStringLiteral("768"), QStringLiteral("1024"), true},
      {QStringLiteral("1280 x 1024 Pixel"), SizeUnit::Pixel, 0, QStringLiteral("1024"), QStringLiteral("1280"), true},
      {QStringLiteral("320 x 200 Pixel"), SizeUnit::Pixel, 0, QStringLiteral("200"), QStringLiteral("320"), true},
      {QStringLiteral("640 x 480 Pixel"), SizeUnit::Pixel, 0, QStringLiteral("480"), QStringLiteral("640"), true},
      {QStringLiteral("800 x 600 Pixel"), SizeUnit::Pixel, 0, QStringLiteral("600"), QStringLiteral("800"), true},
      {QStringLiteral("Letter (US Standard Letter)"), SizeUnit::Inch, 150, QStringLiteral("8.5"), QStringLiteral("11"), false},
  };
  return list;
}

QSize FixedFormatPixels(const FixedFormat& format, bool landscape) {
  // Pixel formats carry dpi 0, and UnitToPixels ignores the resolution for pixels anyway. Letter
  // at 150 dpi gives 8.5 x 150 = 1275 by 11 x 150 = 1650.
  const int dpi = format.dpi > 0 ? format.dpi : 300;
  const int w = UnitToPixels(TextToFloat(format.portraitW), dpi, format.unit);
  const int h = UnitToPixels(TextToFloat(format.portraitH), dpi, format.unit);
  // The pixel formats list the shorter side as portraitW, so "1024 x 768 Pixel" in landscape
  // yields 1024 x 768.
  return landscape ? QSize(h, w) : QSize(w, h);
}
