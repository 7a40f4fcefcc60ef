#include "tools/compose/FrameOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/imaging/ImageOps.h"

QImage ToFrameBitmap(const QImage& image) {
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_BGR888) return image;
  return image.convertToFormat(QImage::Format_BGR888);
}

bool OverlayFrameKeyed(QImage& picture, const QImage& frame, int weight, int top, int left, TColor key) {
  if (picture.isNull() || frame.isNull()) return false;
  if (picture.format() != QImage::Format_BGR888 || frame.format() != QImage::Format_BGR888) return false;
  if (top < 0 || left < 0) return false;
  if (int64_t(top) + frame.height() > picture.height() || int64_t(left) + frame.width() > picture.width()) return false;
  if (weight < 1 || weight > 10) weight = 10;
  const uchar keyB = uchar(key.Blue()), keyG = uchar(key.Green()), keyR = uchar(key.Red());
  const int w = frame.width();
  for (int y = 0; y < frame.height(); ++y) {
    const uchar* f = frame.constScanLine(y);
    uchar* p = picture.scanLine(top + y) + 3 * left;
    for (int x = 0; x < w; ++x, f += 3, p += 3) {
      if (f[0] == keyB && f[1] == keyG && f[2] == keyR) continue;
      if (weight == 10) {
        p[0] = f[0];
        p[1] = f[1];
        p[2] = f[2];
      } else {
        for (int c = 0; c < 3; ++c) p[c] = uchar(((10 - weight) * p[c] + weight * f[c]) / 10);
      }
    }
  }
  return true;
}

int FrameZoomMinimum(QSize picture, QSize frame) {
  if (picture.isEmpty() || frame.isEmpty()) return 0;
  // p <= q, with p = pw / ph and q = fw / fh, compared without rounding.
  if (int64_t(picture.width()) * frame.height() <= int64_t(frame.width()) * picture.height()) return frame.width();
  const double width = double(picture.width()) * frame.height() / picture.height();
  return int(std::nearbyint(width)) + 1;
}

int FrameZoomMaximum(QSize picture, QSize frame) {
  return std::max(kFrameZoomLimit, FrameZoomMinimum(picture, frame));
}

QSize FrameScaledPicture(QSize picture, int width) {
  if (picture.isEmpty() || width <= 0) return {};
  return {width, int(int64_t(width) * picture.height() / picture.width())};
}

FrameGeometry FrameGeometryFor(QSize picture, QSize frame, int width) {
  FrameGeometry g;
  if (picture.isEmpty() || frame.isEmpty()) return g;
  g.minimumWidth = FrameZoomMinimum(picture, frame);
  g.maximumWidth = FrameZoomMaximum(picture, frame);
  g.width = std::clamp(width, g.minimumWidth, g.maximumWidth);
  g.scaled = FrameScaledPicture(picture, g.width);
  g.leftRange = std::max(0, g.scaled.width() - frame.width());
  g.topRange = std::max(0, g.scaled.height() - frame.height());
  return g;
}

int FrameStartWidth(QSize picture, QSize frame) {
  const int minimum = FrameZoomMinimum(picture, frame);
  return minimum + (FrameZoomMaximum(picture, frame) - minimum) / 2;
}

FrameRendering RenderFrame(const QImage& picture, const QImage& frame, int width, int left, int top) {
  FrameRendering r;
  const QSize scaled = FrameScaledPicture(picture.size(), width);
  if (scaled.isEmpty()) return r;
  if (scaled != picture.size()) {
    r.framed = ToFrameBitmap(ResizeImage(picture, scaled.width(), scaled.height(), ResizeFlag::Resample));
  } else {
    // The overlay draws into the copy, never into the caller's picture.
    r.framed = picture.format() == QImage::Format_BGR888 ? picture.copy() : ToFrameBitmap(picture);
  }
  if (r.framed.isNull()) return r;
  const QImage frame24 = ToFrameBitmap(frame);
  if (!OverlayFrameKeyed(r.framed, frame24, kFrameWeight, top, left, kFrameKeyColor)) return r;
  r.result = r.framed.copy(left, top, frame24.width(), frame24.height());
  return r;
}
