/*
 * Works out where a cut-out object sits on a background and builds the merged picture.
 * SizeBackgroundForObject scales the background so that the object's longer side is half its size,
 * and centres the object. PlanMerge and MergeObjectLayer grow the canvas to cover any part of the
 * object that sticks out, fill the new area with the fill colour, and hand the layer to
 * MergeLayers. KeepCutOut copies a cut-out file into a folder under a time-based name that never
 * overwrites an existing file.
 */
#include "tools/retouch/CutOutPlacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ReasonTexts.h"

BackgroundPlacement SizeBackgroundForObject(const QSize& background, const QSize& object) {
  BackgroundPlacement p;
  const int w = object.width(), h = object.height();
  if (background.isEmpty() || object.isEmpty()) {
    p.Background = background;
    p.Object = QPoint(0, 0);
    return p;
  }
  // Example: a 100x200 object on an 800x600 background gives bh 400, bw round(800x400/600) = 533,
  // and the object at (216, 100). A square object takes the else branch.
  if (w < h) {
    const int bh = 2 * h;
    const int bw = std::max(1, int(std::lround(double(background.width()) * bh / background.height())));
    p.Background = QSize(bw, bh);
    p.Object = QPoint((bw - w) / 2, (bh - h) / 2);
  } else {
    const int bw = 2 * w;
    const int bh = std::max(1, int(std::lround(double(background.height()) * bw / background.width())));
    p.Background = QSize(bw, bh);
    p.Object = QPoint((bw - w) / 2, (bh - h) / 2);
  }
  return p;
}

MergePlan PlanMerge(const QSize& background, const QRect& object) {
  MergePlan plan;
  const QRect back(QPoint(0, 0), background);
  // Example: background 100x100, object at (-20,10) sized 50x50: Merged is (-20,0) sized 120x100,
  // Protrudes is true, and CropBack (20,0) is where the old background lies within the merged
  // canvas.
  plan.Merged = object.isEmpty() ? back : back.united(object);
  plan.Protrudes = !object.isEmpty() && !back.contains(object);
  plan.CropBack = QRect(QPoint(-plan.Merged.left(), -plan.Merged.top()), background);
  return plan;
}

QImage MergeObject(const QImage& background, const QImage& object, const QPoint& at, const QColor& fill) {
  ImageLayer layer;
  layer.Bitmap = object.convertToFormat(QImage::Format_ARGB32);
  layer.Pos = QPointF(at);
  layer.Size = QSizeF(object.size());
  return MergeObjectLayer(background, layer, fill);
}

QRect ShownLayerRect(const ImageLayer& layer) {
  // The rectangle is inclusive, so a layer spanning 10.0..60.0 gives left 10 and right 59.
  if (layer.Bitmap.isNull() || layer.Size.isEmpty()) return {};
  // A hair of tolerance so that whole-pixel places do not grow by a pixel through rounding.
  const QRectF r = LayerCorners(layer).boundingRect();
  return QRect(QPoint(int(std::floor(r.left() + 1e-6)), int(std::floor(r.top() + 1e-6))),
               QPoint(int(std::ceil(r.right() - 1e-6)) - 1, int(std::ceil(r.bottom() - 1e-6)) - 1));
}

QImage MergeObjectLayer(const QImage& background, const ImageLayer& object, const QColor& fill) {
  if (background.isNull()) return {};
  const MergePlan plan = PlanMerge(background.size(), ShownLayerRect(object));
  QImage canvas(plan.Merged.size(), QImage::Format_RGB32);
  canvas.fill(fill);
  {
    QPainter painter(&canvas);
    // The background is drawn at minus the merged origin, and the layer's position is shifted the
    // same way below, so both keep their places relative to each other.
    painter.drawImage(-plan.Merged.topLeft(), background);
  }
  ImageLayer moved = object;
  moved.Pos -= QPointF(plan.Merged.topLeft());
  return MergeLayers(canvas, {moved}, FromQColor(fill));
}

QString SampleObjectName(const QDateTime& now) {
  // An invalid time counts as 0 ms; an invalid date leaves only the millisecond number.
  const qint64 ms = now.isValid() ? qint64(now.time().msecsSinceStartOfDay()) : 0;
  const QDate d = now.date();
  if (!d.isValid()) return QString::number(ms);
  return QStringLiteral("%1-%2-%3-%4").arg(d.year()).arg(d.month()).arg(d.day()).arg(ms);
}

QString KeepCutOut(const QString& cutOutFile, const QString& folder, const QDateTime& now, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return QString();
  };
  if (!QFileInfo(cutOutFile).isFile()) return fail(ReasonText(Fail(Reason::CannotOpen)) + QLatin1Char('\n') + cutOutFile);
  QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder))
    return fail(ReasonText(Fail(Reason::CannotWrite)) + QLatin1Char('\n') + folder);
  const QString base = SampleObjectName(now);
  QString path = dir.filePath(base + QStringLiteral(".jpg"));
  // When the plain name is taken, suffixes start at _2 and climb until a free name is found.
  for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1_%2.jpg").arg(base).arg(n));
  QFile src(cutOutFile);
  if (!src.copy(path)) return fail(ReasonText(Fail(Reason::CannotWrite, src.errorString())) + QLatin1Char('\n') + path);
  return path;
}
