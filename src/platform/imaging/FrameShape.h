#pragma once
// The imaging control's frame shape (shape code 2000): a picture framed like a print in an album,
// with a drop shadow. The shape covers the picture less the shadow depth; over its edges lie a
// thin border, an outer band and an inner band, each band bevelled by two colours (top and left
// in one, bottom and right in the other); the inside of the shape keeps the picture (transparent
// pattern). The shadow fills the strips at the right and bottom that the shape, moved by the
// depth, covers. The two corner squares neither the shape nor the shadow reach (bottom left and
// top right, depth x depth) keep the picture; the caller fills them to suit its background.

#include <QImage>

#include "platform/os/TColor.h"

inline constexpr int kFrameShapeCode = 2000;

struct TFrameShapeSettings {
  TColor ShadowColor = TColor::FromRgb(128, 128, 128);
  int ShadowDepthX = 2;
  int ShadowDepthY = 2;
  TColor BorderColor = clSilver;
  int BorderWidth = 1;
  // The outer band lies inset (its shadow colour top and left), the inner band raised (its
  // highlight colour top and left).
  int OuterBandWidth = 5;
  TColor OuterHighlightColor = TColor::FromRgb(110, 140, 210);
  TColor OuterShadowColor = TColor::FromRgb(30, 55, 140);
  int InnerBandWidth = 5;
  TColor InnerHighlightColor = TColor::FromRgb(225, 225, 225);
  TColor InnerShadowColor = clWhite;
};

// The picture with the frame and its shadow drawn over it (same size and format, RGB32 or
// ARGB32). A picture too small for the shadow depth comes back unchanged. A picture handed over
// by move is drawn on in place.
QImage DrawFrameShape(QImage picture, const TFrameShapeSettings& settings);
