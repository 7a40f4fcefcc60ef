#pragma once
// JPEG through libjpeg: header probe, decoding with DCT scaling, encoding with a chosen chroma
// subsampling. Works on bytes in memory; the file-level functions live in ImageCodecs.h.

#include "platform/imaging/ImageTypes.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>

enum class JpegSubsampling { S444, S422, S420 };

// Reads the header only: size, components, subsampling, baseline or progressive.
bool ReadJpegInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error);

// Decodes at the DCT scale num/denom (num 1..16, denom 1..16; libjpeg rounds the size up).
// Grey and CMYK pictures come out as RGB. A stream that ends early keeps what was decoded and
// sets info->truncated. Returns a null image (and an error text) on failure.
QImage DecodeJpeg(const uchar* data, size_t size, int scaleNum, int scaleDenom, ImageFileInfo* info,
                  QString* error);

// DecodeJpeg's rows at full size, a row at a time (PictureRows.h).
class RowSink;
bool DecodeJpegRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error);

// The size a DCT-scaled decode gives: ceil(side * num / denom).
int JpegScaledSide(int side, int num, int denom);

// Encodes at a libjpeg quality 1..100. `grey` writes one component.
QByteArray EncodeJpeg(const QImage& image, int quality, JpegSubsampling subsampling, bool grey, QString* error);

// The control's quality factor as a libjpeg quality: 2 -> 98, 4 -> 95; 0 and 1 give 100.
int JpegQualityFromFactor(int qualityFactor);
