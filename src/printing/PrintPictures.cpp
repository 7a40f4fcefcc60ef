/*
 * Draws the print-mode and paper-unit pictures with QPainter onto transparent pixmaps.
 * PrintRoadPicture picks one scene by its road code, and PaperUnitPicture draws one of two paper
 * sheets with a ruler. The scenes are built from shared helpers: DrawSheet for paper with a
 * shadow, DrawPhoto for a small landscape, and DrawTextLines for grey text strokes. Each helper
 * sets its own pen and brush, so the order of the calls decides which shapes cover which.
 */
#include "printing/PrintPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// This canvas size is shared by every road picture.
constexpr int kRoadWidth = 142;
constexpr int kRoadHeight = 200;

// A little landscape photograph: sky, sun, hills.
void DrawPhoto(QPainter& p, const QRectF& r) {
  // save() and restore() keep the clip and brush inside the photo. The white frame is drawn after
  // restore(), so the clip no longer cuts off the outer half of its outline.
  p.save();
  p.setClipRect(r);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(70, 140, 225));
  sky.setColorAt(1, QColor(190, 225, 250));
  p.fillRect(r, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 60));
  // The sun's radius is 12 percent of the shorter side; a 58x44 photo gives 5.28.
  const double s = std::min(r.width(), r.height());
  p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), s * 0.12, s * 0.12);
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left(), r.top() + r.height() * 0.7);
  // Two quadratic curves run from 70 percent height on the left edge to 62 percent on the right,
  // making the hill line.
  hills.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.45, r.left() + r.width() * 0.55,
               r.top() + r.height() * 0.68);
  hills.quadTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.85, r.right(), r.top() + r.height() * 0.62);
  hills.lineTo(r.right(), r.bottom());
  hills.closeSubpath();
  p.setBrush(QColor(70, 150, 70));
  p.drawPath(hills);
  p.restore();
  p.setPen(QPen(QColor(255, 255, 255), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

// A sheet of paper with a soft shadow.
void DrawSheet(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 45));
  // The translucent shadow, offset by 3,3, is drawn first so that the white sheet covers all of it
  // except the offset edge.
  p.drawRect(r.translated(3, 3));
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawRect(r);
}

void DrawTextLines(QPainter& p, double x, double y, double width, int count, double gap = 5) {
  p.setPen(QPen(QColor(160, 160, 170), 2));
  for (int i = 0; i < count; ++i) {
    // Every third line, at i = 2, 5 and so on, is 60 percent long, like the end of a paragraph.
    const double w = (i % 3 == 2) ? width * 0.6 : width;
    p.drawLine(QPointF(x, y + i * gap), QPointF(x + w, y + i * gap));
  }
}

void DrawDirectPrint(QPainter& p) {
  // A sheet with a photo coming out of a printer.
  DrawSheet(p, QRectF(36, 30, 70, 90));
  DrawPhoto(p, QRectF(42, 36, 58, 44));
  QLinearGradient body(0, 100, 0, 165);
  body.setColorAt(0, QColor(120, 125, 135));
  body.setColorAt(1, QColor(60, 62, 70));
  p.setPen(QPen(QColor(40, 40, 45), 1));
  p.setBrush(body);
  // The printer body is drawn after the sheet, so it hides the sheet's lower part and the sheet
  // appears to come out of it.
  p.drawRoundedRect(QRectF(16, 100, 110, 62), 8, 8);
  p.setBrush(QColor(30, 30, 35));
  p.drawRect(QRectF(30, 108, 82, 6));
  p.setBrush(QColor(90, 220, 110));
  p.drawEllipse(QPointF(112, 148), 4, 4);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(36, 162, 70, 14));
}

void DrawPictureList(QPainter& p) {
  // The three sheets step 10 left and 10 down, drawn back to front so that the last one lies on
  // top.
  DrawSheet(p, QRectF(34, 18, 92, 124));
  DrawSheet(p, QRectF(24, 28, 92, 124));
  DrawSheet(p, QRectF(14, 38, 92, 124));
  for (int i = 0; i < 3; ++i) {
    // There are three rows 38 apart, each a photo with three text lines beside it.
    DrawPhoto(p, QRectF(22, 46 + i * 38, 40, 30));
    DrawTextLines(p, 68, 52 + i * 38, 30, 3);
  }
}

void DrawAlbum(QPainter& p) {
  // An open album: two pages with a photo each and a title.
  QRectF left(8, 40, 63, 110), right(71, 40, 63, 110);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 70, 40));
  // The brown cover is 4 larger than the pages on each side and is drawn first, so it shows as a
  // border.
  p.drawRoundedRect(QRectF(4, 36, 134, 118), 4, 4);
  p.setBrush(QColor(250, 246, 235));
  p.setPen(QPen(QColor(180, 170, 150), 1));
  p.drawRect(left);
  p.drawRect(right);
  DrawPhoto(p, QRectF(14, 62, 51, 38));
  DrawPhoto(p, QRectF(77, 50, 51, 38));
  DrawPhoto(p, QRectF(77, 100, 51, 38));
  DrawTextLines(p, 16, 50, 46, 1);
  DrawTextLines(p, 16, 110, 46, 4);
}

void DrawPoster(QPainter& p) {
  // One picture cut into a grid of pages.
  const QRectF r(10, 30, 122, 150);
  DrawSheet(p, r);
  DrawPhoto(p, r.adjusted(4, 4, -4, -4));
  QPen cut(QColor(255, 255, 255), 2, Qt::DashLine);
  p.setPen(cut);
  // The lines fall at thirds, for example x = 50.67 and 91.33, dividing the picture into a 3x3
  // grid of pages.
  for (int i = 1; i < 3; ++i) p.drawLine(QPointF(r.left() + i * r.width() / 3, r.top()),
                                         QPointF(r.left() + i * r.width() / 3, r.bottom()));
  for (int j = 1; j < 3; ++j) p.drawLine(QPointF(r.left(), r.top() + j * r.height() / 3),
                                         QPointF(r.right(), r.top() + j * r.height() / 3));
}

void DrawMail(QPainter& p) {
  DrawPhoto(p, QRectF(34, 34, 74, 56));
  const QRectF env(12, 80, 118, 78);
  p.setPen(QPen(QColor(150, 130, 90), 1.5));
  p.setBrush(QColor(245, 230, 190));
  p.drawRect(env);
  QPainterPath flap;
  flap.moveTo(env.topLeft());
  flap.lineTo(env.center());
  flap.lineTo(env.topRight());
  p.drawPath(flap);
  p.setPen(QPen(QColor(40, 110, 200), 3));
  // The arrow is a shaft plus two barbs that meet at its tip, 128,170.
  p.drawLine(QPointF(100, 170), QPointF(128, 170));
  p.drawLine(QPointF(120, 163), QPointF(128, 170));
  p.drawLine(QPointF(120, 177), QPointF(128, 170));
}

void DrawCalendar(QPainter& p) {
  const QRectF page(20, 20, 102, 160);
  DrawSheet(p, page);
  p.setPen(QPen(QColor(90, 90, 90), 2));
  // Six binding marks sit 16 apart, from x = 32 to 112, across the top edge of the page.
  for (int i = 0; i < 6; ++i) p.drawLine(QPointF(32 + i * 16, 14), QPointF(32 + i * 16, 26));
  DrawPhoto(p, QRectF(26, 30, 90, 80));
  // Day grid: five weeks of seven days, Sundays in red.
  for (int w = 0; w < 5; ++w)
    for (int d = 0; d < 7; ++d) {
      p.setPen(Qt::NoPen);
      // Only the seventh column, d == 6, is red.
      p.setBrush(d == 6 ? QColor(220, 50, 50) : QColor(110, 110, 120));
      p.drawRect(QRectF(28 + d * 12.5, 118 + w * 11.5, 7, 6));
    }
}

QPixmap Canvas(int w, int h) {
  QPixmap pm(w, h);
  // A new QPixmap has undefined content, so it is cleared to transparent before drawing.
  pm.fill(Qt::transparent);
  return pm;
}

}  // namespace

QPixmap PrintRoadPicture(int code) {
  QPixmap pm = Canvas(kRoadWidth, kRoadHeight);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // An unknown code draws nothing and returns the blank transparent canvas.
  switch (code) {
    case 0: DrawDirectPrint(p); break;
    case 1: DrawPictureList(p); break;
    case 2: DrawAlbum(p); break;
    case 3: DrawPoster(p); break;
    case 4: DrawMail(p); break;
    case 5: DrawCalendar(p); break;
    default: break;
  }
  return pm;
}

QPixmap PaperUnitPicture(bool inch) {
  QPixmap pm = Canvas(129, 86);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Letter is wider and shorter than A4.
  const QRectF sheet = inch ? QRectF(30, 8, 60, 74) : QRectF(33, 6, 54, 76);
  DrawSheet(p, sheet);
  DrawPhoto(p, sheet.adjusted(8, 8, -8, -34));
  DrawTextLines(p, sheet.left() + 8, sheet.bottom() - 22, sheet.width() - 16, 3);
  // A ruler along the left edge: inch or centimetre marks.
  p.setPen(QPen(QColor(60, 60, 60), 1));
  // Ticks are 12 apart in inch mode and 4.7 apart in centimetre mode. The loop stops past 74,
  // giving 7 inch ticks (i = 0..6) or 16 centimetre ticks (i = 0..15).
  const double step = inch ? 12.0 : 4.7;
  for (int i = 0; i * step <= 74; ++i) {
    const double y = 8 + i * step;
    // Centimetre ticks alternate between long (even i) and short; inch ticks are all long.
    const double len = inch ? 8 : (i % 2 == 0 ? 7 : 4);
    p.drawLine(QPointF(22 - len, y), QPointF(22, y));
  }
  p.setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
  p.drawText(QRectF(92, 60, 36, 20), Qt::AlignCenter, inch ? QStringLiteral("in") : QStringLiteral("cm"));
  return pm;
}
