/*
 * Converts a field of 16.16 fixed-point displacement vectors into float coordinate maps for
 * OpenCV's remap, which samples the source bilinearly into the target. The work goes band by band
 * over the clipped rectangle, so the two member buffers only ever hold one band's maps and are
 * reused across calls.
 */
#include "platform/imaging/VectorRemap.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "platform/imaging/CvBridge.h"

namespace {

// Rows are rendered in bands of about this many pixels, so the float maps stay small.
constexpr int kBandPixels = 1 << 18;

}  // namespace

void VectorRemapper::Render(const QImage& source, QImage& target, const QRect& rect, const FixedVectorField& field,
                            double scaleX, double scaleY) {
  constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
  if (source.format() != kFormat || target.format() != kFormat) return;
  if (source.size() != target.size() || source.width() != field.width || source.height() != field.height) return;
  if (!field.x || !field.y || field.stride < field.width) return;
  const QRect area = rect.intersected(target.rect());
  if (area.isEmpty()) return;

  const int w = area.width();
  // Example: a 1000-pixel-wide area gives 262144 / 1000 = 262 rows per band; the clamp keeps at
  // least one row for very wide areas and never more than the area's height.
  const int bandRows = std::clamp(kBandPixels / w, 1, area.height());
  const size_t needed = size_t(w) * size_t(bandRows);
  if (mapX_.size() < needed) {
    mapX_.resize(needed);
    mapY_.resize(needed);
  }
  // The division turns 16.16 fixed point into pixels with the caller's scale folded in: a vector
  // of 98304 with scale 1.0 moves the sample by 1.5 pixels.
  const double fx = scaleX / 65536.0, fy = scaleY / 65536.0;
  const cv::Mat src = ConstMatView(source);
  cv::Mat dst = MatView(target);
  for (int top = area.top(); top <= area.bottom(); top += bandRows) {
    // The last band may be shorter than bandRows.
    const int rows = std::min(bandRows, area.bottom() + 1 - top);
    for (int j = 0; j < rows; ++j) {
      const int y = top + j;
      const int32_t* vx = field.x + size_t(y) * size_t(field.stride) + area.left();
      const int32_t* vy = field.y + size_t(y) * size_t(field.stride) + area.left();
      float* mx = mapX_.data() + size_t(j) * size_t(w);
      float* my = mapY_.data() + size_t(j) * size_t(w);
      for (int i = 0; i < w; ++i) {
        mx[i] = float(area.left() + i + vx[i] * fx);
        my[i] = float(y + vy[i] * fy);
      }
    }
    // Both maps wrap the member buffers without copying, and the band is a view into the target,
    // so remap writes the result in place.
    const cv::Mat mapX(rows, w, CV_32FC1, mapX_.data()), mapY(rows, w, CV_32FC1, mapY_.data());
    cv::Mat band = dst(cv::Rect(area.left(), top, w, rows));
    cv::remap(src, band, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
  }
}
