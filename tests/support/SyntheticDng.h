#pragma once
// DNG files for the RAW tests and benchmarks: a 16-bit Bayer mosaic (RGGB), stored uncompressed or
// as lossless JPEG, with the tags the decoder needs, written byte by byte.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

struct SyntheticDng {
  int width = 64;
  int height = 48;
  int orientation = 1;  // TIFF orientation; 6 = turn 90 degrees clockwise to view
  bool pixelsLast = false;  // the pixel data after the directories (a cut file keeps its tags)
  bool losslessJpeg = false;  // the mosaic as one lossless JPEG (even widths only) instead of plain
  QByteArray make = "Brivona";
  QByteArray model = "SynthCam 1";
  // The sensor value of a pixel; `color` is 0 red, 1 green, 2 blue (white level 4095).
  std::function<uint16_t(int x, int y, int color)> value = [](int, int, int) { return 1000; };

  QByteArray Bytes() const;
  // Writes the file; returns its path.
  QString WriteTo(const QString& path) const;
};

// Left half red, right half blue.
SyntheticDng ColourPatchesDng();
