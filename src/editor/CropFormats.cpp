#include "editor/CropFormats.h"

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
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return {TypedRatioKind::NotANumber, 0};
  if (v <= 0) return {TypedRatioKind::NotPositive, v};
  return {TypedRatioKind::Usable, v};
}
