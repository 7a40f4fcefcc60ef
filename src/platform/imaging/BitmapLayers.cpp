/*
 * Keeps an ordered list of owned layers, sizes rubber bands and draws bitmap layers onto a copy of
 * a base picture. layers_ holds each layer by unique_ptr. Later entries are drawn over earlier
 * ones, and BitmapLayerAt finds them first. RenderLayers turns the base into a 32-bit copy and
 * draws each bitmap layer by nearest-neighbour sampling through SampleMap, blending with per-pixel
 * and master alpha. A rubber band may point at a child layer that takes its rectangle, and Remove
 * clears such links before it destroys a layer.
 */
#include "platform/imaging/BitmapLayers.h"

#include "platform/imaging/CvBridge.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Rubber band

void TRubberbandLayer::SetLocation(const QRectF& rect) {
  // Normalizing first turns a rectangle with negative width or height into a positive one; a size
  // below the minimum grows from the top-left corner.
  QRectF r = rect.normalized();
  if (r.width() < MinWidth) r.setWidth(MinWidth);
  if (r.height() < MinHeight) r.setHeight(MinHeight);
  Location = r;
  // The child layer takes the same rectangle, so it moves and resizes with the band.
  if (ChildLayer) ChildLayer->Location = r;
}

QRectF TRubberbandLayer::DraggedRect(const QRectF& start, TDragState drag, double dx, double dy) const {
  if (drag == TDragState::Move) return start.translated(dx, dy);
  double l = start.left(), t = start.top(), r = start.right(), b = start.bottom();
  const bool left = drag == TDragState::SizeL || drag == TDragState::SizeTL || drag == TDragState::SizeBL;
  const bool right = drag == TDragState::SizeR || drag == TDragState::SizeTR || drag == TDragState::SizeBR;
  const bool top = drag == TDragState::SizeT || drag == TDragState::SizeTL || drag == TDragState::SizeTR;
  const bool bottom = drag == TDragState::SizeB || drag == TDragState::SizeBL || drag == TDragState::SizeBR;
  // Each moved edge stops MinWidth or MinHeight short of the opposite edge, so the rectangle
  // cannot invert. For example, left 0, right 100, MinWidth 10 and dx 150 give left 90.
  if (left) l = std::min(l + dx, r - MinWidth);
  if (right) r = std::max(r + dx, l + MinWidth);
  if (top) t = std::min(t + dy, b - MinHeight);
  if (bottom) b = std::max(b + dy, t + MinHeight);
  return QRectF(QPointF(l, t), QPointF(r, b));
}

// ---------------------------------------------------------------------------------------------
// Collection

int TLayerCollection::IndexOf(const TCustomLayer* layer) const {
  // This is a linear search by pointer; it returns -1 for a layer outside the collection, which
  // every caller here treats as nothing to do.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].get() == layer) return int(i);
  return -1;
}

TBitmapLayer* TLayerCollection::AddBitmapLayer(const QImage& bitmap) {
  auto layer = std::make_unique<TBitmapLayer>();
  // The bitmap is stored as ARGB32 so drawing can read its alpha as QRgb directly; the location
  // starts at the origin with the bitmap's pixel size.
  layer->Bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
  layer->Location = QRectF(0, 0, bitmap.width(), bitmap.height());
  TBitmapLayer* raw = layer.get();
  layers_.push_back(std::move(layer));
  // The collection keeps ownership; the returned pointer is valid only until the layer is removed.
  return raw;
}

TRubberbandLayer* TLayerCollection::AddRubberband() {
  auto layer = std::make_unique<TRubberbandLayer>();
  TRubberbandLayer* raw = layer.get();
  layers_.push_back(std::move(layer));
  return raw;
}

void TLayerCollection::SetIndex(TCustomLayer* layer, int index) {
  const int from = IndexOf(layer);
  if (from < 0) return;
  // An out-of-range index is clamped: index 99 in a list of 3 moves the layer to the end.
  index = std::clamp(index, 0, Count() - 1);
  if (index == from) return;
  std::unique_ptr<TCustomLayer> held = std::move(layers_[size_t(from)]);
  layers_.erase(layers_.begin() + from);
  layers_.insert(layers_.begin() + index, std::move(held));
}

void TLayerCollection::Remove(TCustomLayer* layer) {
  const int at = IndexOf(layer);
  if (at < 0) return;
  // Rubber bands that point at the layer are cleared before erase destroys it.
  for (auto& l : layers_)
    if (auto* band = dynamic_cast<TRubberbandLayer*>(l.get()); band && band->ChildLayer == layer)
      band->ChildLayer = nullptr;
  layers_.erase(layers_.begin() + at);
}

TBitmapLayer* TLayerCollection::BitmapLayerAt(QPointF p) const {
  // The search runs from the end, so the topmost visible layer under the point wins.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    auto* layer = dynamic_cast<TBitmapLayer*>(it->get());
    if (layer && layer->Visible && layer->Location.contains(p)) return layer;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Rendering

namespace {

// The source index of each target pixel along one axis: nearest neighbour, by the pixel's centre.
// `first` is the first target pixel covered; the vector is empty when none is.
std::vector<int> SampleMap(double start, double length, int sourceLength, int targetLength, int& first) {
  std::vector<int> map;
  first = 0;
  if (length <= 0 || sourceLength <= 0) return map;
  // Pixel x is covered when its centre x + 0.5 lies in [start, start + length).
  const int from = std::max(0, int(std::ceil(start - 0.5)));
  const int to = std::min(targetLength, int(std::ceil(start + length - 0.5)));
  if (to <= from) return map;
  first = from;
  map.reserve(size_t(to - from));
  const double step = sourceLength / length;
  for (int x = from; x < to; ++x) {
    // Continuing that example with a source 8 wide, step is 2: pixel 2 maps to floor(0.2 * 2) = 0
    // and pixel 5 to floor(3.2 * 2) = 6. The clamp guards against rounding at the edges.
    const int s = int(std::floor((x + 0.5 - start) * step));
    map.push_back(std::clamp(s, 0, sourceLength - 1));
  }
  return map;
}

}  // namespace

void DrawBitmapLayer(QImage& target, const TBitmapLayer& layer) {
  if (!layer.Visible || layer.Bitmap.isNull() || layer.MasterAlpha <= 0) return;
  const QImage src = layer.Bitmap.format() == QImage::Format_ARGB32
                         ? layer.Bitmap
                         : layer.Bitmap.convertToFormat(QImage::Format_ARGB32);
  int x0 = 0, y0 = 0;
  const std::vector<int> xs = SampleMap(layer.Location.left(), layer.Location.width(), src.width(), target.width(), x0);
  const std::vector<int> ys = SampleMap(layer.Location.top(), layer.Location.height(), src.height(), target.height(), y0);
  if (xs.empty() || ys.empty()) return;
  // The master alpha multiplies the pixel alpha, so a runs from 0 to 255 * 255.
  const int master = std::clamp(layer.MasterAlpha, 0, 255);
  const bool opaque = layer.DrawMode == LayerDrawMode::Opaque;
  constexpr int kFull = 255 * 255;
  // Each row of the target is drawn on its own, on all cores.
  uchar* bits = target.bits();  // detached here, before the threads write
  const qsizetype line = target.bytesPerLine();
  ForEachRowBand(int(ys.size()), [&](int j0, int j1) {
    for (int j = j0; j < j1; ++j) {
      const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(ys[size_t(j)]));
      auto* d = reinterpret_cast<QRgb*>(bits + qsizetype(y0 + j) * line) + x0;
      for (size_t i = 0; i < xs.size(); ++i) {
        const QRgb c = s[xs[i]];
        if (opaque) {
          // Opaque mode ignores both alphas and writes the source colour with full alpha.
          d[i] = c | 0xFF000000u;
          continue;
        }
        const int a = qAlpha(c) * master;  // 0 .. 255 * 255
        if (a == 0) continue;
        if (a == kFull) {
          // Full coverage copies the colour but keeps the target's own alpha byte.
          d[i] = (d[i] & 0xFF000000u) | (c & 0x00FFFFFFu);
          continue;
        }
        const QRgb o = d[i];
        const int rest = kFull - a;
        // This is a rounded weighted mean. For example, a = 128 * 255 with source red 255 over
        // target red 0 gives (8323200 + 32512) / 65025 = 128.
        auto mix = [&](int sc, int dc) { return (sc * a + dc * rest + kFull / 2) / kFull; };
        d[i] = qRgba(mix(qRed(c), qRed(o)), mix(qGreen(c), qGreen(o)), mix(qBlue(c), qBlue(o)), qAlpha(o));
      }
    }
  });
}

QImage RenderLayers(const QImage& base, const TLayerCollection& layers) {
  if (base.isNull()) return QImage();
  // The layers are drawn on a copy of the base (made on all cores).
  QImage out = base.format() == QImage::Format_RGB32 ? CopyOnAllCores(base, base.rect())
                                                      : base.convertToFormat(QImage::Format_RGB32);
  for (int i = 0; i < layers.Count(); ++i)
    if (const auto* layer = dynamic_cast<const TBitmapLayer*>(layers.Item(i))) DrawBitmapLayer(out, *layer);
  return out;
}

QRgb CheckerboardColor(int x, int y) {
  const int i = x / kCheckerSquare, j = y / kCheckerSquare;
  // Squares are kCheckerSquare pixels wide. A square is grey where its column and row indices have
  // the same parity, and white otherwise.
  return (i % 2) == (j % 2) ? qRgb(176, 176, 176) : qRgb(255, 255, 255);
}

QImage CheckerboardTile() {
  // Two squares per side hold one full period, so repeating the tile continues the pattern without
  // a seam.
  QImage tile(2 * kCheckerSquare, 2 * kCheckerSquare, QImage::Format_RGB32);
  for (int y = 0; y < tile.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < tile.width(); ++x) row[x] = CheckerboardColor(x, y);
  }
  return tile;
}
