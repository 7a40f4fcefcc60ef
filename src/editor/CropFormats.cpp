#include "editor/CropFormats.h"

#include <QRegularExpression>
#include <cmath>

const CropFormat kCropFormats[9] = {
    {"RadioButton9_13", 13.0 / 9.0, 9.0 / 13.0},   {"RadioButton10_15", 1.5, 2.0 / 3.0},
    {"RadioButton13_18", 18.0 / 13.0, 13.0 / 18.0}, {"RadioButton20_30", 1.5, 2.0 / 3.0},
    {"RadioButton2_3", 1.5, 2.0 / 3.0},             {"RadioButton4_6", 1.5, 2.0 / 3.0},
    {"RadioButton5_7", 1.4, 5.0 / 7.0},             {"Quadratisch_RadioButton", 1.0, 1.0},
    {"F_16_9_RadioButton", 16.0 / 9.0, 9.0 / 16.0},
};

const CropFormat* CropFormatOf(const QString& buttonName) {
  for (const CropFormat& f : kCropFormats)
    if (buttonName == QLatin1String(f.button)) return &f;
  return nullptr;
}

TypedRatio ParseTypedRatio(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  // Only digits with at most one decimal point can be or become a ratio.
  static const QRegularExpression digits(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
  if (!digits.match(t).hasMatch()) return {TypedRatioKind::Refused, 0};
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (ok && std::isfinite(v) && v >= kMinTypedRatio && v <= kMaxTypedRatio) return {TypedRatioKind::Usable, v};
  // Typing on after the decimal point cannot make a ratio above the largest smaller again.
  if (ok && v > kMaxTypedRatio) return {TypedRatioKind::Refused, 0};
  return {TypedRatioKind::Unfinished, 0};
}
