#pragma once
// Shared plumbing of the pixel routines: 24-bit conversion, source/destination pairing, row
// stretching without filtering and the row splitter for several threads.

#include <QImage>

#include <cmath>
#include <cstdint>
#include <functional>

namespace janfx {

inline constexpr QImage::Format kBgr24 = QImage::Format_BGR888;

// Converts the picture to 24 bits in place (a null picture stays null).
void EnsureBgr24(QImage& image);
// `image` in 24 bits, as the framework's conversion gives it (an opaque 32-bit picture is
// converted on all cores); a 24-bit picture is returned as it is (shared).
QImage ToBgr24(const QImage& image);

// The source as a 24-bit picture: the source itself when it already is one, else a converted
// copy kept in holder.
const QImage& Bgr24Source(const QImage& src, QImage& holder);

// Pairs a source with its destination. When both are the same object the destination is made
// 24-bit and read and written in place; otherwise the destination becomes a 24-bit picture of the
// source's size (a copy of the source when its size differs, or any size when otherSizeAllowed
// and it is not null) and the source is read from its own pixels. Afterwards write rows through
// Dst() and read rows through Src().
class SourceDest {
public:
  SourceDest(const QImage& src, QImage& dst, bool otherSizeAllowed = false);
  bool InPlace() const { return inPlace_; }
  const QImage& Source() const { return *src_; }
  const uchar* Src(int y) const { return srcBits_ + qsizetype(y) * srcStride_; }
  uchar* Dst(int y) const { return dstBits_ + qsizetype(y) * dstStride_; }

private:
  QImage holder_;
  const QImage* src_ = nullptr;
  bool inPlace_ = false;
  const uchar* srcBits_ = nullptr;
  uchar* dstBits_ = nullptr;
  qsizetype srcStride_ = 0;
  qsizetype dstStride_ = 0;
};

// Round half to even, as every routine rounds.
inline double Round(double v) { return std::nearbyint(v); }

// Rounds and clamps to a byte; NaN gives 0.
inline uchar ClampRound(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return uchar(std::nearbyint(v));
}

// Rounds to an int, saturating at the int range; NaN gives 0. For positions that are compared
// against a picture's size afterwards.
inline int RoundToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(std::nearbyint(v));
}

// Draws a row of srcWidth pixels into the columns left..right - 1 of a destination row of
// dstWidth pixels, repeating or dropping pixels (no filtering); columns outside the destination
// are clipped, an empty or inverted span draws nothing.
void StretchRow(const uchar* srcRow, int srcWidth, uchar* dstRow, int dstWidth, int64_t left,
                int64_t right);

// Stretches a whole picture to width x height the same way.
QImage StretchPicture(const QImage& src, int width, int height);

// Runs body(firstRow, endRow) over rows 0..height - 1, split over several threads when the
// picture is large enough. Only for routines whose rows are independent of each other.
void ForRowBlocks(int height, int width, const std::function<void(int, int)>& body);

// Brightness, colour and contrast in one pass, each step on the output of the one before:
//   v := v + brightness * (255 - v) / 255;
//   g := (b + g + r) / 3, v := g + colour * (v - g) / colourDivisor;
//   d := |127 - v| * contrast / 255, v := v > 127 ? v + d : v - d.
// Integer arithmetic, division toward zero, every step clamped to 0..255. A step at its neutral
// value (0, colourDivisor, 0) is skipped.
void AdjustLightColourContrast(QImage& bitmap, int brightness, int colour, int colourDivisor,
                               int contrast);

}  // namespace janfx
