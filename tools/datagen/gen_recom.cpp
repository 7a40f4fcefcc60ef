// Banners of the recommendation folders recom_GR and recom_EN: light, a camera mark and photo prints.
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include "Generators.h"

namespace {

struct Banner {
  const char* file;
  int width;
  int height;
};

// Name, width, height of every banner.
const Banner kBanners[] = {
    {"m_splash.jpg", 500, 300},  {"m_header.jpg", 800, 64},  {"m_header-oj.jpg", 800, 64},
    {"m_about.jpg", 399, 169},   {"m_wizard.jpg", 560, 72},  {"m_program.jpg", 320, 200},
    {"m_inforeg.jpg", 399, 169},
};

// Both folders hold the same pictures: every brand and language shows them, and the window's
// caption and texts carry the product's name, so the pictures carry no words.
const char* const kFolders[] = {"recom_GR", "recom_EN"};

void PaintBackground(QPainter& p, int w, int h, quint32 seed) {
  QLinearGradient bg(0, 0, w, h);
  bg.setColorAt(0.0, QColor(0x12, 0x3a, 0x6b));
  bg.setColorAt(0.55, QColor(0x1f, 0x6f, 0xb2));
  bg.setColorAt(1.0, QColor(0x53, 0xb3, 0xe0));
  p.fillRect(0, 0, w, h, bg);
  // Soft light discs, like out-of-focus highlights of a photograph.
  QRandomGenerator rng(seed);
  // The discs get no outline, only their radial fill.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 14; ++i) {
    const double r = (0.15 + rng.generateDouble() * 0.45) * h;
    const double x = rng.generateDouble() * w, y = rng.generateDouble() * h;
    QRadialGradient g(x, y, r);
    // bounded(50) yields 0..49, so the centre alpha is 30..79. It fades to a third at 70% of the
    // radius and to zero at the rim, so no disc shows a hard edge.
    const int a = 30 + rng.bounded(50);
    g.setColorAt(0.0, QColor(255, 244, 214, a));
    g.setColorAt(0.7, QColor(255, 244, 214, a / 3));
    g.setColorAt(1.0, QColor(255, 244, 214, 0));
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), r, r);
  }
}

// A small camera-aperture mark.
void PaintMark(QPainter& p, QPointF c, double r) {
  // save/restore keeps this pen, brush and hint from leaking into the caller's painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The ring's width is 12% of the radius, so the mark keeps its look at every size.
  p.setPen(QPen(QColor(255, 255, 255, 230), r * 0.12));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(255, 196, 64));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, r * 0.42, r * 0.42);
  p.setBrush(QColor(255, 255, 255, 200));
  // The small highlight sits 0.14 r up and to the left of the centre.
  p.drawEllipse(c + QPointF(-r * 0.14, -r * 0.14), r * 0.12, r * 0.12);
  p.restore();
}

// A small photo print with a white border: sky, sun and two hills.
void PaintPrint(QPainter& p, QPointF centre, double width, double angle, int motif) {
  // Three motif palettes: sky top and bottom colours, and the colours of the near and far hill.
  static const QColor skies[][2] = {{QColor(0x4a, 0x90, 0xd9), QColor(0xcf, 0xe8, 0xfa)},
                                    {QColor(0xe0, 0x7a, 0x3c), QColor(0xf9, 0xd7, 0x8e)},
                                    {QColor(0x2d, 0x5f, 0xa8), QColor(0x9f, 0xd0, 0xf0)}};
  static const QColor hills[][2] = {{QColor(0x5c, 0xa1, 0x3e), QColor(0x3b, 0x7a, 0x2a)},
                                    {QColor(0x8a, 0x5a, 0x3a), QColor(0x5e, 0x3b, 0x28)},
                                    {QColor(0x4e, 0x8f, 0x8a), QColor(0x2f, 0x64, 0x60)}};
  // Any motif number is reduced to a palette index; for example, motif 4 uses palette 1.
  const int m = motif % 3;
  // The print keeps a fixed aspect and a border of 6% of its width; a width of 100 gives a height
  // of 72 and a border of 6.
  const double height = width * 0.72, border = width * 0.06;
  p.save();
  // Translating first and then rotating turns the print about its own centre, so every rectangle
  // below is laid out around the origin.
  p.translate(centre);
  p.rotate(angle);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow is drawn first, shifted right by 0.6 and down by 0.8 border widths, so the white
  // print then covers all but its lower right.
  p.drawRect(QRectF(-width / 2 + border * 0.6, -height / 2 + border * 0.8, width, height));
  p.setBrush(QColor(252, 252, 248));
  p.drawRect(QRectF(-width / 2, -height / 2, width, height));
  const QRectF photo(-width / 2 + border, -height / 2 + border, width - 2 * border, height - 2 * border);
  QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
  sky.setColorAt(0, skies[m][0]);
  sky.setColorAt(1, skies[m][1]);
  p.fillRect(photo, sky);
  // The clip keeps the hill ellipses, whose centres lie below the photo, inside the inner border.
  // p.restore() lifts the clip again.
  p.setClipRect(photo);
  p.setBrush(QColor(255, 214, 90));
  p.drawEllipse(QPointF(photo.right() - photo.width() * 0.25, photo.top() + photo.height() * 0.3), photo.height() * 0.12,
                photo.height() * 0.12);
  p.setBrush(hills[m][0]);
  p.drawEllipse(QPointF(photo.left() + photo.width() * 0.3, photo.bottom() + photo.height() * 0.25), photo.width() * 0.55,
                photo.height() * 0.55);
  p.setBrush(hills[m][1]);
  p.drawEllipse(QPointF(photo.right() - photo.width() * 0.15, photo.bottom() + photo.height() * 0.3), photo.width() * 0.5,
                photo.height() * 0.5);
  p.restore();
}

QImage RenderBanner(const Banner& b, quint32 seed) {
  QImage img(b.width, b.height, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  PaintBackground(p, b.width, b.height, seed);

  // The header and wizard strips are 64 and 72 px high; every other banner is at least 169 px, so
  // height alone chooses the layout.
  const bool strip = b.height < 100;  // header and wizard strips
  // On a 64-high header the mark has r = 20.48 at (35.2, 32). On the 500 x 300 splash it has r =
  // 48 at (60, 84).
  const double markR = strip ? b.height * 0.32 : b.height * 0.16;
  const QPointF markCentre(strip ? b.height * 0.55 : b.width * 0.12, strip ? b.height / 2.0 : b.height * 0.28);
  PaintMark(p, markCentre, markR);

  // A loose row of prints towards the right, where a dialog's own texts do not reach.
  QRandomGenerator rng(seed * 31 + 5);
  const int count = 3;
  // On the 500 x 300 splash this gives min(110, 126) = 110; on a 64-high strip it gives 60.8.
  const double printWidth = strip ? b.height * 0.95 : std::min(b.width * 0.22, b.height * 0.42);
  for (int i = 0; i < count; ++i) {
    // Prints step 0.8 widths apart, so they overlap, and the last one ends a quarter width inside
    // the right edge. On the 800 x 64 header the centres are at 657.1, 705.8 and 754.4.
    const double x = b.width - printWidth * (0.75 + 0.8 * (count - 1 - i));
    // On taller banners the middle print sits lower: y is 0.54 h, 0.70 h, 0.54 h.
    const double y = strip ? b.height * 0.5 : b.height * (0.62 + 0.08 * ((i % 2) ? 1 : -1));
    // The tilt lies in -9..+9 degrees. Adding the seed to the motif makes successive banners start
    // on different palettes.
    PaintPrint(p, QPointF(x, y), printWidth, -9.0 + rng.generateDouble() * 18.0, i + int(seed));
  }
  // Painting is ended before the image is returned, so every stroke is in it.
  p.end();
  return img;
}

// The photo-sorting product's picture: a fanned stack of prints on a light ground, its name below.
QImage RenderSorterProduct(const QString& name) {
  QImage img(240, 160, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, 160);
  bg.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
  bg.setColorAt(1, QColor(0xd6, 0xe2, 0xf0));
  p.fillRect(img.rect(), bg);
  // Four 84-wide prints step 28 px to the right, alternately 6 px lower, and turn from -18 to +18
  // degrees in 12-degree steps, which fans them out.
  for (int i = 0; i < 4; ++i) PaintPrint(p, QPointF(78 + i * 28, 64 + (i % 2) * 6), 84, -18.0 + i * 12.0, i);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(17);
  p.setFont(f);
  p.setPen(QColor(0x23, 0x3d, 0x63));
  // The name is centred in the band from y 120 to 154, below the fan.
  p.drawText(QRectF(0, 120, 240, 34), Qt::AlignCenter, name);
  p.end();
  return img;
}

// The photo-sorting product's advert (1600 x 900): an untidy heap of prints on the left sorted
// into three neat stacks, the product's name, what it does and a button-like invitation.
struct SorterAdvert {
  // Folder under the output directory. It must already exist, and MakeRecomFolders creates both
  // folders before it writes any advert.
  const char* folder;
  const char* file;
  const char* product;
  const char* tagline;
  // All texts are read with QString::fromUtf8, so the accented taglines must stay UTF-8 encoded.
  const char* invitation;
};

const SorterAdvert kSorterAdverts[] = {
    {"recom_GR", "m_sorter_ad.jpg", "Ordnarium Studio", "Fotos sortieren, doppelte Bilder finden, Fotoarchive erstellen",
     "Jetzt kennenlernen"},
    {"recom_EN", "m_sorter_ad_EN.jpg", "Tidyframe Studio", "Sort your photos, remove duplicates, build photo archives",
     "Find out more"},
    {"recom_EN", "m_sorter_ad_ES.jpg", "Tidyframe Studio",
     "Ordene sus fotos, elimine duplicados, cree archivos de fotos", "Más información"},
    {"recom_EN", "m_sorter_ad_IT.jpg", "Tidyframe Studio",
     "Ordina le tue foto, elimina i doppioni, crea archivi fotografici", "Scopri di più"},
    {"recom_EN", "m_sorter_ad_FR.jpg", "Tidyframe Studio",
     "Triez vos photos, supprimez les doublons, créez des archives photo", "En savoir plus"},
};

// A neat stack of `count` prints, each a little turned, the top one showing its motif.
void PaintStack(QPainter& p, QPointF base, double width, int count, int motif, quint32 seed) {
  // Each print is shifted up to 3 px sideways and tilted up to 3 degrees. Each level is lifted by
  // 3.5% of the width. The lower prints use motif + i, and the last and topmost one uses the motif
  // itself: count 5 with motif 1 gives 1, 2, 3, 4, 1.
  QRandomGenerator rng(seed);
  for (int i = 0; i < count; ++i) {
    const QPointF at = base + QPointF(rng.generateDouble() * 6 - 3, -i * width * 0.035);
    PaintPrint(p, at, width, rng.generateDouble() * 6 - 3, motif + (i == count - 1 ? 0 : i));
  }
}

QImage RenderSorterAdvert(const SorterAdvert& ad) {
  constexpr int w = 1600, h = 900;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Seeds 41 and 97 are fixed, so every advert shares the same background and heap and only the
  // texts differ.
  PaintBackground(p, w, h, 41);

  // Left: the heap, a sweeping arrow, the three sorted stacks on a light shelf.
  QRandomGenerator rng(97);
  for (int i = 0; i < 9; ++i) {
    // Nine 190-wide prints are scattered within ±110 px across and ±80 px down around (250, 300),
    // each turned up to ±35 degrees.
    const QPointF at(250 + rng.generateDouble() * 220 - 110, 300 + rng.generateDouble() * 160 - 80);
    PaintPrint(p, at, 190, rng.generateDouble() * 70 - 35, i);
  }
  // The curve runs from below the heap down and right towards the stacks; the triangle drawn next
  // caps its end.
  QPainterPath sweep(QPointF(300, 470));
  sweep.cubicTo(QPointF(330, 620), QPointF(470, 650), QPointF(560, 610));
  p.setPen(QPen(QColor(255, 196, 64), 14, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(sweep);
  QPolygonF head;
  head << QPointF(590, 596) << QPointF(545, 580) << QPointF(556, 636);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 196, 64));
  p.drawPolygon(head);
  QLinearGradient shelf(0, 790, 0, 830);
  shelf.setColorAt(0, QColor(235, 240, 248));
  shelf.setColorAt(1, QColor(170, 186, 208));
  p.setBrush(shelf);
  p.drawRoundedRect(QRectF(120, 790, 620, 34), 8, 8);
  // Stack bases sit at x 220, 430 and 640, 70 px above the shelf, and hold 5, 6 and 7 prints with
  // seeds 300..302.
  for (int s = 0; s < 3; ++s) PaintStack(p, QPointF(220 + s * 210, 720), 170, 5 + s, s, 300 + s);

  // Right: name, what it does, the invitation.
  const QRectF text(820, 150, 700, 600);
  PaintMark(p, QPointF(text.left() + 46, text.top() + 46), 42);
  QFont name(QStringLiteral("DejaVu Sans"));
  name.setBold(true);
  name.setPixelSize(92);
  p.setFont(name);
  // A translucent copy is drawn 4 px right and 4 px down before the white name, as its shadow.
  // Word wrap lets a long name break inside the 230-high box.
  p.setPen(QColor(0, 0, 0, 90));
  p.drawText(QRectF(text.left() + 4, text.top() + 124, text.width(), 230), Qt::AlignLeft | Qt::TextWordWrap,
             QString::fromUtf8(ad.product));
  p.setPen(Qt::white);
  p.drawText(QRectF(text.left(), text.top() + 120, text.width(), 230), Qt::AlignLeft | Qt::TextWordWrap,
             QString::fromUtf8(ad.product));
  QFont tag(QStringLiteral("DejaVu Sans"));
  tag.setPixelSize(38);
  p.setFont(tag);
  p.setPen(QColor(0xe8, 0xf2, 0xfc));
  p.drawText(QRectF(text.left(), text.top() + 356, text.width(), 150), Qt::AlignLeft | Qt::TextWordWrap,
             QString::fromUtf8(ad.tagline));
  QFont action(QStringLiteral("DejaVu Sans"));
  action.setBold(true);
  action.setPixelSize(38);
  p.setFont(action);
  const QString invitation = QString::fromUtf8(ad.invitation);
  // The button's width follows the text: its advance plus 120 px of padding. The height of 84 with
  // a corner radius of 42 rounds both ends fully.
  const QRectF button(text.left(), text.top() + 520, QFontMetricsF(action).horizontalAdvance(invitation) + 120, 84);
  QLinearGradient face(button.topLeft(), button.bottomLeft());
  face.setColorAt(0, QColor(255, 184, 64));
  face.setColorAt(1, QColor(232, 128, 24));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(button.translated(4, 6), 42, 42);
  p.setBrush(face);
  p.drawRoundedRect(button, 42, 42);
  p.setPen(Qt::white);
  // Trimming 40 px from the right centres the text 20 px left of the button's middle, which leaves
  // room for the chevron.
  p.drawText(button.adjusted(0, 0, -40, 0), Qt::AlignCenter, invitation);
  QPolygonF chevron;
  // The chevron's tip area sits 52 px inside the button's right end, at mid-height.
  const QPointF c(button.right() - 52, button.center().y());
  chevron << c + QPointF(-8, -16) << c + QPointF(10, 0) << c + QPointF(-8, 16);
  p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(chevron);
  p.end();
  return img;
}

// If a folder cannot be created, this returns at once and skips everything after it. A failed save
// only clears `ok`: the save is evaluated before `&& ok`, so the remaining files are still
// written.
bool MakeRecomFolders(const QDir& out) {
  bool ok = true;
  for (const char* name : kFolders) {
    const QString folder = QString::fromLatin1(name);
    if (!out.mkpath(folder)) return false;
    // The seed restarts at 7 in each folder, so both folders get the same banners, drawn with
    // seeds 7..13.
    quint32 seed = 7;
    for (const Banner& b : kBanners)
      ok = SaveJpeg(RenderBanner(b, seed++), out.filePath(folder + '/' + QString::fromLatin1(b.file))) && ok;
    // The sorting product is sold under its German name in Germany and another name elsewhere.
    const QString product = folder == QLatin1String("recom_GR") ? QStringLiteral("Ordnarium Studio")
                                                               : QStringLiteral("Tidyframe Studio");
    ok = SaveJpeg(RenderSorterProduct(product), out.filePath(folder + QStringLiteral("/m_sorter_product.jpg"))) && ok;
  }
  // The adverts are written after the loop, once both of their folders exist.
  for (const SorterAdvert& ad : kSorterAdverts)
    ok = SaveJpeg(RenderSorterAdvert(ad), out.filePath(QString::fromLatin1(ad.folder) + '/' + QString::fromLatin1(ad.file))) && ok;
  return ok;
}

}  // namespace

DATAGEN_REGISTER("recom", MakeRecomFolders);
