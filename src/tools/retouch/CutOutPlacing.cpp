#include "tools/retouch/CutOutPlacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

BackgroundPlacement SizeBackgroundForObject(const QSize& background, const QSize& object) {
  BackgroundPlacement p;
  const int w = object.width(), h = object.height();
  if (background.isEmpty() || object.isEmpty()) {
    p.Background = background;
    p.Object = QPoint(0, 0);
    return p;
  }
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
  plan.Merged = object.isEmpty() ? back : back.united(object);
  plan.Protrudes = !object.isEmpty() && !back.contains(object);
  plan.CropBack = QRect(QPoint(-plan.Merged.left(), -plan.Merged.top()), background);
  return plan;
}

QImage MergeObject(const QImage& background, const QImage& object, const QPoint& at, const QColor& fill) {
  const MergePlan plan = PlanMerge(background.size(), QRect(at, object.size()));
  QImage out(plan.Merged.size(), QImage::Format_RGB32);
  out.fill(fill);
  QPainter painter(&out);
  painter.translate(-plan.Merged.topLeft());
  painter.drawImage(QPoint(0, 0), background);
  painter.drawImage(at, object);
  painter.end();
  return out;
}

QString SampleObjectName(const QDateTime& now) {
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
  if (!QFileInfo(cutOutFile).isFile()) return fail(QStringLiteral("The cut-out file is missing: %1").arg(cutOutFile));
  QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder))
    return fail(QStringLiteral("The folder could not be created: %1").arg(folder));
  const QString base = SampleObjectName(now);
  QString path = dir.filePath(base + QStringLiteral(".jpg"));
  for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1_%2.jpg").arg(base).arg(n));
  QFile src(cutOutFile);
  if (!src.copy(path)) return fail(QStringLiteral("The cut-out could not be copied to %1: %2").arg(path, src.errorString()));
  return path;
}
