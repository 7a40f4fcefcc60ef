/*
 * Places picture layers over a background: LayerTransform maps bitmap pixels to background pixels,
 * the hit tests go through it, and MergeLayers paints each layer through it with its opacity.
 */
#include "platform/imaging/ImageLayers.h"

#include <QPainter>
#include <algorithm>

// Applied last step first: bitmap pixels are scaled to Size, centred on the origin, turned by
// minus Rotate, then moved onto the layer's centre; a null bitmap stops before dividing by its
// width.
QTransform LayerTransform(const ImageLayer& layer) {
  QTransform t;
  if (layer.Bitmap.isNull()) return t;
  const QPointF centre = layer.Pos + QPointF(layer.Size.width() / 2.0, layer.Size.height() / 2.0);
  t.translate(centre.x(), centre.y());
  t.rotate(-layer.Rotate);
  t.translate(-layer.Size.width() / 2.0, -layer.Size.height() / 2.0);
  t.scale(layer.Size.width() / layer.Bitmap.width(), layer.Size.height() / layer.Bitmap.height());
  return t;
}

QPolygonF LayerCorners(const ImageLayer& layer) {
  if (layer.Bitmap.isNull()) return {};
  return LayerTransform(layer).map(QPolygonF(QRectF(layer.Bitmap.rect())));
}

bool LayerContains(const ImageLayer& layer, const QPointF& point) {
  return LayerCorners(layer).containsPoint(point, Qt::OddEvenFill);
}

QImage MergeLayers(const QImage& background, const std::vector<ImageLayer>& layers, TColor ground) {
  if (background.isNull()) return {};
  QImage out(background.size(), QImage::Format_RGB32);
  out.fill(ToQColor(ground));
  QPainter p(&out);
  p.drawImage(0, 0, background);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const ImageLayer& layer : layers) {
    if (layer.Bitmap.isNull() || layer.Size.isEmpty()) continue;
    // save and restore keep one layer's transform and opacity off the next layer.
    p.save();
    p.setTransform(LayerTransform(layer));
    p.setOpacity(std::clamp(layer.Transparency, 0, 255) / 255.0);
    p.drawImage(0, 0, layer.Bitmap);
    p.restore();
  }
  p.end();
  return out;
}
