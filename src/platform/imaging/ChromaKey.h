#pragma once
// Key-colour removal and estimation on a 32-bit picture with alpha, without any window.
//
// A pixel is keyed when its hue lies within tolerance x 60 degrees of the key colour's hue, its
// saturation is at least the saturation setting (percent) and its value at least 10 percent.
// Keyed pixels become transparent; the alpha edge is blurred over the soft-border pixels.
//
//   ChromaKeySettings s;
//   s.Key = qRgb(255, 0, 255);
//   s.Tolerance = 0.75;
//   RemoveChromaKey(object, s);             // object is Format_ARGB32 afterwards
//   ChromaKeyEstimate e = EstimateChromaKey(object, QRect(0, 0, 40, 40));

#include <QImage>
#include <QRect>
#include <QRgb>

struct ChromaKeySettings {
  QRgb Key = qRgb(0, 255, 0);
  double Tolerance = 0.75;  // 0..1, a full 1 spans 60 degrees of hue either side
  int Saturation = 30;      // least saturation of a keyed pixel, percent
  int EdgeFeather = 0;      // soft border in pixels
  int HueReduction = 0;     // only "None" (0) is offered
  bool RemoveNoise = false; // 3 x 3 majority on the key mask
};

struct ChromaKeyEstimate {
  bool Found = false;  // false: the area holds no saturated pixel; key and tolerance are unset
  QRgb Key = qRgb(0, 0, 0);
  double Tolerance = 0.0;
};

// Hue in degrees 0..359 (0 for grey), saturation and value in percent 0..100.
void RgbToHsvPercent(QRgb c, int& hue, int& saturation, int& value);

// Makes the keyed pixels of `layer` transparent (the picture is converted to Format_ARGB32 first).
// Pixels that already were partly transparent keep at most their alpha.
void RemoveChromaKey(QImage& layer, const ChromaKeySettings& settings);

// The likeliest key colour and tolerance in `area` (an empty area means the whole picture). The
// key colour is painted round the object, so it is looked for along the area's edge: among the
// pixels with at least 30 % saturation and 10 % value, each 10-degree hue class (centred on
// multiples of 10 degrees) scores the purity-weighted ((saturation x value) squared) sum of its
// pixels joined to the edge band (through pixels of it and its two neighbouring classes, for
// scattered hues), times its share of the band. A strongly coloured object larger than the key
// area therefore loses to the key colour round it. When no coloured pixel reaches the edge, the
// class of the largest purity-weighted sum wins. The key is the purity-weighted mean colour of the
// winning pixels; the tolerance is (d + 10) / 60, at most 1, d being the hue distance to the key
// under which 95 % of the coloured pixels within 60 degrees stay.
ChromaKeyEstimate EstimateChromaKey(const QImage& layer, const QRect& area = QRect());
