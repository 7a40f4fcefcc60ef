/*
 * Finds a picture's format from its first bytes and hands header reading, whole decoding,
 * row-by-row decoding and encoding to the JPEG, PNG, BMP, GIF or TIFF codec. Every failure becomes
 * a Reason through ReasonOfFailure, which weighs the format, the codec's text and the header's
 * size. Resized loads take one of three paths: a JPEG decoded at a reduced DCT scale, a row-wise
 * reduction through a PictureReducer, or a whole decode followed by resampling. Saves check the
 * format code and depth with CheckSaveBits, encode to bytes, and let WriteEncoded write the file
 * atomically and turn the outcome into a LeadStatus value.
 */
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/PictureMetadata.h"

#include "platform/imaging/GifCodec.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PictureRows.h"
#include "platform/imaging/PngBmpCodec.h"
#include "platform/imaging/TiffCodec.h"
#include "platform/os/TextFiles.h"

#include <cstring>

namespace {

// Keeps ReadPictureFile's reason but replaces its detail, which is the path, with the full
// sentence from PictureFileFailureText.
bool ReadWholeFile(const QString& path, QByteArray* bytes, Failure* failure) {
  Result<QByteArray> read = ReadPictureFile(path);
  if (!read) {
    *failure = Fail(read.reason(), PictureFileFailureText(read.failure()));
    return false;
  }
  *bytes = *read;
  return true;
}

// Fills only reason and error and leaves the image null, so the caller's r.ok() is false.
bool ReadWholeFile(const QString& path, QByteArray* bytes, DecodedImage* r) {
  Failure failure;
  if (ReadWholeFile(path, bytes, &failure)) return true;
  r->reason = failure.reason;
  r->error = failure.detail;
  return false;
}

// Only a view into the array's storage, so the pointer is valid only while `b` lives unchanged.
const uchar* Data(const QByteArray& b) { return reinterpret_cast<const uchar*>(b.constData()); }

QString UnknownFormatText() { return QStringLiteral("The file is not a picture in a known format."); }
// ReasonOfFailure compares codec text with this exact string, so it is the only text that
// classifies as Reason::NoMemory.
const QString kNoMemoryText = QStringLiteral("Not enough memory for the picture.");

// Why a picture of `kind` whose header said `info` could not be read or decoded; `text` is the
// codec's account.
Reason ReasonOfFailure(ImageKind kind, const ImageFileInfo& info, const QString& text) {
  // The order of tests decides the reason: an unknown format wins, then any size refusal, then
  // memory; everything else counts as damage. A header with positive sides that CheckPictureSize
  // refuses gives TooManyPixels, whatever the codec said.
  if (kind == ImageKind::Unknown) return Reason::UnknownFormat;
  if (IsPictureSizeRefusal(text) || (info.width > 0 && info.height > 0 && !CheckPictureSize(info.width, info.height)))
    return Reason::TooManyPixels;
  if (text == kNoMemoryText) return Reason::NoMemory;
  return Reason::Damaged;
}

}  // namespace

Result<QByteArray> ReadPictureFile(const QString& path) { return ReadRegularFile(path, kMaxImageFileBytes); }

QString PictureFileFailureText(const Failure& failure) {
  switch (failure.reason) {
    case Reason::CannotOpen: return QStringLiteral("The file \"%1\" cannot be opened.").arg(failure.detail);
    case Reason::FileTooLarge: return QStringLiteral("The file \"%1\" is too large.").arg(failure.detail);
    default: return QStringLiteral("The file \"%1\" cannot be read.").arg(failure.detail);
  }
}

// Each test first checks that enough bytes exist, so a 5-byte "GIF89" is Unknown. A BMP needs 18
// bytes besides its "BM".
ImageKind SniffImageKind(const uchar* d, size_t n) {
  if (!d) return ImageKind::Unknown;
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageKind::Jpeg;
  if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return ImageKind::Png;
  if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) return ImageKind::Gif;
  if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0)) return ImageKind::Tiff;
  if (n >= 18 && d[0] == 'B' && d[1] == 'M') return ImageKind::Bmp;
  return ImageKind::Unknown;
}

ImageKind SniffImageKind(const QByteArray& bytes) { return SniffImageKind(Data(bytes), size_t(bytes.size())); }

namespace {

// The header probe of `bytes`, the beginning (or all) of a file of `fileSize` bytes.
bool ReadInfo(const QByteArray& bytes, size_t fileSize, ImageFileInfo* info, Failure* failure) {
  const uchar* d = Data(bytes);
  const size_t n = size_t(bytes.size());
  const ImageKind kind = SniffImageKind(d, n);
  QString text;
  // The codecs get a null error pointer when no failure is wanted, which is how ReadFileInfo's
  // first, silent probe runs.
  QString* error = failure ? &text : nullptr;
  bool ok = false;
  switch (kind) {
    case ImageKind::Jpeg: ok = ReadJpegInfo(d, n, info, error); break;
    case ImageKind::Png: ok = ReadPngInfo(d, n, info, error, fileSize); break;
    case ImageKind::Bmp: ok = ReadBmpInfo(d, n, info, error, fileSize); break;
    case ImageKind::Gif: ok = ReadGifInfo(d, n, info, error); break;
    case ImageKind::Tiff: ok = ReadTiffInfo(d, n, info, error); break;
    case ImageKind::Unknown: text = UnknownFormatText(); break;
  }
  // With a null `info`, a default header is classified, so only the format and the codec text
  // decide the reason.
  if (!ok && failure) *failure = Fail(ReasonOfFailure(kind, info ? *info : ImageFileInfo(), text), text);
  return ok;
}

// The header of a picture file from its first bytes. Headers end early in the file (a JPEG's
// before its first scan, even after large EXIF blocks); a TIFF's directory may lie anywhere, so
// when the beginning does not answer, the whole file is read.
bool ReadFileInfo(const QString& path, ImageFileInfo* info, Failure* failure, qint64 head) {
  // The first probe runs without a failure, so a header cut off by the head limit is never
  // reported. Only the final probe, on the longer bytes, reports. For example, a 10 MB TIFF whose
  // directory lies at its end fails on the first 256 KiB and is then read whole.
  PictureFile file(path);
  const auto failed = [&](const Failure& why) {
    if (failure) *failure = Fail(why.reason, PictureFileFailureText(why));
    return false;
  };
  if (!file.IsOpen()) return failed(file.failure());
  Result<QByteArray> start = file.Read(head);
  if (!start) return failed(start.failure());
  QByteArray bytes = *start;
  // PNG and BMP readers get the true file size, even though only the head is in `bytes`.
  if (ReadInfo(bytes, size_t(file.Size()), info, nullptr)) return true;
  // A read that filled all `head` bytes may have stopped short of the end; a shorter one already
  // reached the end, so reading again would add nothing.
  if (bytes.size() == head) {
    const Result<QByteArray> rest = file.ReadRest();
    if (!rest) return failed(rest.failure());
    bytes += *rest;
  }
  // Here `bytes` holds the whole file, so its size is the file size.
  return ReadInfo(bytes, size_t(bytes.size()), info, failure);
}

// The error text is copied only on failure, so a caller's string is left as it was on success.
bool Detailed(bool ok, const Failure& failure, QString* error) {
  if (!ok && error) *error = failure.detail;
  return ok;
}

}  // namespace

bool ReadImageInfo(const QByteArray& bytes, ImageFileInfo* info, QString* error) {
  Failure failure;
  return Detailed(ReadInfo(bytes, size_t(bytes.size()), info, &failure), failure, error);
}

bool ReadImageFileInfo(const QString& path, ImageFileInfo* info, QString* error) {
  Failure failure;
  // A 256 KiB head; most headers end well within it.
  return Detailed(ReadFileInfo(path, info, &failure, 256 * 1024), failure, error);
}

Result<ImageFileInfo> ReadImageInfo(const QByteArray& bytes) {
  ImageFileInfo info;
  Failure failure;
  if (!ReadInfo(bytes, size_t(bytes.size()), &info, &failure)) return failure;
  return info;
}

Result<ImageFileInfo> ReadImageFileInfo(const QString& path) {
  ImageFileInfo info;
  Failure failure;
  if (!ReadFileInfo(path, &info, &failure, 256 * 1024)) return failure;
  return info;
}

bool ReadImageFileHeaderInfo(const QString& path, ImageFileInfo* info, QString* error) {
  {
    // The inner block ends this PictureFile's lifetime before the fallback opens the path again.
    // Any miss (not opened, not a JPEG, a header past 1 MiB) falls through to the general reader.
    PictureFile file(path);
    const Result<QByteArray> head = file.Read(1024 * 1024);
    if (head && SniffImageKind(*head) == ImageKind::Jpeg && ReadJpegInfo(Data(*head), size_t(head->size()), info, nullptr))
      return true;
  }
  return ReadImageFileInfo(path, info, error);
}

bool ReadJpegFileSize(const QString& path, int* width, int* height) {
  ImageFileInfo info;
  // A non-JPEG file returns false and leaves width and height untouched.
  if (!ReadFileInfo(path, &info, nullptr, 1024 * 1024) || info.kind != ImageKind::Jpeg) return false;
  if (width) *width = info.width;
  if (height) *height = info.height;
  return true;
}

DecodedImage DecodeImage(const QByteArray& bytes) {
  DecodedImage r;
  const uchar* d = Data(bytes);
  const size_t n = size_t(bytes.size());
  // The kind is set before decoding, so a failure still reports which format was tried.
  r.info.kind = SniffImageKind(d, n);
  switch (r.info.kind) {
    // Numerator 1 over denominator 1: the JPEG at full size.
    case ImageKind::Jpeg: r.image = DecodeJpeg(d, n, 1, 1, &r.info, &r.error); break;
    case ImageKind::Png: r.image = DecodePng(d, n, &r.info, &r.error); break;
    case ImageKind::Bmp: r.image = DecodeBmp(d, n, &r.info, &r.error); break;
    case ImageKind::Gif: r.image = DecodeGif(d, n, &r.info, &r.error); break;
    case ImageKind::Tiff: r.image = DecodeTiff(d, n, &r.info, &r.error); break;
    case ImageKind::Unknown: r.error = UnknownFormatText(); break;
  }
  if (r.ok()) {
    // Success drops any text a codec left behind, so a non-empty error always means failure.
    r.error.clear();
  } else {
    // The fallback text gives ReasonOfFailure something to classify; it then yields Damaged unless
    // the size is refused.
    if (r.error.isEmpty()) r.error = QStringLiteral("The picture could not be read.");
    r.reason = ReasonOfFailure(r.info.kind, r.info, r.error);
  }
  return r;
}

bool DecodeImageRows(const QByteArray& bytes, RowSink& sink, ImageFileInfo* info, Failure* failure) {
  const uchar* d = Data(bytes);
  const size_t n = size_t(bytes.size());
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  *inf = ImageFileInfo();
  inf->kind = SniffImageKind(d, n);
  QString error;
  bool ok = false;
  switch (inf->kind) {
    case ImageKind::Jpeg: ok = DecodeJpegRows(d, n, sink, inf, &error); break;
    case ImageKind::Png: ok = DecodePngRows(d, n, sink, inf, &error); break;
    case ImageKind::Bmp: ok = DecodeBmpRows(d, n, sink, inf, &error); break;
    case ImageKind::Gif: ok = DecodeGifRows(d, n, sink, inf, &error); break;
    case ImageKind::Tiff: ok = DecodeTiffRows(d, n, sink, inf, &error); break;
    case ImageKind::Unknown: error = UnknownFormatText(); break;
  }
  if (ok) return true;
  if (error.isEmpty()) error = QStringLiteral("The picture could not be read.");
  if (failure) *failure = Fail(ReasonOfFailure(inf->kind, *inf, error), error);
  return false;
}

DecodedImage LoadImageFile(const QString& path) {
  DecodedImage r;
  QByteArray bytes;
  if (!ReadWholeFile(path, &bytes, &r)) return r;
  return DecodeImage(bytes);
}

namespace {

// A failed load names its reason by what the codec reported.
DecodedImage Classified(DecodedImage r) {
  // Only a reason still None is filled, so reasons set earlier (a file read failure, a refused
  // target size) are kept.
  if (!r.ok() && r.reason == Reason::None) r.reason = ReasonOfFailure(r.info.kind, r.info, r.error);
  return r;
}

// True when the picture of `bytes` is larger than width x height on one side and no smaller on
// the other: it is then reduced while its rows are decoded.
bool ReducedWhileDecoding(const QByteArray& bytes, int width, int height) {
  ImageFileInfo head;
  if (!ReadInfo(bytes, size_t(bytes.size()), &head, nullptr)) return false;
  // For a 4000 x 3000 picture, 800 x 600 and 800 x 3000 are true, while 5000 x 600 and 4000 x 3000
  // itself are false and go through a whole decode.
  return width <= head.width && height <= head.height && (width < head.width || height < head.height);
}

DecodedImage DecodeResized(const QByteArray& bytes, int width, int height) {
  DecodedImage r;
  // The target size is checked before any decoding, so a refused size never costs a decode.
  if (!CheckPictureSize(width, height, &r.error)) {
    r.reason = Reason::TooManyPixels;
    return r;
  }
  if (SniffImageKind(bytes) == ImageKind::Jpeg) {
    const uchar* d = Data(bytes);
    const size_t n = size_t(bytes.size());
    r.info.kind = ImageKind::Jpeg;
    if (!ReadJpegInfo(d, n, &r.info, &r.error)) return r;
    // m stays 8 (full size) when no smaller scale reaches the target. For a 4000 x 3000 JPEG and
    // 800 x 600, k = 1 gives sides near 500 x 375, too small, and k = 2 sides near 1000 x 750, so
    // m = 2.
    int m = 8;
    for (int k = 1; k <= 8; ++k) {
      if (JpegScaledSide(r.info.width, k, 8) >= width && JpegScaledSide(r.info.height, k, 8) >= height) {
        m = k;
        break;
      }
    }
    // The decoded picture is usually still larger than the target; the resampling below brings it
    // to size.
    r.image = DecodeJpeg(d, n, m, 8, &r.info, &r.error);
  } else if (ReducedWhileDecoding(bytes, width, height)) {
    PictureReducer reducer(width, height);
    Failure failure;
    // The reducer is the row sink, so the full-size picture is never held.
    if (DecodeImageRows(bytes, reducer, &r.info, &failure)) {
      r.image = reducer.Picture();
    } else {
      r.error = failure.detail;
      r.reason = failure.reason;
    }
    // Returns without the resampling below, so the reducer's picture is the result as it stands.
    return r;
  } else {
    r = DecodeImage(bytes);
  }
  if (!r.ok()) return r;
  if (r.image.width() != width || r.image.height() != height) {
    // Bilinear is used when each side shrinks at most by half, or grows. For 800 x 600, a 1000 x
    // 750 picture is mild (1600 >= 1000), while 2000 x 1500 goes through ResizeImage with
    // Resample.
    const bool mild = width * 2 >= r.image.width() && height * 2 >= r.image.height();
    r.image = mild ? ResizeBilinear(r.image, width, height) : ResizeImage(r.image, width, height, ResizeFlag::Resample);
    // A null result from resizing is taken as an allocation failure.
    if (r.image.isNull()) {
      r.error = kNoMemoryText;
      r.reason = Reason::NoMemory;
    }
  }
  return r;
}

DecodedImage LoadResized(const QString& path, int width, int height) {
  DecodedImage r;
  if (!CheckPictureSize(width, height, &r.error)) {
    r.reason = Reason::TooManyPixels;
    return r;
  }
  QByteArray bytes;
  if (!ReadWholeFile(path, &bytes, &r)) return r;
  return DecodeResized(bytes, width, height);
}

DecodedImage JpegScaled(const QByteArray& bytes, int denom) {
  DecodedImage r;
  // Only the JPEG scales 1/1, 1/2, 1/4 and 1/8 pass; any other denominator fails before decoding.
  if (denom != 1 && denom != 2 && denom != 4 && denom != 8) {
    r.error = QStringLiteral("Invalid JPEG scale.");
    r.reason = Reason::Damaged;
    return r;
  }
  r.info.kind = SniffImageKind(bytes);
  r.image = DecodeJpeg(Data(bytes), size_t(bytes.size()), 1, denom, &r.info, &r.error);
  return r;
}

DecodedImage LoadJpegScaled(const QString& path, int denom) {
  DecodedImage r;
  QByteArray bytes;
  if (!ReadWholeFile(path, &bytes, &r)) return r;
  return JpegScaled(bytes, denom);
}

}  // namespace

DecodedImage DecodeImageResized(const QByteArray& bytes, int width, int height) {
  return Classified(DecodeResized(bytes, width, height));
}

DecodedImage LoadImageFileResized(const QString& path, int width, int height) {
  return Classified(LoadResized(path, width, height));
}

DecodedImage LoadJpegFileScaled(const QString& path, int denom) { return Classified(LoadJpegScaled(path, denom)); }

DecodedImage DecodeJpegScaled(const QByteArray& bytes, int denom) { return Classified(JpegScaled(bytes, denom)); }

namespace {

// The depths each saving format accepts; -1 for a format that cannot be saved.
int CheckSaveBits(int formatCode, int bits) {
  // Bit depths each format code accepts: any other code is not supported, and a known code with
  // the wrong depth is an invalid parameter.
  switch (formatCode) {
    case FileFormat::JPEG_422:
    case FileFormat::TIF_LZW: return bits == 24 || bits == 8 ? LeadStatus::SUCCESS : LeadStatus::ERROR_INV_PARAMETER;
    case FileFormat::GIF: return bits >= 1 && bits <= 8 ? LeadStatus::SUCCESS : LeadStatus::ERROR_INV_PARAMETER;
    case FileFormat::BMP:
    case FileFormat::PNG: return bits == 24 || bits == 32 ? LeadStatus::SUCCESS : LeadStatus::ERROR_INV_PARAMETER;
    default: return LeadStatus::ERROR_NOT_SUPPORTED;
  }
}

QString SaveBitsText(int formatCode, int bits) {
  // Tells an unsupported format apart from an unsupported depth, as CheckSaveBits does.
  if (CheckSaveBits(formatCode, bits) == LeadStatus::ERROR_NOT_SUPPORTED)
    return QStringLiteral("Pictures cannot be saved in format %1.").arg(formatCode);
  return QStringLiteral("%1 bits per pixel cannot be saved in this format.").arg(bits);
}

}  // namespace

QByteArray EncodeImage(const QImage& image, int formatCode, int bits, int qualityFactor, QString* error,
                       const PictureDensity& density) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return {};
  }
  if (CheckSaveBits(formatCode, bits) != LeadStatus::SUCCESS) {
    if (error) *error = SaveBitsText(formatCode, bits);
    return {};
  }
  // The JPEG encoder takes any picture row by row; the others get the whole picture in a working format.
  if (formatCode == FileFormat::JPEG_422) {
    // A depth of 8 asks the encoder for grey. A known density is inserted into the encoded bytes
    // afterwards.
    const QByteArray jpeg = EncodeJpeg(image, JpegQualityFromFactor(qualityFactor), JpegSubsampling::S422, bits == 8, error);
    return density.Known() ? WithJpegMetadata(jpeg, PictureMetadata::OfDensity(density), image.width(), image.height())
                           : jpeg;
  }
  // The non-JPEG encoders get 32-bit pixels: ARGB32 when the picture has alpha, RGB32 otherwise.
  const QImage img = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                         ? image
                         : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB32);
  switch (formatCode) {
    case FileFormat::TIF_LZW: return EncodeTiffLzw(img, bits == 8, error, density);
    case FileFormat::GIF: return EncodeGif(img, bits, error);
    case FileFormat::BMP: return EncodeBmp(img, bits, error, density);
    // Only PNG reaches this default, since CheckSaveBits let five codes through; 32 bits keeps
    // alpha.
    default: return EncodePng(img, bits == 32, error, density);
  }
}

QByteArray ReencodeJpeg(const QByteArray& bytes, int quality, JpegSubsampling subsampling, bool grey, bool onWhite,
                        ImageFileInfo* info, Failure* failure) {
  JpegRowEncoder encoder(quality, subsampling, grey);
  RowsOnWhite white(encoder);
  Failure why;
  // With `onWhite`, rows pass through RowsOnWhite into the same encoder; otherwise they go
  // straight to the encoder.
  const bool decoded = DecodeImageRows(bytes, onWhite ? static_cast<RowSink&>(white) : encoder, info, &why);
  // The encoder's bytes are taken only after a complete decode, so a partly fed encoder yields
  // nothing.
  const QByteArray jpeg = decoded ? encoder.Bytes() : QByteArray();
  if (jpeg.isEmpty() && failure) {
    // The encoder's account comes first: a decoder stopped by it reports the encoder's words.
    if (!encoder.Error().isEmpty()) *failure = Fail(Reason::CannotWrite, encoder.Error());
    else if (!decoded) *failure = why;
    else *failure = Fail(Reason::CannotWrite, QStringLiteral("The JPEG picture could not be written."));
  }
  return jpeg;
}

QByteArray ReencodeImage(const QByteArray& bytes, int formatCode, int bits, int qualityFactor, ImageFileInfo* info,
                         Failure* failure, const PictureDensity* density) {
  ImageFileInfo local;
  ImageFileInfo* inf = info ? info : &local;
  // Only JPEG 4:2:2 at a valid depth takes the row path. Other formats, and invalid depths, decode
  // whole, and EncodeImage then reports the depth.
  if (formatCode != FileFormat::JPEG_422 || CheckSaveBits(formatCode, bits) != LeadStatus::SUCCESS) {
    const DecodedImage d = DecodeImage(bytes);
    *inf = d.info;
    if (!d.ok()) {
      if (failure) *failure = d.failure();
      return {};
    }
    QString text;
    const QByteArray out = EncodeImage(d.image, formatCode, bits, qualityFactor, &text, density ? *density : d.info.density);
    if (out.isEmpty() && failure) *failure = Fail(Reason::CannotWrite, text);
    return out;
  }
  // As EncodeImage encodes the decoded picture, with its resolution written after.
  const QByteArray jpeg = ReencodeJpeg(bytes, JpegQualityFromFactor(qualityFactor), JpegSubsampling::S422, bits == 8,
                                       false, inf, failure);
  // A density passed in overrides the one DecodeImageRows read from the source's header.
  const PictureDensity resolution = density ? *density : inf->density;
  if (jpeg.isEmpty() || !resolution.Known()) return jpeg;
  return WithJpegMetadata(jpeg, PictureMetadata::OfDensity(resolution), inf->width, inf->height);
}

static int WriteEncoded(const QByteArray& bytes, const QString& path, QString* error, WriteMode mode) {
  // Empty bytes mean the encoder failed and already wrote its text; nothing is written to disk.
  if (bytes.isEmpty()) return LeadStatus::ERROR_FILE_WRITE;
  // The system's reason is what the caller's message adds to its own words.
  const Result<> written = WriteFileAtomically(path, bytes, mode);
  if (!written) {
    if (error) *error = written.detail();
    // Only NotRegularFile has its own status; every other write failure is ERROR_FILE_WRITE.
    return written.reason() == Reason::NotRegularFile ? LeadStatus::ERROR_NOT_REGULAR_FILE : LeadStatus::ERROR_FILE_WRITE;
  }
  return LeadStatus::SUCCESS;
}

int SaveImageFile(const QImage& image, const QString& path, int formatCode, int bits, int qualityFactor,
                  QString* error, WriteMode mode) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return LeadStatus::ERROR_NO_BITMAP;
  }
  // The CheckSaveBits status itself is returned, so callers can tell ERROR_NOT_SUPPORTED from
  // ERROR_INV_PARAMETER.
  const int accepted = CheckSaveBits(formatCode, bits);
  if (accepted != LeadStatus::SUCCESS) {
    if (error) *error = SaveBitsText(formatCode, bits);
    return accepted;
  }
  return WriteEncoded(EncodeImage(image, formatCode, bits, qualityFactor, error), path, error, mode);
}

int SaveImageFile(const QImage& image, const QString& path, int formatCode, int bits, int qualityFactor,
                  const PictureMetadata& metadata, QString* error, WriteMode mode) {
  // With nothing to add, or input the plain save refuses, the plain overload gives the same result
  // and message.
  if (image.isNull() || metadata.IsEmpty() || CheckSaveBits(formatCode, bits) != LeadStatus::SUCCESS)
    return SaveImageFile(image, path, formatCode, bits, qualityFactor, error, mode);
  QByteArray bytes = EncodeImage(image, formatCode, bits, qualityFactor, error, metadata.Density());
  // The encoded bytes decide where camera data goes: JPEG and TIFF get it; other formats carry
  // only the density EncodeImage wrote.
  if (SniffImageKind(bytes) == ImageKind::Jpeg) bytes = WithJpegMetadata(bytes, metadata, image.width(), image.height());
  else if (SniffImageKind(bytes) == ImageKind::Tiff) bytes = WithTiffMetadata(bytes, metadata, image.width(), image.height());
  return WriteEncoded(bytes, path, error, mode);
}

bool SaveJpegFile(const QImage& image, const QString& path, int quality, QString* error, WriteMode mode) {
  // A quality below 1 is raised to 1; colour, 4:2:0.
  const QByteArray bytes = EncodeJpeg(image, quality < 1 ? 1 : quality, JpegSubsampling::S420, false, error);
  return WriteEncoded(bytes, path, error, mode) == LeadStatus::SUCCESS;
}

Result<> WritePngFile(const QImage& image, const QString& path, bool keepAlpha, WriteMode mode,
                      const PictureDensity& density) {
  QString text;
  const QByteArray bytes = EncodePng(image, keepAlpha, &text, density);
  // An encoder failure is CannotWrite with the encoder's text, and the file is not touched.
  if (bytes.isEmpty()) return Fail(Reason::CannotWrite, text);
  return WriteFileAtomically(path, bytes, mode);
}

bool SavePngFile(const QImage& image, const QString& path, bool keepAlpha, QString* error, WriteMode mode,
                 const PictureDensity& density) {
  const Result<> written = WritePngFile(image, path, keepAlpha, mode, density);
  if (!written && error) *error = written.detail();
  return written.ok();
}
