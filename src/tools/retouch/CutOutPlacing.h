#pragma once
// The arithmetic of placing a cut-out object on a background, and keeping a cut-out among the
// sample objects: no window involved.

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/imaging/ImageLayers.h"

struct BackgroundPlacement {
  QSize Background;  // the background's new size
  QPoint Object;     // the object's top left on it
};

// A sample background sized for an object: twice the object's longer side along that side, the
// other side by the background's aspect; the object centred.
BackgroundPlacement SizeBackgroundForObject(const QSize& background, const QSize& object);

struct MergePlan {
  QRect Merged;     // the merged picture's rectangle in background coordinates
  bool Protrudes;   // the object reaches beyond the background
  QRect CropBack;   // the background's rectangle in the merged picture's coordinates
};

MergePlan PlanMerge(const QSize& background, const QRect& object);

// Flattens the object (with its alpha) over the background; parts covered by neither take `fill`.
QImage MergeObject(const QImage& background, const QImage& object, const QPoint& at, const QColor& fill);

// The rectangle a layer covers on the background as it is shown (placed, sized and turned).
QRect ShownLayerRect(const ImageLayer& layer);

// Flattens an object layer over the background on a canvas grown to hold the whole shown object
// (PlanMerge with ShownLayerRect); parts covered by neither take `fill`.
QImage MergeObjectLayer(const QImage& background, const ImageLayer& object, const QColor& fill);

// "year-month-day-milliseconds of the day", decimal without leading zeros; the milliseconds alone
// when the date is not valid.
QString SampleObjectName(const QDateTime& now);

// Copies the cut-out into `folder` (created when missing) under SampleObjectName(now) + ".jpg";
// a taken name gets "_2", "_3" ... so no sample is overwritten. Returns the path written, or an
// empty string with `error` set.
QString KeepCutOut(const QString& cutOutFile, const QString& folder, const QDateTime& now, QString* error);
