#pragma once
// The picture routines of the frames dialog, without a window. A frame is a 24-bit bitmap whose
// pixels of the key colour (magenta) are see-through; every other pixel covers the picture. The
// picture is scaled to a chosen width, the frame laid on it at a chosen offset, and the result is
// the block of the scaled picture under the frame, with the frame drawn over it.
//
//   const FrameGeometry g = FrameGeometryFor(picture.size(), frame.size(), width);
//   FrameRendering r = RenderFrame(picture, frame, g.width, left, top);
//   if (r.ok()) show(r.framed, r.result);

#include <QImage>
#include <QSize>
#include <functional>

#include "platform/os/TColor.h"

// The see-through colour of the frames: red 255, green 0, blue 255.
inline constexpr TColor kFrameKeyColor{0xFF00FFu};
// The weight the frames are laid on with: outside 1..10, so the frame replaces the picture.
inline constexpr int kFrameWeight = 255;
// The widest the picture is usually scaled to; a frame that needs more gets more.
inline constexpr int kFrameZoomLimit = 3000;

// A 24-bit copy in the layout the frame routines work on (blue, green, red bytes); a 24-bit
// picture is returned as it is (shared).
QImage ToFrameBitmap(const QImage& image);
// A 24-bit bitmap as a 32-bit picture (Format_RGB32), for showing.
QImage FromFrameBitmap(const QImage& bitmap);
// A 24-bit frame as a 32-bit picture with alpha (Format_ARGB32) for showing: see-through (0)
// where it has the key colour, opaque elsewhere; null for anything but a 24-bit bitmap.
QImage FrameSeeThrough(const QImage& frame24);
// Runs body(first, end) over bands of the rows 0..height (rows of rowBytes bytes) on all cores.
// The body writes only its own rows.
void ForFrameRowBands(int height, qsizetype rowBytes, const std::function<void(int first, int end)>& body);

// Lays `frame` onto `picture` with its top-left corner at (left, top), skipping every frame
// pixel of `key` (compared channel by channel). Each other pixel becomes
// ((10 - weight) x picture + weight x frame) div 10 per channel; a weight outside 1..10 counts as
// 10 (the frame pixel replaces the picture's). False, with the picture unchanged, when either
// bitmap is missing or not 24 bits per pixel, or when the frame does not lie wholly on the picture.
bool OverlayFrameKeyed(QImage& picture, const QImage& frame, int weight, int top, int left,
                       TColor key = kFrameKeyColor);

// The most pixels the picture is scaled to under a frame.
inline constexpr qint64 kFrameScaledPixelLimit = 25'000'000;

// The smallest width the picture can be scaled to so that the frame fits on it: the frame's width
// when the picture is no wider in aspect than the frame, else round(pw x fh / ph) + 1 (the
// smallest width at which the scaled picture is at least as tall as the frame). A picture so flat
// or so tall that this would need more than kFrameScaledPixelLimit pixels (a 3000 x 2 strip under
// a film strip asks for 900001 x 600) gets no such width: the range stays at 3000 (or the widest
// within the limit), where the frame does not fit and gives no result.
int FrameZoomMinimum(QSize picture, QSize frame);
// The widest: 3000; when the minimum is 3000 or more (a panorama under a portrait frame, a very
// wide frame), twice the minimum, so that the width can still be chosen. Never a picture of more
// than kFrameScaledPixelLimit pixels: within that limit, and the minimum itself when no width
// within it fits the frame.
int FrameZoomMaximum(QSize picture, QSize frame);
// The widest the picture is scaled to within kFrameScaledPixelLimit.
int FrameWidthLimit(QSize picture);
// The picture stretched to `width`: width x (width x ph div pw).
QSize FrameScaledPicture(QSize picture, int width);

// What the track bars of the frames dialog offer for a picture, a frame and a width.
struct FrameGeometry {
  int minimumWidth = 0;
  int maximumWidth = 0;
  int width = 0;     // the asked width within minimum..maximum
  QSize scaled;      // the picture at `width`
  int leftRange = 0; // the left offset runs 0..leftRange
  int topRange = 0;  // the top offset runs 0..topRange
};
// Empty sizes give an empty geometry (all 0).
FrameGeometry FrameGeometryFor(QSize picture, QSize frame, int width);
// The start width of a new frame: the middle of the range; the minimum itself when that is
// 3000 or more (the frame just fits, the picture is not cut).
int FrameStartWidth(QSize picture, QSize frame);

struct FrameRendering {
  QImage framed;  // the picture scaled to the width, with the frame drawn on it (24 bits)
  QImage result;  // the block under the frame, the frame's size (24 bits); null on failure
  bool ok() const { return !result.isNull(); }
};
// The whole preview: `picture` (any format) stretched to `width` x (width x ph div pw), the
// frame laid on at (left, top) with the frame weight, and the block under it cut out. The framed
// picture is kept even when the frame does not fit (the result is null then).
FrameRendering RenderFrame(const QImage& picture, const QImage& frame, int width, int left, int top);
// Its two halves, for a caller that keeps the scaled picture while only the offsets change: the
// picture stretched to `width` as a 24-bit bitmap, and the frame laid on a copy of it.
QImage ScalePictureForFrame(const QImage& picture, int width);
// The same stretch in 32 bits (Format_RGB32 or ARGB32), for showing.
QImage StretchPictureToWidth(const QImage& picture, int width);
FrameRendering FrameOnScaledPicture(const QImage& scaled, const QImage& frame, int left, int top);
