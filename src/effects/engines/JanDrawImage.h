#pragma once
// The draw engine: holds an effect's input (`Picture`) and its result (the working bitmap). The
// manual-effects dialog owns an engine and asks it for numbered effects 0..54 and for the
// brightness, colour and contrast adjustment; every computation starts again from the picture,
// so results never accumulate. The pixel work is done by TjanPaintFX.
//
// The numbered effects stand in one table (EffectTable): list text, strength range and routine
// per number. RunEffect dispatches through it, the dialog takes its ranges from it and the tests
// walk it, so a new effect is one row and its routine.
//
// The engine holds no window and shows nothing: the caller reads WorkingBitmap after a run.

#include "platform/os/TColor.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <span>

class TjanDrawImage;

// What an effect reads besides the picture.
struct TjanEffectParams {
  int strength = 0;  // the strength, within the effect's range
  int extra = 1;     // a further value (1..300); effect 42 raises it to at least 10 in place,
                     // and whoever keeps the record keeps that for later runs
  int centreX = 0;   // the centre of the turning effect
  int centreY = 0;
};

// The routine of one effect number. `working` is a fresh 24-bit copy of the engine's picture;
// A routine that has no result to show answers false before it writes anything, so the working
// bitmap still holds the plain picture.
using TjanEffectRoutine = bool (*)(const TjanDrawImage& engine, QImage& working, TjanEffectParams& params);

// One row of the effect table.
struct TjanEffectInfo {
  int number;
  const char* listText;     // the German list text, "" for effects the dialog does not list
  int minimum, maximum, start;  // the strength's range and the value shown first
  const char* routineName;  // names the routine in test and benchmark reports
  TjanEffectRoutine routine;
};

class TjanDrawImage {
public:
  static constexpr int kEffectCount = 55;

  TjanDrawImage();
  TjanDrawImage(const TjanDrawImage&) = delete;
  TjanDrawImage& operator=(const TjanDrawImage&) = delete;

  // --- Properties of the drawing toolset --------------------------------------------------
  QString Shape() const { return shape_; }
  void SetShape(const QString& shape) { shape_ = shape; }
  bool polygonchecked() const { return polygonChecked_; }
  void SetPolygonchecked(bool on) { polygonChecked_ = on; }
  std::function<void(TjanDrawImage*, TColor)> onColorPicked;
  int stars() const { return stars_; }
  void SetStars(int v) { stars_ = v; }
  int starpoints() const { return starPoints_; }
  void SetStarpoints(int v) { starPoints_ = v; }
  int blocks() const { return blocks_; }
  void SetBlocks(int v) { blocks_ = v; }
  int spirals() const { return spirals_; }
  void SetSpirals(int v) { spirals_ = v; }

  // --- Input and result -----------------------------------------------------------------
  // The effect input, kept as a 24-bit picture (a white 256 x 256 one until the first is set).
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  // The result of the last effect or adjustment (24 bits per pixel).
  const QImage& WorkingBitmap() const { return working_; }

  // --- Effects and the adjustment ---------------------------------------------------------
  // Runs effect `number` (0..54) on a fresh copy of the picture. False when the number is
  // unknown, when another run is still going on this engine (some routines keep the window
  // alive while they work), or when the routine has no result to show (effect 52 without a
  // clipboard picture of the same size); the working bitmap then holds the plain picture, or is
  // left alone when nothing ran.
  bool RunEffect(int number, TjanEffectParams& params);
  // Effects 43 (true) and 44 (false).
  bool RunMandelJulia(bool mandelbrot, TjanEffectParams& params);
  // Brightness -255..255, colour 0..500 (250 leaves the colours as they are), contrast
  // -255..255. False while another run is going on.
  bool AdjustBrightnessContrastColor(int brightness, int colour, int contrast);
  // True while an effect or adjustment is running (a second one is refused).
  bool IsRunning() const { return running_; }

  // The effect table, row n for number n; EffectInfo clamps the number into 0..54.
  static std::span<const TjanEffectInfo, kEffectCount> EffectTable();
  static const TjanEffectInfo& EffectInfo(int number);

  // --- Internal operations, shared with the drawing toolset -------------------------------
  void SnapshotPicture();
  void ClearSelectionBuffer(TColor colour);
  void CopySelectionToBuffer();
  void BuildToneCurve();
  void ApplyToneCurve(int passes);
  const std::array<uchar, 256>& ToneTable() const { return toneTable_; }
  // The tone table applied `passes` times to every byte of a 24-bit picture.
  static void ApplyToneTable(QImage& bitmap, const std::array<uchar, 256>& tone, int passes);
  static void ShearBitmap(QImage& bitmap, int percent);

  // The selection rectangle (right and bottom inclusive); every effect selects the picture.
  QRect SelectionRect() const { return selection_; }

private:
  class RunGuard;

  QString shape_ = QStringLiteral("line");
  bool polygonChecked_ = false;
  int stars_ = 1, starPoints_ = 5, blocks_ = 32, spirals_ = 3;

  QImage picture_;
  QImage working_;
  QRect selection_{QPoint(0, 0), QPoint(256, 256)};
  std::array<uchar, 256> toneTable_{};
  bool running_ = false;
};
