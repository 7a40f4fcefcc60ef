#pragma once
// The crop frame of the picture views, without any widget: its geometry in picture pixels, the
// rules by which mouse drags change it, and the cut it makes.
//
// Two kinds of frame:
// - rectangle (mode 0): a rectangle, optionally with a fixed width-to-height ratio, that may be
//   turned about its centre (angle in degrees, clockwise). Without a frame the whole picture is
//   kept.
// - perspective (mode 1): four free corners (top-left, top-right, bottom-right, bottom-left) that
//   always form a convex quadrilateral; reset, it is the picture inset by 10 % on every side.
//
// Drags (positions in picture pixels, `scale` = view pixels per picture pixel, so grips keep their
// size on the screen):
//   frame.BeginDrag(p, scale);  frame.DragTo(q); ...  frame.EndDrag();
// - outside the frame: draws a new frame from the press point;
// - on a grip (square, GripSize view pixels; corners and edge middles, perspective: the corners):
//   resizes, the opposite corner or edge staying put;
// - inside: moves the frame;
// - just outside a corner, with rotation allowed: turns the frame about its centre.
// The frame always stays on the picture. With a fixed ratio the dragged width leads (height =
// width / ratio, rounded); when that height has no room, the room is the height and width =
// height * ratio. A corner move that would make the perspective frame non-convex is refused.

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QVector>
#include <array>

namespace CropMode {
inline constexpr int Rectangle = 0;
inline constexpr int Perspective = 1;
}  // namespace CropMode

// The ratio value of a free frame.
inline constexpr double kFreeAspectRatio = -1.0;

class CropFrame {
 public:
  using Quad = std::array<QPointF, 4>;  // top-left, top-right, bottom-right, bottom-left

  enum class Part { Outside, Inside, Grip, Turn };
  struct Hit {
    Part part = Part::Outside;
    // Grips: 0..3 the corners of Quad; 4..7 the middles of the top, right, bottom and left edges.
    // Turn: the corner it is next to.
    int index = -1;
  };

  CropFrame() = default;

  // The picture the frame lies on; a new size resets the frame.
  QSize PictureSize() const { return picture_; }
  void SetPictureSize(QSize size);

  int Mode() const { return mode_; }
  // A change of mode resets the frame for the new mode.
  void SetMode(int mode);
  // Width / height, or kFreeAspectRatio; zero, negative and non-finite values mean free.
  double AspectRatio() const { return ratio_; }
  void SetAspectRatio(double ratio);
  bool FixedRatio() const { return ratio_ > 0; }
  int GripSize() const { return gripSize_; }
  void SetGripSize(int pixels);
  bool DrawGuides() const { return guides_; }
  void SetDrawGuides(bool on) { guides_ = on; }
  bool RotationAllowed() const { return rotationAllowed_; }
  void SetRotationAllowed(bool on) { rotationAllowed_ = on; }

  // Rectangle: no frame, not turned. Perspective: the picture inset by 10 %.
  void Reset();

  // True when a frame is drawn (a rectangle frame may still be too small to count, see Apply).
  bool HasFrame() const;
  // The rectangle frame before turning (its centre is the centre of the turn).
  QRectF Rect() const { return rect_; }
  double Angle() const { return angle_; }
  // Sets a rectangle frame turned by `angle` degrees; false (frame unchanged) when any corner
  // would leave the picture.
  bool SetRect(const QRectF& rect, double angle = 0);
  // Sets the perspective corners; false (frame unchanged) when they leave the picture or do not
  // form a convex quadrilateral in the order top-left, top-right, bottom-right, bottom-left.
  bool SetCorners(const Quad& corners);
  // Moves one perspective corner; refused like SetCorners.
  bool SetCorner(int index, QPointF position);
  // The frame's corners on the picture: the turned rectangle or the perspective corners.
  Quad Corners() const;

  // Where the grips lie (picture pixels): corners first, then edge middles (rectangle only).
  QVector<QPointF> GripCentres() const;
  // The lines dividing the frame in thirds each way.
  QVector<QLineF> GuideLines() const;

  Hit HitTest(QPointF p, double scale) const;
  void BeginDrag(QPointF p, double scale);
  // True when the frame changed.
  bool DragTo(QPointF p);
  void EndDrag();
  bool Dragging() const { return drag_.kind != DragKind::None; }

  // The size Apply gives for a picture of PictureSize().
  QSize ResultSize() const;
  // The picture cut to the frame: rectangle = the frame's pixels; turned = the picture turned by
  // -angle about the frame's centre, then cut (bicubic, white outside the picture); perspective =
  // the quadrilateral straightened to round(max(top, bottom edge)) x round(max(left, right edge)).
  // Without a frame, or with a frame side under one pixel, the whole picture. Null only for a null
  // picture.
  QImage Apply(const QImage& picture) const;

  // True when the four points form a convex quadrilateral turning clockwise on the screen.
  static bool IsConvex(const Quad& q);

 private:
  enum class DragKind { None, Draw, Move, Resize, Turn, Corner };
  struct Drag {
    DragKind kind = DragKind::None;
    int index = -1;
    QPointF start;
    QRectF rect;
    double angle = 0;
    Quad corners{};
    QPointF lastValid;     // the last mouse position that gave a frame on the picture
    double lastAngle = 0;  // the last turn that kept the frame on the picture
  };

  QRectF PictureRect() const { return QRectF(QPointF(0, 0), QSizeF(picture_)); }
  QPointF Clamped(QPointF p) const;
  bool OnPicture(const Quad& q) const;
  bool Turned() const;
  bool Usable() const;
  static Quad TurnedCorners(const QRectF& rect, double angle);

  void DrawTo(QPointF p);
  void MoveTo(QPointF p);
  void ResizeTo(QPointF p);
  void TurnTo(QPointF p);
  void CornerTo(QPointF p);
  // The rectangle a resize drag gives for a mouse position in the frame's own axes, relative to
  // the frame's centre at the start of the drag.
  QRectF ResizedLocal(QPointF local, bool unturned) const;
  // The room a fixed-ratio rectangle has from `anchor` in the directions (sx, sy) on the picture.
  QSizeF RoomFrom(QPointF anchor, int sx, int sy) const;

  QSize picture_;
  int mode_ = CropMode::Rectangle;
  double ratio_ = kFreeAspectRatio;
  int gripSize_ = 8;
  bool guides_ = true;
  bool rotationAllowed_ = true;
  QRectF rect_;
  double angle_ = 0;
  Quad corners_{};
  Drag drag_;
};
