// Decoding a row at a time and reducing while decoding: the rows are exactly those of the whole
// decode, a reduced load matches the whole picture reduced, and damaged files fail (or keep what
// they hold) exactly as their whole decode does.
#include "support/TestPictures.h"

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PictureRows.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csetjmp>
#include <functional>
#include <vector>

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

namespace {

struct Fixture {
  std::string name;
  QByteArray bytes;
};

// A detailed sample in 0..maxValue: ramps crossed by a coarse checker, and a block of zeros in the
// top left corner (the key colour of the files with a transparent colour).
int Sample(int x, int y, int channel, int maxValue) {
  // Pixels with both x and y below 24 always give 0, so a 24x24 block in the top left corner takes
  // the key value of the fixtures whose transparent key or index is 0. For example, Sample(5, 5,
  // c, m) is 0 for every channel and maximum.
  if (x < 24 && y < 24) return 0;
  // Worked example: x=10, y=3, channel 1 gives 10*4 + 3*7 + ((10/7)^(3/5))*29 = 40 + 21 + 1*29 =
  // 90. Each channel has its own multipliers, so the channels differ and swapped channels would
  // show up.
  const int v = x * (3 + channel) + y * (5 + 2 * channel) + ((x / 7) ^ (y / 5)) * 29;
  // The modulo keeps every depth in range. At 8 bits 90 stays 90, and at 1 bit 90 % 2 gives 0.
  return v % (maxValue + 1);
}

// --- PNG files written with libpng -----------------------------------------------------------

struct PngSpec {
  int width, height;
  int type;          // PNG_COLOR_TYPE_...
  int depth;         // bits per sample
  bool interlaced;
  int transparency;  // -1: no tRNS chunk; grey and RGB: the key sample value; palette: entries with alpha
  // For palette types this is the number of PLTE entries, and it also bounds the sample range to
  // 0..paletteSize-1, so every written index names an existing entry.
  int paletteSize;
};

// libpng calls this with each chunk of encoded output. The io pointer is the QByteArray handed to
// png_set_write_fn, so the chunks are appended in the order libpng emits them.
void AppendPng(png_structp png, png_bytep data, size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// On a libpng error this returns an empty array. The first test catches that with
// ASSERT_FALSE(isEmpty) before decoding.
QByteArray WritePng(const PngSpec& s) {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this point. The structs are freed here, and the
  // partly written bytes are dropped in favour of an empty result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, AppendPng, nullptr);
  png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.depth, s.type,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // This is the largest value a sample may take. For a palette it is the last index, e.g. 15 for
  // 16 entries; otherwise it is 2^depth - 1, e.g. 15 at depth 4 or 65535 at depth 16.
  const int maxValue = s.type == PNG_COLOR_TYPE_PALETTE ? s.paletteSize - 1 : (1 << s.depth) - 1;
  // The max with 1 keeps both vectors non-empty for non-palette specs, whose paletteSize is 0. For
  // those specs the vectors are never read.
  std::vector<png_color> palette(size_t(std::max(1, s.paletteSize)));
  std::vector<png_byte> alphas(palette.size());
  if (s.type == PNG_COLOR_TYPE_PALETTE) {
    for (size_t i = 0; i < palette.size(); ++i) {
      // Colours spread by three multipliers modulo 256. For example, entry 2 becomes (106, 194,
      // 302 % 256 = 46).
      palette[i] = png_color{png_byte(i * 53 % 256), png_byte(i * 97 % 256), png_byte(i * 151 % 256)};
      // Alpha falls from 255 across the first `transparency` entries. With transparency 6, entry 3
      // gets 255 - 765/6 = 255 - 127 = 128.
      alphas[i] = png_byte(255 - i * 255 / std::max(1, s.transparency));
    }
    png_set_PLTE(png, info, palette.data(), s.paletteSize);
    // Only the first s.transparency alphas go into tRNS, so later palette entries stay opaque.
    if (s.transparency > 0) png_set_tRNS(png, info, alphas.data(), s.transparency, nullptr);
  } else if (s.transparency >= 0) {
    png_color_16 key{};
    // The same key goes into every field. libpng reads gray for grey images and red, green and
    // blue for RGB, so one value serves both.
    key.gray = key.red = key.green = key.blue = png_uint_16(s.transparency);
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // These values are read after png_write_info, from the IHDR set above. For example, 16-bit RGBA
  // at width 131 gives 4 channels and 131*4*2 = 1048 bytes per row.
  const int channels = png_get_channels(png, info);
  const bool alpha = (s.type & PNG_COLOR_MASK_ALPHA) != 0;
  const size_t rowBytes = png_get_rowbytes(png, info);
  // The rows start zeroed because sub-byte depths are built by OR-ing each pixel's bits into a
  // shared byte.
  std::vector<std::vector<png_byte>> rows(size_t(s.height), std::vector<png_byte>(rowBytes, 0));
  for (int y = 0; y < s.height; ++y) {
    png_byte* row = rows[size_t(y)].data();
    for (int x = 0; x < s.width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // The alpha channel ramps across, so some pixels are fully transparent.
        int v = alpha && c == channels - 1 ? std::min(maxValue, x * maxValue / std::max(1, s.width / 2))
                                           : Sample(x, y, c, maxValue);
        // PNG stores 16-bit samples big-endian, so the high byte is written first.
        if (s.depth == 16) {
          row[(size_t(x) * channels + c) * 2] = png_byte(v >> 8);
          row[(size_t(x) * channels + c) * 2 + 1] = png_byte(v & 0xFF);
        } else if (s.depth == 8) {
          row[size_t(x) * channels + c] = png_byte(v);
        } else {
          // Only single-channel types use depths below 8 here. Pixels pack most significant bits
          // first: at depth 2, x=5 is bit 10, so it lands in byte 1 shifted left by 8-2-2 = 4.
          const int bit = x * s.depth;
          row[bit / 8] = png_byte(row[bit / 8] | (v << (8 - s.depth - bit % 8)));
        }
      }
    }
  }
  // png_write_image takes an array of row pointers. The vectors in `rows` own the memory and
  // outlive the call.
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // For Adam7 specs png_write_image runs every pass itself, so the same full rows serve both
  // interlaced and plain files.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// Each spec becomes one PNG of the given size, covering the PNG colour types, sub-byte and 16-bit
// depths, tRNS keys, palette alpha and Adam7 interlacing.
std::vector<Fixture> PngFixtures(int w, int h) {
  const struct {
    const char* name;
    int type, depth;
    bool interlaced;
    int transparency, paletteSize;
  } specs[] = {
      {"png grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, -1, 0},
      {"png grey 1-bit with black transparent", PNG_COLOR_TYPE_GRAY, 1, false, 0, 0},
      {"png grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, -1, 0},
      {"png grey 4-bit with a transparent grey", PNG_COLOR_TYPE_GRAY, 4, false, 0, 0},
      {"png grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false, -1, 0},
      {"png grey 8-bit with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, false, 0, 0},
      {"png grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, -1, 0},
      {"png grey 16-bit with a transparent grey", PNG_COLOR_TYPE_GRAY, 16, false, 0, 0},
      {"png grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, -1, 0},
      {"png grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, -1, 0},
      {"png palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1, false, -1, 2},
      {"png palette 1-bit with alpha", PNG_COLOR_TYPE_PALETTE, 1, false, 1, 2},
      {"png palette 4-bit with alpha", PNG_COLOR_TYPE_PALETTE, 4, false, 6, 16},
      {"png palette 8-bit", PNG_COLOR_TYPE_PALETTE, 8, false, -1, 200},
      {"png rgb 8-bit", PNG_COLOR_TYPE_RGB, 8, false, -1, 0},
      {"png rgb 8-bit with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, 0, 0},
      {"png rgba 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, -1, 0},
      {"png rgb 16-bit", PNG_COLOR_TYPE_RGB, 16, false, -1, 0},
      {"png rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, -1, 0},
      {"png interlaced grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, true, -1, 0},
      {"png interlaced palette 4-bit with alpha", PNG_COLOR_TYPE_PALETTE, 4, true, 6, 16},
      {"png interlaced grey 8-bit with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, true, 0, 0},
      {"png interlaced rgb 8-bit", PNG_COLOR_TYPE_RGB, 8, true, -1, 0},
      {"png interlaced rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, -1, 0},
  };
  std::vector<Fixture> out;
  for (const auto& s : specs)
    out.push_back({s.name, WritePng(PngSpec{w, h, s.type, s.depth, s.interlaced, s.transparency, s.paletteSize})});
  return out;
}

// --- BMP files ------------------------------------------------------------------------------------

// A bottom-up bitmap turned top-down: rows reversed, height negative.
QByteArray TopDown(QByteArray bmp) {
  auto* p = reinterpret_cast<uchar*>(bmp.data());
  const int w = qFromLittleEndian<int32_t>(p + 18), h = qFromLittleEndian<int32_t>(p + 22);
  const int bits = qFromLittleEndian<uint16_t>(p + 28);
  // Rows are padded to 4 bytes. At width 131 and 8 bits: (1048 + 31) / 32 * 4 = 132 bytes. The
  // pixel data starts at the offset stored at byte 10.
  const qsizetype offset = qFromLittleEndian<uint32_t>(p + 10), rowBytes = (qsizetype(w) * bits + 31) / 32 * 4;
  // The rows are copied out before being rewritten in place, so reversing never reads a row it has
  // already overwritten.
  QByteArray rows = bmp.mid(offset);
  for (int y = 0; y < h; ++y)
    std::memcpy(p + offset + qsizetype(y) * rowBytes, rows.constData() + qsizetype(h - 1 - y) * rowBytes, size_t(rowBytes));
  // A negative height marks a BMP as stored top-down. Together with the reversed rows, the picture
  // itself is unchanged.
  qToLittleEndian<int32_t>(-h, p + 22);
  return bmp;
}

// A 16-bit bitmap with 5-6-5 bit fields.
QByteArray MakeBmp565(int w, int h) {
  // The header is 14 bytes of file header, 40 of info header and three 4-byte colour masks. At
  // width 131, the row is 262 bytes rounded up to 264.
  const qsizetype rowBytes = (qsizetype(w) * 2 + 3) / 4 * 4, offset = 14 + 40 + 12;
  QByteArray b(offset + rowBytes * h, '\0');
  auto* p = reinterpret_cast<uchar*>(b.data());
  p[0] = 'B', p[1] = 'M';
  qToLittleEndian<uint32_t>(uint32_t(b.size()), p + 2);
  qToLittleEndian<uint32_t>(uint32_t(offset), p + 10);
  qToLittleEndian<uint32_t>(40, p + 14);
  qToLittleEndian<int32_t>(w, p + 18);
  qToLittleEndian<int32_t>(h, p + 22);
  qToLittleEndian<uint16_t>(1, p + 26);
  qToLittleEndian<uint16_t>(16, p + 28);
  // Compression 3 (bit fields) tells readers to take the red, green and blue masks written right
  // after the info header.
  qToLittleEndian<uint32_t>(3, p + 30);
  qToLittleEndian<uint32_t>(0xF800, p + 54);
  qToLittleEndian<uint32_t>(0x07E0, p + 58);
  qToLittleEndian<uint32_t>(0x001F, p + 62);
  // Rows are stored last row first, as a positive height requires. Red and blue take 5-bit samples
  // and green a 6-bit one, each from Sample with the matching maximum.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      qToLittleEndian<uint16_t>(uint16_t(Sample(x, y, 0, 31) << 11 | Sample(x, y, 1, 63) << 5 | Sample(x, y, 2, 31)),
                                p + offset + qsizetype(h - 1 - y) * rowBytes + x * 2);
  return b;
}

// Palette and run-length bitmaps come from the support helpers, and 24- and 32-bit ones from the
// encoder. The top-down variants reverse a bottom-up file of the same content.
std::vector<Fixture> BmpFixtures(int w, int h) {
  return {
      {"bmp 1-bit", MakeBmp(w, h, 1, 0)},
      {"bmp 4-bit", MakeBmp(w, h, 4, 0)},
      {"bmp 8-bit", MakeBmp(w, h, 8, 0)},
      {"bmp 8-bit top-down", TopDown(MakeBmp(w, h, 8, 0))},
      {"bmp 24-bit", EncodeImage(MakeTestPicture(w, h), FileFormat::BMP, 24, 0, nullptr)},
      {"bmp 24-bit top-down", TopDown(EncodeImage(MakeTestPicture(w, h), FileFormat::BMP, 24, 0, nullptr))},
      {"bmp 32-bit with alpha", EncodeImage(MakeAlphaPicture(w, h), FileFormat::BMP, 32, 0, nullptr)},
      {"bmp 16-bit 5-6-5", MakeBmp565(w, h)},
      {"bmp RLE8", MakeBmp(w, h, 8, 1)},
      {"bmp RLE4", MakeBmp(w, h, 4, 2)},
  };
}

// --- TIFF files -----------------------------------------------------------------------------------

// A TIFF of `spp` 8-bit samples per pixel (the last one unassociated alpha when there are 2 or 4).
QByteArray MakeSampledTiff(int w, int h, int spp, uint16_t photometric, uint16_t compression, uint16_t planar,
                           uint16_t orientation, uint32_t rowsPerStrip) {
  // Every tag is set before the first scanline, because libtiff fixes the strip layout once
  // writing begins.
  return WriteTiffFile([&](TIFF* tif) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(spp));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, planar);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    // With 2 or 4 samples, the last sample is declared unassociated alpha, which matches the ramp
    // written for that channel below.
    if (spp == 2 || spp == 4) {
      const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
      TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    if (compression == COMPRESSION_JPEG) {
      TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 90);
      // The JPEG colour mode RGB lets libtiff take RGB scanlines and convert them to YCbCr itself,
      // so the same rows feed the YCbCr fixture.
      TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (photometric == PHOTOMETRIC_PALETTE) {
      std::vector<uint16_t> r(256), g(256), b(256);
      // Colour map entries are 16-bit: i*257 maps 0..255 onto 0..65535 (255*257 = 65535).
      for (int i = 0; i < 256; ++i) r[size_t(i)] = uint16_t(i * 257), g[size_t(i)] = uint16_t((255 - i) * 257), b[size_t(i)] = uint16_t(i * 97 % 256 * 257);
      TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    // With separate planes the file holds one plane per sample, each row carrying one sample per
    // pixel. With contiguous samples there is one plane whose rows carry all spp samples.
    const int planes = planar == PLANARCONFIG_SEPARATE ? spp : 1, perRow = planar == PLANARCONFIG_SEPARATE ? 1 : spp;
    std::vector<uchar> row(size_t(w) * size_t(perRow));
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < perRow; ++c) {
            const int channel = planar == PLANARCONFIG_SEPARATE ? plane : c;
            const bool alpha = (spp == 2 || spp == 4) && channel == spp - 1;
            // Alpha ramps to 255 at half the width. At w=131, x=13 gives 13*255/65 = 51.
            row[size_t(x) * size_t(perRow) + size_t(c)] = uchar(alpha ? std::min(255, x * 255 / (w / 2)) : Sample(x, y, channel, 255));
          }
        // The plane index tells libtiff which sample plane the row belongs to. Within each plane,
        // rows go in order from 0, so a plane is finished before the next one starts.
        TIFFWriteScanline(tif, row.data(), uint32_t(y), uint16_t(plane));
      }
    }
  });
}

// A TIFF whose single strip holds more rows than the row decode takes at once: read a row at a time.
QByteArray OneLargeStrip() {
  // 2050 rows per strip equals the full height, so the whole 2100-wide picture sits in one LZW
  // strip.
  return MakeSampledTiff(2100, 2050, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, 2050);
}

// The set mixes encoder output, support-helper files and hand-tagged files. Together they cover
// strips, tiles, G4, deflate, alpha, palette, separate planes, bottom-up orientation and JPEG.
std::vector<Fixture> TiffFixtures(int w, int h) {
  const QImage pic = MakeTestPicture(w, h);
  return {
      {"tiff LZW strips", EncodeImage(pic, FileFormat::TIF_LZW, 24, 0, nullptr)},
      {"tiff grey LZW strips", EncodeImage(pic, FileFormat::TIF_LZW, 8, 0, nullptr)},
      {"tiff 16-bit PackBits", MakeTiff(pic, 16, COMPRESSION_PACKBITS)},
      {"tiff tiles", MakeTiledTiff(pic, 64)},
      {"tiff G4 one strip", MakeG4Tiff(w, h)},
      {"tiff G4 tiles", MakeG4Tiff(w, h, true)},
      {"tiff rgba deflate", MakeSampledTiff(w, h, 4, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, 16)},
      {"tiff grey and alpha", MakeSampledTiff(w, h, 2, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, 7)},
      {"tiff palette in one strip", MakeSampledTiff(w, h, 1, PHOTOMETRIC_PALETTE, COMPRESSION_LZW, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, uint32_t(h))},
      {"tiff planes apart", MakeSampledTiff(w, h, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, PLANARCONFIG_SEPARATE, ORIENTATION_TOPLEFT, 5)},
      {"tiff stored bottom-up", MakeSampledTiff(w, h, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, PLANARCONFIG_CONTIG, ORIENTATION_BOTLEFT, 16)},
      {"tiff JPEG YCbCr", MakeSampledTiff(w, h, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT, 16)},
  };
}

// --- GIF files -------------------------------------------------------------------------------

// A GIF of a `frame` on a screen of `screen`; pixel indices from the sample; `transparent` -1 for none.
QByteArray MakeGif(QSize screen, QRect frame, bool interlaced, int transparent) {
  return WriteGifBytes([&](GifFileType* gif) {
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
      colours[size_t(i)] = GifColorType{GifByteType(i * 53 % 256), GifByteType(i * 97 % 256), GifByteType(i)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifSetGifVersion(gif, true);
    // The arguments are colour resolution 8 and background index 7. The 256-entry map is global,
    // and the frame below uses it because it passes no local map.
    EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, 7, map);
    if (transparent >= 0) {
      // In the graphic control block, the first byte 1 sets the transparent-colour flag, the delay
      // is 0, and the last byte is the transparent index.
      const GifByteType control[4] = {1, 0, 0, GifByteType(transparent)};
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    // The frame's position and size are taken as given. Fixtures place it inside the screen, flush
    // with it, or running past its right and bottom edges.
    EGifPutImageDesc(gif, frame.x(), frame.y(), frame.width(), frame.height(), interlaced, nullptr);
    std::vector<int> order;
    if (interlaced) {
      // These are the four GIF interlace passes. For height 5 the write order is 0, 4, 2, 1, 3,
      // and passes starting past the last row stay empty.
      const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int p = 0; p < 4; ++p)
        for (int y = start[p]; y < frame.height(); y += step[p]) order.push_back(y);
    } else {
      for (int y = 0; y < frame.height(); ++y) order.push_back(y);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(frame.width()));
    for (int y : order) {
      // Each line's content depends on its frame row y, not on its write position. Decoded in
      // display order, row y therefore equals Sample's row y.
      for (int x = 0; x < frame.width(); ++x) line[size_t(x)] = GifPixelType(Sample(x, y, 0, 255));
      EGifPutLine(gif, line.data(), frame.width());
    }
    GifFreeMapObject(map);
  });
}

std::vector<Fixture> GifFixtures(int w, int h) {
  return {
      {"gif", EncodeImage(MakeStripes(w, h, 40), FileFormat::GIF, 8, 0, nullptr)},
      {"gif interlaced", MakeGif({w, h}, {0, 0, w, h}, true, -1)},
      {"gif frame inside the screen", MakeGif({w, h}, {w / 5, h / 7, w / 2, h / 2}, false, -1)},
      {"gif interlaced frame with transparency", MakeGif({w, h}, {3, 5, w - 9, h - 11}, true, 0)},
      {"gif frame running off the screen", MakeGif({w, h}, {w / 2, h / 2, w, h}, true, -1)},
  };
}

// Families are concatenated in the order PNG, BMP, TIFF, GIF, and the fixtures are moved, not
// copied, from each family's vector.
std::vector<Fixture> AllFixtures(int w, int h) {
  std::vector<Fixture> all;
  for (auto* make : {&PngFixtures, &BmpFixtures, &TiffFixtures, &GifFixtures})
    for (Fixture& f : (*make)(w, h)) all.push_back(std::move(f));
  return all;
}

// The reduction a load applied to the whole decoded picture before rows were reduced as they came.
QImage WholeReduced(const QImage& whole, int w, int h) {
  // A reduction is mild when both target sides are at least half the source. 900x700 to 450x350 is
  // mild and uses bilinear resizing; 300x233 is not and is resampled.
  const bool mild = w * 2 >= whole.width() && h * 2 >= whole.height();
  return mild ? ResizeBilinear(whole, w, h) : ResizeImage(whole, w, h, ResizeFlag::Resample);
}

// Largest difference of any channel of the premultiplied pixels (colours under full transparency
// carry no weight); -1 when sizes or formats differ.
int PremultipliedDiff(const QImage& a0, const QImage& b0) {
  // The -1 result passes EXPECT_LE, so the tests pair each bound with EXPECT_GE(…, 0) to report a
  // size or format mismatch.
  if (a0.size() != b0.size() || a0.format() != b0.format()) return -1;
  // Premultiplying scales colour by alpha, so colours under fully transparent pixels become 0 in
  // both images and cannot differ.
  const QImage a = a0.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = b0.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width() * 4; ++x) worst = std::max(worst, std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]));
  return worst;
}

// Rows are collected through the row decoder. On failure, the detail and reason are copied into
// the same DecodedImage fields DecodeImage fills, so the two results compare field by field.
DecodedImage DecodeByRows(const QByteArray& bytes) {
  DecodedImage r;
  PictureCollector rows;
  Failure failure;
  if (DecodeImageRows(bytes, rows, &r.info, &failure)) {
    r.image = rows.Picture();
  } else {
    r.error = failure.detail;
    r.reason = failure.reason;
  }
  return r;
}

}  // namespace

TEST(ReducedDecode, RowsAreExactlyTheRowsOfTheWholeDecode) {
  std::vector<Fixture> all = AllFixtures(131, 97);
  // Interlaced pictures so small that some passes are empty; JPEG for the re-encoding of rows.
  for (const QSize s : {QSize(1, 1), QSize(3, 2), QSize(5, 9), QSize(2, 17)}) {
    const std::string size = std::to_string(s.width()) + "x" + std::to_string(s.height());
    all.push_back({"png interlaced rgba " + size, WritePng({s.width(), s.height(), PNG_COLOR_TYPE_RGB_ALPHA, 8, true, -1, 0})});
    all.push_back({"png interlaced grey 1-bit " + size, WritePng({s.width(), s.height(), PNG_COLOR_TYPE_GRAY, 1, true, -1, 0})});
    // Transparent index 3 is one of the samples inside the zero block? No: that block gives index
    // 0, so index 3 marks only pixels whose sample happens to equal 3.
    all.push_back({"gif interlaced " + size, MakeGif(s, {0, 0, s.width(), s.height()}, true, 3)});
  }
  all.push_back({"tiff in one strip larger than a band of rows", OneLargeStrip()});
  all.push_back({"jpeg", EncodeImage(MakeTestPicture(131, 97), FileFormat::JPEG_422, 24, 4, nullptr)});
  all.push_back({"jpeg progressive", MakeProgressiveJpeg(MakeTestPicture(131, 97))});
  all.push_back({"jpeg cmyk", MakeCmykJpeg(64, 48, 10, 200, 30, 40)});
  for (const Fixture& f : all) {
    SCOPED_TRACE(f.name);
    ASSERT_FALSE(f.bytes.isEmpty());
    const DecodedImage whole = DecodeImage(f.bytes);
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    const DecodedImage rows = DecodeByRows(f.bytes);
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.image.format(), whole.image.format());
    // A difference of 0 means every channel of every pixel matches the whole decode.
    EXPECT_EQ(MaxChannelDiff(rows.image, whole.image), 0);
    EXPECT_EQ(rows.info.hasAlpha, whole.info.hasAlpha);
    EXPECT_EQ(rows.info.bitsPerPixel, whole.info.bitsPerPixel);
    EXPECT_EQ(rows.info.truncated, whole.info.truncated);
    EXPECT_EQ(rows.info.density, whole.info.density);
  }
}

TEST(ReducedDecode, ReducedLoadsMatchTheWholePictureReduced) {
  const int w = 900, h = 700;
  // Area averaging by a whole factor and by an uneven one, bilinear resampling for mild
  // reductions (and exactly half), one side only, and a single row.
  const QSize targets[] = {{300, 233}, {257, 200}, {600, 467}, {450, 350}, {900, 350}, {97, 1}};
  for (const Fixture& f : AllFixtures(w, h)) {
    SCOPED_TRACE(f.name);
    const DecodedImage whole = DecodeImage(f.bytes);
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    for (const QSize t : targets) {
      SCOPED_TRACE(std::to_string(t.width()) + "x" + std::to_string(t.height()));
      // The picture is reduced while decoding. The result must match the whole decode passed
      // through the same choice of reduction that WholeReduced makes.
      const DecodedImage reduced = DecodeImageResized(f.bytes, t.width(), t.height());
      ASSERT_TRUE(reduced.ok()) << reduced.error.toStdString();
      const QImage expected = WholeReduced(whole.image, t.width(), t.height());
      // A tolerance of 2 per premultiplied channel allows rounding to differ between reducing rows
      // as they arrive and reducing the finished picture.
      EXPECT_LE(PremultipliedDiff(reduced.image, expected), 2);
      EXPECT_GE(PremultipliedDiff(reduced.image, expected), 0) << "size or format differ";
      EXPECT_EQ(reduced.info.hasAlpha, whole.info.hasAlpha);
    }
  }
}

TEST(ReducedDecode, TheReducerMatchesTheWholePictureReductions) {
  // The two-colour table is neither black nor white, so the reducer must apply a bilevel picture's
  // own colours.
  QImage bilevel = MakeTestPicture(333, 251).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  bilevel.setColorTable({qRgb(250, 240, 10), qRgb(20, 0, 90)});
  const struct {
    const char* name;
    QImage picture;
  } pictures[] = {{"opaque", MakeTestPicture(333, 251)}, {"alpha", MakeAlphaPicture(333, 251)}, {"bilevel", bilevel}};
  // The targets include the same size, one pixel less on each side, near halves, an uneven third,
  // single rows and columns, and one side barely reduced.
  const QSize targets[] = {{333, 251}, {332, 250}, {167, 126}, {166, 125}, {111, 84}, {100, 13}, {1, 1}, {333, 1}, {1, 251}, {40, 250}};
  for (const auto& p : pictures) {
    for (const QSize t : targets) {
      SCOPED_TRACE(std::string(p.name) + " to " + std::to_string(t.width()) + "x" + std::to_string(t.height()));
      // The reducer is built with its target size, then FeedPicture passes it the source picture.
      // Picture() gives the reduced result.
      PictureReducer reducer(t.width(), t.height());
      QString error;
      ASSERT_TRUE(FeedPicture(p.picture, reducer, &error)) << error.toStdString();
      const QImage reduced = reducer.Picture();
      ASSERT_FALSE(reduced.isNull());
      // The bound here is 1, tighter than the decoding tests, because the reducer receives the
      // exact source picture.
      EXPECT_LE(PremultipliedDiff(reduced, WholeReduced(p.picture, t.width(), t.height())), 1);
      EXPECT_GE(PremultipliedDiff(reduced, WholeReduced(p.picture, t.width(), t.height())), 0) << "size or format differ";
    }
  }
  // Enlarging is not a reduction.
  PictureReducer larger(334, 10);
  QString why;
  // A target of 334 is wider than the 333-pixel source. The feed must fail, give a reason and
  // leave no picture.
  EXPECT_FALSE(FeedPicture(MakeTestPicture(333, 251), larger, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_TRUE(larger.Picture().isNull());
}

TEST(ReducedDecode, DamagedFilesFailOrKeepTheirRowsAsTheWholeDecodeDoes) {
  std::vector<Fixture> samples;
  for (const Fixture& f : AllFixtures(150, 120)) samples.push_back(f);
  for (const Fixture& s : samples) {
    SCOPED_TRACE(s.name);
    const int n = int(s.bytes.size());
    std::vector<QByteArray> broken;
    // For n = 1000 the cuts keep 100, 333, 500, 666, 900, 995 and 999 bytes, from an early cut to
    // a file missing only its last byte.
    for (int cut : {n / 10, n / 3, n / 2, n * 2 / 3, n * 9 / 10, n - 5, n - 1}) broken.push_back(s.bytes.left(cut));
    for (int at : {n / 4, n / 2, n * 3 / 4}) {
      QByteArray b = s.bytes;
      // Up to six bytes are inverted at each of three positions. The loop stops at the end of the
      // file, so the index stays in range.
      for (int i = 0; i < 6 && at + i < n; ++i) b[at + i] = char(~b[at + i]);
      broken.push_back(b);
    }
    for (size_t i = 0; i < broken.size(); ++i) {
      SCOPED_TRACE(i);
      const DecodedImage whole = DecodeImage(broken[i]);
      const DecodedImage reduced = DecodeImageResized(broken[i], 50, 40);
      // Both paths must agree on success. The message printed is the error of whichever one
      // failed.
      ASSERT_EQ(reduced.ok(), whole.ok()) << (whole.ok() ? reduced.error : whole.error).toStdString();
      if (!whole.ok()) {
        // A failing file must fail with the same detail text and reason code, whichever path
        // decodes it.
        EXPECT_EQ(reduced.error.toStdString(), whole.error.toStdString());
        EXPECT_EQ(reduced.reason, whole.reason);
        continue;
      }
      // Where a damaged file still decodes, both paths must agree on truncation, and the kept rows
      // must reduce to nearly the whole decode reduced.
      EXPECT_EQ(reduced.info.truncated, whole.info.truncated);
      EXPECT_LE(PremultipliedDiff(reduced.image, WholeReduced(whole.image, 50, 40)), 2);
    }
  }
}

TEST(ReducedDecode, ALargeStripEndingEarlyIsRefusedAsTheWholeDecodeRefusesIt) {
  // Read a row at a time, its damage is named by the row libtiff met it in.
  const QByteArray strip = OneLargeStrip();
  // Keeping two thirds of the file cuts the single strip's compressed data short, well inside the
  // picture.
  const QByteArray cut = strip.left(strip.size() * 2 / 3);
  const DecodedImage whole = DecodeImage(cut);
  const DecodedImage reduced = DecodeImageResized(cut, 300, 290);
  EXPECT_FALSE(whole.ok());
  EXPECT_FALSE(reduced.ok());
  EXPECT_EQ(reduced.reason, whole.reason);
  // The detail text must begin with the TIFF damage prefix, even though the row decode meets the
  // damage part way through reading rows.
  EXPECT_TRUE(reduced.error.startsWith("The TIFF picture is damaged: ")) << reduced.error.toStdString();
}
