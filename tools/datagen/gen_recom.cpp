// Branding banners of the recommendation folders: recom_GR (German wording) and recom_EN (English).
#include <QFont>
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

struct Wording {
  const char* folder;
  const char* tagline;
  const char* aboutLine;
};

const Wording kWordings[] = {
    {"recom_GR", "Fotos bearbeiten \u2013 einfach und sch\u00f6n", "Ihr Fotostudio f\u00fcr zu Hause"},
    {"recom_EN", "Edit your photos \u2013 simply and beautifully", "Your photo studio at home"},
};

void PaintBackground(QPainter& p, int w, int h, quint32 seed) {
  QLinearGradient bg(0, 0, w, h);
  bg.setColorAt(0.0, QColor(0x12, 0x3a, 0x6b));
  bg.setColorAt(0.55, QColor(0x1f, 0x6f, 0xb2));
  bg.setColorAt(1.0, QColor(0x53, 0xb3, 0xe0));
  p.fillRect(0, 0, w, h, bg);
  // Soft light discs, like out-of-focus highlights of a photograph.
  QRandomGenerator rng(seed);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 14; ++i) {
    const double r = (0.15 + rng.generateDouble() * 0.45) * h;
    const double x = rng.generateDouble() * w, y = rng.generateDouble() * h;
    QRadialGradient g(x, y, r);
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
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 255, 255, 230), r * 0.12));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(255, 196, 64));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, r * 0.42, r * 0.42);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(c + QPointF(-r * 0.14, -r * 0.14), r * 0.12, r * 0.12);
  p.restore();
}

QImage RenderBanner(const Banner& b, const Wording& w, quint32 seed) {
  QImage img(b.width, b.height, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  PaintBackground(p, b.width, b.height, seed);

  const bool strip = b.height < 100;  // header and wizard strips: one line of text
  const double markR = strip ? b.height * 0.32 : b.height * 0.16;
  const QPointF markCentre(strip ? b.height * 0.55 : b.width * 0.12, strip ? b.height / 2.0 : b.height * 0.28);
  PaintMark(p, markCentre, markR);

  QFont title(QStringLiteral("DejaVu Sans"));
  title.setBold(true);
  title.setPixelSize(strip ? int(b.height * 0.42) : int(b.height * 0.16));
  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(strip ? int(b.height * 0.2) : int(b.height * 0.075));

  const double textLeft = strip ? markCentre.x() + markR * 1.6 : b.width * 0.08;
  p.setPen(Qt::white);
  p.setFont(title);
  if (strip) {
    QRectF r(textLeft, 0, b.width - textLeft - 8, b.height * 0.62);
    p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Brivona Studio"));
    p.setFont(sub);
    p.setPen(QColor(230, 240, 255));
    p.drawText(QRectF(textLeft, b.height * 0.62, b.width - textLeft - 8, b.height * 0.38),
               Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(w.tagline));
  } else {
    QRectF r(textLeft, b.height * 0.45, b.width - textLeft - 8, b.height * 0.22);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brivona Studio"));
    p.setFont(sub);
    p.setPen(QColor(230, 240, 255));
    p.drawText(QRectF(textLeft, b.height * 0.68, b.width - textLeft - 8, b.height * 0.12),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(w.tagline));
    p.drawText(QRectF(textLeft, b.height * 0.80, b.width - textLeft - 8, b.height * 0.12),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(w.aboutLine));
  }
  p.end();
  return img;
}

bool MakeRecomFolders(const QDir& out) {
  bool ok = true;
  quint32 seed = 7;
  for (const Wording& w : kWordings) {
    const QString folder = QString::fromLatin1(w.folder);
    if (!out.mkpath(folder)) return false;
    for (const Banner& b : kBanners)
      ok = SaveJpeg(RenderBanner(b, w, seed++), out.filePath(folder + '/' + QString::fromLatin1(b.file))) && ok;
  }
  return ok;
}

}  // namespace

DATAGEN_REGISTER("recom", MakeRecomFolders);
