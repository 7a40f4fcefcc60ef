#pragma once
// File routines of the picture list: working copies, list thumbnails, the view's size cap and the
// small conversions between JPEG, PNG and BMP files. No windows involved; the editor calls them.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/os/Result.h"
#include "platform/os/TextFiles.h"

// Pictures larger than this on either edge are shown reduced.
inline constexpr int kViewEdgeCap = 3600;
// Long edge of the list thumbnails.
inline constexpr int kListThumbEdge = 100;

// True when the file starts with "BM" (bitmap data, whatever its name says).
bool IsBmpFile(const QString& path);

// The size whose long edge is `edge`: each side multiplied by edge / long edge and rounded (half
// to even); smaller pictures are enlarged. Never below 1 x 1.
QSize LongEdgeSize(int width, int height, int edge);
// The size the view shows a picture at: within kViewEdgeCap it stays, above it the long edge
// becomes kViewEdgeCap.
QSize ViewSizeFor(int width, int height);
// The DCT reduction (1, 2, 4 or 8) a JPEG of `fileBytes` is decoded at for a list thumbnail: the
// file size's choice, reduced further while the decoded picture of the declared width x height
// would still be larger than the view shows (a small file may declare a huge picture).
int JpegThumbnailDenominator(qint64 fileBytes, int width = 0, int height = 0);

// The thumbnail (long edge `edge`) of a picture file whose bytes are `bytes`, as JPEG data; empty
// when the picture cannot be read. JPEG files (`jpegName`: the name ends in ".jpg" or ".jpeg", and
// the data is no bitmap) are decoded at the reduction JpegThumbnailDenominator chooses and written
// with quality 85; other pictures are loaded, resized bicubically and written as JPEG (format 23,
// quality factor 4).
QByteArray ThumbnailBytes(const QByteArray& bytes, bool jpegName, int edge);
// Writes the thumbnail of `file` to `target` (a session file). False when the picture cannot be
// read or written.
bool MakeThumbnailFile(const QString& file, const QString& target, int edge);

// Reads the JPEG `source`, stretches it to long edge `edge` and writes it to `target` with the
// JPEG class at quality 95.
bool ScaleFileToLongEdge(const QString& source, const QString& target, int edge);
// The same to exactly `size` (a reduced copy going back to the size it was made from).
bool ScaleFileToSize(const QString& source, const QString& target, QSize size);
// The picture painted on white: transparent parts become white, the result has no alpha.
QImage OnWhite(const QImage& picture);
// Loads a PNG, puts it on white (transparency becomes white) and writes it as JPEG, quality 99.
Result<> PngFileToJpeg(const QString& source, const QString& target);
// Loads a bitmap file and writes it as PNG (a user's file).
Result<> BmpFileToPng(const QString& source, const QString& target);
// Loads the bitmap file `path` and writes it as JPEG with `quality` beside it, named with ".jpg".
bool BmpFileToJpeg(const QString& path, int quality);
// The three above and ScaleFileToLongEdge write session files (working copies and exchange
// files: WriteMode::Session); BmpFileToPng writes the user's file with the flush to disk.

// The same folder, compared upper-cased and without a trailing "/" (an empty path is no folder).
bool SameFolderPath(const QString& a, const QString& b);

// Copies a file's bytes over `target` through a temporary file and a rename; the copy is writable.
// WriteMode::Session for copies in the session's folders. CannotRead (the source) or CannotWrite
// (with the system's reason) when it fails.
Result<> CopyFileOver(const QString& source, const QString& target, WriteMode mode = WriteMode::Durable);

// Whether the pixels of the picture file `path` can be read: it is decoded (a JPEG reduced, which
// still reads all of its data). A picture whose data ends early passes; why not otherwise.
Result<> CheckPictureFile(const QString& path);

// A working copy just made.
struct MadeWorkingCopy {
  QString path;             // the working copy
  bool partlyRead = false;  // the picture's data ends early: only its first part could be decoded
  QByteArray thumbnail;     // its list thumbnail's JPEG data, when one was asked for and could be made
};

// Makes the working copy of `sourcePath` in `workDir` (ends in "/") by the naming table: byte
// copies for ".jpg" and ".jpeg", JPEG conversions (format 23, 24 bits, quality factor 4) for the
// others, which keep the camera data of a TIFF (or of JPEG data under another name), PNG through
// "FromPng.jpg" data so that transparency becomes white. Only a picture whose
// pixels can be decoded gets a working copy: a byte copy is decoded too (reduced, which reads all
// of its data). Gives the working copy, or why none was made (Reason::NothingToOpen for a name the
// editor does not open or a file that is not there); a failure leaves no working copy behind.
Result<MadeWorkingCopy> MakeWorkingCopyFile(const QString& sourcePath, const QString& workDir);
// The bytes of a picture to be opened: Reason::NothingToOpen for a name the editor does not open
// or a file that is not there, ReadPictureFile's refusal for anything else that is no regular
// picture file (a pipe or a device is never waited on).
Result<QByteArray> ReadPictureSource(const QString& sourcePath);
// The same from the source file's bytes, read once by the caller; with `thumbEdge` above 0 the
// list thumbnail of that long edge is made as well (a JPEG's from the decode that checks it). Safe
// to run for several pictures at once on other threads.
Result<MadeWorkingCopy> MakeWorkingCopyFromBytes(const QString& sourcePath, const QByteArray& bytes,
                                                 const QString& workDir, int thumbEdge = 0);
