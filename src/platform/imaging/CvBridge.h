#pragma once
// Views of QImage pixels as OpenCV matrices (no copy). Internal to the imaging layer: nothing
// outside src/platform/imaging includes OpenCV.

#include <QImage>
#include <opencv2/core.hpp>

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
