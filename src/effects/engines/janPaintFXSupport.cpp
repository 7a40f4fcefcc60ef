/*
 * Converts pictures to 24-bit blue-green-red, pairs a source with a destination for the pixel
 * routines, stretches rows and pictures by repeating or dropping pixels, and splits row work over
 * threads. ToBgr24 feeds EnsureBgr24 and Bgr24Source, which SourceDest calls so both sides are
 * 24-bit before it takes raw row pointers. StretchPicture is built on StretchRow. ToBgr24 runs its
 * rows through ForRowBlocks, whose thread count is the process-wide value set by
 * TjanPaintFX::SetMaxThreads.
 */
#include "effects/engines/janPaintFXSupport.h"

#include "effects/engines/janPaintFX.h"

#include <QColorSpace>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace janfx {

QImage ToBgr24(const QImage& image) {
  // A null or already 24-bit picture comes back as the same implicitly shared image, so no pixels
  // are copied.
  if (image.isNull() || image.format() == kBgr24) return image;
  if (image.format() != QImage::Format_RGB32) return image.convertToFormat(kBgr24);
  // An opaque 32-bit picture (the imaging layer's) drops its fourth byte: the framework's
  // conversion, made on all cores.
  QImage out(image.size(), kBgr24);
  if (out.isNull()) return out;
  const int w = image.width();
  const uchar* from = image.constBits();
  uchar* to = out.bits();
  const qsizetype inLine = image.bytesPerLine(), outLine = out.bytesPerLine();
  // Each row writes only its own output row, so the row blocks can run on separate threads.
  ForRowBlocks(image.height(), w, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uchar* in = from + y * inLine;  // blue, green, red, unused
      uchar* o = to + y * outLine;
      for (int x = 0; x < w; ++x, in += 4, o += 3) {
        o[0] = in[0];
        o[1] = in[1];
        o[2] = in[2];
      }
    }
  });
  // The image built here carries none of the source's metadata, so resolution, offset, text keys
  // and colour space are copied from the source by hand.
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  out.setOffset(image.offset());
  for (const QString& key : image.textKeys()) out.setText(key, image.text(key));
  out.setColorSpace(image.colorSpace());
  return out;
}

void EnsureBgr24(QImage& image) {
  if (!image.isNull() && image.format() != kBgr24) image = ToBgr24(image);
}

const QImage& Bgr24Source(const QImage& src, QImage& holder) {
  if (src.isNull() || src.format() == kBgr24) return src;
  holder = ToBgr24(src);
  return holder;
}

SourceDest::SourceDest(const QImage& src, QImage& dst, bool otherSizeAllowed) {
  // Sameness is by address: two distinct QImage objects that share pixels are not in place, and
  // the destination detaches on bits() below, which leaves the source's pixels intact.
  inPlace_ = (&src == &dst);
  if (inPlace_) {
    EnsureBgr24(dst);
    src_ = &dst;
  } else {
    src_ = &Bgr24Source(src, holder_);
    // Without otherSizeAllowed, a destination of any other size is replaced by a copy of the
    // source; with it, only a null destination is replaced, so a caller can supply a destination
    // of a different size.
    const bool keepSize = otherSizeAllowed ? !dst.isNull() : dst.size() == src_->size();
    if (!keepSize) dst = src_->copy();
    EnsureBgr24(dst);
  }
  // Detach the destination first: a source that shared its pixels keeps the old ones.
  dstBits_ = dst.isNull() ? nullptr : dst.bits();
  dstStride_ = dst.bytesPerLine();
  srcBits_ = src_->isNull() ? nullptr : src_->constBits();
  srcStride_ = src_->bytesPerLine();
}

void StretchRow(const uchar* srcRow, int srcWidth, uchar* dstRow, int dstWidth, int64_t left,
                int64_t right) {
  if (srcWidth <= 0 || right <= left) return;
  const int64_t span = right - left;
  const int64_t first = std::max<int64_t>(left, 0);
  const int64_t end = std::min<int64_t>(right, dstWidth);
  if (first >= end) return;
  // Source column (d - left) * srcWidth / span, stepped without a division per pixel.
  int64_t q = (first - left) * srcWidth / span;
  int64_t r = (first - left) * srcWidth % span;
  const int64_t stepQ = srcWidth / span, stepR = srcWidth % span;
  for (int64_t d = first; d < end; ++d) {
    std::memcpy(dstRow + 3 * d, srcRow + 3 * q, 3);
    q += stepQ, r += stepR;
    if (r >= span) r -= span, ++q;
  }
}

QImage StretchPicture(const QImage& src, int width, int height) {
  QImage holder;
  const QImage& s = Bgr24Source(src, holder);
  QImage out(width, height, kBgr24);
  if (out.isNull() || s.isNull()) return out;
  for (int y = 0; y < height; ++y) {
    // The source row is y * srcHeight / height, rounded down, so rows repeat or drop like the
    // columns do; the 64-bit product keeps large sizes from overflowing int.
    const int sy = int(int64_t(y) * s.height() / height);
    StretchRow(s.constScanLine(sy), s.width(), out.scanLine(y), width, 0, width);
  }
  return out;
}

namespace {
std::atomic<int> g_maxThreads{0};
}

void ForRowBlocks(int height, int width, const std::function<void(int, int)>& body) {
  if (height <= 0) return;
  int threads = g_maxThreads.load();
  if (threads <= 0) threads = QThread::idealThreadCount();
  // Small pictures are not worth the hand-over to other threads.
  if (threads <= 1 || int64_t(height) * width < (1 << 16) || height < 2) {
    body(0, height);
    return;
  }
  // There is at most one block per row. The bounds height * i / blocks cover 0..height with no gap
  // or overlap; for example, height 10 with 4 threads gives 0-2, 2-5, 5-7 and 7-10.
  const int blocks = std::min(height, threads);
  std::vector<std::pair<int, int>> ranges;
  ranges.reserve(blocks);
  for (int i = 0; i < blocks; ++i)
    ranges.emplace_back(int(int64_t(height) * i / blocks), int(int64_t(height) * (i + 1) / blocks));
  // blockingMap returns only after every block has run, so the references captured by body stay
  // valid.
  QtConcurrent::blockingMap(ranges, [&body](const std::pair<int, int>& r) {
    body(r.first, r.second);
  });
}

}  // namespace janfx

// A negative value is stored as 0, which MaxThreads and ForRowBlocks read as "use the ideal thread
// count".
void TjanPaintFX::SetMaxThreads(int threads) { janfx::g_maxThreads.store(std::max(threads, 0)); }

int TjanPaintFX::MaxThreads() {
  const int t = janfx::g_maxThreads.load();
  return t > 0 ? t : QThread::idealThreadCount();
}
