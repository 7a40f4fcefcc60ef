#pragma once
// Image layers over a picture: each a picture of its own (ARGB32) shown stretched to its size at a
// position of the background picture, turned around its centre and drawn with an opacity. The
// background (layer 0) is the picture itself and has none of these.

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QTransform>
#include <vector>

#include "platform/os/TColor.h"

struct ImageLayer {
  QImage Bitmap;            // ARGB32
  QPointF Pos;              // top-left corner on the background before turning
  QSizeF Size;              // shown size in background pixels
  double Rotate = 0;        // degrees, counter-clockwise, around the centre
  int Transparency = 255;   // opacity 1..255
  bool Selected = false;
  int Id = 0;               // stays with the layer while the stack is reordered
};

// Maps the layer's bitmap pixels onto background pixels.
QTransform LayerTransform(const ImageLayer& layer);
// The four corners on the background (top-left, top-right, bottom-right, bottom-left).
QPolygonF LayerCorners(const ImageLayer& layer);
// Whether a background point lies on the layer's shown rectangle.
bool LayerContains(const ImageLayer& layer, const QPointF& point);

// The background with every layer drawn over it in order, at the background's size. Pixels left
// not fully covered (a background with transparency) lie on `ground`. RGB32.
QImage MergeLayers(const QImage& background, const std::vector<ImageLayer>& layers, TColor ground);
