#pragma once
// GIF through giflib: the first frame of a file (with its transparency) and writing an 8-bit (or
// fewer bits) picture with a quantised palette.

#include "platform/imaging/ImageTypes.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>

bool ReadGifInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error);
QImage DecodeGif(const uchar* data, size_t size, ImageFileInfo* info, QString* error);
// DecodeGif's rows (PictureRows.h). An interlaced frame is read by one decoder per pass, all in
// step, so that its rows come in order without the frame held whole.
class RowSink;
bool DecodeGifRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error);
// bits 1..8: a palette of at most 2^bits colours.
QByteArray EncodeGif(const QImage& image, int bits, QString* error);
