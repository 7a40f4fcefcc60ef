#pragma once
// JPEG through libjpeg: header probe, decoding with DCT scaling, encoding with a chosen chroma
// subsampling. Works on bytes in memory; the file-level functions live in ImageCodecs.h.

#include "platform/imaging/ImageTypes.h"

#include "platform/imaging/PictureRows.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <memory>

enum class JpegSubsampling { S444, S422, S420 };

// Reads the header only: size, components, subsampling, baseline or progressive.
bool ReadJpegInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error);

// Decodes at the DCT scale num/denom (num 1..16, denom 1..16; libjpeg rounds the size up).
// Grey and CMYK pictures come out as RGB. A stream that ends early keeps what was decoded and
// sets info->truncated. Returns a null image (and an error text) on failure.
QImage DecodeJpeg(const uchar* data, size_t size, int scaleNum, int scaleDenom, ImageFileInfo* info,
                  QString* error);

// DecodeJpeg's rows at full size, a row at a time (PictureRows.h).
bool DecodeJpegRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error);

// The size a DCT-scaled decode gives: ceil(side * num / denom).
int JpegScaledSide(int side, int num, int denom);

// Encodes at a libjpeg quality 1..100. `grey` writes one component.
QByteArray EncodeJpeg(const QImage& image, int quality, JpegSubsampling subsampling, bool grey, QString* error);

// The same encoder for rows handed to it (PictureRows.h), so that a picture being decoded can be
// written without being held whole: the rows of a picture give EncodeJpeg's bytes.
class JpegRowEncoder final : public RowSink {
 public:
  JpegRowEncoder(int quality, JpegSubsampling subsampling, bool grey);
  ~JpegRowEncoder() override;
  JpegRowEncoder(const JpegRowEncoder&) = delete;
  JpegRowEncoder& operator=(const JpegRowEncoder&) = delete;
  bool Begin(const RowLayout& layout, QString* error) override;
  bool Row(const uchar* row) override;
  QString Error() const override;
  // The JPEG data once every row was written, else empty.
  QByteArray Bytes() const;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// The control's quality factor as a libjpeg quality: 2 -> 98, 4 -> 95; 0 and 1 give 100.
int JpegQualityFromFactor(int qualityFactor);
