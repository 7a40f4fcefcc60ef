#include "platform/imaging/GifCodec.h"

#include "platform/imaging/PaletteQuantizer.h"

#include <cstring>
#include <vector>

#include <gif_lib.h>

namespace {

// LZW codes are at most 12 bits long and stand for at most 4,096 pixels, so a GIF cannot hold
// more than about 2,700 pixels per byte. A frame declaring more than three times that for the
// whole file is missing nearly all of its data.
constexpr int64_t kMaxPixelsPerByte = 8192;

struct ReadStream {
  const uchar* data;
  size_t size;
  size_t pos;
};

int ReadBytes(GifFileType* gif, GifByteType* buf, int n) {
  auto* s = static_cast<ReadStream*>(gif->UserData);
  if (n <= 0 || s->pos >= s->size) return 0;
  const size_t count = std::min(size_t(n), s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, count);
  s->pos += count;
  return int(count);
}

int WriteBytes(GifFileType* gif, const GifByteType* buf, int n) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(buf), n);
  return n;
}

QString GifError(int code) {
  const char* text = GifErrorString(code);
  return QStringLiteral("The GIF picture is damaged: %1").arg(QString::fromLatin1(text ? text : "unknown error"));
}

bool IsGif(const uchar* data, size_t size) {
  return data && size >= 6 && std::memcmp(data, "GIF8", 4) == 0;
}

void FillInfo(GifFileType* gif, ImageFileInfo* info) {
  if (!info) return;
  info->kind = ImageKind::Gif;
  info->formatCode = FileFormat::GIF;
  info->width = gif->SWidth;
  info->height = gif->SHeight;
  info->bitsPerPixel = 8;
  info->compression = QStringLiteral("LZW");
}

}  // namespace

bool ReadGifInfo(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  if (!IsGif(data, size)) {
    if (error) *error = QStringLiteral("The file is not a GIF picture.");
    return false;
  }
  ReadStream stream{data, size, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&stream, ReadBytes, &err);
  if (!gif) {
    if (error) *error = GifError(err);
    return false;
  }
  FillInfo(gif, info);
  const bool ok = CheckPictureSize(gif->SWidth, gif->SHeight, error);
  DGifCloseFile(gif, &err);
  return ok;
}

QImage DecodeGif(const uchar* data, size_t size, ImageFileInfo* info, QString* error) {
  if (!IsGif(data, size)) {
    if (error) *error = QStringLiteral("The file is not a GIF picture.");
    return {};
  }
  ReadStream stream{data, size, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&stream, ReadBytes, &err);
  if (!gif) {
    if (error) *error = GifError(err);
    return {};
  }
  FillInfo(gif, info);
  QImage out;
  int transparent = -1;
  bool done = false, failed = false;
  if (!CheckPictureSize(gif->SWidth, gif->SHeight, error)) failed = true;
  while (!done && !failed) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      failed = true;
      if (error) *error = GifError(gif->Error);
      break;
    }
    switch (type) {
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
          failed = true;
          if (error) *error = GifError(gif->Error);
          break;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) transparent = ext[4];
        while (ext) {
          if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
            failed = true;
            if (error) *error = GifError(gif->Error);
            break;
          }
        }
        break;
      }
      case IMAGE_DESC_RECORD_TYPE: {
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
          failed = true;
          if (error) *error = GifError(gif->Error);
          break;
        }
        const GifImageDesc& d = gif->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map || d.Width <= 0 || d.Height <= 0 || !CheckPictureSize(d.Width, d.Height, error)) {
          failed = true;
          if (error && error->isEmpty()) *error = QStringLiteral("The GIF picture has no colours or no frame.");
          break;
        }
        // The frame must be backed by data; so must the screen beyond it, which is background.
        const int64_t screen = int64_t(gif->SWidth) * gif->SHeight;
        const bool frameShort = int64_t(d.Width) * d.Height > int64_t(size) * kMaxPixelsPerByte;
        if (frameShort || (screen > kSmallPicturePixels && screen > int64_t(size) * kMaxPixelsPerByte)) {
          failed = true;
          if (error)
            *error = QStringLiteral("The GIF picture is damaged: the file is far too short for %1 x %2 pixels.")
                         .arg(frameShort ? d.Width : gif->SWidth)
                         .arg(frameShort ? d.Height : gif->SHeight);
          break;
        }
        QVector<QRgb> colors(256, qRgb(0, 0, 0));
        for (int i = 0; i < map->ColorCount && i < 256; ++i)
          colors[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
        const bool alpha = transparent >= 0;
        if (alpha) colors[transparent] = 0;
        std::vector<GifPixelType> line(size_t(d.Width));
        // The screen's memory is taken once the frame's first row has been read: a file whose
        // data is broken from the start is refused without it.
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
          failed = true;
          if (error) *error = GifError(gif->Error);
          break;
        }
        out = NewPicture(gif->SWidth, gif->SHeight, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (out.isNull()) {
          failed = true;
          if (error) *error = QStringLiteral("Not enough memory for the picture.");
          break;
        }
        // The screen outside the frame: transparent, or the background colour.
        const int bg = gif->SBackGroundColor >= 0 && gif->SBackGroundColor < 256 ? gif->SBackGroundColor : 0;
        out.fill(alpha ? QColor(Qt::transparent) : QColor::fromRgb(colors[bg]));
        // Interlaced frames arrive in four passes.
        std::vector<int> rows;
        if (d.Interlace) {
          const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
          for (int p = 0; p < 4; ++p)
            for (int y = start[p]; y < d.Height; y += step[p]) rows.push_back(y);
        } else {
          for (int y = 0; y < d.Height; ++y) rows.push_back(y);
        }
        for (size_t i = 0; i < rows.size(); ++i) {
          if (i > 0 && DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
            // The rows read so far stay; the rest keeps the background.
            if (info) info->truncated = true;
            break;
          }
          const int row = rows[i];
          const int y = d.Top + row;
          if (y < 0 || y >= out.height()) continue;
          auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
          for (int x = 0; x < d.Width; ++x) {
            const int px = d.Left + x;
            if (px < 0 || px >= out.width()) continue;
            if (alpha && line[size_t(x)] == transparent) continue;
            dst[px] = colors[line[size_t(x)]];
          }
        }
        if (alpha && info) info->hasAlpha = true;
        done = true;
        break;
      }
      case TERMINATE_RECORD_TYPE:
        if (out.isNull()) {
          failed = true;
          if (error) *error = QStringLiteral("The GIF file holds no picture.");
        }
        done = true;
        break;
      default:
        break;
    }
  }
  DGifCloseFile(gif, &err);
  if (failed) return {};
  return out;
}

QByteArray EncodeGif(const QImage& image, int bits, QString* error) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return {};
  }
  if (bits < 1 || bits > 8) {
    if (error) *error = QStringLiteral("GIF pictures hold 1 to 8 bits per pixel.");
    return {};
  }
  const QuantizedImage q = QuantizeImage(image, 1 << bits, true);
  const int mapSize = 1 << bits;
  std::vector<GifColorType> colors(size_t(mapSize), GifColorType{0, 0, 0});
  for (int i = 0; i < q.palette.size() && i < mapSize; ++i)
    colors[size_t(i)] = GifColorType{GifByteType(qRed(q.palette[i])), GifByteType(qGreen(q.palette[i])),
                                     GifByteType(qBlue(q.palette[i]))};
  QByteArray bytes;
  int err = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteBytes, &err);
  if (!gif) {
    if (error) *error = GifError(err);
    return {};
  }
  ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
  bool ok = map && EGifPutScreenDesc(gif, q.indexed.width(), q.indexed.height(), bits, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, q.indexed.width(), q.indexed.height(), false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < q.indexed.height(); ++y)
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(q.indexed.constScanLine(y)), q.indexed.width()) != GIF_ERROR;
  if (map) GifFreeMapObject(map);
  if (!ok && error) *error = QStringLiteral("The GIF picture could not be written.");
  if (EGifCloseFile(gif, &err) == GIF_ERROR && ok) {
    ok = false;
    if (error) *error = GifError(err);
  }
  return ok ? bytes : QByteArray();
}
