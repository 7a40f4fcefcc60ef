/*
 * Holds the print module's logic that needs no window. It parses custom picture sizes and the
 * "thumbnail|name|text" entry lines. It keeps the per-picture album texts as key|text lines,
 * rereading the file before each store. It loads and saves both settings files through IniFile. It
 * prepares mail copies: each working copy is copied into the mail folder and resized, while the
 * total byte count is kept for BuildMailText.
 */
#include "printing/PrintModul.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "app/WorkingNames.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/HDV_Check.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "printing/PictureListTemplate.h"

namespace {

const QString kSettings = QStringLiteral("SETTINGS");
// This is the number of inches in one centimetre; dividing a centimetre-based unit count by it
// turns an inch value into units.
constexpr double kCmPerInch = 0.393701;

// Blank values fall back to the colour text "000000" and the font "Arial Black" before they are
// converted.
QString ColourText(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("000000") : text; }
QString FontText(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("Arial Black") : text; }

}  // namespace

// Example: "12,5" in centimetres gives 12.5 * 495 / 13 = 475.96, which rounds to 476. "5" in
// inches gives 190.38 / 0.393701, which rounds to 484.
int CustomPictureSize(const QString& text, bool inch) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  double value = t.toDouble(&ok);
  // Text that does not parse, and values such as "inf", keep the 13 cm default.
  if (!ok || !std::isfinite(value)) return kUnitsPer13Cm;
  value = std::clamp(value, 1.0, inch ? 7.0 : 19.0);
  const double units = value * kUnitsPer13Cm / 13.0;
  // An inch value is first converted as if it were centimetres, then divided by the factor, which
  // scales it up by 2.54.
  return int(std::lround(inch ? units / kCmPerInch : units));
}

TPrintListEntry ReadPrintListEntry(const QString& line) {
  TPrintListEntry e;
  // QStringList::value returns an empty string for a missing part, so a line with no "|" yields
  // only a thumbnail.
  const QStringList parts = line.split(QLatin1Char('|'));
  e.Thumbnail = parts.value(0).trimmed();
  e.DisplayName = parts.value(1).trimmed();
  // The line "a|b|c|d" gives the text "c|d", because every part after the second is joined back
  // together.
  if (parts.size() > 2) e.Text = parts.mid(2).join(QLatin1Char('|')).trimmed();
  return e;
}

// The line is written without a text field, so reading it back gives an empty Text.
QString PrintListEntryLine(const QString& thumbnail, const QString& displayName) {
  return thumbnail + QLatin1Char('|') + displayName;
}

void TAlbumTexts::Load() {
  lines_.clear();
  // A missing or unreadable file leaves the list empty.
  if (QFileInfo::exists(path_)) lines_ = ReadLineList(path_).value_or(QStringList());
}

QString TAlbumTexts::LookupAlbumText(const QString& def, const QString& key) const {
  QString result = def;
  // Every line is scanned and each match overwrites the result, so the last line with the key
  // wins. Lines without "|" are skipped, and keys are compared exactly.
  for (const QString& line : lines_) {
    const int bar = line.indexOf(QLatin1Char('|'));
    if (bar >= 0 && line.left(bar) == key) result = line.mid(bar + 1);
  }
  return result;
}

bool TAlbumTexts::StoreAlbumText(const QString& text, const QString& key) {
  // The file is reread first, so the write starts from its current content instead of the
  // in-memory copy.
  Load();
  const QString line = key + QLatin1Char('|') + text;
  bool replaced = false;
  // Every line with the key is replaced, so duplicate lines end up holding the same text.
  for (QString& l : lines_) {
    const int bar = l.indexOf(QLatin1Char('|'));
    if (bar >= 0 && l.left(bar) == key) {
      l = line;
      replaced = true;
    }
  }
  if (!replaced) lines_ << line;
  // The whole list is written back; the result is WriteLineList's success.
  return WriteLineList(path_, lines_);
}

// The flags are checked in the order BigPic, SmallPic, OriginalPic, and the first true one wins.
// MiddlePic is not checked, so it gets 400, the same as having no flag set.
int TPrintModuleSettings::MailLongSide() const {
  if (BigPic) return 600;
  if (SmallPic) return 150;
  if (OriginalPic) return kMailUnchanged;
  return 400;
}

bool TPrintModuleSettings::Load(const QString& path) {
  const IniFile ini(path);
  // When the file is missing, every field keeps its current value.
  if (!ini.Exists()) return false;
  BigPic = ini.ReadBool(kSettings, QStringLiteral("BigPic"), false);
  MiddlePic = ini.ReadBool(kSettings, QStringLiteral("MiddlePic"), false);
  SmallPic = ini.ReadBool(kSettings, QStringLiteral("SmallPic"), false);
  OriginalPic = ini.ReadBool(kSettings, QStringLiteral("OriginalPic"), false);
  Email = ini.ReadString(kSettings, QStringLiteral("Email"), QString());
  PrintFileName = ini.ReadBool(kSettings, QStringLiteral("PrintFileName"), true);
  CenterImages = ini.ReadBool(kSettings, QStringLiteral("CenterImages"), false);
  PrintFooter = ini.ReadBool(kSettings, QStringLiteral("PrintFooter"), true);
  PrintText = ini.ReadBool(kSettings, QStringLiteral("PrintText"), true);
  Shadow = ini.ReadBool(kSettings, QStringLiteral("Shadow"), false);
  return true;
}

bool TPrintModuleSettings::Save(const QString& path) const {
  IniFile ini(path);
  // The results are combined with &=, so every key is still written after a failure, and the
  // result is false if any single write failed.
  bool ok = ini.WriteBool(kSettings, QStringLiteral("BigPic"), BigPic);
  ok &= ini.WriteBool(kSettings, QStringLiteral("MiddlePic"), MiddlePic);
  ok &= ini.WriteBool(kSettings, QStringLiteral("SmallPic"), SmallPic);
  ok &= ini.WriteBool(kSettings, QStringLiteral("OriginalPic"), OriginalPic);
  ok &= ini.WriteString(kSettings, QStringLiteral("Email"), Email);
  ok &= ini.WriteBool(kSettings, QStringLiteral("PrintFileName"), PrintFileName);
  ok &= ini.WriteBool(kSettings, QStringLiteral("CenterImages"), CenterImages);
  ok &= ini.WriteBool(kSettings, QStringLiteral("PrintFooter"), PrintFooter);
  ok &= ini.WriteBool(kSettings, QStringLiteral("PrintText"), PrintText);
  ok &= ini.WriteBool(kSettings, QStringLiteral("Shadow"), Shadow);
  return ok;
}

void TAlbumSettings::Load(const QString& path) {
  const IniFile ini(path);
  const QString text = QStringLiteral("Text"), text2 = QStringLiteral("Text2");
  Title = ini.ReadString(text, QStringLiteral("Text"), QString());
  TitleFontName = FontText(ini.ReadString(text, QStringLiteral("FontName"), QString()));
  TitleColor = HexToColor(ColourText(ini.ReadString(text, QStringLiteral("FontColor"), QString())));
  // The title size is kept within 6 to 72 and the text size within 6 to 24, whatever the file
  // holds.
  TitleSize = std::clamp(ini.ReadInteger(text, QStringLiteral("Size"), 14), 6, 72);
  TextFontName = FontText(ini.ReadString(text2, QStringLiteral("FontName"), QString()));
  TextColor = HexToColor(ColourText(ini.ReadString(text2, QStringLiteral("FontColor"), QString())));
  TextSize = std::clamp(ini.ReadInteger(text2, QStringLiteral("Size"), 12), 6, 24);
  Background = ini.ReadString(kSettings, QStringLiteral("BKGImage"), QString());
  // A background path whose file no longer exists is cleared, so the album does not refer to a
  // missing picture.
  if (!Background.isEmpty() && !QFileInfo::exists(Background)) Background.clear();
}

bool TAlbumSettings::Save(const QString& path) const {
  IniFile ini(path);
  const QString text = QStringLiteral("Text"), text2 = QStringLiteral("Text2");
  bool ok = ini.WriteString(text, QStringLiteral("Text"), Title);
  ok &= ini.WriteString(text, QStringLiteral("FontName"), TitleFontName);
  ok &= ini.WriteString(text, QStringLiteral("FontColor"), ColorToHex(TitleColor));
  ok &= ini.WriteInteger(text, QStringLiteral("Size"), TitleSize);
  ok &= ini.WriteString(text2, QStringLiteral("FontName"), TextFontName);
  ok &= ini.WriteString(text2, QStringLiteral("FontColor"), ColorToHex(TextColor));
  ok &= ini.WriteInteger(text2, QStringLiteral("Size"), TextSize);
  ok &= ini.WriteString(kSettings, QStringLiteral("BKGImage"), Background);
  return ok;
}

QStringList BuildMailText(const TMailTexts& texts, const QString& dateText, int64_t totalBytes) {
  // Example: 1,234,567 bytes gives "1.23", which becomes "1,23" when DecimalPoint is ','.
  QString size = QString::number(double(totalBytes) / 1000000.0, 'f', 2).rightJustified(4, QLatin1Char(' '));
  size.replace(QLatin1Char('.'), texts.DecimalPoint);
  QStringList lines{texts.PicturesOf + dateText, QStringLiteral(" "), texts.SizeLead + size + texts.SizeUnit};
  // The comparison is strict, so exactly 2,000,000 bytes gives no warning.
  if (totalBytes > 2000000) lines << texts.TooLarge;
  return lines;
}

bool ResizeForMail(const QString& file, int longSide) {
  ImageFileInfo info;
  QString error;
  // A non-positive side, an unreadable header or a zero dimension returns false before the file is
  // touched.
  if (longSide <= 0 || !ReadImageFileInfo(file, &info, &error) || info.width <= 0 || info.height <= 0) return false;
  // Example: 4000x3000 with longSide 600 gives ratio 1.333, so 600x450. A 3000x4000 portrait gives
  // round(0.75 * 600) = 450 wide and 600 high.
  const double ratio = double(info.width) / double(info.height);
  const int width = ratio >= 1 ? longSide : std::max(1, int(std::lround(ratio * longSide)));
  const int height = ratio >= 1 ? std::max(1, int(std::lround(longSide / ratio))) : longSide;
  // A large JPEG is decoded reduced, never below the size it is made.
  LeadPicture picture;
  // The target size is passed to the loader so that it can decode a large picture already reduced.
  if (!LoadPrintSource(picture, file, QSize(width, height)) || picture.Size(width, height, 4) != LeadStatus::SUCCESS)
    return false;
  // The resized picture is written as JPEG over the same file.
  return picture.Save(file, FileFormat::JPEG_422, 24, 2) == LeadStatus::SUCCESS;
}

TMailAttachments PrepareMailAttachments(const QStringList& displayNames, const QStringList& workingNames,
                                        const QString& workDir, const QString& mailDir, int longSide,
                                        const std::function<void(int)>& progress) {
  TMailAttachments result;
  const int n = int(displayNames.size());
  for (int i = 0; i < n; ++i) {
    // Progress is reported before each picture, so four pictures report 0, 25, 50 and 75, then 100
    // after the loop.
    if (progress) progress(int(std::lround(double(i) / n * 100.0)));
    const QString& display = displayNames[i];
    // value(i) yields an empty name when workingNames is shorter than displayNames, so the name is
    // then derived from the display name.
    QString working = workingNames.value(i);
    if (working.isEmpty()) working = WorkingNameOf(display);
    const QString source = workDir + working;
    const QString target = mailDir + working;
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    // Short-circuiting skips the resize when the copy fails, and kMailUnchanged skips it entirely.
    const bool ok = QFile::copy(source, target) && (longSide == kMailUnchanged || ResizeForMail(target, longSide));
    if (!ok) {
      // The run stops at the first failure. Only the failing copy is deleted; earlier copies stay
      // in mailDir and in Files.
      QFile::remove(target);
      result.FailedPicture = display;
      return result;
    }
    result.Files << target;
    // The size is measured after resizing, so the total reflects what will actually be attached.
    result.TotalBytes += GetFileSize64(target, 0);
  }
  if (progress) progress(100);
  return result;
}
