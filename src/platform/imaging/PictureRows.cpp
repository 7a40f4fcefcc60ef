#include "platform/imaging/PictureRows.h"

#include "platform/imaging/ImageTypes.h"

#include <QPainter>

#include <algorithm>
#include <bit>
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

int CountBits(const uchar* row, int from, int to) {
  if (from >= to) return 0;
  const int first = from >> 3, last = (to - 1) >> 3;
  const uchar headMask = uchar(0xFF >> (from & 7));
  const uchar tailMask = uchar(0xFF << (7 - ((to - 1) & 7)));
  if (first == last) return std::popcount(unsigned(row[first] & headMask & tailMask));
  int n = std::popcount(unsigned(row[first] & headMask)) + std::popcount(unsigned(row[last] & tailMask));
  int i = first + 1;
  for (; i + 8 <= last; i += 8) {
    uint64_t word;
    std::memcpy(&word, row + i, 8);
    n += std::popcount(word);
  }
  for (; i < last; ++i) n += std::popcount(unsigned(row[i]));
  return n;
}

// ---------------------------------------------------------------------------------------------

bool PictureCollector::Begin(const RowLayout& layout, QString* error) {
  if (!ValidLayout(layout)) {
    if (error) *error = QStringLiteral("The picture has no valid size.");
    return false;
  }
  picture_ = NewPicture(layout.width, layout.height, layout.format);
  if (picture_.isNull()) {
    if (error) *error = kNoMemory;
    return false;
  }
  if (layout.format == QImage::Format_Mono) picture_.setColorTable({layout.colour0, layout.colour1});
  layout_ = layout;
  next_ = 0;
  return true;
}

bool PictureCollector::Row(const uchar* row) {
  if (next_ >= picture_.height()) return false;
  std::memcpy(picture_.scanLine(next_++), row, size_t(RowBytes(layout_)));
  return true;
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

bool PictureReducer::Begin(const RowLayout& layout, QString* error) {
  if (!ValidLayout(layout) || !CheckPictureSize(width_, height_) || width_ > layout.width || height_ > layout.height) {
    if (error) *error = QStringLiteral("The picture cannot be reduced to %1 x %2 pixels.").arg(width_).arg(height_);
    return false;
  }
  in_ = layout;
  channels_ = layout.format == QImage::Format_Mono ? 1 : (layout.format == QImage::Format_RGB32 ? 3 : 4);
  // The rule the whole-picture reduction of a load follows.
  bilinear_ = width_ * 2 >= layout.width && height_ * 2 >= layout.height;
  const auto taps = [this](int source, int target, std::vector<Tap>& taps, std::vector<double>& weights) {
    taps.assign(size_t(target), Tap());
    weights.assign(size_t(target), 1.0);
    if (bilinear_) {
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
  taps(layout.width, width_, cols_, colWeight_);
  taps(layout.height, height_, rows_, rowWeight_);
  // Area averaging keeps every target row open from its first source row to its last: at most a
  // few at once. Bilinear resampling keeps the last two source rows.
  int open = 2;
  if (!bilinear_) {
    for (int t = 0, u = 0; t < height_; ++t) {
      while (rows_[size_t(u)].last <= rows_[size_t(t)].first) ++u;
      open = std::max(open, t - u + 1);
    }
  }
  out_ = NewPicture(width_, height_, layout.format == QImage::Format_ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (out_.isNull()) {
    if (error) *error = kNoMemory;
    return false;
  }
  acc_.assign(size_t(open), std::vector<double>(size_t(width_) * size_t(channels_)));
  accRow_.assign(size_t(open), -1);
  line_.assign(size_t(width_) * size_t(channels_), 0.0);
  if (layout.format == QImage::Format_ARGB32) premultiplied_.assign(size_t(layout.width), 0);
  nextSource_ = 0;
  emitted_ = 0;
  return true;
}

// The source row resampled across to the target's width, per channel: sums of the cells' shares
// (area) or the two neighbours mixed (bilinear).
void PictureReducer::Horizontal(const uchar* row, double* out) const {
  const int c = channels_;
  if (in_.format == QImage::Format_Mono) {
    for (int x = 0; x < width_; ++x) {
      const Tap& t = cols_[size_t(x)];
      if (bilinear_) {
        out[x] = BitAt(row, t.first) * (1.0 - t.tail) + BitAt(row, t.last) * t.tail;
        continue;
      }
      double v = t.head * BitAt(row, t.first) + CountBits(row, t.first + 1, t.last - 1);
      if (t.last - 1 > t.first) v += t.tail * BitAt(row, t.last - 1);
      out[x] = v;
    }
    return;
  }
  for (int x = 0; x < width_; ++x) {
    const Tap& t = cols_[size_t(x)];
    const uchar* a = row + size_t(t.first) * 4;
    double* o = out + size_t(x) * size_t(c);
    if (bilinear_) {
      const uchar* b = row + size_t(t.last) * 4;
      for (int k = 0; k < c; ++k) o[k] = a[k] * (1.0 - t.tail) + b[k] * t.tail;
      continue;
    }
    for (int k = 0; k < c; ++k) o[k] = t.head * a[k];
    if (t.last - 1 > t.first) {
      uint32_t m[4] = {0, 0, 0, 0};
      for (const uchar* p = a + 4; p < row + size_t(t.last - 1) * 4; p += 4)
        for (int k = 0; k < c; ++k) m[k] += p[k];
      const uchar* z = row + size_t(t.last - 1) * 4;
      for (int k = 0; k < c; ++k) o[k] += m[k] + t.tail * z[k];
    }
  }
}

bool PictureReducer::Row(const uchar* row) {
  if (out_.isNull() || nextSource_ >= in_.height) return false;
  const int sy = nextSource_++;
  if (!premultiplied_.empty()) {
    const auto* px = reinterpret_cast<const QRgb*>(row);
    for (int x = 0; x < in_.width; ++x) premultiplied_[size_t(x)] = qPremultiply(px[x]);
    row = reinterpret_cast<const uchar*>(premultiplied_.data());
  }
  const size_t n = size_t(width_) * size_t(channels_);
  const int ring = int(acc_.size());
  if (bilinear_) {
    // Only the rows some target row takes are resampled across; they land in the ring by parity.
    bool needed = false;
    for (int t = emitted_; t < height_ && rows_[size_t(t)].first <= sy; ++t)
      needed = needed || rows_[size_t(t)].first == sy || rows_[size_t(t)].last == sy;
    if (needed) {
      Horizontal(row, acc_[size_t(sy & 1)].data());
      accRow_[size_t(sy & 1)] = sy;
    }
    while (emitted_ < height_ && rows_[size_t(emitted_)].last <= sy) {
      const Tap& t = rows_[size_t(emitted_)];
      const double* a = acc_[size_t(t.first & 1)].data();
      const double* b = acc_[size_t(t.last & 1)].data();
      for (size_t i = 0; i < n; ++i) line_[i] = a[i] * (1.0 - t.tail) + b[i] * t.tail;
      EmitRow(emitted_++, line_.data());
    }
    return true;
  }
  bool across = false;
  for (int t = emitted_; t < height_ && rows_[size_t(t)].first <= sy; ++t) {
    const Tap& r = rows_[size_t(t)];
    if (sy >= r.last) continue;
    const double w = sy == r.first ? r.head : (sy == r.last - 1 ? r.tail : 1.0);
    std::vector<double>& acc = acc_[size_t(t % ring)];
    if (accRow_[size_t(t % ring)] != t) {
      std::fill(acc.begin(), acc.end(), 0.0);
      accRow_[size_t(t % ring)] = t;
    }
    if (w <= 0) continue;
    if (!across) {
      Horizontal(row, line_.data());
      across = true;
    }
    for (size_t i = 0; i < n; ++i) acc[i] += w * line_[i];
  }
  while (emitted_ < height_ && rows_[size_t(emitted_)].last - 1 <= sy) EmitAreaRow(emitted_++);
  return true;
}

void PictureReducer::EmitAreaRow(int target) {
  std::vector<double>& acc = acc_[size_t(target % int(acc_.size()))];
  if (accRow_[size_t(target % int(acc_.size()))] != target) std::fill(acc.begin(), acc.end(), 0.0);
  const int c = channels_;
  for (int x = 0; x < width_; ++x) {
    const double cell = colWeight_[size_t(x)] * rowWeight_[size_t(target)];
    for (int k = 0; k < c; ++k) acc[size_t(x) * size_t(c) + size_t(k)] /= cell;
  }
  EmitRow(target, acc.data());
}

void PictureReducer::EmitRow(int target, const double* v) {
  auto* out = reinterpret_cast<QRgb*>(out_.scanLine(target));
  const auto level = [](double x) { return std::clamp(int(std::nearbyint(x)), 0, 255); };
  switch (channels_) {
    case 1: {
      // The share of set pixels mixes the two colours.
      const QRgb c0 = in_.colour0, c1 = in_.colour1;
      for (int x = 0; x < width_; ++x) {
        const double f = std::clamp(v[x], 0.0, 1.0);
        auto mix = [f](int a, int b) { return int(std::nearbyint(a + (b - a) * f)); };
        out[x] = qRgb(mix(qRed(c0), qRed(c1)), mix(qGreen(c0), qGreen(c1)), mix(qBlue(c0), qBlue(c1)));
      }
      break;
    }
    case 3:
      for (int x = 0; x < width_; ++x)
        out[x] = qRgb(level(v[x * 3 + 2]), level(v[x * 3 + 1]), level(v[x * 3]));
      break;
    default:
      for (int x = 0; x < width_; ++x) {
        const int a = level(v[x * 4 + 3]);
        const auto within = [a, &level](double x) { return std::min(a, level(x)); };
        out[x] = qUnpremultiply(qRgba(within(v[x * 4 + 2]), within(v[x * 4 + 1]), within(v[x * 4]), a));
      }
      break;
  }
}
