/*
 * Maps layout font names to shipped families and measures, draws and snapshots the report's
 * labels, page numbers, pictures and shapes. Fonts go through ReportFontFace and
 * ReportFontForDrawing, so text is sized in report units and every device measures it alike. A
 * label's rectangle comes from BoundsFor, which both BoundsRect and PaintText use, so measuring
 * and drawing agree. A picture is kept either decoded or as encoded bytes: Snapshot chooses which
 * form a prepared page holds, and Paint decodes the bytes again whenever a page is drawn.
 */
#include "platform/report/ReportElements.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/imaging/ImageCodecs.h"
#include "platform/report/ReportPage.h"

TReportFontFace ReportFontFace(const QString& family) {
  struct Entry {
    const char* asked;
    const char* shipped;
    int weight;  // 0: as the font asks
  };
  // Free families of the Debian font packages, chosen for widths close to the names layouts ask
  // for: Liberation is metric-compatible with Arial and Times New Roman; DejaVu Sans (a Vera
  // derivative) runs as wide as Verdana, its condensed cut as wide as Tahoma, and its bold cut as
  // wide and heavy as Arial Black.
  static const Entry kTable[] = {
      {"Arial", "Liberation Sans", 0},
      {"Arial Black", "DejaVu Sans", int(QFont::Black)},
      {"Verdana", "DejaVu Sans", 0},
      {"Tahoma", "DejaVu Sans Condensed", 0},
      {"MS Sans Serif", "Liberation Sans", 0},
      {"Microsoft Sans Serif", "Liberation Sans", 0},
      {"Microsoft San Serif", "Liberation Sans", 0},
      {"Times New Roman", "Liberation Serif", 0},
      {"Courier New", "Liberation Mono", 0},
  };
  // The name is trimmed and compared without case, so " arial " maps to Liberation Sans. An
  // unknown name comes back exactly as given, untrimmed, with weight 0.
  const QString name = family.trimmed();
  for (const Entry& e : kTable)
    if (name.compare(QLatin1String(e.asked), Qt::CaseInsensitive) == 0)
      return {QString::fromLatin1(e.shipped), e.weight};
  return {family, 0};
}

QFont ReportFontForDrawing(const QFont& font) {
  QFont f(font);
  const TReportFontFace face = ReportFontFace(font.family());
  f.setFamily(face.family);
  // The table's weight only makes the font heavier: an Arial Black asked for at Normal becomes
  // Black, and a font already heavier keeps its own weight.
  if (face.weight > 0) f.setWeight(QFont::Weight(std::max(face.weight, int(font.weight()))));
  // A font without a point size, such as one set in pixels, is drawn as 10 points.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  // A pixel size makes text the same size on screen, in the PDF and on printers. For example, 10
  // pt × 96 / 72 = 13.33, which rounds to 13 units; the result is never less than 1.
  f.setPixelSize(std::max(1, int(std::lround(points * kReportUnitsPerInch / 72.0))));
  return f;
}

namespace {

int TextFlags(TReportAlignment a, bool wordWrap) {
  // Text always starts at the top of its rectangle. Only the horizontal alignment varies.
  int flags = Qt::AlignTop;
  switch (a) {
    case TReportAlignment::Left: flags |= Qt::AlignLeft; break;
    case TReportAlignment::Right: flags |= Qt::AlignRight; break;
    case TReportAlignment::Center: flags |= Qt::AlignHCenter; break;
  }
  if (wordWrap) flags |= Qt::TextWordWrap;
  return flags;
}

}  // namespace

ReportLabel::ReportLabel(QString name) : ReportElement(std::move(name)) {
  Font = QFont(QStringLiteral("Arial"));
  Font.setPointSize(10);
}

QRect ReportLabel::BoundsFor(const QString& text) const {
  if (!AutoSize) return QRect(Left, Top, Width, Height);
  const QFontMetrics fm(ReportFontForDrawing(Font));
  // The text is measured left-aligned. An unwrapped label gets a very wide box, so r.width() is
  // the text's natural width; a wrapped label is measured within its own Width.
  const QRect r = fm.boundingRect(QRect(0, 0, WordWrap ? Width : 100000, 100000),
                                  TextFlags(TReportAlignment::Left, WordWrap), text);
  const int w = WordWrap ? Width : r.width();
  // Even an empty text is at least one line high.
  const int h = std::max(r.height(), fm.height());
  // The measured width is placed by alignment. With Left 10, Width 100 and text 40 wide, a
  // right-aligned label starts at 70 and a centred one at 40.
  const int left = Alignment == TReportAlignment::Right    ? Left + Width - w
                   : Alignment == TReportAlignment::Center ? Left + (Width - w) / 2
                                                           : Left;
  return QRect(left, Top, w, h);
}

QRect ReportLabel::BoundsRect() const { return BoundsFor(Caption); }

void ReportLabel::PaintText(QPainter& painter, const QString& text) const {
  const QRect r = BoundsFor(text);
  if (!Transparent) painter.fillRect(r, ToQColor(Color));
  painter.setFont(ReportFontForDrawing(Font));
  painter.setPen(ToQColor(FontColor));
  painter.drawText(r, TextFlags(Alignment, WordWrap), text);
}

void ReportLabel::Paint(QPainter& painter, int pageNumber) const {
  PaintText(painter, TextFor(pageNumber));
}

// No page is known here, so the bounds are those of page 1's text. When drawing, PaintText
// measures the real number's text again.
QRect ReportPageNumber::BoundsRect() const { return BoundsFor(TextFor(1)); }

QString ReportPageNumber::TextFor(int pageNumber) const {
  return Caption + QString::number(pageNumber);
}

void ReportImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  // Dropping the old file bytes keeps a new picture from being paired with another file's
  // encoding. LoadFromFile sets the bytes only after this call for that reason.
  fileBytes_.clear();
  // A null picture leaves the element's size as it was.
  if (AutoSize && !picture_.isNull()) {
    Width = picture_.width();
    Height = picture_.height();
  }
}

bool ReportImage::LoadFromFile(const QString& path) {
  // Only a regular file within the picture files' limit is read (a pipe is never waited on).
  const Result<QByteArray> bytes = ReadPictureFile(path);
  // A failed read hands an empty byte array to the decoder.
  DecodedImage decoded = DecodeImage(bytes ? *bytes : QByteArray());
  if (!decoded.ok()) {
    Clear();
    return false;
  }
  SetPicture(decoded.image);
  fileBytes_ = *bytes;
  return true;
}

QSize ReportImage::PrintPixelSize() const {
  const QSize have = picture_.size();
  if (!Stretch || have.isEmpty()) return have;  // drawn one pixel to a report unit
  // The factor is 300 / 96 = 3.125 pixels per unit. A stretched 1000 × 800 picture in a 96 × 48
  // element is kept at 300 × 150. The min calls mean a picture is never enlarged.
  const double perUnit = kPrintPixelsPerInch / kReportUnitsPerInch;
  const int w = std::max(1, int(std::ceil(std::max(1, Width) * perUnit)));
  const int h = std::max(1, int(std::ceil(std::max(1, Height) * perUnit)));
  return {std::min(have.width(), w), std::min(have.height(), h)};
}

std::unique_ptr<ReportElement> ReportImage::Snapshot() const {
  auto copy = std::make_unique<ReportImage>(*this);
  const QSize print = PrintPixelSize();
  if (!picture_.isNull() && print != picture_.size()) {
    // More pixels than the paper can show: the page keeps the picture at its print resolution,
    // encoded, so long reports stay small in memory and in the PDF.
    const QImage reduced = picture_.scaled(print, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString why;
    const bool alpha = reduced.hasAlphaChannel();
    // The encoding settings depend on whether the reduced picture has an alpha channel.
    copy->fileBytes_ = alpha ? EncodeImage(reduced, 75, 32, 0, &why) : EncodeImage(reduced, 23, 24, 2, &why);
    // When encoding gives no bytes, the page keeps the reduced picture decoded instead.
    copy->picture_ = copy->fileBytes_.isEmpty() ? reduced : QImage();
    return copy;
  }
  // When the picture needs no reduction, a picture that came from a file keeps only its bytes.
  // Paint decodes them again for each drawing.
  if (!copy->fileBytes_.isEmpty()) copy->picture_ = QImage();
  return copy;
}

void ReportImage::Paint(QPainter& painter, int) const {
  const QImage picture =
      picture_.isNull() && !fileBytes_.isEmpty() ? DecodeImage(fileBytes_).image : picture_;
  if (picture.isNull()) return;
  const QRect frame(Left, Top, Width, Height);
  if (Stretch) {
    painter.drawImage(frame, picture);
    return;
  }
  // An unstretched picture is drawn at its pixel size, one pixel to a report unit, from the
  // element's corner or centred in it.
  QRect target(Left, Top, picture.width(), picture.height());
  if (Center) target.moveCenter(frame.center());
  // The clip confines the picture to the element's frame. save and restore keep that clip off the
  // elements drawn after it.
  painter.save();
  painter.setClipRect(frame, Qt::IntersectClip);
  painter.drawImage(target, picture);
  painter.restore();
}

void ReportShape::Paint(QPainter& painter, int) const {
  if (Width <= 0 || Height <= 0) return;  // a shape shrunk to nothing is not drawn
  painter.save();
  QPen pen(ToQColor(PenColor));
  // A negative PenWidth counts as 0, and a width of 0 draws no outline at all.
  pen.setWidth(std::max(0, PenWidth));
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(PenWidth > 0 ? pen : QPen(Qt::NoPen));
  const QRectF r(Left, Top, Width, Height);
  switch (Shape) {
    case TReportShapeKind::Rectangle: {
      painter.setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(BrushColor)));
      // The rectangle is inset by half the pen so the stroke stays inside the element. A 4-unit
      // pen insets each side by 2.
      const double inset = PenWidth / 2.0;
      painter.drawRect(r.adjusted(inset, inset, -inset, -inset));
      break;
    }
    case TReportShapeKind::HorizontalLine:
      painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
      break;
    case TReportShapeKind::VerticalLine:
      painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
      break;
  }
  painter.restore();
}
