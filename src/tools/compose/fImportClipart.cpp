/*
 * Turns a PNG with transparency into a clipart triple in the import folder. The triple is numbered
 * from the clock and stepped past any number already in use. A failure after the colour file is
 * written removes whatever part of the triple was made.
 */
#include "tools/compose/fImportClipart.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "app/ReasonTexts.h"
#include "platform/os/HDV_Execute.h"
#include "platform/ui/LongLivedForms.h"
#include "tools/compose/CollagePictures.h"

TImportClipartForm::TImportClipartForm() {
  setObjectName(QStringLiteral("ImportClipartForm"));
  // The default clock is the time of day, so numbers restart after midnight. The free-number
  // search then protects the earlier files.
  MillisecondsOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay(); };
}

bool TImportClipartForm::ImportPngClipart() {
  ImportResult.clear();
  ImportError.clear();
  QString folder = ImportFolder;
  // A trailing slash is added so the file names join correctly. An empty folder is refused below.
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  if (folder.isEmpty() || !CreateFolderIfMissing(folder)) {
    ImportError = ReasonText(Fail(Reason::CannotWrite)) + QLatin1Char('\n') + ImportFolder;
    return false;
  }
  // The first number from the clock whose triple is still free, so no earlier clipart is lost.
  qint64 n = MillisecondsOfDay ? MillisecondsOfDay() : 0;
  auto taken = [&](qint64 k) {
    const QString base = folder + QString::number(k);
    return QFileInfo::exists(base + ".jpg") || QFileInfo::exists(base + "-thumb.jpg") ||
           QFileInfo::exists(base + "-mask.jpg");
  };
  while (taken(n)) ++n;
  const QString base = folder + QString::number(n);
  const QString colour = base + QStringLiteral(".jpg");
  const QString thumb = base + QStringLiteral("-thumb.jpg");
  const QString mask = base + QStringLiteral("-mask.jpg");
  // The colour JPEG is written first because the thumbnail is made from it.
  if (!PngToWhiteJpeg(ImportSource, colour, &ImportError)) return false;
  if (!MakeThumbnailJpeg(colour, thumb, kClipartThumbWidth, &ImportError) ||
      !PngAlphaToMaskJpeg(ImportSource, mask, &ImportError)) {
    // No half triple stays behind.
    QFile::remove(colour);
    QFile::remove(thumb);
    QFile::remove(mask);
    return false;
  }
  // The result is set only after all three files exist.
  ImportResult = colour;
  return true;
}

TImportClipartForm* ImportClipartForm() { return LongLivedForm<TImportClipartForm>(); }
