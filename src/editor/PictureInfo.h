#pragma once
// The texts the editor shows about a picture file beside its list: the file size in bytes and
// in kB, MB or GB, and the camera data of its EXIF block as the memo below the view lists it.

#include <QLocale>
#include <QString>
#include <QStringList>

class TExif;

// "1.234.567  bytes  (1,18 MB)": the digits grouped in threes by "." (in every language), then
// from 1024 bytes the value in kB, MB or GB with two decimals in `locale`, without a group
// separator. A size below zero (a missing file) gives "-".
QString FormatFileSize(qint64 bytes, const QLocale& locale);

// The nine memo lines of an EXIF block: description, make, model, orientation, rights notice,
// date and time, date and time of capture, of digitizing, and the user comment.
QStringList ExifMemoLines(const TExif& exif);
