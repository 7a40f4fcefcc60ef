/*
 * Loads a picture onto a square canvas, masked or plain, and holds the window-free rules of the
 * picture-in-picture and collage editor: mask-file naming and alpha from a mask, where a new layer
 * goes, the Ctrl-square resize, fit scale and layer-order buttons. It also collects the clipart
 * gallery's thumbnails recursively and reads or writes the remembered own-clipart folder through
 * one settings file. The functions share no state; each works only on its arguments and the files
 * they name.
 */
#include "tools/compose/PicInPicRules.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ReasonTexts.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "tools/compose/CollagePictures.h"

// The extension may stand anywhere in the name, so "x.jpeg.bak" also counts.
bool IsJpegName(const QString& file) {
  const QString lower = file.toLower();
  return lower.contains(QLatin1String(".jpg")) || lower.contains(QLatin1String(".jpeg"));
}

SquareCanvas LoadSquareCanvas(const QString& file, const SquareCanvasOptions& options) {
  SquareCanvas out;
  QString source = file;
  // A failing reduced copy writes its own reason into out.error; the canvas stays null, so ok() is
  // false.
  if (options.reducedCopy && IsJpegName(file)) {
    source = options.reducedCopy(file, &out.error);
    if (source.isEmpty()) return out;
  }
  const DecodedImage decoded = LoadImageFile(source);
  if (!decoded.ok()) {
    out.error = ReasonText(decoded.failure());
    return out;
  }
  const int w = decoded.image.width(), h = decoded.image.height();
  // The diagonal, so any rotation fits: 300 x 400 gives s = 500 and the picture at (100, 50).
  const int s = int(std::nearbyint(std::sqrt(double(w) * w + double(h) * h)));
  QImage canvas(s, s, QImage::Format_ARGB32);
  if (canvas.isNull()) {
    out.error = PictureSizeRefusalText(s, s, LanguageDispatcher::Instance().LanguageIndex());
    return out;
  }
  canvas.fill(options.fill ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
  out.picture = QRect((s - w) / 2, (s - h) / 2, w, h);
  QPainter p(&canvas);
  // Source mode copies pixels with their alpha instead of blending them over the fill, so a
  // transparent pixel of the picture stays transparent.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (options.mask.isEmpty()) {
    p.drawImage(out.picture.topLeft(), decoded.image.convertToFormat(QImage::Format_ARGB32));
  } else if (options.mask == QLatin1String(kWhiteMask)) {
    p.fillRect(out.picture, Qt::white);
  } else {
    const DecodedImage mask = LoadImageFile(options.mask);
    if (!mask.ok()) {
      out.error = ReasonText(mask.failure());
      return out;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // RGB32 makes the mask opaque, and it is stretched to the picture's rectangle whatever its own
    // size.
    p.drawImage(out.picture, mask.image.convertToFormat(QImage::Format_RGB32));
  }
  p.end();
  out.canvas = canvas;
  return out;
}

QString ObjectMaskFile(const QString& file, const QString& maskExtension) {
  const QFileInfo info(file);
  // completeBaseName drops only the last extension: "a.b.bmp" gives "a.b-mask.bmp".
  return info.path() + '/' + info.completeBaseName() + QStringLiteral("-mask") + maskExtension;
}

void IntensityToAlpha(QImage& layer, const QImage& mask) {
  if (mask.isNull() || layer.isNull()) return;
  // ARGB32 is not premultiplied, so the alpha byte can be set below without touching the colour
  // bytes.
  if (layer.format() != QImage::Format_ARGB32) layer = layer.convertToFormat(QImage::Format_ARGB32);
  const QImage stretched =
      (mask.size() == layer.size() ? mask : mask.scaled(layer.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
          .convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < layer.height(); ++y) {
    const auto* m = reinterpret_cast<const QRgb*>(stretched.constScanLine(y));
    auto* d = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < layer.width(); ++x) {
      const int grey = Intensity(m[x]);
      // Keeps red, green and blue, and puts the mask's intensity into the top (alpha) byte.
      d[x] = (d[x] & 0x00FFFFFFu) | (QRgb(grey) << 24);
    }
  }
}

QRectF NewLayerRect(QSize base) {
  // A base of 100 x 60 gives m = 30, so (10, 10) - (30, 30); 15 x 40 gives m = 7, so a 7 x 7
  // square at the origin.
  const int m = std::min(base.width(), base.height()) / 2;
  if (m <= 10) {
    const int side = std::max(1, m);
    return QRectF(0, 0, side, side);
  }
  return QRectF(QPointF(10, 10), QPointF(m, m));
}

void CtrlSquareRule(const QRectF& oldRect, QRectF& newRect, TDragState drag, Qt::KeyboardModifiers shift) {
  if (drag == TDragState::None || drag == TDragState::Move) return;
  if (!(shift & Qt::ControlModifier)) return;
  const double cx = oldRect.center().x(), cy = oldRect.center().y();
  double half = 0;
  switch (drag) {
    // With the old centre at (50, 50) and the right edge dragged to 80, half is 30 and the
    // rectangle becomes (20, 20) - (80, 80).
    case TDragState::SizeR: half = newRect.right() - cx; break;
    case TDragState::SizeL: half = cx - newRect.left(); break;
    // The other handles take the vertical distance of the edge they move.
    case TDragState::SizeT:
    case TDragState::SizeTL:
    case TDragState::SizeTR: half = cy - newRect.top(); break;
    // The remaining resize handles measure from the centre down to the bottom edge.
    default: half = newRect.bottom() - cy; break;
  }
  half = std::max(half, 2.0);
  newRect = QRectF(QPointF(cx - half, cy - half), QPointF(cx + half, cy + half));
}

double ComputeFitScale(QSize view, QSize picture) {
  if (picture.isEmpty() || view.isEmpty()) return 1.0;
  // A view of 800 x 600 and a picture of 1600 x 900 give min(0.5, 0.667) - 0.02 = 0.48.
  return std::min(double(view.width()) / picture.width(), double(view.height()) / picture.height()) - 0.02;
}

OrderButtons LayerOrderButtons(int index, int count) {
  OrderButtons b;
  if (index < 0) return b;
  // With count 5, index 2 can go forward (2 < 3) but index 3 cannot.
  b.front = index < count - 2;
  b.back = index > 0;
  return b;
}

QStringList CollectClipartThumbs(const QString& folder) {
  QStringList found;
  const QDir dir(folder);
  if (!dir.exists()) return found;
  const QFileInfoList files = dir.entryInfoList({QStringLiteral("*-thumb.jpg")}, QDir::Files,
                                                QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : files) found << f.absoluteFilePath();
  const QFileInfoList subs =
      dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
  // The trailing "/" keeps the same folder form the caller passes.
  for (const QFileInfo& sub : subs) found << CollectClipartThumbs(sub.absoluteFilePath() + '/');
  return found;
}

QString ClipartOfThumb(const QString& thumbPath) {
  QString path = thumbPath;
  const QString suffix = QStringLiteral("-thumb.jpg");
  // The suffix test ignores case ("Rose-THUMB.JPG" gives "Rose.jpg"); a name without the suffix
  // comes back unchanged.
  if (path.endsWith(suffix, Qt::CaseInsensitive)) path.replace(path.size() - suffix.size(), suffix.size(), ".jpg");
  return path;
}

QString OwnClipartsStartFolder(const QString& settingsDir, const QString& documentsDir) {
  const std::optional<QString> line = ReadFirstLine(settingsDir + QLatin1String(kOwnClipartsPathFile));
  // An unreadable file, a blank line or a path that is no longer a folder all fall back to the
  // documents folder.
  if (line && !line->trimmed().isEmpty() && QFileInfo(line->trimmed()).isDir()) return line->trimmed();
  return documentsDir;
}

bool RememberOwnClipartsFolder(const QString& settingsDir, const QString& folder) {
  // Writes the same file OwnClipartsStartFolder reads, so the next dialog opens in this folder.
  return WriteOneLineFile(settingsDir + QLatin1String(kOwnClipartsPathFile), folder);
}
