#include "platform/imaging/TextDrawing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Outlines are built at no more than this em height and scaled up: glyph outlines are exact at
// any scale, and the font engines need not make giant glyphs.
constexpr int kOutlineEm = 512;
// Larger text does not fit any picture the program opens.
constexpr double kMaxPixelSize = 200000;

QFont::Weight WeightNamedIn(const QString& name) {
  const QString n = name.toLower();
  if (n.contains(QLatin1String("black")) || n.contains(QLatin1String("heavy"))) return QFont::Black;
  if (n.contains(QLatin1String("extrabold")) || n.contains(QLatin1String("extra bold"))) return QFont::ExtraBold;
  if (n.contains(QLatin1String("semibold")) || n.contains(QLatin1String("semi bold"))) return QFont::DemiBold;
  if (n.contains(QLatin1String("bold"))) return QFont::Bold;
  if (n.contains(QLatin1String("light"))) return QFont::Light;
  return QFont::Normal;
}

// The light and shadow edges of the inset and raised styles: distance in screen pixels and
// whether they are drawn at half strength.
struct Edges {
  bool inset = false;
  int d = 0;
  bool half = false;
};

bool EdgesOf(int style, Edges* e) {
  switch (style) {
    case TextStyle::InsetLight: *e = {true, 1, false}; return true;
    case TextStyle::InsetExtraLight: *e = {true, 1, true}; return true;
    case TextStyle::InsetHeavy: *e = {true, 2, false}; return true;
    case TextStyle::InsetExtraHeavy: *e = {true, 3, false}; return true;
    case TextStyle::RaisedLight: *e = {false, 1, false}; return true;
    case TextStyle::RaisedHeavy: *e = {false, 2, false}; return true;
    case TextStyle::RaisedExtraHeavy: *e = {false, 3, false}; return true;
    case TextStyle::RaisedExtraLight: *e = {false, 1, true}; return true;
    default: return false;
  }
}

// A copy of the text's silhouette at every pixel step from the text (exclusive) to the offset
// (inclusive): the silhouette is painted once and blitted at each step.
void FillBlock(QPainter& p, const QPainterPath& path, const QColor& color, double sx, double sy,
               const QRect& imageRect) {
  const int steps = int(std::ceil(std::max(std::abs(sx), std::abs(sy)) - 1e-9));
  if (steps <= 0) return;
  // Only the part of the silhouette that some step moves into the picture is needed.
  const QRect reach = imageRect.adjusted(-int(std::ceil(std::max(0.0, sx))), -int(std::ceil(std::max(0.0, sy))),
                                         int(std::ceil(std::max(0.0, -sx))), int(std::ceil(std::max(0.0, -sy))));
  const QRect box = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(reach);
  if (box.isEmpty()) return;
  QImage silhouette(box.size(), QImage::Format_ARGB32_Premultiplied);
  if (silhouette.isNull()) return;
  silhouette.fill(Qt::transparent);
  {
    QPainter q(&silhouette);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(-box.topLeft());
    q.fillPath(path, color);
  }
  for (int k = 1; k <= steps; ++k) {
    const QPoint at(box.left() + int(std::lround(sx * k / steps)), box.top() + int(std::lround(sy * k / steps)));
    p.drawImage(at, silhouette);
  }
}

}  // namespace

QFont ResolveTextFont(const QString& name, int pixelSize) {
  QFont font;
  font.setFamily(name);
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  if (!QFontDatabase::hasFamily(name)) font.setWeight(WeightNamedIn(name));
  font.setPixelSize(std::max(1, pixelSize));
  return font;
}

QPainterPath TextOutline(const QString& text, const TextLook& look) {
  QPainterPath path;
  if (text.isEmpty() || !(look.pixelSize > 0)) return path;
  const int em = std::clamp(int(std::lround(look.pixelSize)), 1, kOutlineEm);
  const double scale = look.pixelSize / em;
  const QFont font = ResolveTextFont(look.fontName, em);
  const QFontMetricsF fm(font);
  static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));
  const QStringList lines = text.split(kLineBreak);
  const double blockHeight = (lines.size() - 1) * fm.lineSpacing() + fm.height();

  // Lines laid out at the outline size around an anchor point of the rectangle.
  const bool centred = look.align == TextAlign::Centered;
  const double top = centred ? -blockHeight / 2 : 0.0;
  for (int i = 0; i < lines.size(); ++i) {
    const double width = fm.horizontalAdvance(lines[i]);
    double x = 0;
    if (centred) x = -width / 2;
    else if (look.align == TextAlign::RightTop) x = -width;
    path.addText(QPointF(x, top + fm.ascent() + i * fm.lineSpacing()), font, lines[i]);
  }
  QPointF anchor = look.rect.topLeft();
  if (centred) anchor = look.rect.center();
  else if (look.align == TextAlign::RightTop) anchor = QPointF(look.rect.left() + look.rect.width(), look.rect.top());

  const QPointF c = look.rect.center();
  QTransform t;
  t.translate(c.x(), c.y());
  t.rotate(-look.angle / 10.0);  // counter-clockwise on the screen, whose rows run downwards
  t.translate(-c.x(), -c.y());
  t.translate(anchor.x(), anchor.y());
  t.scale(scale, scale);
  return t.map(path);
}

bool DrawTextInto(QImage& image, const QString& text, const TextLook& look, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (image.isNull()) return fail(QStringLiteral("There is no picture."));
  if (look.style < TextStyle::Normal || look.style > TextStyle::RaisedExtraLight)
    return fail(QStringLiteral("Unknown text style %1.").arg(look.style));
  if (!(look.pixelSize > 0) || look.pixelSize > kMaxPixelSize || !std::isfinite(look.pixelSize))
    return fail(QStringLiteral("The text size cannot be drawn."));
  if (!(look.unit > 0) || !std::isfinite(look.unit) || !std::isfinite(look.shadowX) || !std::isfinite(look.shadowY) ||
      !look.rect.isValid() || !std::isfinite(look.rect.left()) || !std::isfinite(look.rect.top()))
    return fail(QStringLiteral("The text has no valid place."));
  if (text.isEmpty()) return true;

  const QPainterPath path = TextOutline(text, look);
  QPainter p(&image);
  if (!p.isActive()) return fail(QStringLiteral("The picture cannot be drawn on."));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  Edges edges;
  if (EdgesOf(look.style, &edges)) {
    const double d = edges.d * look.unit;
    const QColor& before = edges.inset ? look.shadowColor : look.hiliteColor;  // up and left
    const QColor& after = edges.inset ? look.hiliteColor : look.shadowColor;   // down and right
    p.setOpacity(edges.half ? 0.5 : 1.0);
    p.fillPath(path.translated(-d, -d), before);
    p.fillPath(path.translated(d, d), after);
    p.setOpacity(1.0);
  } else if (look.style == TextStyle::DropShadow) {
    p.fillPath(path.translated(look.shadowX, look.shadowY), look.shadowColor);
  } else if (look.style == TextStyle::BlockShadow || look.style == TextStyle::OutlineBlock) {
    FillBlock(p, path, look.shadowColor, look.shadowX, look.shadowY, image.rect());
    if (look.style == TextStyle::OutlineBlock) {
      // Twice the width, half of it under the text: one screen pixel shows around the letters.
      p.strokePath(path, QPen(look.shadowColor, 2 * look.unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
  }
  p.fillPath(path, look.color);
  return true;
}
