#pragma once
// The draw engine: an invisible image component that holds an effect's input (`Picture`) and its
// result (the working bitmap). The manual-effects dialog asks it for numbered effects 0..54 and
// for the brightness, colour and contrast adjustment; every computation starts again from the
// picture, so previews never accumulate. The pixel work is done by TjanPaintFX.
//
// The effect operations take their values from the dialog's scroll bars at the moment they run:
// strength (`EBar`), the hidden extra value (`extrabar`, 1..300) and the centre (`cxbar`,
// `cybar`). The dialog offers them through TjanEffectsDialogLink; while no dialog is linked the
// engine reads its own TjanEffectBars.

#include "platform/os/TColor.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class TjanDrawImage;

// The four bars the effect operations read.
class TjanEffectParameters {
public:
  virtual ~TjanEffectParameters() = default;
  virtual int StrengthPosition() const = 0;  // `EBar`
  virtual int ExtraPosition() const = 0;     // `extrabar`
  virtual void SetExtraPosition(int position) = 0;
  virtual int CentreXPosition() const = 0;   // `cxbar`
  virtual int CentreYPosition() const = 0;   // `cybar`
  // Sets the centre bars' maxima and puts each bar at its maximum div 2.
  virtual void SetCentreBars(int maxX, int maxY) = 0;
};

// Plain bars without a window: the engine's own while no dialog is linked, and a stand-in for
// callers that drive the engine directly. The extra value keeps to 1..300 like its bar.
class TjanEffectBars : public TjanEffectParameters {
public:
  int strength = 0;
  int extra = 1;
  int centreX = 0, centreY = 0;
  int centreMaxX = 0, centreMaxY = 0;

  int StrengthPosition() const override { return strength; }
  int ExtraPosition() const override { return extra; }
  void SetExtraPosition(int position) override;
  int CentreXPosition() const override { return centreX; }
  int CentreYPosition() const override { return centreY; }
  void SetCentreBars(int maxX, int maxY) override;
};

// What the engine expects of the manual-effects dialog besides its bars.
class TjanEffectsDialogLink : public TjanEffectParameters {
public:
  enum class Panel { Helligkeit, Effect, Automatic };  // `HelligkeitPanel`, `EffectPanel`, `AutomaticPanel`

  virtual QSize DialogSize() const = 0;
  virtual void ShowOnlyPanel(Panel panel) = 0;
  // `PreImage` := the given picture, repainted at once.
  virtual void ShowPreview(const QImage& picture) = 0;
  virtual void ShowModalDialog() = 0;
  virtual void ShowModelessDialog() = 0;
  virtual void SetDrawEngine(TjanDrawImage* engine) = 0;
  virtual void ApplyAutoEnhance() = 0;
  virtual void CommitAutoEnhance() = 0;
  virtual void SetAdjustments(int brightness, int colour, int contrast) = 0;
  virtual void CommitCurrentAdjustments() = 0;
};

// Makes the dialog for the first engine. The engine that created the dialog deletes it in its
// destructor, so the factory hands over a dialog without a parent.
using TjanEffectsDialogFactory = std::function<TjanEffectsDialogLink*(TjanDrawImage* owner)>;

// One row of the effect table: the German list text ("" for effects the dialog does not list)
// and the strength bar's range.
struct TjanEffectInfo {
  int number;
  const char* listText;
  int minimum, maximum, start;
};

class TjanDrawImage : public QWidget {
  Q_OBJECT

public:
  static constexpr int kEffectCount = 55;

  explicit TjanDrawImage(QWidget* owner = nullptr);
  ~TjanDrawImage() override;

  // Set once at start-up, before the first engine is created.
  static void SetEffectsDialogFactory(TjanEffectsDialogFactory factory);
  // The dialog shared by all engines (null when none was made).
  static TjanEffectsDialogLink* EffectsDialog();

  // --- Published properties of the drawing toolset ----------------------------------------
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
  // The effect input, kept as a 24-bit picture.
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  // The result of the last effect or adjustment (24 bits per pixel).
  const QImage& WorkingBitmap() const { return working_; }

  // The bars the effect operations read now: the dialog's, else the engine's own.
  TjanEffectParameters& Parameters();
  TjanEffectBars& OwnBars() { return ownBars_; }

  // --- Entries called by the editor -------------------------------------------------------
  void PrepareEffectsDialog(bool showAdjustments);
  void ShowEffectsDialog(bool showAdjustments);
  void ShowAutoEnhanceDialog();
  void RunAutoEnhance();
  void RunPresetAdjustments(int brightness, int colour, int contrast);
  void RunCurrentAdjustments();

  // --- Operations called by the dialog ----------------------------------------------------
  // The effect operation of a number 0..54. False when the number is unknown, when another
  // operation is still running on this engine, or when effect 52 finds no clipboard picture of
  // the same size (the preview is then left as it was).
  bool RunEffect(int number);
  // Effects 43 (true) and 44 (false).
  bool RunMandelJulia(bool mandelbrot);
  // Brightness -255..255, colour 0..500 (250 leaves the colours as they are), contrast
  // -255..255. False while another operation runs.
  bool AdjustBrightnessContrastColor(int brightness, int colour, int contrast);
  // True while an effect operation or adjustment is running (a second one is refused).
  bool IsRunning() const { return running_; }

  static const TjanEffectInfo& EffectInfo(int number);

  // --- Internal operations, shared with the drawing toolset -------------------------------
  void SnapshotPicture();
  void ClearSelectionBuffer(TColor colour);
  void CopySelectionToBuffer();
  void BuildToneCurve();
  void ApplyToneCurve(int passes);
  const std::array<uchar, 256>& ToneTable() const { return toneTable_; }
  static void ShearBitmap(QImage& bitmap, int percent);

  // The selection rectangle (right and bottom inclusive), one for all engines.
  static QRect SelectionRect();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  class RunGuard;
  void PrepareCentreBars();
  TjanEffectsDialogLink* PrepareAutomaticPanel();
  void ShowPreviewOfWorkingBitmap();
  bool RunEffectUnguarded(int number);

  QString shape_ = QStringLiteral("line");
  bool polygonChecked_ = false;
  int stars_ = 1, starPoints_ = 5, blocks_ = 32, spirals_ = 3;

  QImage picture_;
  QImage working_;
  std::array<uchar, 256> toneTable_{};
  TjanEffectBars ownBars_;
  bool running_ = false;
};
