#include "tools/compose/FrameOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <QtConcurrent/QtConcurrentMap>

#include "platform/imaging/ImageOps.h"

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 pixels are read and written as blue, green, red, alpha bytes");

void ForFrameRowBands(int height, qsizetype rowBytes, const std::function<void(int first, int end)>& body) {
  if (height <= 0) return;
  // Bands of about a megabyte: many for every core, few enough to cost nothing to hand out.
  const qsizetype bandRows = std::max<qsizetype>(1, (qsizetype(1) << 20) / std::max<qsizetype>(1, rowBytes));
  if (bandRows >= height) {
    body(0, height);
    return;
  }
  std::vector<int> starts;
  for (qsizetype y = 0; y < height; y += bandRows) starts.push_back(int(y));
  QtConcurrent::blockingMap(starts, [&](int first) { body(first, int(std::min<qsizetype>(height, first + bandRows))); });
}

QImage ToFrameBitmap(const QImage& image) {
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_BGR888) return image;
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    return image.convertToFormat(QImage::Format_BGR888);
  // Row by row: the framework's general conversion is several times slower for this pair.
  QImage out(image.size(), QImage::Format_BGR888);
  if (out.isNull()) return {};
  const int w = image.width();
  const uchar* from = image.constBits();
  uchar* to = out.bits();
  const qsizetype inLine = image.bytesPerLine(), outLine = out.bytesPerLine();
  ForFrameRowBands(image.height(), inLine, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uchar* in = from + y * inLine;  // blue, green, red, alpha in memory
      uchar* o = to + y * outLine;
      // Four bytes written at once, the fourth overwritten by the next pixel; the row's last
      // pixel byte by byte, its fourth byte would lie beyond the row.
      int x = 0;
      for (; x + 1 < w; ++x, in += 4, o += 3) std::memcpy(o, in, 4);
      if (x < w) {
        o[0] = in[0];
        o[1] = in[1];
        o[2] = in[2];
      }
    }
  });
  return out;
}

QImage FromFrameBitmap(const QImage& bitmap) {
  if (bitmap.isNull()) return {};
  if (bitmap.format() != QImage::Format_BGR888) return bitmap.convertToFormat(QImage::Format_RGB32);
  QImage out(bitmap.size(), QImage::Format_RGB32);
  if (out.isNull()) return {};
  const int w = bitmap.width();
  const uchar* from = bitmap.constBits();
  uchar* to = out.bits();
  const qsizetype inLine = bitmap.bytesPerLine(), outLine = out.bytesPerLine();
  ForFrameRowBands(bitmap.height(), outLine, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uchar* in = from + y * inLine;
      auto* o = reinterpret_cast<quint32*>(to + y * outLine);
      // Four bytes read at once: blue, green, red and the next pixel's blue, which the alpha
      // covers; the row's last pixel byte by byte, its fourth byte may lie beyond the bitmap.
      int x = 0;
      for (; x + 1 < w; ++x, in += 3) {
        quint32 v;
        std::memcpy(&v, in, 4);
        o[x] = v | 0xFF000000u;
      }
      if (x < w) o[x] = 0xFF000000u | quint32(in[2]) << 16 | quint32(in[1]) << 8 | in[0];
    }
  });
  return out;
}

QImage FrameSeeThrough(const QImage& frame24) {
  if (frame24.isNull() || frame24.format() != QImage::Format_BGR888) return {};
  QImage frame(frame24.size(), QImage::Format_ARGB32);
  if (frame.isNull()) return {};
  const int w = frame24.width();
  const uchar* from = frame24.constBits();
  uchar* to = frame.bits();
  const qsizetype inLine = frame24.bytesPerLine(), outLine = frame.bytesPerLine();
  const uchar keyB = uchar(kFrameKeyColor.Blue()), keyG = uchar(kFrameKeyColor.Green()), keyR = uchar(kFrameKeyColor.Red());
  ForFrameRowBands(frame24.height(), outLine, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uchar* in = from + y * inLine;
      auto* o = reinterpret_cast<QRgb*>(to + y * outLine);
      for (int x = 0; x < w; ++x, in += 3) {
        const bool key = in[0] == keyB && in[1] == keyG && in[2] == keyR;
        o[x] = key ? 0u : qRgb(in[2], in[1], in[0]);
      }
    }
  });
  return frame;
}

bool OverlayFrameKeyed(QImage& picture, const QImage& frame, int weight, int top, int left, TColor key) {
  if (picture.isNull() || frame.isNull()) return false;
  if (picture.format() != QImage::Format_BGR888 || frame.format() != QImage::Format_BGR888) return false;
  if (top < 0 || left < 0) return false;
  if (int64_t(top) + frame.height() > picture.height() || int64_t(left) + frame.width() > picture.width()) return false;
  if (weight < 1 || weight > 10) weight = 10;
  const uchar keyB = uchar(key.Blue()), keyG = uchar(key.Green()), keyR = uchar(key.Red());
  const int w = frame.width();
  const uchar* frameBits = frame.constBits();
  uchar* pictureBits = picture.bits();
  const qsizetype frameLine = frame.bytesPerLine(), pictureLine = picture.bytesPerLine();
  // Each row on its own: bands of rows on all cores.
  ForFrameRowBands(frame.height(), frameLine, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uchar* f = frameBits + y * frameLine;
      uchar* p = pictureBits + (top + y) * pictureLine + 3 * left;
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
  });
  return true;
}

int FrameWidthLimit(QSize picture) {
  if (picture.isEmpty()) return 0;
  const double widest = std::floor(std::sqrt(double(kFrameScaledPixelLimit) * picture.width() / picture.height()));
  return int(std::clamp(widest, 1.0, double(std::numeric_limits<int>::max())));
}

namespace {
// The smallest width at which the frame fits on the scaled picture, before any limit.
double FrameFitWidth(QSize picture, QSize frame) {
  // p <= q, with p = pw / ph and q = fw / fh, compared without rounding.
  const bool tallEnough = int64_t(picture.width()) * frame.height() <= int64_t(frame.width()) * picture.height();
  return tallEnough ? frame.width() : std::nearbyint(double(picture.width()) * frame.height() / picture.height()) + 1;
}
}  // namespace

int FrameZoomMinimum(QSize picture, QSize frame) {
  if (picture.isEmpty() || frame.isEmpty()) return 0;
  const double width = FrameFitWidth(picture, frame);
  // A picture far flatter or taller than the frame would have to grow beyond any sane size.
  const int limit = FrameWidthLimit(picture);
  if (width > limit) return std::min(kFrameZoomLimit, limit);
  return int(width);
}

int FrameZoomMaximum(QSize picture, QSize frame) {
  if (picture.isEmpty() || frame.isEmpty()) return 0;
  const int minimum = FrameZoomMinimum(picture, frame);
  const int limit = FrameWidthLimit(picture);
  // No width within the limit fits the frame: the range is that one width, with no result.
  if (FrameFitWidth(picture, frame) > limit) return minimum;
  // A frame that needs 3000 or more (a panorama under a portrait frame, a very wide frame) gets
  // room above its minimum as well: up to twice it, within the limit.
  if (minimum >= kFrameZoomLimit) return std::max(minimum, int(std::min<int64_t>(2 * int64_t(minimum), limit)));
  return std::min(kFrameZoomLimit, limit);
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
  // A frame that needs 3000 or more starts where it just fits: the room above is there to be
  // chosen, while a start in its middle would scale the picture up and cut it (a frame of the
  // picture's own size would no longer frame the whole picture).
  if (minimum >= kFrameZoomLimit) return minimum;
  return minimum + (FrameZoomMaximum(picture, frame) - minimum) / 2;
}

QImage StretchPictureToWidth(const QImage& picture, int width) {
  const QSize scaled = FrameScaledPicture(picture.size(), width);
  if (scaled.isEmpty()) return {};
  if (scaled == picture.size()) return picture.format() == QImage::Format_BGR888 ? FromFrameBitmap(picture) : picture;
  // Down to half the size, bilinear weighs the source pixels area averaging would, and it does
  // not slow down for factors near 1 as area averaging does; further reductions average areas.
  const bool deep = 2 * scaled.width() < picture.width() || 2 * scaled.height() < picture.height();
  return deep ? ResizeImage(picture, scaled.width(), scaled.height(), ResizeFlag::Resample)
              : ResizeBilinear(picture, scaled.width(), scaled.height());
}

QImage ScalePictureForFrame(const QImage& picture, int width) {
  if (FrameScaledPicture(picture.size(), width) == picture.size()) return ToFrameBitmap(picture);
  return ToFrameBitmap(StretchPictureToWidth(picture, width));
}

namespace {
// A block of a 24-bit bitmap (lying wholly on it), copied in bands of rows on all cores.
QImage CopyFrameBlock(const QImage& bitmap, const QRect& block) {
  if (bitmap.isNull() || !bitmap.rect().contains(block)) return bitmap.copy(block);
  QImage out(block.size(), bitmap.format());
  if (out.isNull()) return out;
  const uchar* from = bitmap.constBits();
  uchar* to = out.bits();
  const qsizetype inLine = bitmap.bytesPerLine(), outLine = out.bytesPerLine();
  const size_t bytes = size_t(block.width()) * size_t(bitmap.depth() / 8);
  ForFrameRowBands(block.height(), outLine, [&](int first, int end) {
    for (int y = first; y < end; ++y)
      std::memcpy(to + y * outLine, from + (block.top() + y) * inLine + block.left() * (bitmap.depth() / 8), bytes);
  });
  out.setDotsPerMeterX(bitmap.dotsPerMeterX());
  out.setDotsPerMeterY(bitmap.dotsPerMeterY());
  return out;
}
}  // namespace

FrameRendering FrameOnScaledPicture(const QImage& scaled, const QImage& frame, int left, int top) {
  FrameRendering r;
  if (scaled.isNull()) return r;
  // The overlay draws into a copy, never into the caller's picture.
  r.framed = CopyFrameBlock(ToFrameBitmap(scaled), scaled.rect());
  const QImage frame24 = ToFrameBitmap(frame);
  if (!OverlayFrameKeyed(r.framed, frame24, kFrameWeight, top, left, kFrameKeyColor)) return r;
  r.result = CopyFrameBlock(r.framed, QRect(left, top, frame24.width(), frame24.height()));
  return r;
}

FrameRendering RenderFrame(const QImage& picture, const QImage& frame, int width, int left, int top) {
  return FrameOnScaledPicture(ScalePictureForFrame(picture, width), frame, left, top);
}
