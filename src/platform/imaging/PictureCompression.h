#pragma once
// Lossless packing of a picture, for keeping it in memory or in a file (the undo steps). The rows
// are cut into bands; in each band every byte is replaced by its difference to the same byte of
// the pixel to its left, and the band is deflated on its own, so that bands pack and unpack on all
// cores. Unpacking gives back every pixel, the format and the colour table exactly.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

class PackedPicture {
 public:
  bool IsNull() const { return width_ <= 0; }
  QSize Size() const { return {width_, height_}; }
  // Memory the packed data takes.
  qsizetype Bytes() const;
  // The packed picture as one block of bytes (for a file), and back; a damaged block gives a null
  // packed picture.
  QByteArray ToBytes() const;
  static PackedPicture FromBytes(const QByteArray& bytes);

 private:
  friend PackedPicture PackPicture(const QImage&, bool);
  friend QImage UnpackPicture(const PackedPicture&, bool);
  int width_ = 0, height_ = 0;
  int format_ = 0;
  QList<QRgb> colors_;
  QList<QByteArray> bands_;
};

// `allCores` packs (unpacks) the bands on every core; false keeps the work on the calling thread.
PackedPicture PackPicture(const QImage& picture, bool allCores = true);
// A null picture when the packed data is damaged.
QImage UnpackPicture(const PackedPicture& packed, bool allCores = true);
