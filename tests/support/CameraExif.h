#pragma once
// A small EXIF block as a camera writes it (little-endian): make "Testcam", model "T-100",
// the given orientation, and an Exif directory with DateTimeOriginal "2024:05:01 10:20:30" and
// the pixel dimensions. The offsets of the values a save must rewrite are given for checking.

#include <QByteArray>

struct CameraExif {
  QByteArray block;  // APP1 payload, "Exif\0\0" first
  // Offsets in `block` of the orientation value (SHORT) and the pixel width (SHORT) and height (LONG).
  int orientationAt = 0, widthAt = 0, heightAt = 0;
};

CameraExif MakeCameraExif(int orientation, int width, int height);
