#pragma once
// PNG and BMP: the headers are read here (size, depth, compression, checked against the limits
// before anything is allocated); the pixel data is decoded by the framework's readers. BMP is
// written here, PNG by the framework's writer. Both can also be decoded a row at a time
// (PictureRows.h), giving the rows of the framework's picture without the picture whole.

#include "platform/imaging/ImageTypes.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>

// `fileSize` is the whole file's size when `data` holds only its beginning (0: `size`).
bool ReadPngInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error, size_t fileSize = 0);
QImage DecodePng(const uchar* data, size_t size, ImageFileInfo* info, QString* error);
// DecodePng's rows, read with libpng set up as the framework's reader sets it up. An interlaced
// file is read by one reader per pass, all in step, so that its rows too come whole and in order.
class RowSink;
bool DecodePngRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error);
// keepAlpha false writes RGB without an alpha channel. A known density is written as the pHYs chunk.
QByteArray EncodePng(const QImage& image, bool keepAlpha, QString* error, const PictureDensity& density = {});

bool ReadBmpInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error, size_t fileSize = 0);
QImage DecodeBmp(const uchar* data, size_t size, ImageFileInfo* info, QString* error);
// DecodeBmp's rows: an uncompressed file's rows are decoded a band at a time (the framework
// reads a bitmap of the band's rows under the file's own header); a run-length file is decoded
// whole at its own depth and widened a band at a time.
bool DecodeBmpRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error);
// bits 24 (BGR rows padded to 4 bytes) or 32 (BGRA, alpha kept); 96 dpi unless the density is known.
QByteArray EncodeBmp(const QImage& image, int bits, QString* error, const PictureDensity& density = {});
