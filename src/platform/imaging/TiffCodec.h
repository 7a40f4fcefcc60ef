#pragma once
// TIFF through libtiff: the first page of a file (any compression libtiff knows, 1 to 16 bits per
// sample) and writing 24-bit RGB with LZW compression.

#include "platform/imaging/ImageTypes.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>

bool ReadTiffInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error);
QImage DecodeTiff(const uchar* data, size_t size, ImageFileInfo* info, QString* error);
// DecodeTiff's rows (PictureRows.h), read a few at a time: whole strips or a row of tiles at a
// time, strips of interleaved samples a row at a time.
class RowSink;
bool DecodeTiffRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error);
// 24-bit RGB (or 8-bit grey when `grey`), LZW with the horizontal predictor; 96 dpi unless the
// density is known.
QByteArray EncodeTiffLzw(const QImage& image, bool grey, QString* error, const PictureDensity& density = {});
