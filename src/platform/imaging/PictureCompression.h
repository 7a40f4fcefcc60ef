#pragma once
// Lossless packing of a picture, for keeping it in memory or in a file (the undo steps). The rows
// are cut into bands; in each band every byte is replaced by its difference to the same byte of
// the pixel to its left, and the band is packed on its own (Zstandard, its fastest level), so that
// bands pack and unpack on all cores. Unpacking gives back every pixel, the format and the colour
// table exactly.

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
  // The packed picture as one block of bytes (for a file; no copy), and back; a damaged block
  // gives a null packed picture.
  QByteArray ToBytes() const;
  static PackedPicture FromBytes(const QByteArray& bytes);

 private:
  friend PackedPicture PackPicture(const QImage&, bool);
  friend QImage UnpackPicture(const PackedPicture&, bool);
  int width_ = 0, height_ = 0;
  int format_ = 0;
  QList<QRgb> colors_;
  // The file form (see ToBytes): the packed bands one after the other from data_'s byte `base_`
  // on; band i is the bytes from ends_[i - 1] (0 for the first) to ends_[i].
  QByteArray data_;
  qsizetype base_ = 0;
  QList<qint64> ends_;
};

// `allCores` packs (unpacks) the bands on every core; false keeps the work on the calling thread.
PackedPicture PackPicture(const QImage& picture, bool allCores = true);
// A null picture when the packed data is damaged.
QImage UnpackPicture(const PackedPicture& packed, bool allCores = true);
