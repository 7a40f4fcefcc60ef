#include "platform/report/ReportElements.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/imaging/ImageCodecs.h"
#include "platform/report/ReportPage.h"

QFont ReportFontForDrawing(const QFont& font) {
  QFont f(font);
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  f.setPixelSize(std::max(1, int(std::lround(points * kReportUnitsPerInch / 72.0))));
  return f;
}

namespace {

int TextFlags(TReportAlignment a, bool wordWrap) {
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
  const QRect r = fm.boundingRect(QRect(0, 0, WordWrap ? Width : 100000, 100000),
                                  TextFlags(TReportAlignment::Left, WordWrap), text);
  const int w = WordWrap ? Width : r.width();
  const int h = std::max(r.height(), fm.height());
  const int left = Alignment == TReportAlignment::Right ? Left + Width - w : Left;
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

QRect ReportPageNumber::BoundsRect() const { return BoundsFor(TextFor(1)); }

QString ReportPageNumber::TextFor(int pageNumber) const {
  return Caption + QString::number(pageNumber);
}

void ReportImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  fileBytes_.clear();
  if (AutoSize && !picture_.isNull()) {
    Width = picture_.width();
    Height = picture_.height();
  }
}

bool ReportImage::LoadFromFile(const QString& path) {
  QFile file(path);
  QByteArray bytes;
  // A file larger than any picture the decoder accepts is not read at all; the reading stops at
  // the same limit when the size was not known beforehand.
  if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxImageFileBytes) {
    bytes.reserve(file.size());
    while (bytes.size() <= kMaxImageFileBytes) {
      const QByteArray chunk = file.read(4 * 1024 * 1024);
      if (chunk.isEmpty()) break;
      bytes += chunk;
    }
    if (bytes.size() > kMaxImageFileBytes) bytes.clear();
  }
  DecodedImage decoded = DecodeImage(bytes);
  if (!decoded.ok()) {
    Clear();
    return false;
  }
  SetPicture(decoded.image);
  fileBytes_ = bytes;
  return true;
}

std::unique_ptr<ReportElement> ReportImage::Snapshot() const {
  auto copy = std::make_unique<ReportImage>(*this);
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
  QRect target(Left, Top, picture.width(), picture.height());
  if (Center) target.moveCenter(frame.center());
  painter.save();
  painter.setClipRect(frame, Qt::IntersectClip);
  painter.drawImage(target, picture);
  painter.restore();
}

void ReportShape::Paint(QPainter& painter, int) const {
  if (Width <= 0 || Height <= 0) return;  // a shape shrunk to nothing is not drawn
  painter.save();
  QPen pen(ToQColor(PenColor));
  pen.setWidth(std::max(0, PenWidth));
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(PenWidth > 0 ? pen : QPen(Qt::NoPen));
  const QRectF r(Left, Top, Width, Height);
  switch (Shape) {
    case TReportShapeKind::Rectangle: {
      painter.setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(BrushColor)));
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
