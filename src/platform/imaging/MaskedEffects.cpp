/*
 * Applies colour effects to a layer and blends them back through an 8-bit grey selection mask,
 * spreading the rows over cores. ApplyThroughMask finds the masked box with MaskedArea, grows it
 * by a margin and hands that region to the effect as a view into the layer. It then passes the
 * result to BlendPart, which mixes it into the layer using the mask value as the weight.
 * BlendOriginalUnderMask does the same mixing but writes into a whole-layer effect picture. The
 * per-pixel effects go through MapPixels, which works on a converted copy and keeps each pixel's
 * alpha.
 */
#include "platform/imaging/MaskedEffects.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/SelectionOps.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// A mask counts only when it is non-null, has the layer's exact size and is Grayscale8; otherwise
// callers use a weight of 255 everywhere, so the effect covers the whole layer.
bool MaskFits(const QImage& layer, const QImage& mask) {
  return !mask.isNull() && mask.size() == layer.size() && mask.format() == QImage::Format_Grayscale8;
}

inline int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Runs `f` on every pixel of a copy in a working format, on all cores; alpha stays as it was.
template <class F>
QImage MapPixels(const QImage& image, F f) {
  const QImage in = ToWorkingFormat(image);
  QImage out(in.size(), in.format());
  // A failed allocation gives a null picture, which is returned as is.
  if (out.isNull()) return out;
  uchar* bits = out.bits();
  const qsizetype line = out.bytesPerLine();
  // Each call gets a row range [y0, y1) and writes only those rows of out, so the bands never
  // touch the same memory.
  ForEachRowBand(out.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const QRgb* from = reinterpret_cast<const QRgb*>(in.constScanLine(y));
      QRgb* row = reinterpret_cast<QRgb*>(bits + y * line);
      for (int x = 0; x < out.width(); ++x) {
        int r = qRed(from[x]), g = qGreen(from[x]), b = qBlue(from[x]);
        f(r, g, b);
        // Only the colour passes through f; the alpha comes unchanged from the input pixel.
        row[x] = qRgba(r, g, b, qAlpha(from[x]));
      }
    }
  });
  return out;
}

// The blend of `effect` (from `from`) into `layer` at `area` by the mask, on all cores.
void BlendPart(QImage& layer, const QImage& effect, QPoint from, const QImage& mask, const QRect& area) {
  const bool masked = MaskFits(layer, mask);
  // The effect is brought to the layer's format so that both are read as the same QRgb layout.
  const QImage fx = effect.format() == layer.format() ? effect : effect.convertToFormat(layer.format());
  const int width = area.width();
  uchar* bits = layer.bits();  // detached here, before the threads write
  const qsizetype line = layer.bytesPerLine();
  ForEachRowBand(area.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(bits + (area.top() + y) * line) + area.left();
      // Effect row from.y() + y matches layer row area.top() + y, so the effect may be larger than
      // area, with `from` skipping its margin.
      const QRgb* e = reinterpret_cast<const QRgb*>(fx.constScanLine(from.y() + y)) + from.x();
      const uchar* m = masked ? mask.constScanLine(area.top() + y) + area.left() : nullptr;
      for (int x = 0; x < width; ++x) {
        const int w = m ? m[x] : 255;
        // A zero weight leaves the layer pixel untouched.
        if (w == 0) continue;
        // At full weight the effect colour is copied with no arithmetic, and the layer's alpha is
        // kept.
        if (w == 255) {
          row[x] = qRgba(qRed(e[x]), qGreen(e[x]), qBlue(e[x]), qAlpha(row[x]));
          continue;
        }
        const QRgb o = row[x];
        // Rounded weighted mean, e.g. w = 128, a = 0, b = 255 gives (0 + 32640 + 127) / 255 = 128.
        auto mix = [w](int a, int b) { return (a * (255 - w) + b * w + 127) / 255; };
        row[x] = qRgba(mix(qRed(o), qRed(e[x])), mix(qGreen(o), qGreen(e[x])), mix(qBlue(o), qBlue(e[x])), qAlpha(o));
      }
    }
  });
}

}  // namespace

QRect MaskedArea(const QImage& layer, const QImage& mask) {
  if (layer.isNull()) return {};
  // With no usable mask, the whole layer can change.
  if (!MaskFits(layer, mask)) return layer.rect();
  const QRect bounds = SelectionBounds(mask);
  // An all-zero mask has empty bounds and also gives the whole layer.
  return bounds.isEmpty() ? layer.rect() : bounds;
}

// Effect pixel (0,0) lands on area.topLeft(), so the effect needs at least the size of area.
void BlendThroughMask(QImage& layer, const QImage& effect, const QImage& mask, const QRect& area) {
  BlendPart(layer, effect, QPoint(0, 0), mask, area);
}

// The weights act the other way round here: weight 0 restores the original pixel, 255 keeps the
// effect colour under the original alpha. Pictures that differ in size or format are left
// unchanged.
void BlendOriginalUnderMask(QImage& effect, const QImage& original, const QImage& mask) {
  if (effect.size() != original.size() || effect.format() != original.format()) return;
  const bool masked = MaskFits(original, mask);
  const int width = effect.width();
  uchar* bits = effect.bits();  // detached here, before the threads write
  const qsizetype line = effect.bytesPerLine();
  ForEachRowBand(effect.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      QRgb* e = reinterpret_cast<QRgb*>(bits + y * line);
      const QRgb* o = reinterpret_cast<const QRgb*>(original.constScanLine(y));
      const uchar* m = masked ? mask.constScanLine(y) : nullptr;
      for (int x = 0; x < width; ++x) {
        const int w = m ? m[x] : 255;
        if (w == 0) {
          e[x] = o[x];
          continue;
        }
        if (w == 255) {
          e[x] = qRgba(qRed(e[x]), qGreen(e[x]), qBlue(e[x]), qAlpha(o[x]));
          continue;
        }
        auto mix = [w](int a, int b) { return (a * (255 - w) + b * w + 127) / 255; };
        e[x] = qRgba(mix(qRed(o[x]), qRed(e[x])), mix(qGreen(o[x]), qGreen(e[x])), mix(qBlue(o[x]), qBlue(e[x])),
                     qAlpha(o[x]));
      }
    }
  });
}

// Returns an empty rectangle when there is no area or no effect function.
QRect ApplyThroughMask(QImage& layer, const QImage& mask, int margin, const LayerEffect& effect) {
  const QRect area = MaskedArea(layer, mask);
  if (area.isEmpty() || !effect) return {};
  // Other formats are converted first, because the view below assumes 4 bytes per pixel.
  if (layer.format() != QImage::Format_RGB32 && layer.format() != QImage::Format_ARGB32)
    layer = ToWorkingFormat(layer);
  // Example: area (10,10)-(19,19) with margin 4 reads (6,6)-(23,23), clipped to the layer at its
  // edges.
  const QRect read = area.adjusted(-margin, -margin, margin, margin).intersected(layer.rect());
  // The effect reads the part where it lies, without a copy.
  const QImage part(layer.constBits() + qsizetype(read.top()) * layer.bytesPerLine() + read.left() * 4,
                    read.width(), read.height(), layer.bytesPerLine(), layer.format());
  const QImage done = effect(part);
  // An effect that changes the size makes the call do nothing.
  if (done.size() != read.size()) return {};
  // The offset skips the margin, e.g. (10,10) - (6,6) = (4,4).
  BlendPart(layer, done, area.topLeft() - read.topLeft(), mask, area);
  return area;
}

QImage BlurEffect(const QImage& image, double radius) {
  const QImage in = ToWorkingFormat(image);
  // A non-positive radius gives an unblurred copy in the working format.
  if (radius <= 0 || in.isNull()) return in.copy();
  // The blur writes every pixel of the new picture (on all cores); nothing is copied first.
  QImage out(in.size(), in.format());
  if (out.isNull()) return out;
  // An odd kernel that covers the radius on each side, e.g. radius 2.5 gives k = 7 and sigma 1.25.
  const int k = 2 * int(std::ceil(radius)) + 1;
  cv::Mat src = ConstMatView(in);
  cv::Mat dst = MatView(out);
  // BORDER_REPLICATE repeats the edge pixels, so the edges are not mixed with a constant colour.
  cv::GaussianBlur(src, dst, cv::Size(k, k), radius / 2.0, radius / 2.0, cv::BORDER_REPLICATE);
  return out;
}

QImage FillEffect(const QImage& image, QRgb colour) {
  const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
  return MapPixels(image, [=](int& R, int& G, int& B) {
    R = r;
    G = g;
    B = b;
  });
}

QImage OffsetHSVEffect(const QImage& image, int hue, int saturation, int value) {
  return MapPixels(image, [=](int& r, int& g, int& b) {
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // The value offset is in percent of full scale, clamped to 0..1.
    const double v = std::clamp(mx / 255.0 + value / 100.0, 0.0, 1.0);
    // A grey pixel gets only the value offset, so it stays grey.
    if (mx == mn) {
      r = g = b = int(std::lround(v * 255));
      return;
    }
    const double s = std::clamp(double(mx - mn) / mx + saturation / 100.0, 0.0, 1.0);
    double h;
    if (mx == r) h = 60.0 * (g - b) / (mx - mn);
    else if (mx == g) h = 60.0 * (b - r) / (mx - mn) + 120.0;
    else h = 60.0 * (r - g) / (mx - mn) + 240.0;
    // Adding 720 keeps fmod's argument positive, since h can be as low as -60; e.g. h = -30 with
    // hue 0 gives 330.
    h = std::fmod(h + hue + 720.0, 360.0);
    const double c = v * s, hp = h / 60.0, xx = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1)), m = v - c;
    double rr = 0, gg = 0, bb = 0;
    // Because h < 360, int(hp) is 0..5; the default branch is sector 5.
    switch (int(hp) % 6) {
      case 0: rr = c, gg = xx; break;
      case 1: rr = xx, gg = c; break;
      case 2: gg = c, bb = xx; break;
      case 3: gg = xx, bb = c; break;
      case 4: rr = xx, bb = c; break;
      default: rr = c, bb = xx; break;
    }
    // The clamp covers rounding that would step past 0..255.
    r = Clamp255(int(std::lround((rr + m) * 255)));
    g = Clamp255(int(std::lround((gg + m) * 255)));
    b = Clamp255(int(std::lround((bb + m) * 255)));
  });
}

QImage OffsetHSLEffect(const QImage& image, int hue, int saturation, int lightness) {
  return MapPixels(image, [=](int& r, int& g, int& b) {
    QColor c(r, g, b);
    float h, s, l;
    c.getHslF(&h, &s, &l);
    l = std::clamp(l + lightness / 100.0f, 0.0f, 1.0f);
    // For grey input only the lightness moves.
    if (r == g && g == b) {
      r = g = b = Clamp255(int(std::lround(l * 255)));
      return;
    }
    s = std::clamp(s + saturation / 100.0f, 0.0f, 1.0f);
    // Qt takes the hue as a fraction, so the offset is applied in degrees and then divided back.
    h = std::fmod(h * 360.0f + hue + 720.0f, 360.0f) / 360.0f;
    c.setHslF(h, s, l);
    r = c.red();
    g = c.green();
    b = c.blue();
  });
}

QImage OffsetRGBEffect(const QImage& image, int red, int green, int blue) {
  return MapPixels(image, [=](int& r, int& g, int& b) {
    r = Clamp255(r + red);
    g = Clamp255(g + green);
    b = Clamp255(b + blue);
  });
}

QImage ContrastEffect(const QImage& image, int amount) {
  // Positive amounts scale up to 3x at 100, negative ones down to 0 at -100; e.g. at 50, 200 maps
  // to (72 x 2 + 128) = 272, clamped to 255.
  const double f = std::clamp(amount, -100, 100) >= 0 ? 1.0 + amount / 50.0 : 1.0 + amount / 100.0;
  int lut[256];
  // A 256-entry table turns the per-pixel work into three lookups.
  for (int v = 0; v < 256; ++v) lut[v] = Clamp255(int(std::lround((v - 128) * f + 128)));
  return MapPixels(image, [&](int& r, int& g, int& b) {
    r = lut[r];
    g = lut[g];
    b = lut[b];
  });
}

QImage NegativeEffect(const QImage& image) {
  return MapPixels(image, [](int& r, int& g, int& b) {
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  });
}
