// The drawing toolset's mouse protocol: press, move and release, the canvas kept in 32 bits while
// a step draws, and the tools found by their `Shape` value in the family tables.
#include "effects/engines/JanDrawImage.h"
#include "effects/engines/JanDrawTools.h"
#include "effects/engines/janPaintFX.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

// Searches the shape, fill, copy and brush tables in that order and returns the first row whose
// name matches exactly, so a name found in two tables resolves to the earlier family; returns null
// when no table has it.
const TjanToolRow* FindRow(const QString& name) {
  for (auto rows : {jantools::ShapeRows(), jantools::FillRows(), jantools::CopyRows(), jantools::BrushRows()})
    for (const TjanToolRow& row : rows)
      if (name == QLatin1String(row.shape)) return &row;
  return nullptr;
}

// The tool of a `Shape` value; the stages of the multi-stage shapes ("chord1", "chord2" ...) are
// the tool of their first stage.
const TjanToolRow* FindTool(const QString& shape) {
  // The exact name is tried first, so a tool whose own name ends in a digit is still found.
  // Otherwise trailing digits are stripped: "chord2" becomes "chord". A name made only of digits
  // strips to empty and yields null.
  if (const TjanToolRow* row = FindRow(shape)) return row;
  QString base = shape;
  while (!base.isEmpty() && base.back().isDigit()) base.chop(1);
  return base != shape && !base.isEmpty() ? FindRow(base) : nullptr;
}

bool IsPolyTool(const QString& shape) {
  return shape == u"polygon" || shape == u"polyline" || shape == u"polybezier";
}

// A finished multi-stage shape starts again at its first stage.
void ResetStage(QString& shape) {
  // Each pair maps a finished stage to its first stage. The arc-type tools finish at stage 3 and
  // skewrect, triangle and cube at stage 2, matching the stage numbers their release handlers set.
  static const char* const kFinished[][2] = {{"chord3", "chord"},       {"pie3", "pie"},
                                             {"arc3", "arc"},           {"bezier3", "bezier"},
                                             {"skewrect2", "skewrect"}, {"triangle2", "triangle"},
                                             {"cube2", "cube"}};
  for (const auto& f : kFinished)
    if (shape == QLatin1String(f[0])) shape = QLatin1String(f[1]);
}

}  // namespace

// A function-local static, so every TjanDrawImage shares one tool state, created on the first
// call.
TjanToolState& TjanDrawImage::ToolState() {
  static TjanToolState state;
  return state;
}

TjanDrawImage::~TjanDrawImage() = default;

// The number of vertices skipped between connected star points. For example, 7 points with skip 3
// visit vertices 0,3,6,2,5,1,4. A polygon, or any count not listed, uses 1 and gives a plain
// polygon.
int TjanDrawImage::StarSkip(int points, bool polygon) {
  if (polygon) return 1;
  switch (points) {
    case 5: return 2;
    case 7: return 3;
    case 9: return 4;
    case 11: return 5;
    default: return 1;
  }
}

void TjanDrawImage::ShowMessage(const QString& text) {
  lastMessage_ = text;
  if (onMessage) onMessage(text);
}

// The picture is converted into the 32-bit canvas only when the canvas is empty, or the picture's
// cache key or size differs from what the last EndStep recorded. Otherwise consecutive steps reuse
// the canvas instead of converting the whole image on every mouse move.
void TjanDrawImage::BeginStep() {
  if (canvasImage_.isNull() || canvasKey_ != picture_.cacheKey() || canvasImage_.size() != picture_.size())
    canvasImage_ = picture_.convertToFormat(QImage::Format_RGB32);
  canvas_.Attach(canvasImage_.isNull() ? nullptr : &canvasImage_);
}

// Writes the changed area back into the 24-bit picture. The whole image is converted at once; a
// partial rectangle is copied per pixel as blue, green, red bytes. For example, changed.left() of
// 10 starts the destination 30 bytes into the row.
void TjanDrawImage::EndStep() {
  const QRect changed = canvas_.TakeChanged();
  if (changed == canvasImage_.rect()) {
    picture_ = canvasImage_.convertToFormat(QImage::Format_BGR888);
  } else if (!changed.isEmpty()) {
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
      const auto* s = reinterpret_cast<const QRgb*>(canvasImage_.constScanLine(y)) + changed.left();
      uchar* d = picture_.scanLine(y) + 3 * changed.left();
      for (int x = 0; x < changed.width(); ++x, ++s, d += 3) d[0] = uchar(qBlue(*s)), d[1] = uchar(qGreen(*s)), d[2] = uchar(qRed(*s));
    }
  }
  // The key is taken after the write-back, so it reflects the modified picture and the next
  // BeginStep can reuse the canvas.
  canvasKey_ = picture_.cacheKey();
}

void TjanDrawImage::MouseDown(TjanMouseButton button, unsigned shift, int x, int y) {
  TjanToolState& st = ToolState();
  BeginStep();
  if (canvasImage_.isNull()) return;
  TjanDrawStep s{*this, st, canvas_, working_, zoom_, shape_, shift, QPoint(x, y)};
  // A right press does its work here and returns; MouseUp ignores the matching right release.
  if (button == TjanMouseButton::Right) {
    // The right button finishes the poly tools.
    jantools::HideOutline(s);
    // Points beyond kMaxPolyPoints are counted but not stored, so only the stored ones are used.
    const int kept = std::min(st.polyCount, TjanToolState::kMaxPolyPoints);
    if (shape_ == u"polygon" && st.polyCount > 2)
      canvas_.Polygon(std::span<const QPoint>(st.polyPoints.data(), size_t(kept)));
    if (shape_ == u"polygon" || shape_ == u"polyline") {
      st.polyCount = 0;
      st.drawing = false;
    }
    if (shape_ == u"polybezier") {
      st.bezierFixed1 = st.bezierFixed2 = false;
      st.start = s.p;
      // Without Alt the polybezier keeps drawing and starts its next segment at this click; Alt
      // ends it.
      if (s.Alt()) st.drawing = false;
    }
    canvas_.pen.mode = st.penMode;
    st.lastRightClick = s.p;
    EndStep();
    return;
  }
  st.penColor = canvas_.pen.color;
  st.brushColor = canvas_.brush.color;
  // Ctrl+Shift starts the stroke at the last right-click position and asks the host to move the
  // cursor there.
  if ((shift & ssCtrl) && (shift & ssShift)) {
    s.p = st.lastRightClick;
    if (onMoveCursor) onMoveCursor(s.p);
  }
  canvas_.MoveTo(s.p);
  st.start = st.previous = st.mouse = s.p;
  // 'n' means the straight line has not chosen a horizontal or vertical direction yet.
  st.lineDirection = 'n';
  st.drawing = true;
  // Tools may change the pen mode while they draw. The user's mode is saved here and restored
  // after every step, and FinalDrawingWanted reads it.
  st.penMode = canvas_.pen.mode;
  // Reset before the lookup, so a multi-stage tool that reached its last stage starts over on this
  // press.
  ResetStage(shape_);
  if (const TjanToolRow* row = FindTool(shape_); row && row->press) row->press(s);
  canvas_.pen.mode = st.penMode;
  EndStep();
  // The timer is created once, and only when a Qt application exists. Every 50 ms it sprays at the
  // latest mouse position and stops itself once drawing ends or another tool is chosen.
  if (shape_ == u"airbrush" && QCoreApplication::instance()) {
    if (!airbrushTimer_) {
      airbrushTimer_ = std::make_unique<QTimer>();
      airbrushTimer_->setInterval(50);
      airbrushTimer_->callOnTimeout([this] {
        if (shape_ == u"airbrush" && ToolState().drawing)
          AirbrushSpray();
        else
          airbrushTimer_->stop();
      });
    }
    airbrushTimer_->start();
  }
}

void TjanDrawImage::MouseMove(unsigned shift, int x, int y) {
  TjanToolState& st = ToolState();
  // Recorded even when nothing is drawn, so the airbrush timer sprays where the mouse currently
  // is.
  st.mouse = QPoint(x, y);
  if (((shift & ssCtrl) && (shift & ssAlt)) || !st.drawing) return;
  BeginStep();
  if (canvasImage_.isNull()) return;
  TjanDrawStep s{*this, st, canvas_, working_, zoom_, shape_, shift, QPoint(x, y)};
  if (const TjanToolRow* row = FindTool(shape_); row && row->move) row->move(s);
  // Updated after the tool runs, so a move handler still sees the point of the previous move.
  st.previous = s.p;
  canvas_.pen.mode = st.penMode;
  EndStep();
}

void TjanDrawImage::MouseUp(TjanMouseButton button, unsigned shift, int x, int y) {
  if (button == TjanMouseButton::Right || ((shift & ssCtrl) && (shift & ssAlt))) return;
  TjanToolState& st = ToolState();
  if (airbrushTimer_) airbrushTimer_->stop();
  BeginStep();
  if (canvasImage_.isNull()) return;
  TjanDrawStep s{*this, st, canvas_, working_, zoom_, shape_, shift, QPoint(x, y)};
  // Poly tools keep drawing across releases, so each click adds a point until the right button
  // ends the shape.
  const bool poly = IsPolyTool(shape_);
  if (const TjanToolRow* row = FindTool(shape_); row && row->release) row->release(s);
  canvas_.pen.mode = st.penMode;
  if (!poly) st.drawing = false;
  EndStep();
}

bool TjanDrawImage::MouseEvent(const QMouseEvent& event) {
  if (!visible_) return false;
  unsigned shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= ssShift;
  if (event.modifiers() & Qt::AltModifier) shift |= ssAlt;
  if (event.modifiers() & Qt::ControlModifier) shift |= ssCtrl;
  // Floored rather than truncated, so a position of -0.5 maps to pixel -1, not 0.
  const QPoint p(int(std::floor(event.position().x())), int(std::floor(event.position().y())));
  // Any button other than right or middle counts as left, including the no-button value carried by
  // moves.
  const TjanMouseButton button = event.button() == Qt::RightButton ? TjanMouseButton::Right
                                 : event.button() == Qt::MiddleButton ? TjanMouseButton::Middle
                                                                      : TjanMouseButton::Left;
  // Returns false for other event types, and when hidden, so the caller can pass the event on.
  switch (event.type()) {
    case QEvent::MouseButtonPress: MouseDown(button, shift, p.x(), p.y()); return true;
    case QEvent::MouseMove: MouseMove(shift, p.x(), p.y()); return true;
    case QEvent::MouseButtonRelease: MouseUp(button, shift, p.x(), p.y()); return true;
    default: return false;
  }
}

void TjanDrawImage::AirbrushSpray() {
  BeginStep();
  if (canvasImage_.isNull()) return;
  jantools::SprayAirbrush(canvas_, ToolState().mouse);
  EndStep();
}

// --- Shared pieces of the tools ----------------------------------------------------------------

namespace jantools {

// Drawing the same figure again in NotXor mode undoes the earlier NotXor drawing, which erases the
// rubber band without a saved background.
void HideOutline(TjanDrawStep& s) {
  if (!s.st.outlineShown) return;
  const TjanPen keep = s.canvas.pen;
  s.canvas.pen.mode = TjanPenMode::NotXor;
  if (s.st.outlineDrawer) s.st.outlineDrawer(s.canvas, s.st.outline);
  s.canvas.pen = keep;
  s.st.outlineShown = false;
}

// The old outline is erased before the new one is drawn. The points and drawer are stored so the
// next HideOutline erases exactly this figure.
void ShowOutline(TjanDrawStep& s, TjanOutlineDrawer draw, std::span<const QPoint> points) {
  HideOutline(s);
  const TjanPen keep = s.canvas.pen;
  s.canvas.pen.mode = TjanPenMode::NotXor;
  draw(s.canvas, points);
  s.canvas.pen = keep;
  s.st.outline.assign(points.begin(), points.end());
  s.st.outlineDrawer = draw;
  s.st.outlineShown = true;
}

// With NotXor as the user's pen mode, tools only show rubber bands and skip the final figure.
bool FinalDrawingWanted(const TjanDrawStep& s) { return s.st.penMode != TjanPenMode::NotXor; }

bool Finish(TjanDrawStep& s) {
  HideOutline(s);
  return FinalDrawingWanted(s);
}

void RubberLine(TjanDrawStep& s) { ShowOutline(s, LineOutline, std::array{s.st.start, s.p}); }
void RubberRect(TjanDrawStep& s) { ShowOutline(s, RectOutline, std::array{s.st.start, s.p}); }
void RubberEllipse(TjanDrawStep& s) { ShowOutline(s, EllipseOutline, std::array{s.st.start, s.p}); }
void RubberDotted(TjanDrawStep& s) { ShowOutline(s, DottedRectOutline, std::array{s.st.start, s.p}); }

void LineOutline(TjanCanvas& c, std::span<const QPoint> pts) {
  if (pts.size() >= 2) c.Line(pts[0], pts[1]);
}

void RectOutline(TjanCanvas& c, std::span<const QPoint> pts) {
  if (pts.size() < 2) return;
  // The clear brush keeps the rubber band from filling the rectangle; the user's style is restored
  // afterwards.
  const TjanBrushStyle keep = c.brush.style;
  c.brush.style = TjanBrushStyle::Clear;
  c.Rectangle(pts[0], pts[1]);
  c.brush.style = keep;
}

void EllipseOutline(TjanCanvas& c, std::span<const QPoint> pts) {
  if (pts.size() < 2) return;
  const TjanBrushStyle keep = c.brush.style;
  c.brush.style = TjanBrushStyle::Clear;
  c.Ellipse(pts[0], pts[1]);
  c.brush.style = keep;
}

void DottedRectOutline(TjanCanvas& c, std::span<const QPoint> pts) {
  const bool keep = c.pen.dotted;
  const int width = c.pen.width;
  c.pen.dotted = true;
  c.pen.width = 1;
  RectOutline(c, pts);
  c.pen.dotted = keep;
  c.pen.width = width;
}

// Copies a side-by-side square centred on c. The parts that fall outside the image stay white. For
// example, c=(2,2) with r=4 gives a square whose origin is at (-2,-2); the clipped area
// (0,0)-(5,5) lands at offset (2,2) in the square. An r of 0 still yields a 1×1 square.
QImage SquareAround(const QImage& bgr24, QPoint c, int r) {
  const int side = std::max(2 * r, 1);
  QImage square(side, side, QImage::Format_BGR888);
  square.fill(Qt::white);
  const QRect area = QRect(c.x() - r, c.y() - r, side, side).intersected(bgr24.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(square.scanLine(y - (c.y() - r)) + 3 * (area.left() - (c.x() - r)),
                bgr24.constScanLine(y) + 3 * area.left(), size_t(3) * area.width());
  return square;
}

// A pixel is whitened when its centre lies outside radius n/2. For n=4 and h=2, the corner pixel
// (0,0) has its centre at (-1.5,-1.5); 4.5 > 4, so it turns white. Pixel (1,0) gives 2.5 and is
// kept.
void DrawCircleBack(TjanCanvas& canvas, QPoint at, QImage square) {
  // The corners outside the inscribed circle turn white, and white is the transparent colour.
  const int n = square.width();
  const double h = n / 2.0;
  for (int y = 0; y < square.height(); ++y) {
    uchar* row = square.scanLine(y);
    for (int x = 0; x < n; ++x) {
      const double u = x + 0.5 - h, v = y + 0.5 - h;
      if (u * u + v * v > h * h) std::memset(row + 3 * x, 255, 3);
    }
  }
  canvas.Draw(at, square, true, clWhite);
}

}  // namespace jantools
