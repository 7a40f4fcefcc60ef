#include "platform/imaging/PictureRows.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageTypes.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

const QString kNoMemory = QStringLiteral("Not enough memory for the picture.");

qsizetype RowBytes(const RowLayout& layout) {
  return layout.format == QImage::Format_Mono ? (qsizetype(layout.width) + 7) / 8 : qsizetype(layout.width) * 4;
}

bool ValidLayout(const RowLayout& layout) {
  return CheckPictureSize(layout.width, layout.height) &&
         (layout.format == QImage::Format_Mono || layout.format == QImage::Format_RGB32 ||
          layout.format == QImage::Format_ARGB32);
}

}  // namespace

std::vector<AreaSpan> AreaSpans(int source, int target) {
  const double scale = double(source) / target;
  std::vector<AreaSpan> spans(static_cast<size_t>(target));
  for (int i = 0; i < target; ++i) {
    const double a = i * scale, b = std::min(double(source), (i + 1) * scale);
    AreaSpan& s = spans[size_t(i)];
    s.first = int(std::floor(a));
    s.last = std::max(s.first + 1, int(std::ceil(b)));
    s.headShare = std::min(b, s.first + 1.0) - a;
    s.tailShare = s.last - 1 > s.first ? b - (s.last - 1) : 0.0;
  }
  return spans;
}

// ---------------------------------------------------------------------------------------------

bool PictureCollector::Begin(const RowLayout& layout, QString* error) {
  if (!ValidLayout(layout)) {
    if (error) *error = QStringLiteral("The picture has no valid size.");
    return false;
  }
  picture_ = QImage();
  layout_ = layout;
  next_ = 0;
  return true;
}

bool PictureCollector::Row(const uchar* row) {
  if (next_ == 0 && picture_.isNull()) {
    // The picture's memory is taken for the first row, and touched only as the rows arrive: a
    // decode broken off early has taken next to nothing. It is handed out only once every row
    // has been written.
    picture_ = NewUnclearedPicture(layout_.width, layout_.height, layout_.format);
    if (picture_.isNull()) return false;
    if (layout_.format == QImage::Format_Mono) picture_.setColorTable({layout_.colour0, layout_.colour1});
  }
  if (next_ >= picture_.height()) return false;
  std::memcpy(picture_.scanLine(next_++), row, size_t(RowBytes(layout_)));
  return true;
}

QString PictureCollector::Error() const {
  return picture_.isNull() ? kNoMemory : QString();
}

bool RowsOnWhite::Begin(const RowLayout& layout, QString* error) {
  RowLayout out = layout;
  row_ = white_ = QImage();
  if (layout.format == QImage::Format_ARGB32) {
    out.format = QImage::Format_RGB32;
    row_ = QImage(layout.width, 1, QImage::Format_ARGB32);
    white_ = QImage(layout.width, 1, QImage::Format_RGB32);
    if (row_.isNull() || white_.isNull()) {
      if (error) *error = kNoMemory;
      return false;
    }
  }
  return next_.Begin(out, error);
}

bool RowsOnWhite::Row(const uchar* row) {
  if (row_.isNull()) return next_.Row(row);
  std::memcpy(row_.scanLine(0), row, size_t(row_.width()) * 4);
  white_.fill(Qt::white);
  QPainter painter(&white_);
  painter.drawImage(0, 0, row_);
  painter.end();
  return next_.Row(white_.constScanLine(0));
}

bool FeedPicture(const QImage& picture, RowSink& sink, QString* error) {
  const bool alpha = picture.hasAlphaChannel();
  const bool mono = !alpha && (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB) &&
                    picture.colorCount() <= 2;
  RowLayout layout{picture.width(), picture.height(),
                   mono ? QImage::Format_Mono : (alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32), 0, 0};
  if (mono) {
    layout.colour0 = picture.color(0);
    layout.colour1 = picture.colorCount() > 1 ? picture.color(1) : layout.colour0;
  }
  if (!sink.Begin(layout, error)) return false;
  const bool direct = picture.format() == layout.format;
  constexpr int kBand = 64;
  for (int top = 0; top < layout.height; top += kBand) {
    const int rows = std::min(kBand, layout.height - top);
    const QImage band = direct ? QImage() : picture.copy(0, top, layout.width, rows).convertToFormat(layout.format);
    if (!direct && band.isNull()) {
      if (error) *error = kNoMemory;
      return false;
    }
    for (int y = 0; y < rows; ++y) {
      if (!sink.Row(direct ? picture.constScanLine(top + y) : band.constScanLine(y))) {
        if (error) *error = sink.Error();
        return false;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------
// The reduction. Source rows wait in a band; each band is resampled across and accumulated (or
// mixed) into the target rows on all cores, every core taking a strip of the target's columns:
// the columns are independent, so the result is the same however the work is cut.

namespace {

struct Tap {  // a target cell's source cells along one axis
  int first = 0, last = 0;  // area: cells [first, last); bilinear: the two cells first and last
  double head = 0, tail = 0;  // area: shares of the partial end cells; bilinear: tail weighs `last`
};

// What happens after a band row: a target row takes it (area), or is complete and written.
struct Step {
  int row;     // in the band
  int target;  // the target row
  int slot;    // area: its accumulator; bilinear: the band line of its first source row
  int other;   // bilinear: the band line of its second source row
  double weight;
  bool open;   // area: the accumulator starts afresh
  bool write;  // the target row is complete: written out
};


}  // namespace

struct PictureReducer::Work {
  RowLayout in;
  bool bilinear = false;
  int channels = 0;
  std::vector<Tap> cols, rows;
  std::vector<double> colWeight, rowWeight;
  std::vector<char> needed;  // bilinear: the source rows some target row takes
  int ring = 0;              // area: target rows open at once
  std::vector<double> acc;   // area: ring x width x channels
  std::vector<int> accRow;   // the target row of each accumulator
  int bandRows = 0;
  qsizetype rowBytes = 0;
  std::vector<uchar> band;   // the waiting source rows
  std::vector<float> lines;  // band rows resampled across; line 0 is the row before the band
  int bandStart = 0, filled = 0, emitted = 0;
  std::vector<float> head, tail, inverseColWeight;  // the taps across, for the inner loops
  QImage out;
  uchar* outBits = nullptr;
  qsizetype outStride = 0;

  size_t LineSize(int width) const { return size_t(width) * size_t(channels); }
  void Across(const uchar* row, float* line, int x0, int x1, std::vector<uint32_t>& scratch) const;
  template <int C, bool Premultiply>
  void AcrossColour(const uchar* row, float* line, int x0, int x1) const;
  // Columns [x0, x1) of a target row from its channel values: an accumulated area divided by the
  // cells' weights (`rowScale` times the column's), or two resampled lines mixed.
  void WriteArea(int target, const double* values, double rowScale, int x0, int x1) const;
  void WriteMixed(int target, const float* a, const float* b, float wb, int x0, int x1) const;
  template <int N, typename Value>
  void WriteWith(int target, int x0, int x1, Value value) const;
};

PictureReducer::PictureReducer(int width, int height) : width_(width), height_(height) {}
PictureReducer::~PictureReducer() = default;

QImage PictureReducer::Picture() const {
  return w_ && w_->emitted == height_ && w_->bandStart == w_->in.height ? w_->out : QImage();
}

bool PictureReducer::Begin(const RowLayout& layout, QString* error) {
  if (!ValidLayout(layout) || !CheckPictureSize(width_, height_) || width_ > layout.width || height_ > layout.height) {
    if (error) *error = QStringLiteral("The picture cannot be reduced to %1 x %2 pixels.").arg(width_).arg(height_);
    return false;
  }
  w_ = std::make_unique<Work>();
  Work& w = *w_;
  w.in = layout;
  w.channels = layout.format == QImage::Format_Mono ? 1 : (layout.format == QImage::Format_RGB32 ? 3 : 4);
  // The rule the whole-picture reduction of a load follows.
  w.bilinear = width_ * 2 >= layout.width && height_ * 2 >= layout.height;
  const auto taps = [&w](int source, int target, std::vector<Tap>& taps, std::vector<double>& weights) {
    taps.assign(size_t(target), Tap());
    weights.assign(size_t(target), 1.0);
    if (w.bilinear) {
      // Pixel centres as OpenCV maps them, the edge cells repeated.
      const double scale = double(source) / target;
      for (int i = 0; i < target; ++i) {
        const double f = (i + 0.5) * scale - 0.5;
        int s = int(std::floor(f));
        double t = f - s;
        if (s < 0) s = 0, t = 0;
        if (s >= source - 1) s = source - 1, t = 0;
        taps[size_t(i)] = Tap{s, t > 0 ? s + 1 : s, 0.0, t};
      }
      return;
    }
    const std::vector<AreaSpan> spans = AreaSpans(source, target);
    for (int i = 0; i < target; ++i) {
      const AreaSpan& s = spans[size_t(i)];
      taps[size_t(i)] = Tap{s.first, s.last, s.headShare, s.tailShare};
      weights[size_t(i)] = s.headShare + std::max(0, s.last - s.first - 2) + s.tailShare;
    }
  };
  taps(layout.width, width_, w.cols, w.colWeight);
  taps(layout.height, height_, w.rows, w.rowWeight);
  if (w.bilinear) {
    w.needed.assign(size_t(layout.height), 0);
    for (const Tap& t : w.rows) w.needed[size_t(t.first)] = w.needed[size_t(t.last)] = 1;
  } else {
    // A target row stays open from its first source row to its last: a few at once.
    w.ring = 1;
    for (int t = 0, u = 0; t < height_; ++t) {
      while (w.rows[size_t(u)].last <= w.rows[size_t(t)].first) ++u;
      w.ring = std::max(w.ring, t - u + 1);
    }
  }
  w.rowBytes = RowBytes(layout);
  w.bandRows = int(std::clamp<qsizetype>((qsizetype(4) << 20) / w.rowBytes, 8, 256));
  w.out = NewPicture(width_, height_, layout.format == QImage::Format_ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (w.out.isNull()) {
    if (error) *error = kNoMemory;
    return false;
  }
  w.outBits = w.out.bits();
  w.outStride = w.out.bytesPerLine();
  for (size_t x = 0; x < w.cols.size(); ++x) {
    w.head.push_back(float(w.cols[x].head));
    w.tail.push_back(float(w.cols[x].tail));
    w.inverseColWeight.push_back(float(1.0 / w.colWeight[x]));
  }
  w.band.resize(size_t(w.rowBytes) * size_t(w.bandRows));
  w.lines.resize(w.LineSize(width_) * size_t(w.bandRows + 1));
  w.acc.resize(w.LineSize(width_) * size_t(w.ring));
  w.accRow.assign(size_t(w.ring), -1);
  return true;
}

// Set bits of each byte.
constexpr std::array<uint8_t, 256> kBitsOfByte = [] {
  std::array<uint8_t, 256> t{};
  for (int i = 1; i < 256; ++i) t[size_t(i)] = uint8_t(t[size_t(i >> 1)] + (i & 1));
  return t;
}();

// Columns [x0, x1) of a source row resampled across, per channel: sums of the cells' shares (area)
// or the two neighbours mixed (bilinear). Pixels with alpha are weighed premultiplied.
void PictureReducer::Work::Across(const uchar* row, float* line, int x0, int x1, std::vector<uint32_t>& scratch) const {
  if (in.format == QImage::Format_RGB32) {
    if (bilinear) AcrossColour<3, false>(row, line, x0, x1);
    else AcrossColour<-3, false>(row, line, x0, x1);
    return;
  }
  if (in.format == QImage::Format_ARGB32) {
    if (bilinear) AcrossColour<4, true>(row, line, x0, x1);
    else AcrossColour<-4, true>(row, line, x0, x1);
    return;
  }
  if (bilinear) {
    for (int x = x0; x < x1; ++x)
      line[x] = BitAt(row, cols[size_t(x)].first) * (1.0f - tail[size_t(x)]) + BitAt(row, cols[size_t(x)].last) * tail[size_t(x)];
    return;
  }
  // Set bits before each byte of the strip's part of the row, so that any run counts in two steps.
  const int firstByte = cols[size_t(x0)].first >> 3, lastByte = (cols[size_t(x1 - 1)].last - 1) >> 3;
  scratch.resize(size_t(lastByte - firstByte + 2));
  scratch[0] = 0;
  for (int b = firstByte; b <= lastByte; ++b) scratch[size_t(b - firstByte + 1)] = scratch[size_t(b - firstByte)] + kBitsOfByte[row[b]];
  const auto before = [&](int p) {  // set bits in [firstByte * 8, p)
    const uint32_t whole = scratch[size_t((p >> 3) - firstByte)];
    return (p & 7) ? whole + kBitsOfByte[row[p >> 3] & uchar(0xFF00 >> (p & 7))] : whole;
  };
  for (int x = x0; x < x1; ++x) {
    const Tap& t = cols[size_t(x)];
    float v = head[size_t(x)] * BitAt(row, t.first);
    if (t.last - 1 > t.first)
      v += float(before(t.last - 1) - before(t.first + 1)) + tail[size_t(x)] * BitAt(row, t.last - 1);
    line[x] = v;
  }
}

// The colour rows: C channels (negative: area averaging), premultiplied first when they carry alpha.
template <int C, bool Premultiply>
void PictureReducer::Work::AcrossColour(const uchar* row, float* line, int x0, int x1) const {
  constexpr int n = C < 0 ? -C : C;
  const auto* px = reinterpret_cast<const QRgb*>(row);
  const auto pixel = [px](int i) { return Premultiply ? qPremultiply(px[i]) : px[i]; };
  for (int x = x0; x < x1; ++x) {
    const Tap& t = cols[size_t(x)];
    float* o = line + size_t(x) * n;
    const QRgb a = pixel(t.first);
    if constexpr (C > 0) {
      const QRgb b = pixel(t.last);
      const float wb = tail[size_t(x)], wa = 1.0f - wb;
      for (int k = 0; k < n; ++k) o[k] = float((a >> (8 * k)) & 0xFF) * wa + float((b >> (8 * k)) & 0xFF) * wb;
    } else {
      const float h = head[size_t(x)];
      for (int k = 0; k < n; ++k) o[k] = float((a >> (8 * k)) & 0xFF) * h;
      if (t.last - 1 > t.first) {
        uint32_t m[4] = {0, 0, 0, 0};
        for (int i = t.first + 1; i < t.last - 1; ++i) {
          const QRgb p = pixel(i);
          for (int k = 0; k < n; ++k) m[k] += (p >> (8 * k)) & 0xFF;
        }
        const QRgb z = pixel(t.last - 1);
        const float tl = tail[size_t(x)];
        for (int k = 0; k < n; ++k) o[k] += float(m[k]) + float((z >> (8 * k)) & 0xFF) * tl;
      }
    }
  }
}

// Writes the pixels of columns [x0, x1) of a target row from their channel values, value(x, k).
template <int N, typename Value>
void PictureReducer::Work::WriteWith(int target, int x0, int x1, Value value) const {
  auto* dst = reinterpret_cast<QRgb*>(outBits + qsizetype(target) * outStride);
  const auto level = [](float v) { return std::min(255, int(v + 0.5f)); };
  for (int x = x0; x < x1; ++x) {
    if constexpr (N == 1) {
      // The share of set pixels mixes the two colours.
      const float share = std::clamp(value(x, 0), 0.0f, 1.0f);
      const QRgb c0 = in.colour0, c1 = in.colour1;
      const auto mix = [share, &level](int a, int b) { return level(float(a) + float(b - a) * share); };
      dst[x] = qRgb(mix(qRed(c0), qRed(c1)), mix(qGreen(c0), qGreen(c1)), mix(qBlue(c0), qBlue(c1)));
    } else if constexpr (N == 3) {
      dst[x] = qRgb(level(value(x, 2)), level(value(x, 1)), level(value(x, 0)));
    } else {
      const int a = level(value(x, 3));
      dst[x] = qUnpremultiply(qRgba(std::min(a, level(value(x, 2))), std::min(a, level(value(x, 1))),
                                    std::min(a, level(value(x, 0))), a));
    }
  }
}

void PictureReducer::Work::WriteArea(int target, const double* v, double rowScale, int x0, int x1) const {
  const auto at = [&](int n) {
    return [=, this](int x, int k) { return float(v[size_t(x) * size_t(n) + size_t(k)] * (rowScale * inverseColWeight[size_t(x)])); };
  };
  if (channels == 1) WriteWith<1>(target, x0, x1, at(1));
  else if (channels == 3) WriteWith<3>(target, x0, x1, at(3));
  else WriteWith<4>(target, x0, x1, at(4));
}

void PictureReducer::Work::WriteMixed(int target, const float* a, const float* b, float wb, int x0, int x1) const {
  const float wa = 1.0f - wb;
  const auto at = [&](int n) {
    return [=](int x, int k) {
      const size_t i = size_t(x) * size_t(n) + size_t(k);
      return a[i] * wa + b[i] * wb;
    };
  };
  if (channels == 1) WriteWith<1>(target, x0, x1, at(1));
  else if (channels == 3) WriteWith<3>(target, x0, x1, at(3));
  else WriteWith<4>(target, x0, x1, at(4));
}

bool PictureReducer::Row(const uchar* row) {
  if (!w_ || w_->bandStart + w_->filled >= w_->in.height) return false;
  Work& w = *w_;
  std::memcpy(w.band.data() + size_t(w.filled) * size_t(w.rowBytes), row, size_t(w.rowBytes));
  ++w.filled;
  if (w.filled < w.bandRows && w.bandStart + w.filled < w.in.height) return true;
  // The band's schedule: which target rows take which band rows, which are complete after which.
  const int n = w.filled;
  std::vector<Step> steps;
  for (int i = 0; i < n; ++i) {
    const int sy = w.bandStart + i;
    if (w.bilinear) {
      for (; w.emitted < height_ && w.rows[size_t(w.emitted)].last <= sy; ++w.emitted) {
        const Tap& t = w.rows[size_t(w.emitted)];
        steps.push_back(Step{i, w.emitted, t.first - w.bandStart + 1, t.last - w.bandStart + 1, t.tail, false, true});
      }
      continue;
    }
    for (int t = w.emitted; t < height_ && w.rows[size_t(t)].first <= sy; ++t) {
      const Tap& r = w.rows[size_t(t)];
      if (sy >= r.last) continue;
      const int slot = t % w.ring;
      const bool open = w.accRow[size_t(slot)] != t;
      w.accRow[size_t(slot)] = t;
      steps.push_back(Step{i, t, slot, 0, sy == r.first ? r.head : (sy == r.last - 1 ? r.tail : 1.0), open, false});
    }
    for (; w.emitted < height_ && w.rows[size_t(w.emitted)].last - 1 <= sy; ++w.emitted)
      steps.push_back(Step{i, w.emitted, w.emitted % w.ring, 0, 0.0, false, true});
  }
  const size_t lineSize = w.LineSize(width_);
  const auto strip = [&](int x0, int x1) {
    const size_t from = size_t(x0) * size_t(w.channels), to = size_t(x1) * size_t(w.channels);
    std::vector<uint32_t> scratch;
    size_t s = 0;
    for (int i = 0; i < n; ++i) {
      float* line = w.lines.data() + lineSize * size_t(i + 1);
      if (!w.bilinear || w.needed[size_t(w.bandStart + i)])
        w.Across(w.band.data() + size_t(i) * size_t(w.rowBytes), line, x0, x1, scratch);
      for (; s < steps.size() && steps[s].row == i; ++s) {
        const Step& st = steps[s];
        if (w.bilinear) {
          w.WriteMixed(st.target, w.lines.data() + lineSize * size_t(st.slot), w.lines.data() + lineSize * size_t(st.other),
                       float(st.weight), x0, x1);
          continue;
        }
        double* acc = w.acc.data() + lineSize * size_t(st.slot);
        if (st.write) {
          w.WriteArea(st.target, acc, 1.0 / w.rowWeight[size_t(st.target)], x0, x1);
          continue;
        }
        if (st.open) std::fill(acc + from, acc + to, 0.0);
        for (size_t k = from; k < to; ++k) acc[k] += st.weight * line[k];
      }
    }
  };
  const int strips = std::clamp(width_ / 64, 1, 4 * std::max(1, cv::getNumThreads()));
  cv::parallel_for_(cv::Range(0, strips), [&](const cv::Range& r) {
    for (int k = r.start; k < r.end; ++k) strip(int(int64_t(width_) * k / strips), int(int64_t(width_) * (k + 1) / strips));
  });
  // The band's last row stays at hand for the next band's first target rows.
  if (w.bilinear)
    std::copy(w.lines.begin() + std::ptrdiff_t(lineSize * size_t(n)), w.lines.begin() + std::ptrdiff_t(lineSize * size_t(n + 1)),
              w.lines.begin());
  w.bandStart += n;
  w.filled = 0;
  return true;
}
