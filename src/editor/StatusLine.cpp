/*
 * Builds the status text by testing the row text for markers in a fixed order: "_png_ff", then the
 * table below, then ".jpg", and the first match wins. Only ".jpg" rows use the last load's format
 * code, depth and compression; every other row reports "RGB/24 Bit".
 */
#include "editor/StatusLine.h"

#include "app/GetLeadFileFormat.h"

#include <algorithm>

namespace {

QString SizeText(const StatusPictureFacts& f) { return QString::number(f.width) + 'x' + QString::number(f.height); }

}  // namespace

QString StatusFormatText(const QString& itemText, const StatusPictureFacts& facts, const QString& bitColors,
                         int gap) {
  // A negative gap gives no blanks at all.
  const QString kGap(std::max(0, gap), QLatin1Char(' '));
  if (itemText.contains(QStringLiteral("_png_ff"), Qt::CaseInsensitive))
    return QStringLiteral("PNG") + kGap + SizeText(facts) + kGap + QStringLiteral("RGB/24 Bit");
  // The marker names the source's format.
  static const struct {
    const char* marker;
    const char* name;
  } kMarkers[] = {{"_tiff_ff", "TIFF"}, {"_tif_ff", "TIF"}, {"_gif_ff", "GIF"}, {"_bmp_ff", "BMP"}, {"_jpeg_ff", "JPEG"}};
  for (const auto& m : kMarkers) {
    if (itemText.contains(QLatin1String(m.marker), Qt::CaseInsensitive))
      return QLatin1String(m.name) + kGap + SizeText(facts) + kGap + QStringLiteral("RGB/24 Bit");
  }
  // This check comes after the markers, so a row carrying both a marker and ".jpg" reports the
  // marker's format.
  if (itemText.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive)) {
    // A source JPEG: described by its working copy's header.
    // The format table names both-ways subsampling 4:1:1; the compression tells 4:2:0 apart.
    QString name = GetLeadFileFormatName(facts.formatCode);
    // For example, a name containing "4:1:1" with a compression ending in "4:2:0" is shown as
    // "4:2:0".
    if (facts.compression.endsWith(QStringLiteral("4:2:0")) && name.contains(QStringLiteral("4:1:1")))
      name.replace(QStringLiteral("4:1:1"), QStringLiteral("4:2:0"));
    return QStringLiteral("    ") + name + kGap + SizeText(facts) + kGap +
           QString::number(facts.bits) + bitColors + QStringLiteral("  ") + kGap + facts.compression;
  }
  // A row matching no marker is reported as JPG.
  return QStringLiteral("JPG") + kGap + SizeText(facts) + kGap + QStringLiteral("RGB/24 Bit");
}
