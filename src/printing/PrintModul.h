#pragma once
// What the print module works out without a window: the custom picture sizes, the picture lines
// it is handed, the per-picture album texts, its two settings files, and the e-mail copies with
// their mail text.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/os/TColor.h"

// Report units of 13 cm.
inline constexpr int kUnitsPer13Cm = 495;
inline constexpr int kMailUnchanged = 999999;

// The picture size of a custom entry: "," counts as ".", centimetres are capped at 19, inches at
// 7, anything below 1 is raised to 1; text that is no number keeps 495.
int CustomPictureSize(const QString& text, bool inch);

// One line of the module's entry list: thumbnail path, display name and text, split at "|" (the
// text keeps any further "|"), each trimmed.
struct TPrintListEntry {
  QString Thumbnail;
  QString DisplayName;
  QString Text;
};
TPrintListEntry ReadPrintListEntry(const QString& line);
QString PrintListEntryLine(const QString& thumbnail, const QString& displayName);

// "photoalbum-texts.ini": one line per picture text, key and text joined by "|".
class TAlbumTexts {
 public:
  explicit TAlbumTexts(QString path) : path_(std::move(path)) {}
  // Reads the file into memory (nothing when it does not exist).
  void Load();
  void Forget() { lines_.clear(); }
  // The text of the last line with this key, or `def`.
  QString LookupAlbumText(const QString& def, const QString& key) const;
  // Replaces every line of the key (or appends one) and writes the file whole.
  bool StoreAlbumText(const QString& text, const QString& key);

 private:
  QString path_;
  QStringList lines_;
};

// "printmodul.ini", section "SETTINGS".
struct TPrintModuleSettings {
  bool BigPic = false;
  bool MiddlePic = false;
  bool SmallPic = false;
  bool OriginalPic = false;
  QString Email;
  bool PrintFileName = true;
  bool CenterImages = false;
  bool PrintFooter = true;
  bool PrintText = true;
  bool Shadow = false;

  // The mail size the ticked size button stands for (400 when none is).
  int MailLongSide() const;
  // False (values unchanged) when the file does not exist.
  bool Load(const QString& path);
  bool Save(const QString& path) const;
};

// "photoalbum.ini": the album title, both fonts and the background picture.
struct TAlbumSettings {
  QString Title;
  QString TitleFontName = QStringLiteral("Arial Black");
  TColor TitleColor = TColor(0);
  int TitleSize = 14;
  QString TextFontName = QStringLiteral("Arial Black");
  TColor TextColor = TColor(0);
  int TextSize = 12;
  QString Background;  // dropped when the file does not exist

  void Load(const QString& path);
  bool Save(const QString& path) const;
};

// The texts of a mail in the module's language (IDS_10 .. IDS_13).
struct TMailTexts {
  QString PicturesOf;   // "Pictures of "
  QString SizeLead;     // "E-Mail size: "
  QString SizeUnit;     // " MB"
  QString TooLarge;     // the oversized warning
  QChar DecimalPoint = QLatin1Char('.');
};
// The mail's lines: date line, blank, size line (megabytes with two decimals, at least four
// characters), and the warning when the total exceeds 2,000,000 bytes.
QStringList BuildMailText(const TMailTexts& texts, const QString& dateText, int64_t totalBytes);

// Resizes the picture file so its long side is `longSide` (bicubic, also enlarging) and writes it
// back as JPEG. False, the file untouched, when it cannot be read or written.
bool ResizeForMail(const QString& file, int longSide);

// The e-mail copies of the ticked pictures: each working copy is copied into `mailDir` and, unless
// `longSide` is kMailUnchanged, resized there.
struct TMailAttachments {
  QStringList Files;
  int64_t TotalBytes = 0;
  QString FailedPicture;  // the display name of a picture that could not be prepared
  bool Ok() const { return FailedPicture.isEmpty(); }
};
// `workingNames[i]` is the working copy of `displayNames[i]` (mapped from the display name when
// empty). `progress` gets round(i / n * 100) before each picture.
TMailAttachments PrepareMailAttachments(const QStringList& displayNames, const QStringList& workingNames,
                                        const QString& workDir, const QString& mailDir, int longSide,
                                        const std::function<void(int)>& progress = {});
