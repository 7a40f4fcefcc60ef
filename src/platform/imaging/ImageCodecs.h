#pragma once
// Reading and writing picture files. The format is found from the content (magic bytes), never
// from the file name. Every save goes through a temporary file in the target folder and a rename,
// so a failed save leaves the old file as it was.

#include "platform/imaging/ImageTypes.h"
#include "platform/os/RegularFile.h"
#include "platform/os/Result.h"
#include "platform/os/TextFiles.h"

#include <QByteArray>
#include <QImage>
#include <QString>

struct DecodedImage {
  QImage image;        // RGB32 or ARGB32 (an opaque two-colour picture: Format_Mono); null on failure
  ImageFileInfo info;  // filled as far as the header could be read
  QString error;       // why the picture could not be read, in the library's words
  Reason reason = Reason::None;  // the same as an id
  bool ok() const { return !image.isNull(); }
  Failure failure() const { return Failure{reason, error}; }
};

// Picture files larger than this are refused before they are read.
inline constexpr qint64 kMaxImageFileBytes = qint64(2000) * 1024 * 1024;

// A picture file opened for reading. Every reader of picture files opens them through here (or
// ReadPictureFile): only a regular file of at most kMaxImageFileBytes is opened, without blocking,
// so a pipe, a device or a folder named like a picture is refused at once (Reason::CannotOpen) and
// a larger file too (Reason::FileTooLarge); the detail is the path.
class PictureFile : public RegularFile {
 public:
  explicit PictureFile(const QString& path) : RegularFile(path, kMaxImageFileBytes) {}
};
// The bytes of a whole picture file, or why it cannot be read.
Result<QByteArray> ReadPictureFile(const QString& path);
// The library's account of such a failure ("The file ... cannot be opened.").
QString PictureFileFailureText(const Failure& failure);

ImageKind SniffImageKind(const uchar* data, size_t size);
ImageKind SniffImageKind(const QByteArray& bytes);

// Header only: size, depth, compression and format code.
bool ReadImageInfo(const QByteArray& bytes, ImageFileInfo* info, QString* error);
// From the file's first bytes; the whole file is read only when they do not hold the header.
bool ReadImageFileInfo(const QString& path, ImageFileInfo* info, QString* error);
// The same facts read from the file's start where that suffices (a JPEG's header lies before its
// first scan), so a large photograph is not read whole.
bool ReadImageFileHeaderInfo(const QString& path, ImageFileInfo* info, QString* error);
// The same as results: the header's facts, or why they could not be read.
Result<ImageFileInfo> ReadImageInfo(const QByteArray& bytes);
Result<ImageFileInfo> ReadImageFileInfo(const QString& path);
// Width and height of a JPEG file from its header, without decoding.
bool ReadJpegFileSize(const QString& path, int* width, int* height);

DecodedImage DecodeImage(const QByteArray& bytes);
// DecodeImage's picture a row at a time into `sink` (PictureRows.h), never held whole; `info` and
// `failure` as DecodeImage fills them.
class RowSink;
bool DecodeImageRows(const QByteArray& bytes, RowSink& sink, ImageFileInfo* info, Failure* failure);
DecodedImage LoadImageFile(const QString& path);
// Decodes to exactly width x height: a JPEG at the smallest DCT scale M/8 that is still at least
// that large, then resampled. PNG, BMP, TIFF and GIF pictures larger than that on both sides are
// reduced while their rows are decoded, so that the whole picture is never held (the result
// matches the whole picture reduced within a level per channel); others are decoded and resampled.
DecodedImage DecodeImageResized(const QByteArray& bytes, int width, int height);
// The same for a file.
DecodedImage LoadImageFileResized(const QString& path, int width, int height);
// The framework JPEG class's reduced decode: scale 1/denom with denom 1, 2, 4 or 8.
DecodedImage LoadJpegFileScaled(const QString& path, int denom);
// The same from a JPEG file's bytes. Every byte of the picture's data is read at any scale, so a
// picture that decodes reduced decodes whole (`info.truncated` tells when its data ends early).
DecodedImage DecodeJpegScaled(const QByteArray& bytes, int denom);

// EncodeJpeg(DecodeImage(bytes).image, quality, subsampling, grey), with `onWhite` the picture's
// transparent parts painted on white first (as a QPainter paints it on a white picture), a row at
// a time from the decoder to the encoder: the decoded picture is never held whole. `info` as
// DecodeImageRows fills it; empty data and `failure` when the picture cannot be read or written.
enum class JpegSubsampling;
QByteArray ReencodeJpeg(const QByteArray& bytes, int quality, JpegSubsampling subsampling, bool grey, bool onWhite,
                        ImageFileInfo* info, Failure* failure);
// EncodeImage(DecodeImage(bytes).image, formatCode, bits, qualityFactor, ..., density) in the same
// way for the JPEG format code 23; the other formats are decoded whole. `density`: the picture's
// own when null.
QByteArray ReencodeImage(const QByteArray& bytes, int formatCode, int bits, int qualityFactor, ImageFileInfo* info,
                         Failure* failure, const PictureDensity* density = nullptr);

// Encodes for one of the control's format codes: 23 JPEG 4:2:2 (bits 24, or 8 for grey; quality
// factor as the control maps it), 17 TIFF LZW (24 or 8), 2 GIF (1..8 bits), 6 BMP (24 or 32),
// 75 PNG (24, or 32 with alpha). A known density is written as the file's resolution.
QByteArray EncodeImage(const QImage& image, int formatCode, int bits, int qualityFactor, QString* error,
                       const PictureDensity& density = {});
// Returns a LeadStatus value. Files of the session's work folder are written with WriteMode::Session.
int SaveImageFile(const QImage& image, const QString& path, int formatCode, int bits, int qualityFactor,
                  QString* error = nullptr, WriteMode mode = WriteMode::Durable);
// The same, carrying the source's resolution into every format and its camera data into a JPEG
// or a TIFF it writes.
struct PictureMetadata;
int SaveImageFile(const QImage& image, const QString& path, int formatCode, int bits, int qualityFactor,
                  const PictureMetadata& metadata, QString* error = nullptr, WriteMode mode = WriteMode::Durable);

// The framework JPEG class's save: quality 0..100, 4:2:0.
// Its default quality, for the saves that name none.
inline constexpr int kJpegClassDefaultQuality = 90;
bool SaveJpegFile(const QImage& image, const QString& path, int quality, QString* error = nullptr,
                  WriteMode mode = WriteMode::Durable);
bool SavePngFile(const QImage& image, const QString& path, bool keepAlpha, QString* error = nullptr,
                 WriteMode mode = WriteMode::Durable, const PictureDensity& density = {});
// The same with the reason of a failure: Reason::CannotWrite (the encoder's or the system's words as
// the detail) or Reason::NotRegularFile.
Result<> WritePngFile(const QImage& image, const QString& path, bool keepAlpha, WriteMode mode = WriteMode::Durable,
                      const PictureDensity& density = {});
