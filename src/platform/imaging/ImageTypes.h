#pragma once
// Shared vocabulary of the imaging layer: file-format codes, status results, what a load reports
// about a file, and the size limits every decoder enforces before it allocates.
//
// Pictures inside the layer are QImage::Format_RGB32 (opaque) or QImage::Format_ARGB32 (with
// alpha). Decoders hand out one of the two, except that opaque two-colour pictures of one bit per
// pixel (scanned pages, faxes) stay QImage::Format_Mono with their two colours: a page of 250
// megapixels then takes 31 MB instead of 1 GB. Every operation of the layer accepts them (and
// returns RGB32 or ARGB32).

#include <QString>
#include <cstdint>

// File-format codes of the imaging control (the numbers the status bar turns into names).
namespace FileFormat {
inline constexpr int GIF = 2;          // CompuServe GIF
inline constexpr int TIF = 3;          // TIFF, any compression but LZW
inline constexpr int BMP = 6;          // Windows BMP
inline constexpr int JFIF = 10;        // JPEG 4:4:4 or grey
inline constexpr int OS2_BMP = 14;     // OS/2 BMP
inline constexpr int TIF_LZW = 17;     // TIFF with LZW compression
inline constexpr int JPEG_411 = 21;    // JPEG with both directions subsampled (4:2:0)
inline constexpr int JPEG_422 = 23;    // JPEG with horizontal subsampling (4:2:2)
inline constexpr int PNG = 75;
inline constexpr int BMP_RLE = 84;     // compressed Windows BMP
}  // namespace FileFormat

// Status results of the control's operations: 1 is success, everything else is an error.
namespace LeadStatus {
inline constexpr int SUCCESS = 1;
inline constexpr int ERROR_NO_MEMORY = -1;
inline constexpr int ERROR_NO_BITMAP = -2;
inline constexpr int ERROR_INV_PARAMETER = -13;
inline constexpr int ERROR_FILE_OPEN = -14;
inline constexpr int ERROR_FILE_FORMAT = -9;
inline constexpr int ERROR_FILE_READ = -7;
inline constexpr int ERROR_FILE_WRITE = -8;
inline constexpr int ERROR_CORRUPT = -17;
inline constexpr int ERROR_TOO_LARGE = -18;
inline constexpr int ERROR_NO_REGION = -19;
inline constexpr int ERROR_NOT_SUPPORTED = -20;
// The target's name holds no regular file (a folder, a device, a pipe): it is not replaced.
inline constexpr int ERROR_NOT_REGULAR_FILE = -21;
}  // namespace LeadStatus

enum class ImageKind { Unknown, Jpeg, Png, Bmp, Gif, Tiff };

// A picture's resolution as its file states it, in the units of a JPEG's JFIF segment: 1 dots
// per inch, 2 dots per centimetre (0 gives only the aspect ratio, which is no resolution).
struct PictureDensity {
  int unit = 0;
  int x = 0;  // 0: the file stated none
  int y = 0;
  bool Known() const { return (unit == 1 || unit == 2) && x > 0 && y > 0; }
  double DotsPerMeterX() const { return x * (unit == 1 ? 100.0 / 2.54 : 100.0); }
  double DotsPerMeterY() const { return y * (unit == 1 ? 100.0 / 2.54 : 100.0); }
  bool operator==(const PictureDensity&) const = default;
};

// From dots per metre (PNG, BMP): whole dots per inch when the value is one, else dots per cm.
PictureDensity DensityFromDotsPerMeter(double x, double y);

// What a load (or a header probe) learnt about a picture file.
struct ImageFileInfo {
  ImageKind kind = ImageKind::Unknown;
  int formatCode = 0;     // FileFormat code
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;   // as stored in the file (8 for grey or palette, 24, 32, 48 ...)
  QString compression;    // readable compression text, e.g. "JPEG 4:2:0", "LZW", "RLE8"
  bool hasAlpha = false;
  bool truncated = false; // the data ended early; the picture holds what could be decoded
  PictureDensity density; // the resolution the file states (PNG, BMP, TIFF; JPEG: see PictureMetadata)
};

// Limits for untrusted pictures.
inline constexpr int64_t kMaxPicturePixels = 250'000'000;
inline constexpr int kMaxPictureSide = 65'500;
// Where a format gives a complete picture no lower bound on its data (arithmetic-coded JPEG, run-
// length BMP, a GIF screen beyond its frame), files declaring more than this many pixels must
// carry data in proportion; smaller pictures cannot take much memory and are never refused for it.
inline constexpr int64_t kSmallPicturePixels = 16'000'000;

// True when a picture of this size may be decoded; otherwise `error` gets a clear message.
bool CheckPictureSize(int64_t width, int64_t height, QString* error = nullptr);
// True when `error` is CheckPictureSize's refusal (a codec passes it on as its own account).
bool IsPictureSizeRefusal(const QString& error);

#include <QImage>
// True for a picture the decoders keep at one bit per pixel (see above).
inline bool IsBilevelPicture(const QImage& img) {
  return img.format() == QImage::Format_Mono && !img.hasAlphaChannel();
}

// A new picture, cleared: every byte zero (black, transparent where there is an alpha channel), so
// a part its maker leaves unfilled shows nothing of earlier memory. Large buffers are marked for
// huge pages before their first use, which makes filling them several times cheaper (far fewer
// page faults).
QImage NewPicture(int width, int height, QImage::Format format);
// The same without the clearing, for a maker that writes every row before the picture is shown:
// its memory is touched only as the rows are written.
QImage NewUnclearedPicture(int width, int height, QImage::Format format);

// The rows of any picture as RGB32 or ARGB32 pixels: the picture's own rows when it is in one of
// those formats, else converted a band at a time, so that a one-bit page is never widened to 32
// bits as a whole. Rows are best asked for from the top down.
class WorkingRows {
 public:
  explicit WorkingRows(const QImage& image);
  const QRgb* Row(int y);
  QImage::Format Format() const { return format_; }

 private:
  QImage image_;
  QImage band_;
  QImage::Format format_;
  int bandTop_ = -1;
};
