#pragma once
// The camera data of a JPEG file that a save must not lose: its EXIF block (the APP1 segment) and
// its resolution (the JFIF density). Read from the file's header segments only; written into a
// freshly encoded JPEG with the orientation set to normal and the pixel size of the new picture.
// Every length and offset is checked against its segment, so a broken block is dropped, never
// copied half or read beyond its end.

#include "platform/imaging/ImageTypes.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct PictureMetadata {
  QByteArray exif;      // APP1 payload, starting with "Exif\0\0"; empty when there was none
  int densityUnit = 0;  // JFIF units: 0 aspect ratio only, 1 dots per inch, 2 dots per cm
  int densityX = 0;     // 0: the file had no JFIF density
  int densityY = 0;
  bool IsEmpty() const { return exif.isEmpty() && densityX == 0; }
  PictureDensity Density() const { return {densityUnit, densityX, densityY}; }
  // The resolution alone, as a picture of another format carries it (nothing for an unknown one).
  static PictureMetadata OfDensity(const PictureDensity& density) {
    PictureMetadata m;
    if (density.Known() && density.x <= 0xFFFF && density.y <= 0xFFFF) {
      m.densityUnit = density.unit;
      m.densityX = density.x;
      m.densityY = density.y;
    }
    return m;
  }
};

// Reads the header segments of a JPEG file; empty for other files or a broken header.
PictureMetadata ReadJpegMetadata(const QString& path);
PictureMetadata ReadJpegMetadata(const QByteArray& jpeg);

// The camera data of a TIFF file (its camera, maker, times, exposure and position fields) as an
// EXIF block in the file's byte order; empty when it has none or is no TIFF. The maker's own note
// is left out (its offsets would point nowhere once moved).
QByteArray ReadTiffCameraExif(const QString& path);
QByteArray ReadTiffCameraExif(const QByteArray& tiff);
// The camera data a picture file's bytes carry: a JPEG's header segments, a TIFF's camera fields;
// empty for the others.
PictureMetadata PictureMetadataOfBytes(const QByteArray& bytes);

// The camera data as loading the file takes it: a JPEG's header segments, a TIFF's camera fields
// and another format's resolution; `info` is what was read of the file.
PictureMetadata PictureMetadataOf(const QString& path, const ImageFileInfo& info);
// The same read from the file (a JPEG's header segments alone); nullopt when the file is no
// picture that can be read.
std::optional<PictureMetadata> ReadPictureMetadata(const QString& path);

// The EXIF payload with orientation 1 and the pixel dimensions width x height; empty when the
// block is not a readable EXIF block.
QByteArray NormalizedExif(const QByteArray& exif, int width, int height);

// A JPEG stream with the metadata put in: the density into its JFIF segment, the EXIF block
// (normalised for width x height) right after it. Other data is returned unchanged.
QByteArray WithJpegMetadata(const QByteArray& jpeg, const PictureMetadata& metadata, int width, int height);

// A TIFF stream of one picture with the EXIF block's camera fields added (the pixel dimensions
// set to width x height, the orientation left as the stream has it). Other data, or a stream
// without camera data to add, is returned unchanged.
QByteArray WithTiffMetadata(const QByteArray& tiff, const PictureMetadata& metadata, int width, int height);
