// The grey shape masks (masks/ beside the executable) that cut a picture to a shape in the
// collage and the masks dialog: 24 masks of 1024 x 768, white where the picture shows, black
// where it is cut away, with hard or softly blurred edges, each with a 78 x 78 thumbnail
// ("<name>-thumb.jpg"). The names begin with their number so that they list in showing order.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <vector>

#include "Generators.h"
#include "platform/imaging/ImageFilters.h"

namespace {

// Most helpers centre their shape on (kWidth / 2, kHeight / 2), which is (512, 384), while the
// literal coordinates in Masks() and Cloud() assume exactly this size, so changing it moves only
// some shapes.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kThumb = 78;
constexpr double kPi = 3.14159265358979323846;

using Shape = std::function<void(QPainterPath&)>;

// One entry per mask file. RenderMask hands shape an empty path already set to winding fill, and
// passes a positive blur to GaussianImage.
struct MaskRow {
  const char* name;
  int blur;  // radius of the soft edge, 0 for a hard edge
  Shape shape;
};

// The helpers only collect points; closing the subpath joins the last point back to the first so
// the outline fills as one area.
QPainterPath Polygon(const std::vector<QPointF>& points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
  path.closeSubpath();
  return path;
}

// A star or flower outline about the middle: `points` tips between radii r1 and r2.
QPainterPath StarPath(int points, double outer, double inner, double turn = -kPi / 2) {
  std::vector<QPointF> p;
  // Produces 2 * points vertices that alternate outer (even k) and inner (odd k), pi / points
  // apart. For points = 5 the step is 36 degrees, and turn = -pi/2 puts the first tip straight up,
  // because image y grows downward.
  for (int k = 0; k < 2 * points; ++k) {
    const double t = turn + k * kPi / points;
    const double r = k % 2 == 0 ? outer : inner;
    p.emplace_back(kWidth / 2.0 + r * std::cos(t), kHeight / 2.0 + r * std::sin(t));
  }
  return Polygon(p);
}

QPainterPath HeartPath(double scale) {
  QPainterPath path;
  std::vector<QPointF> p;
  // Samples the parametric heart x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t. Here
  // y is subtracted because screen y points down. With scale 20, x reaches 512 ± 320, and the tip
  // at t = pi (y = -17) lands at 384 + 340 - 20 = 704.
  for (int i = 0; i < 360; ++i) {
    const double t = i * 2 * kPi / 360;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    p.emplace_back(kWidth / 2.0 + x * scale, kHeight / 2.0 - y * scale - scale);
  }
  return Polygon(p);
}

// A closed outline whose radius about the middle wavers by `amplitude` with `waves` waves.
QPainterPath WavyOval(double rx, double ry, int waves, double amplitude) {
  std::vector<QPointF> p;
  // Uses 720 samples so the waves stay smooth. The radius factor is 1 + amplitude * sin(waves *
  // t). For "19-wavy-edge" that is 420 * 0.05 = ±21 px horizontally over 14 waves.
  for (int i = 0; i < 720; ++i) {
    const double t = i * 2 * kPi / 720;
    const double f = 1 + amplitude * std::sin(waves * t);
    p.emplace_back(kWidth / 2.0 + rx * f * std::cos(t), kHeight / 2.0 + ry * f * std::sin(t));
  }
  return Polygon(p);
}

// A rectangle whose edges are torn: small random steps along every side.
QPainterPath TornRect(double margin, double roughness, quint32 seed) {
  // A fixed seed gives the same torn edge on every run. Points step 9 px clockwise along top,
  // right, bottom and left. Each one is pushed across its side by a uniform amount in [-roughness,
  // roughness).
  QRandomGenerator random(seed);
  std::vector<QPointF> p;
  auto jitter = [&] { return (random.generateDouble() - 0.5) * 2 * roughness; };
  const double l = margin, r = kWidth - margin, t = margin, b = kHeight - margin;
  for (double x = l; x < r; x += 9) p.emplace_back(x, t + jitter());
  for (double y = t; y < b; y += 9) p.emplace_back(r + jitter(), y);
  for (double x = r; x > l; x -= 9) p.emplace_back(x, b + jitter());
  for (double y = b; y > t; y -= 9) p.emplace_back(l + jitter(), y);
  return Polygon(p);
}

// A broad brush stroke: a band along a gentle curve whose width swells and frays at the ends.
QPainterPath BrushStroke(quint32 seed) {
  // Builds 101 samples from x = 70 to kWidth - 70. The half-width 250 * sin(pi s)^0.35 is 0 at
  // both ends and rises steeply, so the ends taper. At s = 0.5 it is 250 ± 12 after the random
  // term.
  QRandomGenerator random(seed);
  std::vector<QPointF> top, bottom;
  for (int i = 0; i <= 100; ++i) {
    const double s = i / 100.0;
    const double x = 70 + s * (kWidth - 140);
    const double y = kHeight / 2.0 + 60 * std::sin(s * kPi * 1.3 - 0.6);
    const double half = 250 * std::pow(std::sin(s * kPi), 0.35) + (random.generateDouble() - 0.5) * 24;
    top.emplace_back(x, y - half);
    bottom.emplace_back(x, y + half);
  }
  std::vector<QPointF> p(top);
  // The top edge runs left to right and the bottom is appended reversed, so the two edges form one
  // closed band.
  p.insert(p.end(), bottom.rbegin(), bottom.rend());
  return Polygon(p);
}

// Six overlapping ellipses, each 0.9 as tall as wide, at fixed pixel positions.
QPainterPath Cloud() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const struct { double x, y, r; } puffs[] = {{300, 440, 170}, {470, 340, 210}, {660, 360, 190},
                                              {800, 450, 150}, {540, 500, 180}, {380, 520, 130}};
  for (const auto& c : puffs) path.addEllipse(QPointF(c.x, c.y), c.r, c.r * 0.9);
  return path;
}

// A central ellipse plus `bumps` circles of radius 34 centred on its rim at equal angles, so half
// of each circle sticks out as a scallop.
QPainterPath Scalloped(double rx, double ry, int bumps) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), rx, ry);
  for (int k = 0; k < bumps; ++k) {
    const double t = k * 2 * kPi / bumps;
    path.addEllipse(QPointF(kWidth / 2.0 + rx * std::cos(t), kHeight / 2.0 + ry * std::sin(t)), 34, 34);
  }
  return path;
}

// Petal centres lie 200 px out and each petal has radius 130. Because 200 < 150 + 130, every petal
// overlaps the centre disc. For 8 petals, neighbouring centres are about 153 px apart, so the
// petals also overlap each other.
QPainterPath Flower(int petals) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), 150, 150);
  for (int k = 0; k < petals; ++k) {
    const double t = k * 2 * kPi / petals;
    path.addEllipse(QPointF(kWidth / 2.0 + 200 * std::cos(t), kHeight / 2.0 + 200 * std::sin(t)), 130, 130);
  }
  return path;
}

// Built once on first call. The vector order is the order in which files are written.
const std::vector<MaskRow>& Masks() {
  static const std::vector<MaskRow> rows = {
      {"01-oval", 0, [](QPainterPath& p) { p.addEllipse(QRectF(112, 64, 800, 640)); }},
      {"02-oval-soft", 30, [](QPainterPath& p) { p.addEllipse(QRectF(140, 90, 744, 588)); }},
      {"03-oval-vignette", 90, [](QPainterPath& p) { p.addEllipse(QRectF(180, 130, 664, 508)); }},
      {"04-circle", 0, [](QPainterPath& p) { p.addEllipse(QPointF(512, 384), 340, 340); }},
      {"05-circle-soft", 36, [](QPainterPath& p) { p.addEllipse(QPointF(512, 384), 310, 310); }},
      {"06-rounded-rectangle", 0, [](QPainterPath& p) { p.addRoundedRect(QRectF(80, 70, 864, 628), 90, 90); }},
      {"07-soft-rectangle", 40, [](QPainterPath& p) { p.addRect(QRectF(110, 100, 804, 568)); }},
      {"08-heart", 0, [](QPainterPath& p) { p.addPath(HeartPath(20)); }},
      {"09-heart-soft", 26, [](QPainterPath& p) { p.addPath(HeartPath(19)); }},
      {"10-star", 0, [](QPainterPath& p) { p.addPath(StarPath(5, 370, 160)); }},
      {"11-star-soft", 20, [](QPainterPath& p) { p.addPath(StarPath(5, 360, 155)); }},
      {"12-sun", 10, [](QPainterPath& p) { p.addPath(StarPath(16, 370, 290)); }},
      {"13-cloud", 16, [](QPainterPath& p) { p.addPath(Cloud()); }},
      {"14-diamond", 0,
       [](QPainterPath& p) { p.addPath(Polygon({{512, 24}, {960, 384}, {512, 744}, {64, 384}})); }},
      {"15-hexagon", 0,
       [](QPainterPath& p) {
         std::vector<QPointF> h;
         // Vertices every 60 degrees starting at angle 0, so the corners point left and right and
         // the top and bottom edges are flat. The 370 and 340 radii stretch it sideways.
         for (int k = 0; k < 6; ++k) h.emplace_back(512 + 370 * std::cos(k * kPi / 3), 384 + 340 * std::sin(k * kPi / 3));
         p.addPath(Polygon(h));
       }},
      {"16-torn-paper", 3, [](QPainterPath& p) { p.addPath(TornRect(70, 22, 1601)); }},
      {"17-torn-paper-wide", 3, [](QPainterPath& p) { p.addPath(TornRect(40, 38, 2203)); }},
      {"18-brush-stroke", 6, [](QPainterPath& p) { p.addPath(BrushStroke(907)); }},
      {"19-wavy-edge", 4, [](QPainterPath& p) { p.addPath(WavyOval(420, 320, 14, 0.05)); }},
      {"20-wavy-edge-soft", 24, [](QPainterPath& p) { p.addPath(WavyOval(400, 300, 9, 0.08)); }},
      {"21-scalloped", 2, [](QPainterPath& p) { p.addPath(Scalloped(400, 290, 28)); }},
      {"22-flower", 4, [](QPainterPath& p) { p.addPath(Flower(8)); }},
      {"23-band-horizontal", 50, [](QPainterPath& p) { p.addRect(QRectF(-100, 200, 1224, 368)); }},
      {"24-band-vertical", 50, [](QPainterPath& p) { p.addRect(QRectF(300, -100, 424, 968)); }},
  };
  return rows;
}

QImage RenderMask(const MaskRow& row) {
  QImage mask(kWidth, kHeight, QImage::Format_RGB32);
  mask.fill(Qt::black);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Winding fill keeps the overlapping ellipses of Cloud, Scalloped and Flower filled where they
    // cross, instead of leaving holes.
    path.setFillRule(Qt::WindingFill);
    row.shape(path);
    // The shape is painted antialiased in white on black, so even a hard-edged mask has one-pixel
    // grey transitions.
    p.fillPath(path, Qt::white);
  }
  // Blur runs on the RGB image before the greyscale conversion. A radius of 0 keeps the
  // antialiased hard edge.
  if (row.blur > 0) mask = GaussianImage(mask, row.blur);
  return mask.convertToFormat(QImage::Format_Grayscale8);
}

// The thumbnail shows the whole mask in its proportions on a dark square.
QImage Thumbnail(const QImage& mask) {
  QImage thumb(kThumb, kThumb, QImage::Format_RGB32);
  thumb.fill(QColor(40, 40, 40));
  // KeepAspectRatio fits 1024 x 768 into about 78 x 58. The offsets below centre it, leaving dark
  // bars above and below.
  const QImage small = mask.scaled(kThumb, kThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&thumb);
  p.drawImage((kThumb - small.width()) / 2, (kThumb - small.height()) / 2, small);
  return thumb;
}

bool GenerateMasks(const QDir& out) {
  if (!out.mkpath(QStringLiteral("masks"))) return false;
  const QDir dir(out.filePath(QStringLiteral("masks")));
  // Stops at the first failed save. Files already written stay in place.
  for (const MaskRow& row : Masks()) {
    const QImage mask = RenderMask(row);
    const QString name = QString::fromLatin1(row.name);
    if (!SaveJpeg(mask, dir.filePath(name + ".jpg"), 95)) return false;
    if (!SaveJpeg(Thumbnail(mask), dir.filePath(name + "-thumb.jpg"), 92)) return false;
  }
  return true;
}

}  // namespace

DATAGEN_REGISTER("masks", GenerateMasks);
