#include "platform/imaging/ImageOps.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageTypes.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// Interpolation works on premultiplied pixels so transparent neighbours do not bleed colour.
QImage ForInterpolation(const QImage& img) {
  if (img.format() == QImage::Format_ARGB32 && img.hasAlphaChannel())
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return ToWorkingFormat(img);
}

QImage FromInterpolation(const QImage& img, QImage::Format original) {
  if (img.format() == QImage::Format_ARGB32_Premultiplied) return img.convertToFormat(original);
  return img;
}

}  // namespace

QImage ResizeImage(const QImage& image, int width, int height, int flags) {
  if (image.isNull() || !CheckPictureSize(width, height)) return {};
  const QImage src = ForInterpolation(image);
  const QImage::Format format = ToWorkingFormat(image).format();
  if (src.width() == width && src.height() == height) return ToWorkingFormat(image).copy();
  QImage dst = NewPicture(width, height, src.format());
  if (dst.isNull()) return {};
  cv::Mat in = ConstMatView(src), out = MatView(dst);
  const bool shrinking = width <= src.width() && height <= src.height();
  if (flags & ResizeFlag::Bicubic) {
    if (shrinking && (src.width() > 2 * width || src.height() > 2 * height)) {
      cv::Mat mid;
      cv::resize(in, mid, cv::Size(std::min(src.width(), 2 * width), std::min(src.height(), 2 * height)), 0, 0,
                 cv::INTER_AREA);
      cv::resize(mid, out, out.size(), 0, 0, cv::INTER_CUBIC);
    } else {
      cv::resize(in, out, out.size(), 0, 0, cv::INTER_CUBIC);
    }
  } else if (flags & ResizeFlag::Resample) {
    cv::resize(in, out, out.size(), 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
  } else {
    cv::resize(in, out, out.size(), 0, 0, cv::INTER_NEAREST);
  }
  return FromInterpolation(dst, format);
}

QImage ResizeBilinear(const QImage& image, int width, int height) {
  if (image.isNull() || !CheckPictureSize(width, height)) return {};
  const QImage src = ForInterpolation(image);
  QImage dst = NewPicture(width, height, src.format());
  if (dst.isNull()) return {};
  cv::Mat out = MatView(dst);
  cv::resize(ConstMatView(src), out, out.size(), 0, 0, cv::INTER_LINEAR);
  return FromInterpolation(dst, ToWorkingFormat(image).format());
}

QSize RotatedCanvasSize(int width, int height, int hundredths) {
  const double rad = hundredths / 100.0 * M_PI / 180.0;
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  // Tiny rounding noise must not add a pixel (cos 90 degrees is not exactly 0).
  const int w = int(std::ceil(width * c + height * s - 1e-6));
  const int h = int(std::ceil(width * s + height * c - 1e-6));
  return {std::max(1, w), std::max(1, h)};
}

QImage RotateImage(const QImage& image, int hundredths, bool enlarge, QRgb fill) {
  if (image.isNull()) return {};
  const QImage src = ToWorkingFormat(image);
  int turn = hundredths % 36000;
  if (turn < 0) turn += 36000;
  if (turn == 0) return src.copy();
  if (turn % 9000 == 0 && (enlarge || src.width() == src.height() || turn == 18000)) {
    const int code = turn == 9000 ? cv::ROTATE_90_CLOCKWISE
                                  : (turn == 18000 ? cv::ROTATE_180 : cv::ROTATE_90_COUNTERCLOCKWISE);
    const bool swap = turn != 18000;
    QImage dst = NewPicture(swap ? src.height() : src.width(), swap ? src.width() : src.height(), src.format());
    if (dst.isNull()) return {};
    cv::Mat out = MatView(dst);
    cv::rotate(ConstMatView(src), out, code);
    return dst;
  }
  const QSize canvas = enlarge ? RotatedCanvasSize(src.width(), src.height(), turn) : src.size();
  if (!CheckPictureSize(canvas.width(), canvas.height())) return {};
  const QImage in = ForInterpolation(src);
  QImage dst = NewPicture(canvas.width(), canvas.height(), in.format());
  if (dst.isNull()) return {};
  // OpenCV turns counter-clockwise for positive angles; the control turns clockwise.
  cv::Mat m = cv::getRotationMatrix2D(cv::Point2f((in.width() - 1) / 2.0f, (in.height() - 1) / 2.0f),
                                      -turn / 100.0, 1.0);
  m.at<double>(0, 2) += (canvas.width() - in.width()) / 2.0;
  m.at<double>(1, 2) += (canvas.height() - in.height()) / 2.0;
  QRgb border = fill;
  if (in.format() == QImage::Format_ARGB32_Premultiplied) border = qPremultiply(fill);
  else if (in.format() == QImage::Format_RGB32) border = fill | 0xFF000000u;
  const cv::Scalar fillScalar(qBlue(border), qGreen(border), qRed(border), qAlpha(border));
  cv::Mat out = MatView(dst);
  cv::warpAffine(ConstMatView(in), out, m, out.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, fillScalar);
  return FromInterpolation(dst, src.format());
}

QImage FlipImage(const QImage& image) {
  if (image.isNull()) return {};
  return ToWorkingFormat(image).mirrored(false, true);
}

QImage ReverseImage(const QImage& image) {
  if (image.isNull()) return {};
  return ToWorkingFormat(image).mirrored(true, false);
}
