/*
 * Applies TProEffectImage's effects to its 24-bit picture and does the light-reflection blend.
 * Most tonal effects build a 256-entry byte table and pass it to ApplyCurve, which maps every
 * channel byte through it in row blocks spread by janfx::ForRowBlocks. The brightening and
 * colour-filter tables are built once, on the first call to Curves(), and then shared. Geometric,
 * noise and blur effects hand the picture to TjanPaintFX; those that read and write one picture at
 * once (fish-eye, twist) pass a copy as the source. Every effect leaves a null picture unchanged,
 * so SetPicture must come first.
 */
#include "effects/engines/ProEffectImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"
#include "platform/imaging/PaletteQuantizer.h"

namespace {

using janfx::kBgr24;

int Clamp(int v) { return TjanPaintFX::ClampByte(v); }

// The brightening curve and the colour-filter curve as byte tables.
struct CurveTables {
  unsigned char brighten[256];
  unsigned char filter[256];
  CurveTables() {
    for (int v = 0; v < 256; ++v) {
      // Quarter sine wave: 0 stays 0, 255 stays 255, and mid grey 128 becomes round(sin(0.788) *
      // 255) = 181.
      brighten[v] = uchar(std::nearbyint(std::sin(v / 255.0 * std::numbers::pi / 2) * 255));
      // Half sine wave: 128 becomes 255, while both 0 and 255 become 0.
      filter[v] = uchar(std::nearbyint(std::sin(v / 255.0 * std::numbers::pi) * 255));
    }
  }
};
const CurveTables& Curves() {
  // A function-local static, so the tables are filled on the first call only, with initialization
  // the language makes thread-safe.
  static const CurveTables tables;
  return tables;
}

void DarknessTable(int a, unsigned char* t) {
  // Removes a/255 of each value, truncating: for a = 60 and v = 200, 200 - 12000/255 = 200 - 47 =
  // 153. A negative a brightens instead, capped at 255 by Clamp.
  for (int v = 0; v < 256; ++v) t[v] = uchar(Clamp(v - (a * v) / 255));
}

void ContrastTable(int a, unsigned char* t) {
  for (int v = 0; v < 256; ++v) {
    // Pushes each value away from 127 by a share of its distance from it: for a = 300, v = 200
    // gives d = 73 * 300 / 255 = 85, so 285 clamps to 255; v = 50 gives d = 90 and becomes 0. 127
    // itself never moves.
    const int d = (std::abs(127 - v) * a) / 255;
    t[v] = uchar(v > 127 ? Clamp(v + d) : Clamp(v - d));
  }
}

// The four-neighbour soft filter in place.
void SoftFilter(QImage& img) {
  const int w = img.width(), h = img.height();
  // With fewer than three rows or columns there is no inner pixel.
  if (w < 3 || h < 3) return;
  for (int y = 1; y < h - 1; ++y) {
    const uchar* above = img.constScanLine(y - 1);
    uchar* row = img.scanLine(y);
    const uchar* below = img.constScanLine(y + 1);
    for (int x = 1; x < w - 1; ++x) {
      for (int k = 0; k < 3; ++k) {
        const int i = 3 * x + k;
        // Works in place, so row[i - 3] and the row above already hold this pass's new values,
        // while row[i + 3] and the row below are still old. The pixel's own value is not in the
        // mean. The step of 3 bytes relies on the picture being 24 bits.
        row[i] = uchar((above[i] + below[i] + row[i - 3] + row[i + 3]) / 4);
      }
    }
  }
}

}  // namespace

void TProEffectImage::SetPicture(const QImage& picture) {
  // Converting here lets all row code step 3 bytes per pixel.
  picture_ = picture.isNull() ? QImage() : janfx::ToBgr24(picture);
}

void TProEffectImage::ApplyCurve(const unsigned char* table) {
  if (picture_.isNull()) return;
  const int w = picture_.width();
  QImage& img = picture_;
  // Makes picture_ the only owner of its pixels before the blocks run, so scanLine in the worker
  // lambdas never has to copy shared data.
  img.detach();
  janfx::ForRowBlocks(img.height(), w, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uchar* p = img.scanLine(y);
      // All three channels go through one table. Only 3 * w bytes are touched, so any row padding
      // stays as it is.
      for (int i = 0; i < 3 * w; ++i) p[i] = table[p[i]];
    }
  });
}

// --- The effects of the one-click dialog ---------------------------------------------------------

void TProEffectImage::Effect_SplitlightHDV() { ApplyCurve(Curves().brighten); }

void TProEffectImage::Effect_SplitlightDarkerHDV() {
  unsigned char dark[256], contrast[256], both[256];
  DarknessTable(60, dark);
  ContrastTable(300, contrast);
  // The contrast is applied after the darkness: 200 darkens to 153, then d = 26 * 300 / 255 = 30,
  // so 200 ends at 183.
  for (int v = 0; v < 256; ++v) both[v] = contrast[dark[v]];
  ApplyCurve(both);
}

void TProEffectImage::Effect_SplitBlurHDV() { Effect_AntiAlias(); }

void TProEffectImage::Effect_Farbfilter1() { ApplyCurve(Curves().filter); }

void TProEffectImage::Effect_Farbfilter2() {
  unsigned char twice[256];
  // The filter curve applied to its own output: 128 goes to 255, and 255 then goes to 0, so mid
  // grey ends black.
  for (int v = 0; v < 256; ++v) twice[v] = Curves().filter[Curves().filter[v]];
  ApplyCurve(twice);
}

void TProEffectImage::Effect_FarbeHDV(int blue, int green, int red) {
  if (picture_.isNull()) return;
  unsigned char t[3][256];
  const int strength[3] = {blue, green, red};
  for (int k = 0; k < 3; ++k)
    for (int v = 0; v < 256; ++v) t[k][v] = uchar(Clamp(v + (strength[k] * (255 - v)) / 255));
  const int w = picture_.width();
  QImage& img = picture_;
  img.detach();
  janfx::ForRowBlocks(img.height(), w, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uchar* p = img.scanLine(y);
      for (int x = 0; x < w; ++x, p += 3) p[0] = t[0][p[0]], p[1] = t[1][p[1]], p[2] = t[2][p[2]];
    }
  });
}

// --- Further effects ----------------------------------------------------------------------------

void TProEffectImage::Effect_Invert() {
  unsigned char t[256];
  for (int v = 0; v < 256; ++v) t[v] = uchar(255 - v);
  ApplyCurve(t);
}

void TProEffectImage::Effect_AddColorNoise(int a) {
  if (picture_.isNull() || a <= 0) return;
  TjanPaintFX::AddColorNoise(picture_, a);
}

void TProEffectImage::Effect_AddMonoNoise(int a) {
  if (picture_.isNull() || a <= 0) return;
  TjanPaintFX::AddMonoNoise(picture_, a);
}

void TProEffectImage::Effect_AntiAlias() {
  if (picture_.isNull()) return;
  SoftFilter(picture_);
}

void TProEffectImage::Effect_Contrast(int a) {
  unsigned char t[256];
  ContrastTable(a, t);
  ApplyCurve(t);
}

void TProEffectImage::Effect_Darkness(int a) {
  unsigned char t[256];
  DarknessTable(a, t);
  ApplyCurve(t);
}

void TProEffectImage::Effect_Lightness(int a) {
  unsigned char t[256];
  // Moves each value toward 255 by a/255 of its remaining distance. a = 255 makes every value 255.
  for (int v = 0; v < 256; ++v) t[v] = uchar(Clamp(v + (a * (255 - v)) / 255));
  ApplyCurve(t);
}

void TProEffectImage::Effect_Saturation(int a) {
  if (picture_.isNull()) return;
  TjanPaintFX::Saturation(picture_, a);
}

void TProEffectImage::Effect_GrayScale() {
  if (picture_.isNull()) return;
  const int w = picture_.width();
  QImage& img = picture_;
  img.detach();
  janfx::ForRowBlocks(img.height(), w, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uchar* p = img.scanLine(y);
      for (int x = 0; x < w; ++x, p += 3) {
        // p[2] is red and p[0] blue, because the picture stores bytes as blue, green, red.
        const uchar g = janfx::ClampRound(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]);
        p[0] = p[1] = p[2] = g;
      }
    }
  });
}

void TProEffectImage::Effect_FishEye(int a) {
  if (picture_.isNull() || a <= 0) return;
  // The transform reads from this unchanged copy while it writes into picture_.
  const QImage copy = picture_.copy();
  TjanPaintFX::FishEye(copy, picture_, a);
}

void TProEffectImage::Effect_Twist(int a) {
  if (picture_.isNull() || a == 0) return;
  const QImage copy = picture_.copy();
  TjanPaintFX::Twist(copy, picture_, a);
}

void TProEffectImage::Effect_SplitBlur(int a) {
  if (picture_.isNull() || a <= 0) return;
  TjanPaintFX::Soften(picture_, a);
}

void TProEffectImage::Effect_GaussianBlur(int a) {
  // Unlike the other blurs, a = 0 is passed on.
  if (picture_.isNull() || a < 0) return;
  TjanPaintFX::Blur(picture_, a);
}

void TProEffectImage::Effect_Mosaic(int a) {
  if (picture_.isNull() || a <= 0) return;
  TjanPaintFX::Mosaic(picture_, a);
}

void TProEffectImage::Effect_Splitlight(int a) {
  if (a <= 0) return;
  unsigned char t[256];
  for (int v = 0; v < 256; ++v) {
    int u = v;
    // At most 64 passes, so any a above 64 acts as 64. 0 and 255 are fixed points of the curve, so
    // they never move.
    for (int i = 0; i < a && i < 64; ++i) u = Curves().brighten[u];
    t[v] = uchar(u);
  }
  ApplyCurve(t);
}

void TProEffectImage::Effect_Tile(int a) {
  if (picture_.isNull() || a <= 0) return;
  const int tw = picture_.width() / a, th = picture_.height() / a;
  // For a 640 x 480 picture and a = 4, the tiles are 160 x 120 and there are 16 of them. When the
  // width or height is not a multiple of a, the leftover strip keeps the original pixels, since
  // out starts as a copy.
  if (tw < 5 || th < 5) return;
  // Converted so every tile row is exactly 3 * tw bytes, like a row of out.
  const QImage tile = picture_.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(kBgr24);
  QImage out = picture_.copy();
  for (int ty = 0; ty < a; ++ty) {
    for (int tx = 0; tx < a; ++tx) {
      for (int y = 0; y < th; ++y)
        std::copy_n(tile.constScanLine(y), 3 * tw, out.scanLine(ty * th + y) + 3 * tx * tw);
    }
  }
  picture_ = out;
}

void TProEffectImage::Effect_SpotLight(int a, const QRect& rect) {
  if (picture_.isNull()) return;
  Effect_Darkness(a);
  const QRectF r(rect);
  const double cx = r.center().x(), cy = r.center().y();
  const double rx = r.width() / 2, ry = r.height() / 2;
  for (int y = 0; y < picture_.height(); ++y) {
    uchar* p = picture_.scanLine(y);
    for (int x = 0; x < picture_.width(); ++x, p += 3) {
      bool inside = false;
      if (rx > 0 && ry > 0) {
        // Tests each pixel centre against the inscribed ellipse in normalised coordinates. If rect
        // has zero width or height, every pixel turns black.
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        inside = dx * dx + dy * dy <= 1.0;
      }
      if (!inside) p[0] = p[1] = p[2] = 0;
    }
  }
}

void TProEffectImage::Effect_Emboss() {
  if (picture_.isNull() || picture_.width() < 4) return;
  TjanPaintFX::Relief(picture_);
}

void TProEffectImage::Effect_Solorize(int a) {
  if (picture_.isNull()) return;
  TjanPaintFX::Solarize(picture_, picture_, a);
}

void TProEffectImage::Effect_Posterize(int a) {
  if (picture_.isNull() || a <= 0) return;
  TjanPaintFX::Posterize(picture_, picture_, a);
}

void TProEffectImage::Effect_Trace(int a) {
  if (picture_.isNull()) return;
  const int w = picture_.width(), h = picture_.height();
  for (int pass = 0; pass < a; ++pass) {
    // Each pass quantizes the current picture, including the black lines of earlier passes. If
    // quantization gives a null result, the passes done so far are kept. For a <= 0, nothing
    // happens.
    const QuantizedImage q = QuantizeImage(picture_.convertToFormat(QImage::Format_RGB32), 256, false);
    if (q.indexed.isNull()) return;
    for (int y = 0; y < h; ++y) {
      const uchar* idx = q.indexed.constScanLine(y);
      const uchar* next = y + 1 < h ? q.indexed.constScanLine(y + 1) : nullptr;
      uchar* p = picture_.scanLine(y);
      for (int x = 0; x < w; ++x) {
        // The last column compares only downward and the last row only rightward, so the
        // bottom-right pixel never turns black.
        const bool edge = (x + 1 < w && idx[x + 1] != idx[x]) || (next && next[x] != idx[x]);
        if (edge) p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = 0;
      }
    }
  }
}

// --- Light reflections -------------------------------------------------------------------------

int LightBlendChannel(int f, int b, int alpha, LightBlendMode mode) {
  int fp;
  if (mode == LightBlendMode::ColorDivide)
    fp = f == 0 ? 255 : std::min(b * 256 / f, 255);
  else
    fp = f * b / 256;
  const int num = (fp - b) * alpha;
  // Round to nearest: 255 is odd, so no quotient ends in exactly one half.
  const int q = num >= 0 ? (2 * num + 255) / 510 : -((-2 * num + 255) / 510);
  return b + q;
}

QImage LightBlend(const QImage& texture, const QImage& picture, int alpha, LightBlendMode mode) {
  if (picture.isNull()) return {};
  // A 24-bit picture is blended as 24 bits, any other as 32 bits (no conversion for the decoder's
  // output); the fourth byte stays opaque.
  const QImage::Format format = picture.format() == kBgr24 ? kBgr24 : QImage::Format_RGB32;
  const int step = format == kBgr24 ? 3 : 4;
  QImage out = picture.convertToFormat(format);
  out.detach();  // the rows are written from several threads
  // Without a texture, the picture comes back converted but otherwise unchanged.
  if (texture.isNull()) return out;
  const QImage tex = texture.convertToFormat(format);
  alpha = std::clamp(alpha, 0, 255);
  // One table for all F and B at this strength and mode.
  std::vector<uchar> table(256 * 256);
  for (int f = 0; f < 256; ++f)
    for (int b = 0; b < 256; ++b) table[f * 256 + b] = uchar(LightBlendChannel(f, b, alpha, mode));
  // Only the area both images cover is blended.
  const int w = std::min(out.width(), tex.width()), h = std::min(out.height(), tex.height());
  janfx::ForRowBlocks(h, w, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uchar* t = tex.constScanLine(y);
      uchar* p = out.scanLine(y);
      for (int x = 0; x < w; ++x, t += step, p += step) {
        p[0] = table[t[0] * 256 + p[0]];
        p[1] = table[t[1] * 256 + p[1]];
        p[2] = table[t[2] * 256 + p[2]];
      }
    }
  });
  return out;
}
