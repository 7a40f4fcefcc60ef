// The example pictures that open at the very first start (examples/ beside the executable): six
// scenes drawn from gradients and shapes, one per format the editor opens, among them a JPEG with
// camera data, a PNG with transparent parts and a panorama larger than the view shows unreduced.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtEndian>
#include <cmath>

#include "ExampleScenes.h"
#include "Generators.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// --- small drawing helpers ---

void Sky(QPainter& p, const QRect& r, QColor top, QColor bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

// A range of hills along the width: a smooth line of sines filled downwards.
void Hills(QPainter& p, int w, int h, double base, double amplitude, double waves, double phase, QColor top,
           QColor bottom) {
  // The outline starts at the bottom-left corner, follows the crest sampled every 4 pixels, then
  // drops to the bottom-right corner, so the fill covers everything below the crest.
  QPainterPath path;
  path.moveTo(0, h);
  for (int x = 0; x <= w; x += 4) {
    const double t = double(x) / w;
    // Two sines weighted 0.6 and 0.4 give uneven crests, the second running 2.7 times as often as
    // the first. Since 6.283 is about two pi, `waves` counts full periods of the first sine across
    // the width. The crest stays within base plus or minus amplitude; for example, base 0.52h with
    // amplitude 0.22h keeps it between 0.30h and 0.74h.
    const double y = base - amplitude * (0.6 * std::sin(t * waves * 6.283 + phase) +
                                         0.4 * std::sin(t * waves * 2.7 * 6.283 + phase * 1.7));
    path.lineTo(x, y);
  }
  path.lineTo(w, h);
  path.closeSubpath();
  // The gradient starts at the highest possible crest, base minus amplitude, so the top colour
  // lies on the peaks and the bottom colour at the image's lower edge.
  QLinearGradient g(0, base - amplitude, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillPath(path, g);
}

// A radial fade: the full core colour at the centre, alpha 110 a quarter of the way out and fully
// transparent at the radius, so the disc melts into what lies beneath it without an edge.
void Glow(QPainter& p, QPointF c, double radius, QColor core) {
  QRadialGradient g(c, radius);
  g.setColorAt(0, core);
  QColor mid = core;
  mid.setAlpha(110);
  g.setColorAt(0.25, mid);
  QColor none = core;
  none.setAlpha(0);
  g.setColorAt(1, none);
  // The pen and brush set here stay on the painter after return, so callers set their own before
  // drawing further shapes.
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, radius, radius);
}

// --- the scenes ---

QImage MountainLake(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, img.rect(), QColor(70, 130, 200), QColor(250, 210, 170));
  Glow(p, QPointF(w * 0.72, h * 0.32), h * 0.35, QColor(255, 240, 200));
  Hills(p, w, h, h * 0.52, h * 0.22, 1.3, 0.4, QColor(110, 120, 160), QColor(70, 80, 120));
  // snow caps: a lighter band above the far range
  Hills(p, w, h, h * 0.60, h * 0.12, 2.1, 1.9, QColor(70, 110, 90), QColor(40, 80, 60));
  // the lake with the sky mirrored in it
  const QRect lake(0, int(h * 0.68), w, h - int(h * 0.68));
  // Repainting the lower band with its own gradient covers the hills beneath it. The band starts
  // at the same rounded row int(h * 0.68) as its height term, so it reaches the bottom edge
  // exactly.
  Sky(p, lake, QColor(200, 180, 170), QColor(40, 80, 130));
  // The streak width grows with the height but never drops below 1 pixel; at a height of 1067 it
  // is 2.
  p.setPen(QPen(QColor(255, 255, 255, 70), std::max(1, h / 400)));
  for (int i = 0; i < 18; ++i) {
    // Multiplying before dividing keeps integer rounding from piling up. For h = 1067 the lake
    // starts at row 725 with height 342, so i = 17 lands at 725 + 10 + 323 = 1058, still inside
    // the picture.
    const int y = lake.top() + 10 + i * lake.height() / 18;
    // The ends shift with i % 3 and i % 4 so the streaks differ in length; i = 5 runs from 0.6w +
    // 40 to 0.84w - 25.
    p.drawLine(int(w * 0.6 + (i % 3) * 20), y, int(w * 0.84 - (i % 4) * 25), y);
  }
  // dark pines on the shore
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 50, 35));
  // Stepping 0.037w from 0.02w puts the last apex at 0.945w. The apexes vary between 0.50h and
  // 0.60h, and every base sits on 0.69h, just below the shoreline at 0.68h.
  for (int i = 0; i < 26; ++i) {
    const double x = w * (0.02 + i * 0.037);
    const double top = h * (0.55 + 0.05 * std::sin(i * 1.7));
    QPolygonF tree{{x, top}, {x - w * 0.018, h * 0.69}, {x + w * 0.018, h * 0.69}};
    p.drawPolygon(tree);
  }
  return img;
}

QImage Flower(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The background is centred above the middle and reaches 0.8h, so the corners of the tall
  // picture fade into the dark green.
  QRadialGradient bg(QPointF(w * 0.5, h * 0.35), h * 0.8);
  bg.setColorAt(0, QColor(200, 230, 190));
  bg.setColorAt(1, QColor(60, 110, 70));
  p.fillRect(img.rect(), bg);
  // soft light spots of a garden behind
  for (int i = 0; i < 14; ++i)
    Glow(p, QPointF(w * ((i * 37) % 100) / 100.0, h * ((i * 53) % 100) / 100.0), w * 0.08, QColor(255, 250, 220, 90));
  // the stem and two leaves
  const QPointF centre(w * 0.5, h * 0.36);
  // The stem begins at the flower's centre and ends on the bottom edge; the petals and heart drawn
  // later hide its upper end.
  QPainterPath stem;
  stem.moveTo(centre);
  stem.cubicTo(w * 0.46, h * 0.6, w * 0.56, h * 0.8, w * 0.5, h);
  p.setPen(QPen(QColor(50, 120, 50), w * 0.025, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stem);
  p.setPen(Qt::NoPen);
  // Side -1 grows a leaf to the left from 0.66h and side +1 to the right from 0.76h. Each leaf is
  // two quadratic curves out to the tip and back, shaded dark at the stem and light at the tip.
  for (int side : {-1, 1}) {
    QPainterPath leaf;
    const QPointF base(w * 0.5, h * (side < 0 ? 0.66 : 0.76));
    leaf.moveTo(base);
    leaf.quadTo(base + QPointF(side * w * 0.2, -h * 0.1), base + QPointF(side * w * 0.3, h * 0.02));
    leaf.quadTo(base + QPointF(side * w * 0.12, h * 0.06), base);
    QLinearGradient lg(base, base + QPointF(side * w * 0.3, 0));
    lg.setColorAt(0, QColor(40, 110, 40));
    lg.setColorAt(1, QColor(120, 190, 80));
    p.fillPath(leaf, lg);
  }
  // twelve petals around the heart
  const double petal = w * 0.2;
  // Each petal is drawn in coordinates moved to the centre and turned by i * 30 degrees, so twelve
  // copies of one upright ellipse fill the circle. Save and restore keep each turn from adding to
  // the next.
  for (int i = 0; i < 12; ++i) {
    p.save();
    p.translate(centre);
    p.rotate(i * 30.0);
    QLinearGradient pg(0, 0, 0, -petal);
    pg.setColorAt(0, QColor(200, 40, 90));
    pg.setColorAt(1, QColor(255, 160, 190));
    p.setBrush(pg);
    p.drawEllipse(QRectF(-petal * 0.22, -petal, petal * 0.44, petal));
    p.restore();
  }
  // The heart is drawn last so it covers the inner ends of every petal.
  QRadialGradient heart(centre, w * 0.07);
  heart.setColorAt(0, QColor(255, 220, 80));
  heart.setColorAt(1, QColor(190, 110, 20));
  p.setBrush(heart);
  p.drawEllipse(centre, w * 0.07, w * 0.07);
  return img;
}

QImage Balloons(int w, int h) {
  // ARGB32 filled with transparent leaves every pixel clear except the balloons, strings and knot.
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {QColor(230, 50, 60), QColor(250, 190, 30), QColor(40, 140, 230), QColor(60, 180, 90),
                            QColor(160, 80, 200)};
  const QPointF knot(w * 0.5, h * 0.86);
  for (int i = 0; i < 5; ++i) {
    // Centres step 0.15w from 0.2w to 0.8w, and heights follow a sine; for example, i = 1 gives
    // about 0.3h + 0.08h * 0.964, which is 0.377h.
    const QPointF c(w * (0.2 + 0.15 * i), h * (0.3 + 0.08 * std::sin(i * 1.3)));
    const double r = w * 0.12;
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // The string is drawn first and starts at the ellipse's lowest point, r * 1.2 below the
    // centre, so the balloon covers nothing of it but meets it.
    p.drawLine(QPointF(c.x(), c.y() + r * 1.2), knot);
    // The gradient's centre sits up and to the left of the balloon, which gives a light shine
    // there and a darker edge opposite.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
    g.setColorAt(0, colours[i].lighter(170));
    g.setColorAt(0.4, colours[i]);
    g.setColorAt(1, colours[i].darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r * 1.2);
    // The small triangle forms the tied neck; its tip at r * 1.16 lies inside the ellipse, whose
    // bottom is at r * 1.2.
    p.drawPolygon(QPolygonF{{c.x() - r * 0.12, c.y() + r * 1.28}, {c.x() + r * 0.12, c.y() + r * 1.28}, {c.x(), c.y() + r * 1.16}});
  }
  p.setBrush(QColor(120, 80, 40));
  p.drawEllipse(knot, w * 0.015, w * 0.015);
  return img;
}

QImage Harbour(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, QRect(0, 0, w, int(h * 0.6)), QColor(60, 40, 110), QColor(250, 140, 70));
  Glow(p, QPointF(w * 0.3, h * 0.58), h * 0.3, QColor(255, 200, 90));
  // The water band is painted after the glow centred at 0.58h, so it cuts the glow off at the
  // horizon row int(h * 0.6).
  Sky(p, QRect(0, int(h * 0.6), w, h - int(h * 0.6)), QColor(230, 120, 70), QColor(30, 30, 70));
  p.setPen(Qt::NoPen);
  // the quay and houses in silhouette
  p.setBrush(QColor(40, 30, 50));
  p.drawRect(QRectF(w * 0.62, h * 0.5, w * 0.38, h * 0.12));
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.63 + i * 0.06), top = h * (0.38 + 0.03 * (i % 3));
    p.drawRect(QRectF(x, top, w * 0.05, h * 0.13));
    p.drawPolygon(QPolygonF{{x - w * 0.005, top}, {x + w * 0.055, top}, {x + w * 0.025, top - h * 0.05}});
  }
  // boats with masts and their lit windows
  for (int i = 0; i < 4; ++i) {
    // Every other boat sits 0.04h lower; each is a trapezoid hull, a mast at its middle and a
    // slightly see-through sail.
    const double x = w * (0.08 + i * 0.13), y = h * (0.66 + 0.04 * (i % 2));
    QPainterPath hull;
    hull.moveTo(x, y);
    hull.lineTo(x + w * 0.1, y);
    hull.lineTo(x + w * 0.085, y + h * 0.04);
    hull.lineTo(x + w * 0.015, y + h * 0.04);
    hull.closeSubpath();
    p.fillPath(hull, QColor(25, 20, 35));
    // The mast width scales with the picture but is at least 2 pixels; at a width of 1400 it is 3.
    p.setPen(QPen(QColor(25, 20, 35), std::max(2, w / 400)));
    p.drawLine(QPointF(x + w * 0.05, y), QPointF(x + w * 0.05, y - h * 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 20, 35, 220));
    p.drawPolygon(QPolygonF{{x + w * 0.052, y - h * 0.21}, {x + w * 0.052, y - h * 0.02}, {x + w * 0.1, y - h * 0.02}});
  }
  p.setBrush(QColor(255, 210, 120));
  // i % 6 picks one of the six house columns and i / 6 the row, so the first six windows fill the
  // upper row and the last four the lower one.
  for (int i = 0; i < 10; ++i) p.drawRect(QRectF(w * (0.64 + (i % 6) * 0.06), h * (0.42 + (i / 6) * 0.04), w * 0.012, h * 0.02));
  return img;
}

QImage Beach(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The sky covers only the upper half; the sea band from 0.5h and the sand curve painted after it
  // cover the rest.
  Sky(p, QRect(0, 0, w, h / 2), QColor(60, 150, 230), QColor(180, 225, 250));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 90));
  p.drawEllipse(QPointF(w * 0.82, h * 0.16), h * 0.08, h * 0.08);
  p.setBrush(Qt::white);
  for (int i = 0; i < 3; ++i) {
    const QPointF c(w * (0.18 + i * 0.22), h * (0.14 + 0.04 * i));
    p.drawEllipse(c, w * 0.06, h * 0.04);
    p.drawEllipse(c + QPointF(w * 0.05, -h * 0.02), w * 0.05, h * 0.045);
  }
  p.setBrush(QColor(20, 120, 170));
  p.drawRect(QRectF(0, h * 0.5, w, h * 0.2));
  p.setBrush(QColor(240, 215, 160));
  QPainterPath sand;
  sand.moveTo(0, h * 0.68);
  sand.cubicTo(w * 0.3, h * 0.64, w * 0.6, h * 0.74, w, h * 0.66);
  sand.lineTo(w, h);
  sand.lineTo(0, h);
  p.drawPath(sand);
  // an umbrella in stripes and a towel
  const QPointF top(w * 0.35, h * 0.55);
  p.setPen(QPen(QColor(90, 60, 40), std::max(3, w / 200)));
  p.drawLine(top, top + QPointF(0, h * 0.3));
  p.setPen(Qt::NoPen);
  // Six 30-degree slices alternate red and white and together span 0 to 180 degrees, which is the
  // upper half of the ellipse; Qt measures these angles in sixteenths of a degree.
  for (int i = 0; i < 6; ++i) {
    p.setBrush(i % 2 ? QColor(255, 255, 255) : QColor(220, 40, 50));
    p.drawPie(QRectF(top.x() - w * 0.14, top.y() - h * 0.1, w * 0.28, h * 0.2), i * 30 * 16, 30 * 16);
  }
  p.setBrush(QColor(40, 160, 120));
  p.drawRect(QRectF(w * 0.5, h * 0.8, w * 0.2, h * 0.08));
  return img;
}

QImage DunesPanorama(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, img.rect(), QColor(40, 90, 170), QColor(250, 200, 140));
  Glow(p, QPointF(w * 0.2, h * 0.45), h * 0.5, QColor(255, 230, 170));
  // The three ranges are drawn back to front, each lower and with more waves than the one before,
  // so nearer dunes cover farther ones.
  Hills(p, w, h, h * 0.62, h * 0.12, 3.0, 0.3, QColor(220, 150, 90), QColor(180, 100, 60));
  Hills(p, w, h, h * 0.74, h * 0.1, 4.5, 2.2, QColor(235, 170, 100), QColor(160, 90, 50));
  Hills(p, w, h, h * 0.88, h * 0.08, 6.0, 4.0, QColor(200, 120, 70), QColor(120, 60, 30));
  return img;
}

// --- camera data for the landscape: an APP1 "Exif" block after the start marker ---

class TiffWriter {
 public:
  // `data` already holds little-endian value bytes; Directory copies them without any conversion.
  struct Entry {
    quint16 tag, type;
    quint32 count;
    QByteArray data;  // the value bytes
  };
  // The terminating zero is counted, so a 3-letter text gives a count of 4.
  static Entry Ascii(quint16 tag, const QByteArray& text) {
    QByteArray d = text;
    d.append('\0');
    return {tag, 2, quint32(d.size()), d};
  }
  // Bytes of type UNDEFINED (7), taken as they are (zero bytes included).
  static Entry Undefined(quint16 tag, const QByteArray& bytes) { return {tag, 7, quint32(bytes.size()), bytes}; }
  static Entry Short(quint16 tag, quint16 v) {
    QByteArray d(2, 0);
    qToLittleEndian(v, d.data());
    return {tag, 3, 1, d};
  }
  static Entry Long(quint16 tag, quint32 v) {
    QByteArray d(4, 0);
    qToLittleEndian(v, d.data());
    return {tag, 4, 1, d};
  }
  // One directory at `offset` (from the TIFF header); values that do not fit in four bytes follow it.
  static QByteArray Directory(const QList<Entry>& entries, quint32 offset, quint32 next) {
    // A two-byte entry count, 12 bytes per entry and a four-byte next-directory offset; seven
    // entries give 2 + 84 + 4 = 90 bytes.
    QByteArray dir(2 + 12 * entries.size() + 4, 0), extra;
    qToLittleEndian(quint16(entries.size()), dir.data());
    // Values longer than the four-byte slot follow the directory, so their offsets, counted from
    // the TIFF header, begin at offset + dir.size().
    const quint32 extraStart = offset + quint32(dir.size());
    for (int i = 0; i < entries.size(); ++i) {
      const Entry& e = entries.at(i);
      char* at = dir.data() + 2 + 12 * i;
      qToLittleEndian(e.tag, at);
      qToLittleEndian(e.type, at + 2);
      qToLittleEndian(e.count, at + 4);
      if (e.data.size() <= 4) {
        // Values of up to four bytes sit in the entry itself; unused slot bytes stay zero from the
        // zero-filled array.
        memcpy(at + 8, e.data.constData(), size_t(e.data.size()));
      } else {
        qToLittleEndian(quint32(extraStart + extra.size()), at + 8);
        extra.append(e.data);
        // Padding to an even length makes every out-of-line value start at an even offset.
        if (extra.size() % 2) extra.append('\0');
      }
    }
    qToLittleEndian(next, dir.data() + 2 + 12 * entries.size());
    return dir + extra;
  }
};

QByteArray ExifBlock() {
  const QList<TiffWriter::Entry> exif{TiffWriter::Ascii(0x9003, "2024:07:14 18:42:10"),
                                      TiffWriter::Ascii(0x9004, "2024:07:14 18:42:10"),
                                      // The user comment: eight bytes naming the character code, then the text.
                                      TiffWriter::Undefined(0x9286, QByteArray("ASCII\0\0\0", 8) +
                                                                        QByteArray("Evening light at the lake"))};
  QList<TiffWriter::Entry> main{TiffWriter::Ascii(0x010E, "Mountain lake in the evening"),
                                TiffWriter::Ascii(0x010F, "Brivona Examples"),
                                TiffWriter::Ascii(0x0110, "Drawn Camera 1"),
                                TiffWriter::Short(0x0112, 1),
                                TiffWriter::Ascii(0x0132, "2024:07:14 18:42:10"),
                                TiffWriter::Ascii(0x8298, "Example picture, free to use"),
                                TiffWriter::Long(0x8769, 0)};
  // The main directory's size decides where the camera directory starts.
  const QByteArray probe = TiffWriter::Directory(main, 8, 0);
  // The replacement is again a four-byte Long, so the directory size measured by the probe stays
  // valid. The 8 is the TIFF header in front of the main directory.
  main.last() = TiffWriter::Long(0x8769, quint32(8 + probe.size()));
  // "II" selects little-endian order, matching the qToLittleEndian writes, and 42 follows as the
  // TIFF mark.
  QByteArray tiff("II*\0", 4);
  QByteArray first(4, 0);
  qToLittleEndian(quint32(8), first.data());
  // The camera directory follows the main directory and its extra values, exactly at the offset
  // stored in the last main entry.
  tiff += first + TiffWriter::Directory(main, 8, 0) + TiffWriter::Directory(exif, quint32(8 + probe.size()), 0);
  QByteArray block("Exif\0\0", 6);
  block += tiff;
  QByteArray segment("\xFF\xE1", 2);
  QByteArray length(2, 0);
  // The JPEG segment length is big-endian and counts its own two bytes plus the payload, but not
  // the FF E1 marker.
  qToBigEndian(quint16(block.size() + 2), length.data());
  return segment + length + block;
}

bool SaveJpegWithExif(const QImage& image, const QString& path) {
  const QString plain = path + QStringLiteral(".plain");
  // Encoding to a temporary file first means nothing is written at `path` when the JPEG encoder
  // fails.
  if (!SaveJpeg(image, plain, 92)) return false;
  QFile in(plain);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = in.readAll();
  in.close();
  QFile::remove(plain);
  if (!bytes.startsWith("\xFF\xD8")) return false;
  // After the start marker and a JFIF segment, if any.
  int at = 2;
  // The JFIF segment stays right after the start marker. Its length includes its own two bytes, so
  // it ends at 4 + length; a length of 16 gives at = 20.
  if (bytes.size() > 6 && uchar(bytes[2]) == 0xFF && uchar(bytes[3]) == 0xE0)
    at = 4 + ((uchar(bytes[4]) << 8) | uchar(bytes[5]));
  bytes.insert(at, ExifBlock());
  QFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

bool Examples(const QDir& out) {
  if (!out.mkpath(QStringLiteral("examples"))) return false;
  const QString d = out.filePath(QStringLiteral("examples")) + '/';
  // Each later save puts `&& ok` after the call, so every file is attempted even after a failure,
  // while ok keeps any earlier false.
  bool ok = SaveJpegWithExif(MountainLake(1600, 1067), d + "Mountain lake.jpg");
  ok = SaveJpeg(Flower(900, 1350), d + "Flower.jpg", 92) && ok;
  ok = SaveImageFile(Balloons(1000, 1000), d + "Balloons.png", 75, 32, 4) == 1 && ok;
  ok = SaveImageFile(Harbour(1400, 933), d + "Harbour at dusk.tif", 17, 24, 4) == 1 && ok;
  ok = SaveImageFile(Beach(1000, 700), d + "Beach.gif", 2, 8, 4) == 1 && ok;
  ok = SaveJpeg(DunesPanorama(5400, 1800), d + "Dunes panorama.jpg", 90) && ok;
  return ok;
}

}  // namespace

QImage ExampleScene(int n, int w, int h) {
  // Only the first five scenes take part, so the panorama never appears here. EffectPresets passes
  // 0 to 11, so presets 0, 5 and 10 show the lake. A negative n leaves a negative remainder and
  // falls through to Beach.
  switch (n % 5) {
    case 0: return MountainLake(w, h);
    case 1: return Flower(w, h);
    case 2: return Balloons(w, h);
    case 3: return Harbour(w, h);
    default: return Beach(w, h);
  }
}

DATAGEN_REGISTER("examples", Examples);
