// The previews of the 30 calendar layouts (calender/<base>.jpg beside the layout files): the page
// as the layout lays it out, 300 pixels on its long side, with a landscape scene in the photo
// frame and the day row, month grid or day strip drawn as small cells. The month's name is not
// drawn: the calendar dialog lays its own label over the preview where the layout's IMAGELABEL
// section says.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Generators.h"
#include "printing/calendar/CalendarLayout.h"

#ifndef BRIVONA_CALENDER_LAYOUTS
#error "datagen needs the folder of the calendar layout files"
#endif

namespace {

// The long side of every preview in pixels. The short side follows from the page ratio: 794 * 300
// / 1123 rounds to 212.
constexpr int kPreviewLongSide = 300;
constexpr int kPageLong = 1123;  // DIN A4 in report units
constexpr int kPageShort = 794;
// The margin is in page units and is applied once by translation, so layout coordinates start
// inside it.
constexpr int kMargin = 48;

// A season's landscape: sky, sun or moon, two ranges of hills, a lake, a few trees; winter
// scenes carry snow.
void Scene(QPainter& p, const QRectF& r, int variant) {
  struct Season {
    QColor skyTop, skyBottom, hillFar, hillNear, sun;
    bool snow;
  };
  // There are six palettes, chosen by variant % 6; for example, variant 7 uses the second. Only
  // the first sets snow.
  static const Season seasons[] = {
      {{90, 140, 200}, {225, 235, 245}, {190, 200, 215}, {235, 240, 250}, {255, 250, 220}, true},
      {{60, 140, 220}, {200, 230, 250}, {120, 180, 100}, {70, 150, 70}, {255, 220, 80}, false},
      {{30, 110, 210}, {170, 215, 250}, {90, 150, 80}, {40, 110, 50}, {255, 210, 60}, false},
      {{230, 120, 70}, {250, 210, 150}, {170, 110, 60}, {120, 70, 40}, {255, 190, 90}, false},
      {{25, 35, 90}, {110, 90, 150}, {60, 70, 110}, {35, 45, 80}, {240, 240, 215}, false},
      {{120, 170, 210}, {240, 225, 200}, {200, 150, 70}, {150, 100, 40}, {255, 230, 150}, false},
  };
  const Season& s = seasons[variant % 6];
  // Save and restore keep this function's clip, pen and brush from leaking into the calendar cells
  // drawn afterwards.
  p.save();
  p.setClipRect(r);
  p.setRenderHint(QPainter::Antialiasing);
  // The sky gradient spans the top 60% of the frame. Below that it pads with the bottom colour.
  QLinearGradient sky(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.6));
  sky.setColorAt(0, s.skyTop);
  sky.setColorAt(1, s.skyBottom);
  p.fillRect(r, sky);
  // Sizes taken from the shorter side keep the sun and trees round and upright in any frame shape.
  const double unit = std::min(r.width(), r.height());
  p.setPen(Qt::NoPen);
  p.setBrush(s.sun);
  // The sun moves left by 0.08 of the width per variant % 5: it sits at 0.7 for variant 0 and 0.38
  // for variant 4.
  p.drawEllipse(QPointF(r.left() + r.width() * (0.7 - 0.08 * (variant % 5)), r.top() + r.height() * 0.2),
                unit * 0.07, unit * 0.07);
  // The far range is drawn first, higher at 0.52; the near range is drawn over it, lower at 0.64.
  // It also uses a higher wave frequency (1.7 against 1.1 cycles) and its own phase.
  for (int layer = 0; layer < 2; ++layer) {
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    for (int i = 0; i <= 48; ++i) {
      const double t = i / 48.0;
      const double y = r.top() + r.height() * (0.52 + 0.12 * layer) -
                       r.height() * 0.09 * std::sin(t * 6.283 * (1.1 + 0.6 * layer) + variant * 0.9 + layer * 2);
      hills.lineTo(r.left() + t * r.width(), y);
    }
    // Closing along the bottom edge fills each range down to the frame's foot.
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(layer == 0 ? s.hillFar : s.hillNear);
    p.drawPath(hills);
  }
  QLinearGradient lake(0, r.top() + r.height() * 0.8, 0, r.bottom());
  lake.setColorAt(0, s.snow ? QColor(150, 175, 200) : QColor(60, 120, 190));
  lake.setColorAt(1, s.snow ? QColor(110, 140, 175) : QColor(25, 65, 125));
  p.setBrush(lake);
  // The ellipse's centre is 0.06 of the height above the bottom but its radius is 0.09, so its
  // lower part is cut off by the clip rectangle.
  p.drawEllipse(QPointF(r.left() + r.width() * (0.35 + 0.05 * (variant % 4)), r.bottom() - r.height() * 0.06),
                r.width() * 0.32, r.height() * 0.09);
  for (int i = 0; i < 3; ++i) {
    const double x = r.left() + r.width() * (0.1 + 0.33 * i + 0.04 * (variant % 3));
    const double base = r.top() + r.height() * 0.78;
    p.setBrush(QColor(80, 55, 30));
    p.drawRect(QRectF(x - unit * 0.008, base - unit * 0.08, unit * 0.016, unit * 0.08));
    p.setBrush(s.snow ? QColor(235, 240, 245) : QColor(30, 95 + 15 * i, 45));
    // The crown's base at 0.06 units above the ground overlaps the trunk, which reaches 0.08 units
    // up.
    p.drawPolygon(QPolygonF{{x, base - unit * 0.26}, {x - unit * 0.06, base - unit * 0.06}, {x + unit * 0.06, base - unit * 0.06}});
  }
  p.restore();
}

// A day as the preview shows it: a small bar, red on Sundays.
void DayMark(QPainter& p, double x, double y, double w, double h, bool sunday, bool header) {
  // Sunday red takes precedence over the header and day greys.
  p.setBrush(sunday ? QColor(210, 40, 40) : (header ? QColor(120, 120, 130) : QColor(60, 60, 70)));
  p.drawRect(QRectF(x, y, w, h));
}

QImage Preview(const TCalendarLayout& l, int variant) {
  const bool portrait = l.Portrait();
  // Scale factor from page units to pixels, about 0.267.
  const double s = double(kPreviewLongSide) / kPageLong;
  const QSize size = portrait ? QSize(int(std::lround(kPageShort * s)), kPreviewLongSide)
                              : QSize(kPreviewLongSide, int(std::lround(kPageShort * s)));
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(s, s);
  p.translate(kMargin, kMargin);
  p.setPen(Qt::NoPen);
  const int bandWidth = portrait ? kPageShort - 2 * kMargin : l.DetailBandWidth;
  // Portrait layouts centre photo and calendar vertically in the detail band; landscape ones
  // centre them horizontally.
  const int photoTop = portrait ? (l.DetailBandHeight - l.FotoHeight - l.KalenderHeight) / 2 : 0;
  const int photoLeft = portrait ? 0 : (bandWidth - l.FotoWidth - l.KalenderWidth) / 2;
  Scene(p, QRectF(photoLeft, photoTop, l.FotoWidth, l.FotoHeight), variant);

  // Shifting the 1st by 0 to 6 columns moves the Sundays. With 0, days n = 6, 13, 20 and 27 are
  // Sundays.
  const int firstColumn = variant % 7;  // the weekday of the 1st, so the Sundays move
  switch (l.Kind) {
    case TCalendarKind::Vertical: {
      const double w = bandWidth / 31.0;
      for (int n = 0; n < 31; ++n) {
        const bool sunday = (n + firstColumn) % 7 == 6;
        DayMark(p, n * w + w * 0.2, l.WeekDayTop + 2, w * 0.6, 9, sunday, true);
        DayMark(p, n * w + w * 0.25, l.DayTop + 2, w * 0.5, 12, sunday, false);
      }
      break;
    }
    case TCalendarKind::VerticalBig: {
      const double w = bandWidth / 7.0;
      for (int j = 0; j < 7; ++j) DayMark(p, j * w + w * 0.3, l.WeekDayTop + 2, w * 0.4, 14, j == 6, true);
      // Cells start at the 1st's column and wrap every 7. With firstColumn 6, the last cell is 36,
      // in row 5, giving six rows 26 units apart.
      for (int cell = firstColumn; cell < firstColumn + 31; ++cell) {
        const int r = cell / 7, j = cell % 7;
        DayMark(p, j * w + w * 0.38, l.DayTop + 4 + r * 26, w * 0.24, 16, j == 6, false);
      }
      break;
    }
    case TCalendarKind::Horizontal: {
      const double h = l.FotoHeight / 31.0;
      p.setBrush(QColor(250, 250, 250));
      for (int n = 0; n < 31; ++n) {
        const bool sunday = (n + firstColumn) % 7 == 6;
        DayMark(p, l.WeekDayLeft, n * h + h * 0.25, 26, h * 0.5, sunday, true);
        DayMark(p, l.DayLeft, n * h + h * 0.2, 18, h * 0.6, sunday, false);
      }
      if (l.LineVisible) {
        p.setBrush(QColor(60, 60, 70));
        // There are 32 rules, one at each row boundary including top and bottom, spanning the
        // calendar beside the photo.
        for (int n = 0; n <= 31; ++n) p.drawRect(QRectF(l.FotoWidth, n * h, l.KalenderWidth, 2));
      }
      break;
    }
  }
  p.end();
  return img;
}

bool GenerateCalenderPreviews(const QDir& out) {
  const QDir layouts(QStringLiteral(BRIVONA_CALENDER_LAYOUTS));
  if (!out.mkpath(QStringLiteral("calender"))) return false;
  // Sorting by name gives each layout the same variant on every run.
  const QStringList files = layouts.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) return false;
  bool ok = true;
  int variant = 0;
  for (const QString& file : files) {
    const QString path = layouts.filePath(file);
    bool found = false;
    const TCalendarLayout l = ReadCalendarLayoutFile(path, CalendarKindOfPath(path), false, &found);
    // Strips the four-character ".ini" suffix.
    const QString base = file.left(file.size() - 4);
    // Short-circuiting skips both the save and the variant increment for an unread layout. Putting
    // `ok` last keeps later files being written after a failure.
    ok = found && SaveJpeg(Preview(l, variant++), out.filePath(QStringLiteral("calender/") + base + QStringLiteral(".jpg"))) && ok;
  }
  return ok;
}

}  // namespace

DATAGEN_REGISTER("calender", GenerateCalenderPreviews);
