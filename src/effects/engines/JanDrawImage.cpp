#include "effects/engines/JanDrawImage.h"

#include "effects/engines/janPaintFX.h"
#include "effects/engines/janPaintFXSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace janfx;

namespace {

// One dialog and one selection rectangle for all engines.
TjanEffectsDialogFactory g_dialogFactory;
TjanEffectsDialogLink* g_dialog = nullptr;
TjanDrawImage* g_dialogOwner = nullptr;
QRect g_selection(QPoint(0, 0), QPoint(256, 256));

const TjanEffectInfo kEffects[TjanDrawImage::kEffectCount] = {
    {0, "", 0, 100, 0},
    {1, "", 0, 255, 0},
    {2, "", 0, 100, 0},
    {3, "Unschärfe", 0, 20, 0},
    {4, "", 0, 30, 0},
    {5, "Rauschen in Farbe", 0, 200, 0},
    {6, "Rauschen in Schwarz-Weiß", 0, 200, 0},
    {7, "", 0, 20, 0},
    {8, "Bewegung", 3, 15, 5},
    {9, "Mosaik", 2, 30, 15},
    {10, "Wirbel", 1, 500, 192},
    {11, "Fischauge", 1, 100, 99},
    {12, "", 1, 200, 15},
    {13, "", 1, 200, 15},
    {14, "", 1, 10, 1},
    {15, "", 0, 360, 0},
    {16, "Licht-Teilen", 1, 10, 1},
    {17, "", 1, 400, 1},
    {18, "", 1, 400, 1},
    {19, "", 1, 400, 1},
    {20, "", 1, 400, 1},
    {21, "", 1, 400, 1},
    {22, "", 1, 400, 1},
    {23, "", 1, 400, 1},
    {24, "", 1, 400, 1},
    {25, "Relief", 0, 100, 0},
    {26, "Rot", 0, 255, 128},
    {27, "Grün", 0, 255, 128},
    {28, "Blau", 0, 255, 128},
    {29, "XRot", 0, 255, 128},
    {30, "XGrün", 0, 255, 128},
    {31, "XBlau", 0, 255, 128},
    {32, "", 0, 255, 0},
    {33, "", 0, 255, 0},
    {34, "", 0, 255, 0},
    {35, "", 0, 255, 0},
    {36, "", 0, 255, 0},
    {37, "", 0, 255, 0},
    {38, "", 0, 255, 0},
    {39, "", 0, 255, 0},
    {40, "", 0, 255, 0},
    {41, "Schräge", 0, 100, 0},
    {42, "Plasma", 1, 100, 1},
    {43, "", 0, 100, 0},
    {44, "", 0, 100, 0},
    {45, "", 5, 127, 19},
    {46, "", 3, 100, 3},
    {47, "", 3, 100, 3},
    {48, "", 3, 100, 3},
    {49, "Kacheln geteilt", 3, 500, 3},
    {50, "Kacheln überlappend", 3, 500, 3},
    {51, "", 1, 100, 1},
    {52, "", 0, 100, 0},
    {53, "Solarisieren", 0, 255, 1},
    {54, "Poster-Effekt", 1, 255, 1},
};

// The colour adjustment's neutral slider position: it keeps the colours exactly.
constexpr int kNeutralColour = 250;

}  // namespace

void TjanEffectBars::SetExtraPosition(int position) { extra = std::clamp(position, 1, 300); }

void TjanEffectBars::SetCentreBars(int maxX, int maxY) {
  centreMaxX = std::max(maxX, 0), centreMaxY = std::max(maxY, 0);
  centreX = centreMaxX / 2, centreY = centreMaxY / 2;
}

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

TjanDrawImage::TjanDrawImage(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("JanDrawImage"));  // the component's name on both forms
  resize(256, 256);
  // An engine starts with a white 256 x 256 picture; the editor replaces it before every use.
  picture_ = QImage(256, 256, kBgr24);
  picture_.fill(Qt::white);
  hide();
  BuildToneCurve();
  if (!g_dialog && g_dialogFactory) {
    g_dialog = g_dialogFactory(this);
    if (g_dialog) {
      g_dialogOwner = this;
      g_dialog->SetDrawEngine(this);
    }
  }
}

TjanDrawImage::~TjanDrawImage() {
  if (g_dialogOwner == this) {
    delete g_dialog;
    g_dialog = nullptr;
    g_dialogOwner = nullptr;
  }
}

void TjanDrawImage::SetEffectsDialogFactory(TjanEffectsDialogFactory factory) {
  g_dialogFactory = std::move(factory);
}

TjanEffectsDialogLink* TjanDrawImage::EffectsDialog() { return g_dialog; }

QRect TjanDrawImage::SelectionRect() { return g_selection; }

const TjanEffectInfo& TjanDrawImage::EffectInfo(int number) {
  return kEffects[std::clamp(number, 0, kEffectCount - 1)];
}

void TjanDrawImage::SetPicture(const QImage& picture) {
  // Converted once here rather than at every effect: the imaging layer hands out 32-bit pictures.
  picture_ = picture;
  EnsureBgr24(picture_);
  if (!picture_.isNull()) resize(picture_.size());
  update();
}

TjanEffectParameters& TjanDrawImage::Parameters() {
  if (g_dialog) return *g_dialog;
  return ownBars_;
}

void TjanDrawImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

// --- Entries called by the editor ---------------------------------------------------------

void TjanDrawImage::PrepareCentreBars() {
  if (!g_dialog) return;
  const QSize size = g_dialog->DialogSize();
  g_dialog->SetCentreBars(size.width(), size.height());
}

void TjanDrawImage::PrepareEffectsDialog(bool showAdjustments) {
  if (!g_dialog) return;
  PrepareCentreBars();
  g_dialog->ShowOnlyPanel(showAdjustments ? TjanEffectsDialogLink::Panel::Helligkeit
                                          : TjanEffectsDialogLink::Panel::Effect);
}

void TjanDrawImage::ShowEffectsDialog(bool showAdjustments) {
  if (!g_dialog) return;
  PrepareEffectsDialog(showAdjustments);
  g_dialog->ShowModalDialog();
}

TjanEffectsDialogLink* TjanDrawImage::PrepareAutomaticPanel() {
  if (!g_dialog) return nullptr;
  PrepareCentreBars();
  g_dialog->ShowOnlyPanel(TjanEffectsDialogLink::Panel::Automatic);
  return g_dialog;
}

void TjanDrawImage::ShowAutoEnhanceDialog() {
  if (auto* dialog = PrepareAutomaticPanel()) {
    dialog->ShowModelessDialog();
    dialog->ApplyAutoEnhance();
  }
}

void TjanDrawImage::RunAutoEnhance() {
  if (auto* dialog = PrepareAutomaticPanel()) dialog->CommitAutoEnhance();
}

void TjanDrawImage::RunPresetAdjustments(int brightness, int colour, int contrast) {
  if (auto* dialog = PrepareAutomaticPanel()) dialog->SetAdjustments(brightness, colour, contrast);
}

void TjanDrawImage::RunCurrentAdjustments() {
  if (auto* dialog = PrepareAutomaticPanel()) dialog->CommitCurrentAdjustments();
}

// --- Buffer and tone operations -------------------------------------------------------------

void TjanDrawImage::SnapshotPicture() {
  const int w = std::max(picture_.width(), 1), h = std::max(picture_.height(), 1);
  g_selection = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
  // The picture covers the whole selection, so the white under it would never show.
  if (picture_.isNull())
    ClearSelectionBuffer(TColor::FromRgb(255, 255, 255));
  else if (working_.size() != picture_.size() || working_.format() != kBgr24 ||
           !working_.isDetached())  // the last preview still holds it: take new pixels
    working_ = QImage(picture_.size(), kBgr24);
  CopySelectionToBuffer();
}

void TjanDrawImage::ClearSelectionBuffer(TColor colour) {
  const QSize size(std::max(g_selection.width(), 1), std::max(g_selection.height(), 1));
  if (working_.size() != size || working_.format() != kBgr24) working_ = QImage(size, kBgr24);
  working_.fill(ToQColor(colour));
}

void TjanDrawImage::CopySelectionToBuffer() {
  const QSize size(std::max(g_selection.width(), 1), std::max(g_selection.height(), 1));
  if (working_.size() != size || working_.format() != kBgr24) {
    working_ = QImage(size, kBgr24);
    working_.fill(Qt::white);
  }
  QImage holder;
  const QImage& source = Bgr24Source(picture_, holder);
  // Only the part of the selection that lies on the picture is copied, one to one.
  const QRect part = g_selection.intersected(source.rect());
  if (part.isEmpty()) return;
  const int dx = part.left() - g_selection.left(), dy = part.top() - g_selection.top();
  for (int y = 0; y < part.height(); ++y)
    std::memcpy(working_.scanLine(dy + y) + 3 * dx,
                source.constScanLine(part.top() + y) + 3 * part.left(), size_t(3) * part.width());
}

void TjanDrawImage::BuildToneCurve() {
  for (int i = 0; i < 256; ++i)
    toneTable_[i] = ClampRound(std::sin(i / 255.0 * std::numbers::pi / 2) * 255);
}

void TjanDrawImage::ApplyToneCurve(int passes) {
  EnsureBgr24(working_);
  if (working_.isNull() || passes <= 0) return;
  // Passes over the picture compose into one table; once a pass changes nothing, the rest can't.
  std::array<uchar, 256> table;
  for (int i = 0; i < 256; ++i) table[i] = uchar(i);
  for (int pass = 0; pass < passes; ++pass) {
    std::array<uchar, 256> next;
    for (int i = 0; i < 256; ++i) next[i] = toneTable_[table[i]];
    if (next == table) break;
    table = next;
  }
  const int w = working_.width();
  uchar* bits = working_.bits();
  const qsizetype stride = working_.bytesPerLine();
  ForRowBlocks(working_.height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uchar* p = bits + qsizetype(y) * stride;
      for (int i = 0; i < 3 * w; ++i) p[i] = table[p[i]];
    }
  });
}

void TjanDrawImage::ShearBitmap(QImage& bitmap, int percent) {
  EnsureBgr24(bitmap);
  if (bitmap.isNull()) return;
  const int w = bitmap.width(), h = bitmap.height();
  const double p = percent / 100.0;
  const double denominator = p * h + w;
  if (!(denominator > 0)) return;
  const double scale = w / denominator;
  QImage sheared(w, h, kBgr24);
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
        if (column >= 0 && column < w) std::memcpy(d + 3 * column, s + 3 * x, 3);
      }
    }
  });
  bitmap = sheared;
}

// --- Effect operations ------------------------------------------------------------------------

void TjanDrawImage::ShowPreviewOfWorkingBitmap() {
  // A shared copy: the next effect detaches the working bitmap before writing.
  if (g_dialog) g_dialog->ShowPreview(working_);
}

bool TjanDrawImage::AdjustBrightnessContrastColor(int brightness, int colour, int contrast) {
  RunGuard guard(*this);
  if (!guard.Entered()) return false;
  SnapshotPicture();
  AdjustLightColourContrast(working_, brightness, colour, kNeutralColour, contrast);
  ShowPreviewOfWorkingBitmap();
  return true;
}

bool TjanDrawImage::RunMandelJulia(bool mandelbrot) { return RunEffect(mandelbrot ? 43 : 44); }

bool TjanDrawImage::RunEffect(int number) {
  if (number < 0 || number >= kEffectCount) return false;
  RunGuard guard(*this);
  if (!guard.Entered()) return false;
  return RunEffectUnguarded(number);
}

bool TjanDrawImage::RunEffectUnguarded(int number) {
  TjanEffectParameters& bars = Parameters();
  SnapshotPicture();
  const int s = bars.StrengthPosition();
  QImage& wb = working_;
  switch (number) {
    case 0: TjanPaintFX::Contrast(wb, s); break;
    case 1: TjanPaintFX::Saturation(wb, s); break;
    case 2: TjanPaintFX::Lightness(wb, s); break;
    case 3: TjanPaintFX::Blur(wb, s); break;
    case 4: TjanPaintFX::Soften(wb, s); break;
    case 5: TjanPaintFX::AddColorNoise(wb, s); break;
    case 6: TjanPaintFX::AddMonoNoise(wb, s); break;
    case 7: break;  // no routine: the preview shows the picture
    case 8: TjanPaintFX::Movement(wb, s); break;
    case 9: TjanPaintFX::Mosaic(wb, s); break;
    case 10: TjanPaintFX::Twist(wb, wb, s); break;
    case 11: TjanPaintFX::FishEye(wb, wb, s / 100.0); break;
    case 12: TjanPaintFX::Wave(wb, s, 0, 0); break;
    case 13: TjanPaintFX::Wave(wb, s, 0, 1); break;
    case 14: TjanPaintFX::Wave(wb, bars.ExtraPosition(), s, 2); break;
    case 15:
      TjanPaintFX::SmoothRotate(wb, wb, bars.CentreXPosition(), bars.CentreYPosition(), s);
      break;
    case 16: ApplyToneCurve(s); break;
    case 17: TjanPaintFX::WaveMap1(wb, wb, bars.ExtraPosition(), s); break;
    case 18: TjanPaintFX::WaveMap2(wb, wb, bars.ExtraPosition(), s); break;
    case 19: TjanPaintFX::WaveMap3(wb, wb, bars.ExtraPosition(), s); break;
    case 20: TjanPaintFX::WaveMap4(wb, wb, bars.ExtraPosition(), s); break;
    case 21: TjanPaintFX::WaveMap5(wb, wb, bars.ExtraPosition(), s); break;
    case 22: TjanPaintFX::WaveMap6(wb, wb, bars.ExtraPosition(), s); break;
    case 23: TjanPaintFX::WaveMap7(wb, wb, bars.ExtraPosition(), s); break;
    case 24: TjanPaintFX::WaveMap8(wb, wb, bars.ExtraPosition(), s); break;
    case 25: TjanPaintFX::Relief(wb); break;
    case 26: TjanPaintFX::FilterRed(wb, bars.ExtraPosition(), s); break;
    case 27: TjanPaintFX::FilterGreen(wb, bars.ExtraPosition(), s); break;
    case 28: TjanPaintFX::FilterBlue(wb, bars.ExtraPosition(), s); break;
    case 29: TjanPaintFX::FilterXRed(wb, bars.ExtraPosition(), s); break;
    case 30: TjanPaintFX::FilterXGreen(wb, bars.ExtraPosition(), s); break;
    case 31: TjanPaintFX::FilterXBlue(wb, bars.ExtraPosition(), s); break;
    case 32: case 33: case 34: case 35: case 36: case 37: case 38:
      // Styles 7..13 in number order; the diamond (35) always squeezes by 10.
      TjanPaintFX::SqueezeHor(wb, wb, number == 35 ? 10 : s, number - 32 + TjanPaintFX::mbHor);
      break;
    case 39: TjanPaintFX::SplitRound(wb, wb, s, TjanPaintFX::mbSplitRound); break;
    case 40: TjanPaintFX::SplitRound(wb, wb, s, TjanPaintFX::mbSplitWaste); break;
    case 41: ShearBitmap(wb, s); break;
    case 42: {
      if (bars.ExtraPosition() < 10) bars.SetExtraPosition(10);
      const QImage pixels = wb.copy(), map = wb.copy();
      TjanPaintFX::Plasma(pixels, map, wb, s, bars.ExtraPosition());
      break;
    }
    case 43: case 44:
      TjanPaintFX::DrawMandelJulia(wb, 16, -2.25 + 0.028 * s, -1.5 + 0.009 * bars.ExtraPosition(),
                                   0.75, 1.5, number == 43);
      break;
    case 45: TjanPaintFX::Triangles(wb, s); break;
    case 46: case 47: TjanPaintFX::RippleTooth(wb, s); break;
    case 48: TjanPaintFX::RippleRandom(wb, s); break;
    case 49: TjanPaintFX::Tile(wb, s); break;
    case 50: TjanPaintFX::TileOverlap(wb, s); break;
    case 51: TjanPaintFX::BrightnessLift(wb, s); break;
    case 52: {
      // Only a clipboard picture of the working bitmap's size is blended; otherwise the preview
      // stays as it was and the working bitmap holds the plain picture.
      const QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                        ? QGuiApplication::clipboard()
                                        : nullptr;
      const QImage other = clipboard ? clipboard->image() : QImage();
      if (other.isNull() || other.size() != wb.size()) return false;
      TjanPaintFX::Blend(wb, other.convertToFormat(kBgr24), wb, s / 100.0);
      break;
    }
    case 53: TjanPaintFX::Solarize(wb, wb, s); break;
    case 54: TjanPaintFX::Posterize(wb, wb, s); break;
  }
  ShowPreviewOfWorkingBitmap();
  return true;
}
