/*
 * Helpers that prepare collage pictures. There are size calculations (reduce to a long side,
 * thumbnail width, scale to a long side) that round half to even and never return a side below 1.
 * Other helpers convert between files: a reduced copy of a JPEG object, a PNG flattened onto
 * white, a PNG's alpha as a grey mask, a thumbnail and a rescaled JPEG. A text symbol is drawn as
 * a colour picture plus a matching mask. Failures return false, a null picture or an empty result,
 * with the reason in the interface language placed in the optional error string.
 */
#include "tools/compose/CollagePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ReasonTexts.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

bool Fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

// A JPEG written for the collage; false with the reason in the interface language.
bool WriteJpeg(const QImage& image, const QString& path, int quality, QString* error) {
  QString why;
  if (SaveJpegFile(image, path, quality, &why)) return true;
  return Fail(error, ReasonText(Fail(Reason::CannotWrite, why)));
}

// nearbyint under the default rounding mode rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

// Decodes a picture file; a null picture with the reason on failure.
QImage Decode(const QString& file, QString* error, ImageFileInfo* info = nullptr) {
  DecodedImage d = LoadImageFile(file);
  if (!d.ok()) {
    if (error) *error = ReasonText(d.failure());
    return {};
  }
  if (info) *info = d.info;
  return d.image;
}

}  // namespace

// The weights sum to 256, so the result stays within 0..255: white gives 255, and pure green gives
// 174*255/256 = 173.
int Intensity(int red, int green, int blue) { return (61 * red + 174 * green + 21 * blue) / 256; }

int Intensity(QRgb pixel) { return Intensity(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

QImage IntensityGrey(const QImage& picture) {
  if (picture.isNull()) return {};
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  QImage grey(source.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    uchar* out = grey.scanLine(y);
    for (int x = 0; x < source.width(); ++x) out[x] = uchar(Intensity(in[x]));
  }
  return grey;
}

// Only shrinks: a size with both sides already within longSide, or a non-positive side, is
// returned unchanged. Example: 4000x3000 to 1000 gives 1000x750, and 3000x4000 gives 750x1000; a
// square takes the second branch.
QSize ReducedToLongSide(QSize size, int longSide) {
  const int w = size.width(), h = size.height();
  if (w <= 0 || h <= 0 || (w <= longSide && h <= longSide)) return size;
  if (w < h) return {std::max(1, RoundHalfEven(double(w) / h * longSide)), longSide};
  return {longSide, std::max(1, RoundHalfEven(double(h) / w * longSide))};
}

// The height follows the width's ratio: 800x600 at width 200 gives 200x150; a width below 1 is
// treated as 1.
QSize ThumbnailSize(QSize size, int width) {
  if (size.width() <= 0 || size.height() <= 0) return {};
  width = std::max(1, width);
  return {width, std::max(1, RoundHalfEven(double(width) / size.width() * size.height()))};
}

// Unlike ReducedToLongSide this also enlarges: 400x300 to 1000 gives factor 2.5 and 1000x750.
QSize ScaledToLongSide(QSize size, int longSide) {
  const int w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return {};
  const double factor = w < h ? double(longSide) / h : double(longSide) / w;
  return {std::max(1, RoundHalfEven(w * factor)), std::max(1, RoundHalfEven(h * factor))};
}

QString ReducedObjectCopy(const QString& file, const QString& settingsDir, QString* error) {
  ImageFileInfo info;
  QString why;
  if (const Result<ImageFileInfo> read = ReadImageFileInfo(file); read.ok()) {
    info = read.value();
  } else {
    Fail(error, ReasonText(read.failure()));
    return {};
  }
  // Pictures that are not JPEG are used as they are, and the original path is returned.
  if (info.kind != ImageKind::Jpeg) return file;
  // Decoding at the reduced size avoids loading the full picture first; a JPEG already within the
  // limit is loaded as is.
  const QSize reduced = ReducedToLongSide(QSize(info.width, info.height));
  const DecodedImage d = reduced == QSize(info.width, info.height)
                             ? LoadImageFile(file)
                             : LoadImageFileResized(file, reduced.width(), reduced.height());
  if (!d.ok()) {
    Fail(error, ReasonText(d.failure()));
    return {};
  }
  // settingsDir is concatenated as given, so it must end with a separator; every call overwrites
  // this one file.
  const QString copy = settingsDir + QStringLiteral("picinpic.jpg");
  if (SaveImageFile(d.image, copy, 23, 24, 4, &why) != LeadStatus::SUCCESS) {
    Fail(error, ReasonText(Fail(Reason::CannotWrite, why)));
    return {};
  }
  return copy;
}

bool PngToWhiteJpeg(const QString& pngFile, const QString& jpegFile, QString* error) {
  const QImage png = Decode(pngFile, error);
  if (png.isNull()) return false;
  // Drawing the PNG over a white RGB32 canvas turns transparent areas white and blends
  // half-transparent ones toward white.
  QImage white(png.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  {
    QPainter p(&white);
    p.drawImage(0, 0, png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  return WriteJpeg(white, jpegFile, 99, error);
}

bool MakeThumbnailJpeg(const QString& jpegFile, const QString& thumbFile, int width, QString* error) {
  const QImage picture = Decode(jpegFile, error);
  if (picture.isNull()) return false;
  const QSize size = ThumbnailSize(picture.size(), width);
  const QImage thumb = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return WriteJpeg(thumb, thumbFile, kJpegClassDefaultQuality, error);
}

bool PngAlphaToMaskJpeg(const QString& pngFile, const QString& jpegFile, QString* error) {
  const QImage png = Decode(pngFile, error);
  if (png.isNull()) return false;
  QImage mask(png.size(), QImage::Format_Grayscale8);
  // Without an alpha channel the whole mask is 255, as for a fully opaque picture.
  if (!png.hasAlphaChannel()) {
    mask.fill(255);
  } else {
    const QImage argb = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      uchar* out = mask.scanLine(y);
      for (int x = 0; x < argb.width(); ++x) out[x] = uchar(qAlpha(in[x]));
    }
  }
  return WriteJpeg(mask, jpegFile, 99, error);
}

bool ScaleJpegToWidth(const QString& sourceJpeg, const QString& targetJpeg, int size, QString* error) {
  // A size below 1 fails before the file is read.
  if (size < 1) return Fail(error, ReasonText(Fail(Reason::NotPossible)));
  const QImage picture = Decode(sourceJpeg, error);
  if (picture.isNull()) return false;
  // The size goes to the longer side, not always the width: a 300x600 picture at 150 becomes
  // 75x150.
  const QSize scaled = ScaledToLongSide(picture.size(), size);
  const QImage result = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return WriteJpeg(result, targetJpeg, 98, error);
}

// Example: 1 or 2 characters give 500 (3000 and 1500 are capped), 3 give 1000, 10 give 300, and
// more than 3000 give 1.
int TextSymbolFontSize(int characters) {
  if (characters < 1) characters = 1;
  const int size = 3000 / characters;
  if (size >= 1500) return 500;
  return std::max(1, size);
}

SymbolPictures DrawTextSymbol(const QString& text, const QString& fontName, TColor fontColor, TColor shadowColor,
                              int shadowDistance, const QString& settingsDir, const QString& emptyText,
                              QString* error) {
  // An empty text falls back to emptyText, and to "Your Text" when that is also empty.
  const QString shown = text.isEmpty() ? (emptyText.isEmpty() ? QStringLiteral("Your Text") : emptyText) : text;
  const int d = std::max(0, shadowDistance);
  QFont font(fontName);
  font.setPointSize(TextSymbolFontSize(int(shown.size())));
  const QFontMetrics metrics(font);
  // The text's extent: its advance and the line height, as the canvas measures them.
  const int textWidth = std::max(1, metrics.horizontalAdvance(shown));
  const int textHeight = std::max(1, metrics.height());
  // The canvas adds the shadow distance to both sides so the offset shadow is not cut off.
  const QSize size(textWidth + d, textHeight + d);

  auto draw = [&](QImage& canvas, const QColor& background, const QColor& shadow, const QColor& front) {
    canvas.fill(background);
    QPainter p(&canvas);
    p.setFont(font);
    p.setPen(shadow);
    // The shadow goes first at (d, d) and the text over it at (0, 0), so the text covers the
    // shadow where they overlap.
    p.drawText(QRect(d, d, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    p.setPen(front);
    p.drawText(QRect(0, 0, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
  };

  SymbolPictures result;
  QImage colour(size, QImage::Format_RGB32);
  draw(colour, Qt::white, ToQColor(shadowColor), ToQColor(fontColor));
  QImage mask(size, QImage::Format_RGB32);
  // The mask uses the same font and offsets, with shadow and text both in kMaskPen, so its shape
  // matches the colour picture pixel for pixel.
  draw(mask, ToQColor(kMaskBackground), ToQColor(kMaskPen), ToQColor(kMaskPen));

  QString why;
  const QString dir = settingsDir.endsWith('/') ? settingsDir : settingsDir + '/';
  // Both files must be written; if the colour file succeeds and the mask fails, the result is
  // empty although the colour file is already on disk.
  if (SaveImageFile(colour, dir + QLatin1String(kSymbolColourName), 6, 24, -1, &why) != LeadStatus::SUCCESS ||
      SaveImageFile(mask, dir + QLatin1String(kSymbolMaskName), 6, 24, -1, &why) != LeadStatus::SUCCESS) {
    Fail(error, ReasonText(Fail(Reason::CannotWrite, why)));
    return {};
  }
  result.Colour = colour;
  result.Mask = mask;
  return result;
}
