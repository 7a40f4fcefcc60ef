#pragma once
// Layers over a base picture, without any window: the model behind the layered view (TImgView32)
// and the renderer that flattens it.
//
// A layer collection is ordered: later layers lie above. A bitmap layer is a 32-bit picture with
// its own alpha (Format_ARGB32, not premultiplied), a master alpha 0..255 and a location in base
// picture pixels (floating point; the bitmap is stretched over it with nearest-neighbour
// sampling). The rubber band is the handle frame of the selected layer; it is a layer of the
// collection too (usually the top one) but draws nothing into the picture.
//
//   TLayerCollection layers;
//   TBitmapLayer* obj = layers.AddBitmapLayer(objectPicture);
//   obj->Location = QRectF(10, 10, 200, 200);
//   obj->MasterAlpha = 128;
//   QImage flat = RenderLayers(base, layers);   // base size, opaque

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

enum class LayerDrawMode { Opaque, Blend };

class TCustomLayer {
 public:
  virtual ~TCustomLayer() = default;
  bool Visible = true;
};

class TPositionedLayer : public TCustomLayer {
 public:
  QRectF Location;  // in base picture pixels
};

class TBitmapLayer : public TPositionedLayer {
 public:
  QImage Bitmap;  // Format_ARGB32
  int MasterAlpha = 255;
  LayerDrawMode DrawMode = LayerDrawMode::Blend;
};

// Which part of the rubber band the mouse holds.
enum class TDragState { None, Move, SizeL, SizeT, SizeR, SizeB, SizeTL, SizeTR, SizeBL, SizeBR };

class TRubberbandLayer : public TPositionedLayer {
 public:
  // The layer the frame belongs to: it follows every move and resize of the frame.
  TPositionedLayer* ChildLayer = nullptr;
  double MinWidth = 1, MinHeight = 1;
  // Handle squares, in view pixels.
  int HandleSize = 7;
  // Called before a resize is applied; may change `newRect`.
  std::function<void(const QRectF& oldRect, QRectF& newRect, TDragState drag, Qt::KeyboardModifiers shift)>
      OnResizing;

  // Moves or resizes the frame (and its child) to `rect`, held to the minimum size.
  void SetLocation(const QRectF& rect);
  // The rectangle a drag of `drag` by (dx, dy) picture pixels from `start` gives, held to the
  // minimum size, before OnResizing.
  QRectF DraggedRect(const QRectF& start, TDragState drag, double dx, double dy) const;
};

class TLayerCollection {
 public:
  int Count() const { return int(layers_.size()); }
  TCustomLayer* Item(int index) const { return layers_.at(size_t(index)).get(); }
  // -1 when the layer is not in the collection.
  int IndexOf(const TCustomLayer* layer) const;

  TBitmapLayer* AddBitmapLayer(const QImage& bitmap);
  TRubberbandLayer* AddRubberband();
  // Moves a layer to `index` (clamped); the others keep their order.
  void SetIndex(TCustomLayer* layer, int index);
  void BringToFront(TCustomLayer* layer) { SetIndex(layer, Count() - 1); }
  // Frees a layer; a rubber band holding it as child lets it go.
  void Remove(TCustomLayer* layer);
  void Clear() { layers_.clear(); }

  // The topmost visible bitmap layer whose location contains the point; null when none.
  TBitmapLayer* BitmapLayerAt(QPointF picturePoint) const;

 private:
  std::vector<std::unique_ptr<TCustomLayer>> layers_;
};

// Draws one bitmap layer into `target` (ARGB32 or RGB32, in the same pixel coordinates): nearest
// neighbour over the layer's location, clipped to the target, blended with the layer's alpha
// times its master alpha. Opaque layers replace the pixels.
void DrawBitmapLayer(QImage& target, const TBitmapLayer& layer);
// The base picture with every visible bitmap layer of the collection over it, at scale 1: a
// picture of the base's size, opaque (Format_RGB32). Parts of layers beyond the base are cut.
QImage RenderLayers(const QImage& base, const TLayerCollection& layers);

// The checkerboard shown behind pictures with transparency: squares of 13 x 13 view pixels,
// grey 176 where column and row are both even or both odd, white otherwise.
inline constexpr int kCheckerSquare = 13;
QRgb CheckerboardColor(int x, int y);
// Two squares by two: a brush tile that repeats the pattern from the view's origin.
QImage CheckerboardTile();
