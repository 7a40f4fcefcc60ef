/*
 * Carries out the draw engine's effects. A constexpr table of 55 rows gives each effect number its
 * list text, strength range and routine. Small adapter templates turn the table's single routine
 * form (engine, working bitmap, params) into the argument order each TjanPaintFX routine takes.
 * RunEffect and AdjustBrightnessContrastColor both take a RunGuard and refuse to start while
 * another run holds it. They then rebuild working_ from picture_ with SnapshotPicture, and the
 * routine changes working_ in place. The snapshot, buffer copy, tone-table and shear helpers are
 * shared with the drawing toolset.
 */
#include "effects/engines/JanDrawImage.h"

#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace janfx;

namespace {

using F = TjanPaintFX;
using Engine = TjanDrawImage;
using Params = TjanEffectParams;

// Adapters from the table's routine form to the library's routines.
template <void (*R)(QImage&, int)>
bool ByStrength(const Engine&, QImage& w, Params& p) {
  // The routine changes the working bitmap in place, driven by the strength alone.
  R(w, p.strength);
  return true;
}

template <void (*R)(const QImage&, QImage&, int)>
bool InPlaceByStrength(const Engine&, QImage& w, Params& p) {
  // Source and destination are the same image; these routines take them as separate arguments.
  R(w, w, p.strength);
  return true;
}

// Period = strength, scale = extra value, in place.
template <void (*R)(const QImage&, QImage&, double, int)>
bool WaveMap(const Engine&, QImage& w, Params& p) {
  // extra becomes the double scale argument.
  R(w, w, p.extra, p.strength);
  return true;
}

// Lower bound = extra value, upper bound = strength.
template <void (*R)(QImage&, int, int)>
bool ColourFilter(const Engine&, QImage& w, Params& p) {
  R(w, p.extra, p.strength);
  return true;
}

// Style is a template argument, so each table row gets its own routine with the style fixed at
// compile time.
template <int Style>
bool Squeeze(const Engine&, QImage& w, Params& p) {
  // The diamond always squeezes by 10.
  F::SqueezeHor(w, w, Style == F::mbDiamond ? 10 : p.strength, Style);
  return true;
}

template <int Style>
bool Split(const Engine&, QImage& w, Params& p) {
  // Strength and the fixed style are passed on; the bitmap is both source and destination.
  F::SplitRound(w, w, p.strength, Style);
  return true;
}

template <int Style>
bool Wave(const Engine&, QImage& w, Params& p) {
  // Styles 0 and 1 lift by the strength; style 2 by the extra value with the strength as factor.
  if (Style == 2)
    F::Wave(w, p.extra, p.strength, 2);
  else
    F::Wave(w, p.strength, 0, Style);
  return true;
}

template <bool Mandelbrot>
bool MandelJulia(const Engine&, QImage& w, Params& p) {
  // Strength and extra shift the first two coordinates linearly: strength 0 gives -2.25, and
  // strength 100 gives -2.25 + 2.8 = 0.55.
  F::DrawMandelJulia(w, 16, -2.25 + 0.028 * p.strength, -1.5 + 0.009 * p.extra, 0.75, 1.5, Mandelbrot);
  return true;
}

// Reporting success leaves the fresh snapshot as the result.
bool Unchanged(const Engine&, QImage&, Params&) { return true; }

bool Twist(const Engine&, QImage& w, Params& p) {
  F::Twist(w, w, p.strength);
  return true;
}

bool FishEye(const Engine&, QImage& w, Params& p) {
  // The strength is read as a percentage: 99 becomes 0.99.
  F::FishEye(w, w, p.strength / 100.0);
  return true;
}

bool SmoothRotate(const Engine&, QImage& w, Params& p) {
  // The centre comes from the params rather than the strength range.
  F::SmoothRotate(w, w, p.centreX, p.centreY, p.strength);
  return true;
}

bool ToneCurve(const Engine& e, QImage& w, Params& p) {
  // The engine's own tone table is used, applied once per unit of strength.
  Engine::ApplyToneTable(w, e.ToneTable(), p.strength);
  return true;
}

bool Relief(const Engine&, QImage& w, Params&) {
  F::Relief(w);  // the strength is not read
  return true;
}

bool Shear(const Engine&, QImage& w, Params& p) {
  Engine::ShearBitmap(w, p.strength);
  return true;
}

bool Plasma(const Engine&, QImage& w, Params& p) {
  // This writes into the caller's params, so later runs with the same record start from the raised
  // value.
  if (p.extra < 10) p.extra = 10;
  // Both copies are taken before the routine writes w, so it can read the untouched picture from
  // them.
  const QImage pixels = w.copy(), map = w.copy();
  F::Plasma(pixels, map, w, p.strength, p.extra);
  return true;
}

bool Blend(const Engine&, QImage& w, Params& p) {
  // Only a clipboard picture of the working bitmap's size is blended.
  const QClipboard* clipboard =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
  const QImage other = clipboard ? clipboard->image() : QImage();
  // This answers false before anything is written, so working_ still holds the snapshot.
  if (other.isNull() || other.size() != w.size()) return false;
  // The strength as a fraction: 50 blends half and half.
  F::Blend(w, other.convertToFormat(kBgr24), w, p.strength / 100.0);
  return true;
}

// Number, German list text, strength range (minimum, maximum, start), routine.
constexpr TjanEffectInfo kEffects[Engine::kEffectCount] = {
    {0, "", 0, 100, 0, "Contrast", ByStrength<&F::Contrast>},
    {1, "", 0, 255, 0, "Saturation", ByStrength<&F::Saturation>},
    {2, "", 0, 100, 0, "Lightness", ByStrength<&F::Lightness>},
    {3, "Unschärfe", 0, 20, 0, "Blur", ByStrength<&F::Blur>},
    {4, "", 0, 30, 0, "Soften", ByStrength<&F::Soften>},
    {5, "Rauschen in Farbe", 0, 200, 0, "ColorNoise", ByStrength<&F::AddColorNoise>},
    {6, "Rauschen in Schwarz-Weiß", 0, 200, 0, "MonoNoise", ByStrength<&F::AddMonoNoise>},
    {7, "", 0, 20, 0, "Unchanged", Unchanged},
    {8, "Bewegung", 3, 15, 5, "Movement", ByStrength<&F::Movement>},
    {9, "Mosaik", 2, 30, 15, "Mosaic", ByStrength<&F::Mosaic>},
    {10, "Wirbel", 1, 500, 192, "Twist", Twist},
    {11, "Fischauge", 1, 100, 99, "FishEye", FishEye},
    {12, "", 1, 200, 15, "Wave0", Wave<0>},
    {13, "", 1, 200, 15, "Wave1", Wave<1>},
    {14, "", 1, 10, 1, "Wave2", Wave<2>},
    {15, "", 0, 360, 0, "SmoothRotate", SmoothRotate},
    {16, "Licht-Teilen", 1, 10, 1, "ToneCurve", ToneCurve},
    {17, "", 1, 400, 1, "WaveMap1", WaveMap<&F::WaveMap1>},
    {18, "", 1, 400, 1, "WaveMap2", WaveMap<&F::WaveMap2>},
    {19, "", 1, 400, 1, "WaveMap3", WaveMap<&F::WaveMap3>},
    {20, "", 1, 400, 1, "WaveMap4", WaveMap<&F::WaveMap4>},
    {21, "", 1, 400, 1, "WaveMap5", WaveMap<&F::WaveMap5>},
    {22, "", 1, 400, 1, "WaveMap6", WaveMap<&F::WaveMap6>},
    {23, "", 1, 400, 1, "WaveMap7", WaveMap<&F::WaveMap7>},
    {24, "", 1, 400, 1, "WaveMap8", WaveMap<&F::WaveMap8>},
    {25, "Relief", 0, 100, 0, "Relief", Relief},
    {26, "Rot", 0, 255, 128, "FilterRed", ColourFilter<&F::FilterRed>},
    {27, "Grün", 0, 255, 128, "FilterGreen", ColourFilter<&F::FilterGreen>},
    {28, "Blau", 0, 255, 128, "FilterBlue", ColourFilter<&F::FilterBlue>},
    {29, "XRot", 0, 255, 128, "FilterXRed", ColourFilter<&F::FilterXRed>},
    {30, "XGrün", 0, 255, 128, "FilterXGreen", ColourFilter<&F::FilterXGreen>},
    {31, "XBlau", 0, 255, 128, "FilterXBlue", ColourFilter<&F::FilterXBlue>},
    {32, "", 0, 255, 0, "SqueezeHor7", Squeeze<F::mbHor>},
    {33, "", 0, 255, 0, "SqueezeHor8", Squeeze<F::mbTop>},
    {34, "", 0, 255, 0, "SqueezeHor9", Squeeze<F::mbBottom>},
    {35, "", 0, 255, 0, "SqueezeHor10", Squeeze<F::mbDiamond>},
    {36, "", 0, 255, 0, "SqueezeHor11", Squeeze<F::mbWaste>},
    {37, "", 0, 255, 0, "SqueezeHor12", Squeeze<F::mbRound>},
    {38, "", 0, 255, 0, "SqueezeHor13", Squeeze<F::mbRound2>},
    {39, "", 0, 255, 0, "SplitRound14", Split<F::mbSplitRound>},
    {40, "", 0, 255, 0, "SplitRound15", Split<F::mbSplitWaste>},
    {41, "Schräge", 0, 100, 0, "Shear", Shear},
    {42, "Plasma", 1, 100, 1, "Plasma", Plasma},
    {43, "", 0, 100, 0, "Mandelbrot", MandelJulia<true>},
    {44, "", 0, 100, 0, "Julia", MandelJulia<false>},
    {45, "", 5, 127, 19, "Triangles", ByStrength<&F::Triangles>},
    {46, "", 3, 100, 3, "RippleTooth", ByStrength<&F::RippleTooth>},
    {47, "", 3, 100, 3, "RippleTooth", ByStrength<&F::RippleTooth>},
    {48, "", 3, 100, 3, "RippleRandom", ByStrength<&F::RippleRandom>},
    {49, "Kacheln geteilt", 3, 500, 3, "Tile", ByStrength<&F::Tile>},
    {50, "Kacheln überlappend", 3, 500, 3, "TileOverlap", ByStrength<&F::TileOverlap>},
    {51, "", 1, 100, 1, "BrightnessLift", ByStrength<&F::BrightnessLift>},
    {52, "", 0, 100, 0, "Blend", Blend},
    {53, "Solarisieren", 0, 255, 1, "Solarize", InPlaceByStrength<&F::Solarize>},
    {54, "Poster-Effekt", 1, 255, 1, "Posterize", InPlaceByStrength<&F::Posterize>},
};

// The check runs at compile time, so a row out of place stops the build instead of dispatching the
// wrong routine.
constexpr bool RowsInNumberOrder() {
  for (int n = 0; n < Engine::kEffectCount; ++n)
    if (kEffects[n].number != n) return false;
  return true;
}
static_assert(RowsInNumberOrder(), "row n of the effect table is effect n");

// The colour adjustment's neutral slider position: it keeps the colours exactly.
constexpr int kNeutralColour = 250;

}  // namespace

// Only the guard that set running_ clears it. A refused nested run therefore leaves the outer
// run's flag standing.
class TjanDrawImage::RunGuard {
public:
  explicit RunGuard(TjanDrawImage& engine) : engine_(engine), entered_(!engine.running_) {
    if (entered_) engine_.running_ = true;
  }
  ~RunGuard() {
    if (entered_) engine_.running_ = false;
  }
  bool Entered() const { return entered_; }

private:
  TjanDrawImage& engine_;
  bool entered_;
};

TjanDrawImage::TjanDrawImage() {
  // An engine starts with a white 256 x 256 picture; the editor replaces it before every use.
  picture_ = QImage(256, 256, kBgr24);
  picture_.fill(Qt::white);
  // The tone table must exist before effect 16 or ApplyToneCurve can read it.
  BuildToneCurve();
  // The tools start afresh (their state is shared by every engine); the brush draws no fill
  // until a tool asks for one, the pen is black.
  ToolState() = TjanToolState{};
  canvas_.brush.style = TjanBrushStyle::Clear;
  canvas_.pen.color = clBlack;
}

std::span<const TjanEffectInfo, TjanDrawImage::kEffectCount> TjanDrawImage::EffectTable() { return kEffects; }

const TjanEffectInfo& TjanDrawImage::EffectInfo(int number) {
  // Out-of-range numbers clamp: -3 gives row 0, and 99 gives row 54.
  return kEffects[std::clamp(number, 0, kEffectCount - 1)];
}

void TjanDrawImage::SetPicture(const QImage& picture) {
  // Converted once here rather than at every effect: the imaging layer hands out 32-bit pictures.
  picture_ = picture;
  EnsureBgr24(picture_);
}

// --- Buffer and tone operations -------------------------------------------------------------

void TjanDrawImage::SnapshotPicture() {
  // The max with 1 gives even an empty picture a 1 x 1 selection. A 640 x 480 picture selects
  // (0,0) to (639,479).
  const int w = std::max(picture_.width(), 1), h = std::max(picture_.height(), 1);
  selection_ = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
  // The picture covers the whole selection, so the white under it would never show.
  if (picture_.isNull())
    ClearSelectionBuffer(TColor::FromRgb(255, 255, 255));
  else if (working_.size() != picture_.size() || working_.format() != kBgr24 ||
           !working_.isDetached())  // the last preview still holds it: take new pixels
    working_ = QImage(picture_.size(), kBgr24);
  // The selection equals the picture, so the copy overwrites every pixel of the buffer.
  CopySelectionToBuffer();
}

void TjanDrawImage::ClearSelectionBuffer(TColor colour) {
  const QSize size(std::max(selection_.width(), 1), std::max(selection_.height(), 1));
  // The buffer is reallocated only when its size or format is wrong; otherwise it is refilled in
  // place.
  if (working_.size() != size || working_.format() != kBgr24) working_ = QImage(size, kBgr24);
  working_.fill(ToQColor(colour));
}

void TjanDrawImage::CopySelectionToBuffer() {
  const QSize size(std::max(selection_.width(), 1), std::max(selection_.height(), 1));
  // A fresh buffer starts white, so parts of the selection off the picture show white.
  if (working_.size() != size || working_.format() != kBgr24) {
    working_ = QImage(size, kBgr24);
    working_.fill(Qt::white);
  }
  QImage holder;
  const QImage& source = Bgr24Source(picture_, holder);
  // Only the part of the selection that lies on the picture is copied, one to one.
  const QRect part = selection_.intersected(source.rect());
  if (part.isEmpty()) return;
  // These are offsets into the buffer: a selection starting at x = -5 copies from picture column 0
  // into buffer column 5.
  const int dx = part.left() - selection_.left(), dy = part.top() - selection_.top();
  // Copying is done row by row through scanLine because rows may carry padding beyond 3 * width
  // bytes.
  for (int y = 0; y < part.height(); ++y)
    std::memcpy(working_.scanLine(dy + y) + 3 * dx,
                source.constScanLine(part.top() + y) + 3 * part.left(), size_t(3) * part.width());
}

void TjanDrawImage::BuildToneCurve() {
  // A quarter sine lifts the midtones while keeping both ends: 0 stays 0, 255 stays 255, and 128
  // becomes 181.
  for (int i = 0; i < 256; ++i)
    toneTable_[i] = ClampRound(std::sin(i / 255.0 * std::numbers::pi / 2) * 255);
}

void TjanDrawImage::ApplyToneCurve(int passes) { ApplyToneTable(working_, toneTable_, passes); }

void TjanDrawImage::ApplyToneTable(QImage& bitmap, const std::array<uchar, 256>& tone, int passes) {
  EnsureBgr24(bitmap);
  // A non-positive pass count leaves the picture unchanged.
  if (bitmap.isNull() || passes <= 0) return;
  // Passes over the picture compose into one table; once a pass changes nothing, the rest can't.
  std::array<uchar, 256> table;
  for (int i = 0; i < 256; ++i) table[i] = uchar(i);
  // With 3 passes, each byte becomes tone[tone[tone[i]]], computed on 256 entries instead of three
  // sweeps over the pixels.
  for (int pass = 0; pass < passes; ++pass) {
    std::array<uchar, 256> next;
    for (int i = 0; i < 256; ++i) next[i] = tone[table[i]];
    if (next == table) break;
    table = next;
  }
  const int w = bitmap.width();
  uchar* bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  // Each row is independent, so the rows can be handled in blocks.
  ForRowBlocks(bitmap.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uchar* p = bits + qsizetype(y) * stride;
      // Only 3 * w bytes are touched, which leaves the row padding alone.
      for (int i = 0; i < 3 * w; ++i) p[i] = table[p[i]];
    }
  });
}

void TjanDrawImage::ShearBitmap(QImage& bitmap, int percent) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  const int w = bitmap.width(), h = bitmap.height();
  const double p = percent / 100.0;
  // The scale squeezes the widest shifted row back into w. For w = 100, h = 50 and 100 %, the
  // denominator is 150 and the scale is 0.667. Row 30 then shifts by 30, and x = 0 lands in column
  // 20.
  const double denominator = p * h + w;
  // A negative percent large enough to make this zero or less leaves the bitmap unchanged. For
  // example, -200 % with w = h = 100 gives -100.
  if (!(denominator > 0)) return;
  const double scale = w / denominator;
  QImage sheared(w, h, kBgr24);
  // Columns that no source pixel reaches stay white.
  sheared.fill(Qt::white);
  const uchar* src = bitmap.constBits();
  uchar* dst = sheared.bits();
  const qsizetype srcStride = bitmap.bytesPerLine(), dstStride = sheared.bytesPerLine();
  ForRowBlocks(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const double shift = Round(p * y);
      const uchar* s = src + qsizetype(y) * srcStride;
      uchar* d = dst + qsizetype(y) * dstStride;
      for (int x = 0; x < w; ++x) {
        // Very tall pictures can round the last column one past the edge: it is dropped.
        const int column = RoundToInt((shift + x) * scale);
        // When several source pixels round to the same column, the last one wins.
        if (column >= 0 && column < w) std::memcpy(d + 3 * column, s + 3 * x, 3);
      }
    }
  });
  bitmap = sheared;
}

// --- Effects and the adjustment ---------------------------------------------------------------

bool TjanDrawImage::AdjustBrightnessContrastColor(int brightness, int colour, int contrast) {
  RunGuard guard(*this);
  // A call that arrives during another run changes nothing and reports false.
  if (!guard.Entered()) return false;
  SnapshotPicture();
  // The colour argument is measured against the neutral position, so 250 leaves the colours
  // unchanged.
  AdjustLightColourContrast(working_, brightness, colour, kNeutralColour, contrast);
  return true;
}

bool TjanDrawImage::RunMandelJulia(bool mandelbrot, TjanEffectParams& params) {
  // These are the Mandelbrot and Julia rows of the table.
  return RunEffect(mandelbrot ? 43 : 44, params);
}

bool TjanDrawImage::RunEffect(int number, TjanEffectParams& params) {
  // An unknown number is rejected before the guard, so neither the running flag nor working_ is
  // touched.
  if (number < 0 || number >= kEffectCount) return false;
  RunGuard guard(*this);
  if (!guard.Entered()) return false;
  SnapshotPicture();
  // The routine's answer is passed through. On false, working_ holds the plain snapshot.
  return kEffects[number].routine(*this, working_, params);
}
