#include "platform/imaging/GifCodec.h"

#include "platform/imaging/PaletteQuantizer.h"
#include "platform/imaging/PictureRows.h"

#include <algorithm>
#include <array>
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

namespace {

// Walks the records up to the first frame and reads and checks its descriptor; the transparent
// colour of a graphics control extension before it is kept.
bool FindFirstFrame(GifFileType* gif, size_t size, int* transparent, QString* error) {
  *transparent = -1;
  while (true) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      if (error) *error = GifError(gif->Error);
      return false;
    }
    switch (type) {
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
          if (error) *error = GifError(gif->Error);
          return false;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) *transparent = ext[4];
        while (ext) {
          if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
            if (error) *error = GifError(gif->Error);
            return false;
          }
        }
        break;
      }
      case IMAGE_DESC_RECORD_TYPE: {
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
          if (error) *error = GifError(gif->Error);
          return false;
        }
        const GifImageDesc& d = gif->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map || d.Width <= 0 || d.Height <= 0 || !CheckPictureSize(d.Width, d.Height, error)) {
          if (error && error->isEmpty()) *error = QStringLiteral("The GIF picture has no colours or no frame.");
          return false;
        }
        // The frame must be backed by data; so must the screen beyond it, which is background.
        const int64_t screen = int64_t(gif->SWidth) * gif->SHeight;
        const bool frameShort = int64_t(d.Width) * d.Height > int64_t(size) * kMaxPixelsPerByte;
        if (frameShort || (screen > kSmallPicturePixels && screen > int64_t(size) * kMaxPixelsPerByte)) {
          if (error)
            *error = QStringLiteral("The GIF picture is damaged: the file is far too short for %1 x %2 pixels.")
                         .arg(frameShort ? d.Width : gif->SWidth)
                         .arg(frameShort ? d.Height : gif->SHeight);
          return false;
        }
        return true;
      }
      case TERMINATE_RECORD_TYPE:
        if (error) *error = QStringLiteral("The GIF file holds no picture.");
        return false;
      default:
        break;
    }
  }
}

// The first frame's colours as pixels (the transparent one cleared) and the screen's fill outside
// the frame: transparent, or the background colour.
struct FrameColours {
  QVector<QRgb> colours;
  bool alpha = false;
  QRgb fill = 0;
};

FrameColours ColoursOfFrame(const GifFileType* gif, int transparent) {
  FrameColours f;
  const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
  f.colours = QVector<QRgb>(256, qRgb(0, 0, 0));
  for (int i = 0; i < map->ColorCount && i < 256; ++i)
    f.colours[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
  f.alpha = transparent >= 0;
  if (f.alpha) f.colours[transparent] = 0;
  const int bg = gif->SBackGroundColor >= 0 && gif->SBackGroundColor < 256 ? gif->SBackGroundColor : 0;
  f.fill = f.alpha ? 0u : (f.colours[bg] | 0xFF000000u);
  return f;
}

// One line of the frame painted into the screen row it falls on.
void PaintFrameLine(QRgb* dst, int screenWidth, const GifImageDesc& d, const GifPixelType* line,
                    const FrameColours& f, int transparent) {
  for (int x = 0; x < d.Width; ++x) {
    const int px = d.Left + x;
    if (px < 0 || px >= screenWidth) continue;
    if (f.alpha && line[x] == transparent) continue;
    dst[px] = f.colours[line[x]];
  }
}

}  // namespace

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
  if (CheckPictureSize(gif->SWidth, gif->SHeight, error) && FindFirstFrame(gif, size, &transparent, error)) {
    const GifImageDesc& d = gif->Image;
    const FrameColours colours = ColoursOfFrame(gif, transparent);
    std::vector<GifPixelType> line(size_t(d.Width));
    // The screen's memory is taken once the frame's first row has been read: a file whose
    // data is broken from the start is refused without it.
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
      if (error) *error = GifError(gif->Error);
    } else {
      out = NewPicture(gif->SWidth, gif->SHeight, colours.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
      if (out.isNull()) {
        if (error) *error = QStringLiteral("Not enough memory for the picture.");
      } else {
        out.fill(colours.fill);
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
          const int y = d.Top + rows[i];
          if (y < 0 || y >= out.height()) continue;
          PaintFrameLine(reinterpret_cast<QRgb*>(out.scanLine(y)), out.width(), d, line.data(), colours, transparent);
        }
        if (colours.alpha && info) info->hasAlpha = true;
      }
    }
  }
  DGifCloseFile(gif, &err);
  return out;
}

namespace {

// The rows of one pass of the first frame, read by a decoder of its own: an interlaced frame
// gets one per pass, each first passing over the lines of the passes before its own, so that
// the frame's rows can be taken in order.
struct PassReader {
  ReadStream stream{nullptr, 0, 0};
  GifFileType* gif = nullptr;
  std::vector<GifPixelType> line;
  int start = 0, step = 1;  // the pass's first frame row and its step
  int firstLine = 0;        // the file's line index of the pass's first row

  PassReader() = default;
  PassReader(const PassReader&) = delete;
  PassReader& operator=(const PassReader&) = delete;
  ~PassReader() {
    int err = 0;
    if (gif) DGifCloseFile(gif, &err);
  }
  int LineOf(int row) const { return firstLine + (row - start) / step; }

  // Opens the file and walks it to the first frame's first line.
  bool Open(const uchar* data, size_t size, int* transparent, QString* error) {
    stream = ReadStream{data, size, 0};
    int err = 0;
    gif = DGifOpen(&stream, ReadBytes, &err);
    if (!gif) {
      if (error) *error = GifError(err);
      return false;
    }
    return CheckPictureSize(gif->SWidth, gif->SHeight, error) && FindFirstFrame(gif, size, transparent, error);
  }
};

int PassOf(bool interlaced, int row) {
  if (!interlaced) return 0;
  return row % 8 == 0 ? 0 : (row % 8 == 4 ? 1 : (row % 4 == 2 ? 2 : 3));
}

}  // namespace

bool DecodeGifRows(const uchar* data, size_t size, RowSink& sink, ImageFileInfo* info, QString* error) {
  if (!IsGif(data, size)) {
    if (error) *error = QStringLiteral("The file is not a GIF picture.");
    return false;
  }
  std::array<PassReader, 4> passes;
  PassReader& first = passes[0];
  int transparent = -1;
  const bool opened = first.Open(data, size, &transparent, error);
  if (first.gif) FillInfo(first.gif, info);
  if (!opened) return false;
  const GifImageDesc d = first.gif->Image;
  const int screenWidth = first.gif->SWidth, screenHeight = first.gif->SHeight;
  const FrameColours colours = ColoursOfFrame(first.gif, transparent);
  // As the whole decode: nothing is taken before the frame's first line was read.
  first.line.resize(size_t(d.Width));
  if (DGifGetLine(first.gif, first.line.data(), d.Width) == GIF_ERROR) {
    if (error) *error = GifError(first.gif->Error);
    return false;
  }
  // Lines are counted in the file's order. The whole decode keeps the lines before the first
  // that fails; that one is found by whichever reader meets it first.
  int failedLine = -1;
  const bool interlaced = d.Interlace;
  const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
  const int passCount = interlaced ? 4 : 1;
  for (int p = 0, before = 0; p < passCount; ++p) {
    PassReader& r = passes[size_t(p)];
    r.start = interlaced ? starts[p] : 0;
    r.step = interlaced ? steps[p] : 1;
    r.firstLine = before;
    before += r.start < d.Height ? (d.Height - r.start + r.step - 1) / r.step : 0;
    if (p == 0 || failedLine >= 0) continue;
    int ignored = -1;
    if (!r.Open(data, size, &ignored, error)) return false;
    r.line.resize(size_t(d.Width));
    for (int i = 0; i < r.firstLine && failedLine < 0; ++i)
      if (DGifGetLine(r.gif, r.line.data(), d.Width) == GIF_ERROR) failedLine = i;
  }
  const auto readRow = [&](int frameRow, QRgb* dst) {
    PassReader& r = passes[size_t(PassOf(interlaced, frameRow))];
    const int line = r.LineOf(frameRow);
    if (failedLine >= 0 && line >= failedLine) return;
    if (line > 0 && DGifGetLine(r.gif, r.line.data(), d.Width) == GIF_ERROR) {
      failedLine = line;
      return;
    }
    if (dst) PaintFrameLine(dst, screenWidth, d, r.line.data(), colours, transparent);
  };
  const RowLayout layout{screenWidth, screenHeight, colours.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, 0, 0};
  if (!sink.Begin(layout, error)) return false;
  std::vector<QRgb> row(static_cast<size_t>(screenWidth));
  for (int y = 0; y < screenHeight; ++y) {
    std::fill(row.begin(), row.end(), colours.fill);
    const int frameRow = y - d.Top;
    if (frameRow >= 0 && frameRow < d.Height) readRow(frameRow, row.data());
    if (!sink.Row(reinterpret_cast<const uchar*>(row.data()))) {
      if (error) *error = sink.Error();
      return false;
    }
  }
  // Frame rows below the screen are read too, as the whole decode reads them, to learn whether
  // the file ends early.
  for (int frameRow = std::max(0, screenHeight - d.Top); frameRow < d.Height; ++frameRow) readRow(frameRow, nullptr);
  if (info) {
    info->truncated = failedLine >= 0;
    if (colours.alpha) info->hasAlpha = true;
  }
  return true;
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
