#pragma once
// Sizes of the resize and new-picture dialog: pixels, centimetres, millimetres and inches at a
// resolution, the largest picture allowed, and the fixed formats offered for new pictures.

#include <QSize>
#include <QString>
#include <QStringList>

enum class SizeUnit { Pixel, Centimetre, Millimetre, Inch };

inline constexpr qint64 kMaxNewPicturePixels = 25'000'000;

// The resolutions of the dialog's list, in its order.
const QList<int>& DialogResolutions();

// pixels / dpi x 2.54 x k (k 1 for cm, 10 for mm), pixels / dpi for inches; pixels for pixels.
double PixelsToUnit(int pixels, int dpi, SizeUnit unit);
// round(value / 2.54 x dpi / k) or round(dpi x value) (halves to even).
int UnitToPixels(double value, int dpi, SizeUnit unit);
// Two decimals, "84.67".
QString FormatUnitValue(double value);
// Reads a typed number; "," and "." both serve as the decimal separator. 0 for no number.
double TextToFloat(const QString& text);
bool SizeAllowed(qint64 width, qint64 height);

struct FixedFormat {
  QString name;        // as listed: "A4", "1024 x 768 Pixel" ...
  SizeUnit unit;
  int dpi;             // 0: the dialog's resolution stays
  QString portraitW;   // in the unit, as typed into the dialog
  QString portraitH;
  bool ratioBoxShown;
};
const QList<FixedFormat>& FixedFormats();
// The size in pixels a fixed format gives (landscape exchanges the sides).
QSize FixedFormatPixels(const FixedFormat& format, bool landscape);
