/*
 * Formats the texts the editor shows about a picture file: its size, grouped and scaled to kB, MB
 * or GB, and the nine EXIF fields of its memo in a fixed order.
 */
#include "editor/PictureInfo.h"

#include "app/Exif.h"

namespace {

QString GroupedDigits(qint64 bytes) {
  QString digits = QString::number(bytes);
  // Inserts a dot every three digits, working from the right. For "1234567" a dot goes in at index
  // 4 and then at index 1, giving "1.234.567". A number of three digits or fewer gets no dot.
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
  return digits;
}

}  // namespace

QString FormatFileSize(qint64 bytes, const QLocale& locale) {
  if (bytes < 0) return QStringLiteral("-");
  const QString text = GroupedDigits(bytes) + QStringLiteral("  bytes");
  if (bytes < 1024) return text;
  QLocale plain = locale;
  // The group separator is switched off, so only the locale's decimal separator appears. For
  // example, 1234567 / 1048576 shows as "1,18" in a German locale.
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  const auto value = [&](double divisor, const char* unit) {
    return text + QStringLiteral("  (") + plain.toString(double(bytes) / divisor, 'f', 2) + QLatin1Char(' ') +
           QLatin1String(unit) + QLatin1Char(')');
  };
  constexpr double kKilo = 1024.0, kMega = kKilo * 1024.0, kGiga = kMega * 1024.0;
  // The thresholds compare whole bytes: exactly 1048576 bytes already shows as 1.00 MB, and 1023
  // bytes returned earlier with no unit.
  if (bytes >= qint64(kGiga)) return value(kGiga, "GB");
  if (bytes >= qint64(kMega)) return value(kMega, "MB");
  return value(kKilo, "kB");
}

QStringList ExifMemoLines(const TExif& exif) {
  return {exif.Description,  exif.Make,         exif.Model,
          exif.OrientationText, exif.RightsNotice, exif.DateTime,
          exif.DateTimeOriginal, exif.DateTimeDigitized, exif.UserComment};
}
