#pragma once
// Reduces a true-colour picture to at most 256 colours: median cut over a 15-bit colour histogram
// (boxes split on their widest channel, weighted by pixel counts), then Floyd-Steinberg error
// diffusion against the palette.

#include <QImage>
#include <QVector>

struct QuantizedImage {
  QImage indexed;            // Format_Indexed8 with the palette as its colour table
  QVector<QRgb> palette;
};

QuantizedImage QuantizeImage(const QImage& image, int maxColors, bool dither = true);
