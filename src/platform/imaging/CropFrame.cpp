/*
 * Keeps a crop frame's geometry in picture pixels, changes it through mouse drags and cuts a
 * picture to it. SetPictureSize and SetMode drop any drag and call Reset. BeginDrag asks HitTest
 * what was pressed and saves the frame and a DragKind in drag_. DragTo then sends each mouse
 * position to DrawTo, MoveTo, ResizeTo, TurnTo or CornerTo, and EndDrag clears a rectangle under
 * one pixel. Rectangle mode keeps rect_ and angle_, perspective mode keeps corners_, and Corners()
 * gives either one as a quadrilateral for hit tests, grips and guides. Apply copies, warps or
 * straightens the picture through OpenCV views of its pixels.
 */
#include "platform/imaging/CropFrame.h"

#include "platform/imaging/CvBridge.h"
#include "platform/imaging/ImageTypes.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// Slack for corners that trigonometry puts a rounding error beyond a picture edge, so that a frame
// lying exactly on the edge is not refused.
constexpr double kEpsilon = 1e-6;
// Grips are hit a little beyond their drawn square when they are drawn small.
constexpr double kMinGripHitPixels = 8.0;
// How far beyond a corner (view pixels, past its grip) a drag still turns the frame.
constexpr double kTurnZonePixels = 24.0;
// Steps of the search for the last position that keeps a turned frame on the picture.
constexpr int kBisectionSteps = 24;

// std::nearbyint rounds to the nearest integer in the current rounding mode; under the default
// mode a half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
double Round(double v) { return std::nearbyint(v); }

QPointF Rounded(QPointF p) { return {Round(p.x()), Round(p.y())}; }

double Length(QPointF a, QPointF b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

QPointF Lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// The z component of (a - o) x (b - o); with y growing downwards it is positive when o, a, b turn
// clockwise on the screen: o (0, 0), a (10, 0), b (10, 10) gives 100.
double Cross(QPointF o, QPointF a, QPointF b) {
  return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The unit axes of a frame turned clockwise by `angle` degrees (y grows downwards).
struct Axes {
  QPointF u, v;
  // At 90 degrees u is (0, 1) and v is (-1, 0), so the frame's own x axis points down the picture;
  // ToLocal takes the dot products with u and v, and ToWorld undoes it because both axes are unit
  // length and perpendicular.
  explicit Axes(double angle) {
    const double r = angle * M_PI / 180.0;
    u = {std::cos(r), std::sin(r)};
    v = {-std::sin(r), std::cos(r)};
  }
  QPointF ToLocal(QPointF d) const { return {d.x() * u.x() + d.y() * u.y(), d.x() * v.x() + d.y() * v.y()}; }
  QPointF ToWorld(QPointF l) const { return u * l.x() + v * l.y(); }
};

QRectF Bounds(const CropFrame::Quad& q) {
  double l = q[0].x(), r = l, t = q[0].y(), b = t;
  for (const QPointF& p : q) {
    l = std::min(l, p.x()), r = std::max(r, p.x());
    t = std::min(t, p.y()), b = std::max(b, p.y());
  }
  return QRectF(QPointF(l, t), QPointF(r, b));
}

CropFrame::Quad RectCorners(const QRectF& r) {
  return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// std::remainder brings the angle into [-180, 180] and -180 then becomes 180, so the result lies
// in (-180, 180]: 270 gives -90 and 540 gives 180.
double NormalisedAngle(double degrees) {
  double a = std::remainder(degrees, 360.0);
  if (a <= -180.0) a += 360.0;
  return a;
}

// The edges of a perspective frame's result: round(max(top, bottom)) x round(max(left, right)).
QSize StraightenedSize(const CropFrame::Quad& q) {
  // Example: a top edge of 100.2 and a bottom edge of 96 give a width of 100.
  const double w = std::max(Length(q[0], q[1]), Length(q[3], q[2]));
  const double h = std::max(Length(q[0], q[3]), Length(q[1], q[2]));
  return {int(Round(w)), int(Round(h))};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings

void CropFrame::SetPictureSize(QSize size) {
  // An invalid size is stored as an empty one, so HasFrame stays false until a real size arrives;
  // any drag in progress is dropped before the reset.
  picture_ = size.isValid() ? size : QSize();
  drag_ = Drag();
  Reset();
}

void CropFrame::SetMode(int mode) {
  // Any value but Perspective selects Rectangle, so mode_ only ever holds one of the two.
  mode_ = mode == CropMode::Perspective ? CropMode::Perspective : CropMode::Rectangle;
  drag_ = Drag();
  Reset();
}

void CropFrame::SetAspectRatio(double ratio) {
  // Zero, negative, infinite and NaN ratios all become kFreeAspectRatio, which FixedRatio reads as
  // free because it is negative.
  ratio_ = std::isfinite(ratio) && ratio > 0 ? ratio : kFreeAspectRatio;
}

void CropFrame::SetGripSize(int pixels) { gripSize_ = std::max(1, pixels); }

void CropFrame::Reset() {
  // Clearing rect_ is what removes a rectangle frame, because HasFrame needs a positive size.
  // corners_ is inset by a tenth of each side in either mode, so a 200 x 100 picture gives (20,
  // 10), (180, 10), (180, 90), (20, 90).
  rect_ = QRectF();
  angle_ = 0;
  const QRectF pic = PictureRect();
  const double dx = pic.width() / 10.0, dy = pic.height() / 10.0;
  corners_ = RectCorners(pic.adjusted(dx, dy, -dx, -dy));
}

// ---------------------------------------------------------------------------------------------
// Geometry

bool CropFrame::HasFrame() const {
  if (picture_.isEmpty()) return false;
  // A perspective frame exists on any non-empty picture; a rectangle one needs a positive width
  // and height.
  return mode_ == CropMode::Perspective || (rect_.width() > 0 && rect_.height() > 0);
}

bool CropFrame::Turned() const { return std::fabs(angle_) > 1e-9; }

// Rotates the four corners of `rect` about its centre and keeps the Quad order, so corner 0 is the
// corner that was top-left before the turn.
CropFrame::Quad CropFrame::TurnedCorners(const QRectF& rect, double angle) {
  const Axes axes(angle);
  const QPointF c = rect.center();
  const double hw = rect.width() / 2, hh = rect.height() / 2;
  return {c + axes.ToWorld({-hw, -hh}), c + axes.ToWorld({hw, -hh}), c + axes.ToWorld({hw, hh}),
          c + axes.ToWorld({-hw, hh})};
}

CropFrame::Quad CropFrame::Corners() const {
  if (mode_ == CropMode::Perspective) return corners_;
  return TurnedCorners(rect_, angle_);
}

bool CropFrame::OnPicture(const Quad& q) const {
  // Picture positions are pixel edges, so a corner at exactly the width or height is still on the
  // picture; each of the four corners must pass.
  for (const QPointF& p : q)
    if (p.x() < -kEpsilon || p.y() < -kEpsilon || p.x() > picture_.width() + kEpsilon ||
        p.y() > picture_.height() + kEpsilon)
      return false;
  return true;
}

bool CropFrame::IsConvex(const Quad& q) {
  // Each corner must turn strictly clockwise on to the next two. Three corners in a line give zero
  // and are refused, and corners listed anticlockwise give negative values.
  for (int i = 0; i < 4; ++i)
    if (Cross(q[size_t(i)], q[size_t((i + 1) % 4)], q[size_t((i + 2) % 4)]) <= 0) return false;
  return true;
}

bool CropFrame::SetRect(const QRectF& rect, double angle) {
  // normalized() flips a negative width or height first, so a rectangle given from any corner is
  // accepted; the angle is checked as given and stored normalised.
  const QRectF r = rect.normalized();
  if (!OnPicture(TurnedCorners(r, angle))) return false;
  rect_ = r;
  angle_ = NormalisedAngle(angle);
  return true;
}

bool CropFrame::SetCorners(const Quad& corners) {
  if (!IsConvex(corners) || !OnPicture(corners)) return false;
  corners_ = corners;
  return true;
}

bool CropFrame::SetCorner(int index, QPointF position) {
  if (index < 0 || index > 3) return false;
  // The move is tried on a copy, so a refused corner leaves corners_ untouched.
  Quad q = corners_;
  q[size_t(index)] = position;
  return SetCorners(q);
}

QVector<QPointF> CropFrame::GripCentres() const {
  // The order matches Hit::index: corners 0..3, then the middles of edges 0-1, 1-2, 2-3 and 3-0,
  // which are the top, right, bottom and left edges.
  QVector<QPointF> grips;
  if (!HasFrame()) return grips;
  const Quad q = Corners();
  for (const QPointF& p : q) grips << p;
  if (mode_ == CropMode::Rectangle)
    for (int i = 0; i < 4; ++i) grips << Lerp(q[size_t(i)], q[size_t((i + 1) % 4)], 0.5);
  return grips;
}

QVector<QLineF> CropFrame::GuideLines() const {
  QVector<QLineF> lines;
  if (!HasFrame()) return lines;
  const Quad q = Corners();
  // Each line joins the same fraction of two opposite edges, so the guides follow a turned or
  // perspective frame too.
  for (double t : {1.0 / 3.0, 2.0 / 3.0}) {
    lines << QLineF(Lerp(q[0], q[1], t), Lerp(q[3], q[2], t));  // from the top edge to the bottom edge
    lines << QLineF(Lerp(q[0], q[3], t), Lerp(q[1], q[2], t));  // from the left edge to the right edge
  }
  return lines;
}

QPointF CropFrame::Clamped(QPointF p) const {
  return {std::clamp(p.x(), 0.0, double(picture_.width())), std::clamp(p.y(), 0.0, double(picture_.height()))};
}

QSizeF CropFrame::RoomFrom(QPointF anchor, int sx, int sy) const {
  // The distance from `anchor` to the picture edge it grows towards: on a 200-pixel-wide picture
  // an anchor at x 150 has 50 to the right (sx 1) and 150 to the left.
  return {sx > 0 ? picture_.width() - anchor.x() : anchor.x(), sy > 0 ? picture_.height() - anchor.y() : anchor.y()};
}

// ---------------------------------------------------------------------------------------------
// Mouse

CropFrame::Hit CropFrame::HitTest(QPointF p, double scale) const {
  // Grips are tested before the inside because each corner grip lies partly inside the frame. The
  // turn zone comes last, so it only catches points outside the quadrilateral. Sizes are view
  // pixels divided by scale: grip size 6 at scale 2 gives max(6, 8) / 2 / 2 = 2 picture pixels
  // each side, and a turn reach of 2 + 24 / 2 = 14.
  if (!HasFrame()) return {};
  if (scale <= 0) scale = 1;
  const double half = std::max(double(gripSize_), kMinGripHitPixels) / 2.0 / scale;
  const QVector<QPointF> grips = GripCentres();
  for (int i = 0; i < grips.size(); ++i)
    if (std::fabs(p.x() - grips[i].x()) <= half && std::fabs(p.y() - grips[i].y()) <= half) return {Part::Grip, i};
  const Quad q = Corners();
  const QPolygonF polygon(QVector<QPointF>(q.begin(), q.end()));
  if (polygon.containsPoint(p, Qt::OddEvenFill)) return {Part::Inside, -1};
  if (mode_ == CropMode::Rectangle && rotationAllowed_) {
    const double reach = half + kTurnZonePixels / scale;
    for (int i = 0; i < 4; ++i)
      if (Length(p, q[size_t(i)]) <= reach) return {Part::Turn, i};
  }
  return {};
}

void CropFrame::BeginDrag(QPointF p, double scale) {
  // The old drag is dropped first, so on an empty picture the kind stays None and DragTo does
  // nothing.
  drag_ = Drag();
  if (picture_.isEmpty()) return;
  const Hit hit = HitTest(p, scale);
  // Every field is saved, as Draw, Move, Resize and Turn compute each step from this start state
  // rather than from the previous step.
  drag_.index = hit.index;
  drag_.start = p;
  drag_.rect = rect_;
  drag_.angle = angle_;
  drag_.corners = corners_;
  drag_.lastValid = p;
  drag_.lastAngle = angle_;
  switch (hit.part) {
    case Part::Outside:
      drag_.kind = DragKind::Draw;
      drag_.start = Rounded(Clamped(p));
      // A rectangle frame collapses to a point at the press, which HasFrame counts as no frame
      // until the drag gives it a size; a perspective frame stays until DrawTo gives the new one
      // an area.
      if (mode_ == CropMode::Rectangle) {
        rect_ = QRectF(drag_.start, QSizeF(0, 0));
        angle_ = 0;
      }
      break;
    case Part::Inside: drag_.kind = DragKind::Move; break;
    case Part::Grip: drag_.kind = mode_ == CropMode::Perspective ? DragKind::Corner : DragKind::Resize; break;
    case Part::Turn: drag_.kind = DragKind::Turn; break;
  }
}

bool CropFrame::DragTo(QPointF p) {
  const QRectF rect = rect_;
  const double angle = angle_;
  const Quad corners = corners_;
  switch (drag_.kind) {
    case DragKind::None: return false;
    case DragKind::Draw: DrawTo(p); break;
    case DragKind::Move: MoveTo(p); break;
    case DragKind::Resize: ResizeTo(p); break;
    case DragKind::Turn: TurnTo(p); break;
    case DragKind::Corner: CornerTo(p); break;
  }
  // True only when some frame field actually differs, so a refused or fully clamped step reports
  // no change.
  return rect_ != rect || angle_ != angle || corners_ != corners;
}

// A plain click outside the frame draws a zero-size rectangle, so it ends in Reset here and the
// click clears the frame.
void CropFrame::EndDrag() {
  // A rectangle drawn or squeezed under a pixel is no frame.
  if (drag_.kind != DragKind::None && mode_ == CropMode::Rectangle && (rect_.width() < 1 || rect_.height() < 1))
    Reset();
  drag_ = Drag();
}

void CropFrame::DrawTo(QPointF p) {
  const QPointF anchor = drag_.start;
  const QPointF cur = Rounded(Clamped(p));
  // The signs record which side of the anchor the mouse is on and the sizes are distances, so a
  // drag up and left builds the rectangle leftwards and upwards from the anchor.
  const int sx = cur.x() >= anchor.x() ? 1 : -1, sy = cur.y() >= anchor.y() ? 1 : -1;
  double w = std::fabs(cur.x() - anchor.x()), h = std::fabs(cur.y() - anchor.y());
  // With a fixed ratio the width leads. Ratio 2, picture 100 high, anchor (10, 80), mouse (70,
  // 95): w 60 gives h 30, but only 20 lies below the anchor, so h becomes 20 and w becomes 40. The
  // shrunk width still fits, as the mouse was clamped onto the picture.
  if (FixedRatio()) {
    const QSizeF room = RoomFrom(anchor, sx, sy);
    h = Round(w / ratio_);
    if (h > room.height()) {
      h = room.height();
      w = Round(h * ratio_);
    }
  }
  const QRectF r(std::min(anchor.x(), anchor.x() + sx * w), std::min(anchor.y(), anchor.y() + sy * h), w, h);
  if (mode_ == CropMode::Rectangle) {
    rect_ = r;
    angle_ = 0;
  } else {
    // A perspective frame keeps its corners until the new one has an area.
    corners_ = w >= 1 && h >= 1 ? RectCorners(r) : drag_.corners;
  }
}

void CropFrame::MoveTo(QPointF p) {
  QPointF d = p - drag_.start;
  const bool perspective = mode_ == CropMode::Perspective;
  // Only an unturned rectangle moves in whole pixels; turned and perspective frames move freely.
  if (!perspective && std::fabs(drag_.angle) <= 1e-9) d = Rounded(d);
  const QRectF box = Bounds(perspective ? drag_.corners : TurnedCorners(drag_.rect, drag_.angle));
  // The offset keeps the start frame's bounding box on the picture: a box from x 20 to 180 on a
  // 200-wide picture allows d.x from -20 to 20. The std::max keeps the upper limit no lower than
  // the lower one, as std::clamp requires.
  d.setX(std::clamp(d.x(), -box.left(), std::max(-box.left(), picture_.width() - box.right())));
  d.setY(std::clamp(d.y(), -box.top(), std::max(-box.top(), picture_.height() - box.bottom())));
  if (perspective) {
    for (size_t i = 0; i < 4; ++i) corners_[i] = drag_.corners[i] + d;
  } else {
    rect_ = drag_.rect.translated(d);
  }
}

// Works relative to the start frame's centre, so its edges are L, R, T, B = -w/2, w/2, -h/2, h/2.
// A 100 x 50 frame with grip 0 dragged to (-70, -40) is anchored at (50, 25) and gives w 120, h
// 65, the rectangle (-70, -40, 120, 65). With ratio 2, h becomes 60 and the top edge moves to -35.
QRectF CropFrame::ResizedLocal(QPointF q, bool unturned) const {
  // An unturned frame keeps whole-pixel sizes and finds its room on the picture here; turned
  // frames are checked against the picture afterwards.
  auto r = [unturned](double v) { return unturned ? Round(v) : v; };
  const double L = -drag_.rect.width() / 2, R = -L, T = -drag_.rect.height() / 2, B = -T;
  const QPointF c = drag_.rect.center();
  const int i = drag_.index;
  if (i < 4) {
    // The opposite corner stays put (+1: right or bottom).
    static const int opposite[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const QPointF a(opposite[i][0] > 0 ? R : L, opposite[i][1] > 0 ? B : T);
    const int sx = q.x() >= a.x() ? 1 : -1, sy = q.y() >= a.y() ? 1 : -1;
    double w = std::fabs(q.x() - a.x()), h = std::fabs(q.y() - a.y());
    if (FixedRatio()) {
      h = r(w / ratio_);
      // RoomFrom takes the anchor in picture coordinates, c + a, which holds only without a turn;
      // the room limit is therefore applied only to unturned frames.
      const double room = RoomFrom(c + a, sx, sy).height();
      if (unturned && h > room) {
        h = room;
        w = r(h * ratio_);
      }
    }
    return QRectF(std::min(a.x(), a.x() + sx * w), std::min(a.y(), a.y() + sy * h), w, h);
  }
  // Edge grips keep the frame centred across the edge; the picture's room around that centre.
  const double roomW = 2 * std::min(c.x(), picture_.width() - c.x());
  const double roomH = 2 * std::min(c.y(), picture_.height() - c.y());
  // Index 5 (right grip) is anchored at the left edge L and index 7 at the right edge R; without a
  // fixed ratio the height stays as it was.
  if (i == 5 || i == 7) {  // the right or left edge: the width leads
    const double a = i == 5 ? L : R;
    const int sx = q.x() >= a ? 1 : -1;
    double w = std::fabs(q.x() - a), h = drag_.rect.height();
    if (FixedRatio()) {
      h = r(w / ratio_);
      if (unturned && h > roomH) {
        h = std::floor(roomH);
        w = r(h * ratio_);
      }
    }
    return QRectF(std::min(a, a + sx * w), -h / 2, w, h);
  }
  // Index 4 (top grip) is anchored at the bottom edge B and index 6 at the top edge T; the width
  // stays centred on the frame's centre.
  const double a = i == 4 ? B : T;  // the top or bottom edge: the height leads
  const int sy = q.y() >= a ? 1 : -1;
  double h = std::fabs(q.y() - a), w = drag_.rect.width();
  if (FixedRatio()) {
    w = r(h * ratio_);
    if (unturned && w > roomW) {
      w = std::floor(roomW);
      h = r(w / ratio_);
    }
  }
  return QRectF(-w / 2, std::min(a, a + sy * h), w, h);
}

void CropFrame::ResizeTo(QPointF p) {
  const QPointF c = drag_.rect.center();
  // An unturned frame uses the clamped, rounded mouse directly. A turned frame projects the mouse
  // into the frame's axes and is checked against the picture only afterwards.
  if (std::fabs(drag_.angle) <= 1e-9) {
    const QPointF q = Rounded(Clamped(p));
    QRectF r = ResizedLocal(q - c, true).translated(c);
    // Frames centred on a half pixel keep whole-pixel edges, and stay on the picture.
    r.moveTo(Round(r.left()), Round(r.top()));
    r.moveLeft(std::clamp(r.left(), 0.0, std::max(0.0, picture_.width() - r.width())));
    r.moveTop(std::clamp(r.top(), 0.0, std::max(0.0, picture_.height() - r.height())));
    rect_ = r;
    return;
  }
  const Axes axes(drag_.angle);
  // Maps a mouse position to a resized rectangle: the local result's centre is turned back into
  // picture coordinates, and the rectangle is built unturned round that centre, because rect_
  // holds the frame before turning.
  auto candidate = [&](QPointF mouse) {
    const QRectF local = ResizedLocal(axes.ToLocal(mouse - c), false);
    const QPointF centre = c + axes.ToWorld(local.center());
    return QRectF(centre - QPointF(local.width() / 2, local.height() / 2), local.size());
  };
  QRectF r = candidate(p);
  if (!OnPicture(TurnedCorners(r, drag_.angle))) {
    // The last mouse position on the way that keeps the frame on the picture.
    QPointF good = drag_.lastValid, bad = p;
    // Each step halves the gap between a fitting and a failing position; 24 steps shrink a
    // 1000-pixel jump to about 0.00006 pixels.
    for (int k = 0; k < kBisectionSteps; ++k) {
      const QPointF mid = Lerp(good, bad, 0.5);
      (OnPicture(TurnedCorners(candidate(mid), drag_.angle)) ? good : bad) = mid;
    }
    r = candidate(good);
    // When even the last fitting position fails, the frame keeps its previous state for this step.
    if (!OnPicture(TurnedCorners(r, drag_.angle))) return;
    p = good;
  }
  drag_.lastValid = p;
  rect_ = r;
}

void CropFrame::TurnTo(QPointF p) {
  const QPointF c = drag_.rect.center();
  // The new angle is the start angle plus how far the mouse has swept round the start frame's
  // centre. With centre (50, 50), a press at (100, 50) and the mouse at (50, 100) give +90
  // degrees, clockwise on the screen.
  const double a0 = std::atan2(drag_.start.y() - c.y(), drag_.start.x() - c.x());
  const double a1 = std::atan2(p.y() - c.y(), p.x() - c.x());
  const double target = drag_.angle + (a1 - a0) * 180.0 / M_PI;
  auto fits = [&](double angle) { return OnPicture(TurnedCorners(drag_.rect, angle)); };
  double chosen = target;
  if (!fits(target)) {
    // The failing end is taken the short way round from the last fitting angle: last 10 and target
    // 350 give -10, so the search spans 20 degrees, not 340.
    double good = drag_.lastAngle, bad = good + std::remainder(target - good, 360.0);
    for (int k = 0; k < kBisectionSteps; ++k) {
      const double mid = (good + bad) / 2;
      (fits(mid) ? good : bad) = mid;
    }
    if (!fits(good)) return;
    chosen = good;
  }
  drag_.lastAngle = chosen;
  angle_ = NormalisedAngle(chosen);
}

void CropFrame::CornerTo(QPointF p) {
  // Unlike the other drags this starts from the current corners. The position is clamped onto the
  // picture, and a move that breaks convexity is refused, leaving the corner where it was.
  SetCorner(drag_.index, Clamped(p));
}

// ---------------------------------------------------------------------------------------------
// The cut

bool CropFrame::Usable() const {
  // A perspective frame counts only when it is convex and both straightened sides round to at
  // least one pixel; a rectangle needs sides of a pixel or more before rounding.
  if (!HasFrame()) return false;
  if (mode_ == CropMode::Perspective) {
    const QSize s = StraightenedSize(corners_);
    return IsConvex(corners_) && s.width() >= 1 && s.height() >= 1;
  }
  return rect_.width() >= 1 && rect_.height() >= 1;
}

QSize CropFrame::ResultSize() const {
  // Without a usable frame the picture size is returned, matching the whole-picture copy in Apply.
  if (!Usable()) return picture_;
  if (mode_ == CropMode::Perspective) return StraightenedSize(corners_);
  if (Turned()) return {int(Round(rect_.width())), int(Round(rect_.height()))};
  // An unturned rectangle is rounded and cut to the picture: (10.4, 20.6, 50.5, 30) becomes (10,
  // 21, 50, 30), the half going to the even 50.
  const QRect r(int(Round(rect_.left())), int(Round(rect_.top())), int(Round(rect_.width())), int(Round(rect_.height())));
  const QRect on = r.intersected(QRect(QPoint(0, 0), picture_));
  return on.isEmpty() ? picture_ : on.size();
}

QImage CropFrame::Apply(const QImage& picture) const {
  if (picture.isNull()) return {};
  const QImage src = ToWorkingFormat(picture);
  // Each fallback returns a copy of the working-format picture.
  if (!Usable()) return src.copy();
  const QSize size = ResultSize();
  if (mode_ == CropMode::Rectangle && !Turned()) {
    // The unturned cut takes whole pixels straight from the picture, without resampling.
    const QRect r(int(Round(rect_.left())), int(Round(rect_.top())), size.width(), size.height());
    const QRect on = r.intersected(src.rect());
    return on.isEmpty() ? src.copy() : src.copy(on);
  }
  // When CheckPictureSize refuses the result size, the uncut picture is returned.
  if (!CheckPictureSize(size.width(), size.height())) return src.copy();
  // Interpolation on premultiplied pixels, so transparent neighbours lend no colour.
  const bool alpha = src.format() == QImage::Format_ARGB32;
  const QImage in = alpha ? src.convertToFormat(QImage::Format_ARGB32_Premultiplied) : src;
  QImage out = NewPicture(size.width(), size.height(), in.format());
  if (out.isNull()) return src.copy();
  cv::Mat dst = MatView(out);
  if (mode_ == CropMode::Perspective) {
    // Pixel centres: a corner at picture position x lies at pixel index x - 0.5.
    const double w = size.width(), h = size.height();
    const cv::Point2f from[4] = {{float(corners_[0].x() - 0.5), float(corners_[0].y() - 0.5)},
                                 {float(corners_[1].x() - 0.5), float(corners_[1].y() - 0.5)},
                                 {float(corners_[2].x() - 0.5), float(corners_[2].y() - 0.5)},
                                 {float(corners_[3].x() - 0.5), float(corners_[3].y() - 0.5)}};
    // The targets are the result's outer pixel edges in the same index convention, so the frame's
    // edges land on the result's edges.
    const cv::Point2f to[4] = {{-0.5f, -0.5f}, {float(w - 0.5), -0.5f}, {float(w - 0.5), float(h - 0.5)},
                               {-0.5f, float(h - 0.5)}};
    const cv::Mat m = cv::getPerspectiveTransform(from, to);
    // The corners lie on the picture: its edge pixels, not a colour, stand beyond it.
    cv::warpPerspective(ConstMatView(in), dst, m, dst.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  } else {
    // Each result pixel (x, y) comes from the frame centre + the turned offset of its centre.
    const Axes axes(angle_);
    const QPointF c = rect_.center();
    // With WARP_INVERSE_MAP the matrix maps a result index (x, y) to the source index o + x u + y
    // v. o is where result pixel (0, 0) lands: its centre half a pixel in from the turned frame's
    // top-left corner, shifted by -0.5 to a source index.
    const QPointF o = c + axes.ToWorld({0.5 - size.width() / 2.0, 0.5 - size.height() / 2.0}) - QPointF(0.5, 0.5);
    const cv::Matx23d m(axes.u.x(), axes.v.x(), o.x(), axes.u.y(), axes.v.y(), o.y());
    // All four channels are 255, so the fill is opaque white in any channel order, premultiplied
    // or not.
    const cv::Scalar white(255, 255, 255, 255);
    cv::warpAffine(ConstMatView(in), dst, cv::Mat(m), dst.size(), cv::INTER_CUBIC | cv::WARP_INVERSE_MAP,
                   cv::BORDER_CONSTANT, white);
  }
  // Converting back restores straight alpha for pictures that had it.
  return alpha ? out.convertToFormat(QImage::Format_ARGB32) : out;
}
