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
//
// Besides the effects, the engine carries an interactive drawing toolset: the mouse handlers
// (MouseDown, MouseMove, MouseUp, in picture coordinates) draw the tool named by `Shape` onto the
// picture with the canvas pen and brush. Mouse events of a window reach them through MouseEvent
// only while the engine is visible; the engines of this program stay hidden, so they never draw.

#include "effects/engines/JanDrawCanvas.h"
#include "platform/os/TColor.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <QElapsedTimer>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QMouseEvent;
class QTimer;
class TjanDrawImage;

using TjanOutlineDrawer = void (*)(TjanCanvas&, std::span<const QPoint>);

enum class TjanMouseButton { Left, Right, Middle };
// Shift state: any combination of these flags.
enum TjanShift : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The drawing toolset's state. One record serves every engine (as the tools expect), so a
// gesture begun on one engine continues on another.
struct TjanToolState {
  QPoint start;           // where the button went down
  QPoint previous;        // the last mouse position of a drag
  QPoint lastRightClick;  // (0, 0) until the first right click
  bool drawing = false;   // a drag (or a poly gesture) is in progress
  TjanPenMode penMode = TjanPenMode::Copy;  // the pen mode at the press
  TColor penColor = clBlack, brushColor = clWhite;  // the canvas colours at the press

  // Multi-stage shapes.
  std::array<QPoint, 4> corners{};  // skewed rectangle, triangle, cube
  QPoint boxA, boxB;                // chord, pie, arc: the bounding box
  QPoint radial1, radial2;
  std::array<QPoint, 4> bezier{};   // end point, control points, end point
  bool bezierFixed1 = false, bezierFixed2 = false;

  static constexpr int kMaxPolyPoints = 100;
  int polyCount = 0;  // points given; only the first kMaxPolyPoints are kept
  std::array<QPoint, kMaxPolyPoints> polyPoints{};
  std::vector<QPoint> starPoints;  // star and kaleidoscope points
  char lineDirection = 'n';        // straight line: 'n' none, 'h' or 'v'

  QRect zoomRect{0, 0, 50, 50};
  TjanBrushStyle savedBrushStyle = TjanBrushStyle::Clear;
  int savedPenWidth = 1;

  // Constants of the tools.
  int roundCorner = 10;
  int spiroTurns = 40;
  double spiralShrink = 0.99;
  double spiralAngleFactor = 1;
  int straightLineSwitch = 5;
  TColor transparentColor = clWhite;

  // The rubber band on show (drawn in not-XOR mode, so drawing it again removes it).
  bool outlineShown = false;
  std::vector<QPoint> outline;  // its points, as the tool that drew it reads them
  TjanOutlineDrawer outlineDrawer = nullptr;
  // Brushes and copies: the anchor of the anchored brushes, the area drawn by the last step,
  // where the last inverted copy stands, the colour kept by the clone tool.
  QPoint anchor;
  QRect lastArea;
  bool copyShown = false;
  QPoint copyAt;
  TColor cloneKey = clBlack;
  QPoint mouse;  // the last mouse position (the airbrush sprays there)
};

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
  ~TjanDrawImage();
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

  // --- The drawing toolset ------------------------------------------------------------------
  // The canvas on the picture: its pen and brush are the tools' colours and widths.
  TjanCanvas& Canvas() { return canvas_; }
  // Mouse handlers, in picture coordinates; `shift` is a combination of TjanShift flags.
  void MouseDown(TjanMouseButton button, unsigned shift, int x, int y);
  void MouseMove(unsigned shift, int x, int y);
  void MouseUp(TjanMouseButton button, unsigned shift, int x, int y);
  // A window's mouse event (press, move or release, positions in picture pixels): handled only
  // while the engine is visible. True when it was handled.
  bool MouseEvent(const QMouseEvent& event);
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // The tools' state, shared by every engine; Create resets it to its starting values.
  static TjanToolState& ToolState();
  // Told the spirograph's messages; the last one is kept for whoever asks.
  std::function<void(const QString&)> onMessage;
  QString LastMessage() const { return lastMessage_; }
  // Asked to move the mouse cursor to a picture point (the snap gesture).
  std::function<void(QPoint)> onMoveCursor;
  // The star tool's step between the points it joins: 2, 3, 4, 5 for 5, 7, 9, 11 points, else 1
  // (and always 1 for polygons).
  static int StarSkip(int points, bool polygon);
  // The magnifiers' copy of the picture, taken at the press.
  const QImage& ZoomSnapshot() const { return zoom_; }
  // One burst of the airbrush at the last mouse position (its timer calls it while the button
  // is held).
  void AirbrushSpray();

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
  void SetSelectionRect(const QRect& rect) { selection_ = rect; }

private:
  class RunGuard;
  friend struct TjanDrawStep;

  // One mouse step: the canvas is brought in line with the picture before and written back into
  // it after.
  void BeginStep();
  void EndStep();
  void ShowMessage(const QString& text);

  TjanCanvas canvas_;
  QImage canvasImage_;  // the picture in 32 bits while the tools draw
  qint64 canvasKey_ = 0;
  QImage zoom_;
  bool visible_ = false;
  QString lastMessage_;
  std::unique_ptr<QTimer> airbrushTimer_;

  QString shape_ = QStringLiteral("line");
  bool polygonChecked_ = false;
  int stars_ = 1, starPoints_ = 5, blocks_ = 32, spirals_ = 3;

  QImage picture_;
  QImage working_;
  QRect selection_{QPoint(0, 0), QPoint(256, 256)};
  std::array<uchar, 256> toneTable_{};
  bool running_ = false;
};
