#pragma once
// The pixel work of the batch routes without a window: the new size of the batch resize, the
// batch shadow, and the run of one operation over many working copies on every core. A picture
// is read from its working copy, changed, and written as a hidden scratch file beside it; the
// caller then puts the scratch file in the working copy's place by a rename, in the list's
// order, so a working copy is always either the old picture or the new one, never half written.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/imaging/FrameShape.h"
#include "platform/os/TColor.h"

class LeadPicture;

// The batch resize's size: newWidth x round(newWidth / (width / height)), the height at least 1.
QSize BatchResizeSize(int width, int height, int newWidth);
// True when a picture of that size may be made (the decoders' limits of sides and pixels).
bool WithinPictureLimits(QSize size);

// The frame shape of the batch shadow: the shadow 4 x 4 pixels in the background colour with
// each channel x 0.9 (rounded), a silver one-pixel border, an inner band raised 5 pixels and an
// outer band of 5 pixels.
TFrameShapeSettings BatchShadowShape(TColor background);
// The picture framed by that shape with its shadow; the two corner squares that neither the
// shape nor the shadow reach (bottom left, top right) take the background colour.
// A picture handed over by move is drawn on in place.
QImage PaintShadow(QImage picture, TColor background);

// One picture's operation: loads the working copy `path` into `picture` (by LoadBatchPicture, or
// reduced when it shrinks the picture) and changes it; false (with `error`) when it cannot.
using BatchOperation = std::function<bool(const QString& path, LeadPicture& picture, QString* error)>;
// Loads a working copy; false (with `error`, in the interface language as every `error` here) when
// it cannot be read.
bool LoadBatchPicture(const QString& path, LeadPicture& picture, QString* error);
// The batch resize of one working copy to `newWidth` (the height by the ratio): a reduction reads
// the picture reduced at once (a JPEG at a smaller DCT scale) and resamples it; false (with
// `error`) when it cannot be read or the new size exceeds the picture limits.
bool ResizeBatchPicture(const QString& path, int newWidth, LeadPicture& picture, QString* error);
// The batch shadow of one working copy on `background`.
bool ShadowBatchPicture(const QString& path, TColor background, LeadPicture& picture, QString* error);

// The hidden scratch file beside a working copy.
QString BatchScratchPath(const QString& workingCopy);

// Runs `operation` on every file of `paths` on all cores (`threads` 0: one per core) and writes
// each result as a JPEG working copy (format 23, 24 bits, quality factor 4). The results come back
// in the order of `paths` on the calling thread: each is put in place by a rename before
// `afterEach(index, error)` runs (error empty when that picture was done). A picture that
// cannot be read, changed or written keeps its old working copy and the others go on. Returns
// "path: reason" of each picture that failed.
QStringList RunBatchOverFiles(const QStringList& paths, const BatchOperation& operation,
                              const std::function<void(int index, const QString& error)>& afterEach = {},
                              int threads = 0);
