#pragma once
// Views of QImage pixels as OpenCV matrices (no copy). Internal to the imaging layer: nothing
// outside src/platform/imaging includes OpenCV.

#include <QImage>
#include <QRect>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>

// A writable 4-channel view of a 32-bit picture (B, G, R, A bytes on little-endian machines).
inline cv::Mat MatView(QImage& img) {
  return cv::Mat(img.height(), img.width(), CV_8UC4, img.bits(), size_t(img.bytesPerLine()));
}

// A read-only view; the matrix must not be written.
inline cv::Mat ConstMatView(const QImage& img) {
  return cv::Mat(img.height(), img.width(), CV_8UC4, const_cast<uchar*>(img.constBits()),
                 size_t(img.bytesPerLine()));
}

inline cv::Mat GreyMatView(QImage& mask) {
  return cv::Mat(mask.height(), mask.width(), CV_8UC1, mask.bits(), size_t(mask.bytesPerLine()));
}

// The layer's working formats: RGB32 for opaque pictures, ARGB32 with alpha.
inline QImage ToWorkingFormat(const QImage& img) {
  if (img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32) return img;
  return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Runs body(firstRow, endRow) over bands of rows on all cores. The body must not detach a shared
// picture (take bits() before), so that no two threads copy it at once.
template <typename F>
void ForEachRowBand(int height, F body) {
  if (height <= 0) return;
  cv::parallel_for_(cv::Range(0, height), [&](const cv::Range& r) { body(r.start, r.end); });
}

// A copy of `area` of a picture made on all cores: the copy's new memory is first written by
// many threads at once, which is what a large copy costs most.
inline QImage CopyOnAllCores(const QImage& image, const QRect& area) {
  const QRect part = area.intersected(image.rect());
  if (part.isEmpty()) return {};
  QImage out(part.size(), image.format());
  if (out.isNull()) return out;
  const int depth = image.depth() / 8;
  const uchar* from = image.constBits();
  uchar* to = out.bits();
  const qsizetype inLine = image.bytesPerLine(), outLine = out.bytesPerLine();
  const size_t bytes = size_t(part.width()) * size_t(depth);
  ForEachRowBand(part.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      std::memcpy(to + y * outLine, from + (part.top() + y) * inLine + part.left() * depth, bytes);
  });
  if (image.format() == QImage::Format_Indexed8) out.setColorTable(image.colorTable());
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  return out;
}
