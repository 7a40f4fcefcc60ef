/*
 * Generates test pictures for the image and decoder tests. There are synthetic QImages (gradients,
 * alpha ramps, solids, stripes, an elliptic fur cut-out, a bilevel drawing) and helpers that
 * compare images or find the box of matching pixels. Files are encoded by hand for BMP, or through
 * libtiff, libjpeg and giflib. TIFF goes through a temporary file in WriteTiffFile, GIF is
 * gathered in memory by the AppendGif callback, and JPEG uses libjpeg's memory destination. Some
 * makers write headers that claim a larger size than the data, add empty scans or leave out the
 * pixel data.
 */
#include "support/TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <tiffio.h>

QImage MakeTestPicture(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Red ramps from 0 to 255 across the picture and green from top to bottom. std::max keeps a
      // 1-pixel side from dividing by zero; width 5 gives x=2 a red of 127.
      int r = x * 255 / std::max(1, width - 1), g = y * 255 / std::max(1, height - 1), b = 128;
      // Only pixels strictly past the middle count: for width 10, columns 6 to 9.
      if (x > width / 2 && y > height / 2) r = 200, g = 30, b = 40;  // a flat block
      p[x] = qRgb(r, g, b);
    }
  }
  return img;
}

QImage MakeAlphaPicture(int width, int height) {
  QImage img = MakeTestPicture(width, height).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    // Keeps the colour and replaces alpha with a left-to-right ramp, 0 at the first column and 255
    // at the last.
    for (int x = 0; x < width; ++x) p[x] = (p[x] & 0x00FFFFFFu) | (uint32_t(x * 255 / std::max(1, width - 1)) << 24);
  }
  return img;
}

QImage MakeSolid(int width, int height, QRgb color) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(color);
  return img;
}

QImage MakeStripes(int width, int height, int colors) {
  static const QRgb palette[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),  qRgb(255, 255, 255),
                                 qRgb(0, 0, 0),     qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255),
                                 qRgb(128, 128, 128), qRgb(64, 32, 16), qRgb(16, 64, 200), qRgb(200, 100, 50)};
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    // Stripes have equal width, and the palette wraps after 12 colours. Width 100 with 4 colours
    // puts x=30 in stripe 1, green.
    for (int x = 0; x < width; ++x) p[x] = palette[(x * colors / width) % 12];
  }
  return img;
}

bool InFur(int x, int y, int width, int height) {
  // An ellipse round (w / 2, 0.57 h) with radii 0.45 w and 0.47 h: cut off by the bottom edge.
  const double dx = (x + 0.5 - width / 2.0) / (0.45 * width);
  const double dy = (y + 0.5 - 0.57 * height) / (0.47 * height);
  // Pixel centres are tested, inside when the normalised distance is at most 1. At 100x100, pixel
  // (50,50) gives dx of about 0.01 and dy of about -0.14, so it is inside.
  return dx * dx + dy * dy <= 1.0;
}

QImage MakeFurCutOut(int width, int height, QRgb key) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (!InFur(x, y, width, height)) {
        p[x] = key;
        continue;
      }
      // Strands: hue, saturation and value wander with a fixed pattern.
      const int t = (x * 7 + y * 13 + (x * y) % 11) % 17;
      p[x] = QColor::fromHsv(22 + t % 7, 170 + t * 4, 120 + t * 7).rgb();
    }
  }
  return img;
}

int MaxChannelDiff(const QImage& a0, const QImage& b0) {
  // -1 marks a size mismatch, distinct from 0 for identical images.
  if (a0.size() != b0.size()) return -1;
  // Converting to ARGB32 also compares alpha; opaque images read 255 there.
  const QImage a = a0.convertToFormat(QImage::Format_ARGB32), b = b0.convertToFormat(QImage::Format_ARGB32);
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      worst = std::max({worst, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                        std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
    }
  }
  return worst;
}

double MeanAbsDiff(const QImage& a0, const QImage& b0) {
  // A size mismatch returns a value far above any real average difference, which is at most 255.
  if (a0.size() != b0.size()) return 1e9;
  const QImage a = a0.convertToFormat(QImage::Format_RGB32), b = b0.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) + std::abs(qBlue(p[x]) - qBlue(q[x]));
  }
  // Averaged over the three colour channels of every pixel; alpha is ignored.
  return sum / (3.0 * a.width() * a.height());
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // True only when every byte was written.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  // An unreadable file reads as empty.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QRgb BmpPaletteColor(int bits, int index) {
  const int n = 1 << bits;
  // Spreads the indices evenly over 0..255. At 4 bits, index 1 gives v=17, which is colour
  // (17,238,119).
  const int v = index * 255 / (n - 1);
  return qRgb(v, 255 - v, (v * 7) & 255);
}

QByteArray MakeBmp(int width, int height, int bits, int compression) {
  // Only depths of 8 bits or less get a palette; 24-bit has none.
  const int colors = bits <= 8 ? 1 << bits : 0;
  QByteArray pixels;
  if (compression == 0) {
    // Rows are padded to 4 bytes: 5 pixels at 4 bits is 20 bits, which gives a 4-byte row.
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    // Rows are written bottom row first, which a positive height in the header stands for.
    for (int y = height - 1; y >= 0; --y) {
      QByteArray row(rowBytes, '\0');
      for (int x = 0; x < width; ++x) {
        // Indices run along diagonals. At 24 bits `colors` is 0, so 16 grey levels of idx*16 are
        // used instead.
        const int idx = (x + y) % (bits <= 8 ? colors : 16);
        if (bits == 24) {
          row[x * 3] = char(idx * 16), row[x * 3 + 1] = char(idx * 16), row[x * 3 + 2] = char(idx * 16);
        } else if (bits == 8) {
          row[x] = char(idx);
        } else if (bits == 4) {
          // The first pixel of each pair takes the high nibble.
          row[x / 2] = char(uchar(row[x / 2]) | (x % 2 ? idx : idx << 4));
        } else {
          // The leftmost pixel is the most significant bit, and index 0 is left as a clear bit.
          if (idx) row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
      }
      pixels += row;
    }
  } else {
    // Run-length rows in absolute mode pairs: one run per pixel (count 1 or 2), end of line, end of file.
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width;) {
        // The run-length modes take the modulo by `colors`, so they need 8 bits or fewer.
        const int idx = (x + y) % colors;
        if (compression == 1) {
          pixels += char(1), pixels += char(idx);
          ++x;
        } else {
          // In the 4-bit mode each run packs two pixels into one byte, and a lone last pixel gets
          // count 1. Width 3 on row 0 gives count 2 with byte 01, then count 1 with byte 20 (hex).
          const int next = x + 1 < width ? (x + 1 + y) % colors : 0;
          pixels += char(x + 1 < width ? 2 : 1), pixels += char((idx << 4) | next);
          x += 2;
        }
      }
      pixels += char(0), pixels += char(0);
    }
    pixels += char(0), pixels += char(1);
  }
  // 14-byte file header, 40-byte info header, then 4 bytes per palette entry; 8 bits gives 1078.
  const int offset = 14 + 40 + colors * 4;
  QByteArray b(offset, '\0');
  auto* p = reinterpret_cast<uchar*>(b.data());
  p[0] = 'B', p[1] = 'M';
  qToLittleEndian<uint32_t>(uint32_t(offset + pixels.size()), p + 2);
  qToLittleEndian<uint32_t>(uint32_t(offset), p + 10);
  qToLittleEndian<uint32_t>(40, p + 14);
  qToLittleEndian<int32_t>(width, p + 18);
  qToLittleEndian<int32_t>(height, p + 22);
  qToLittleEndian<uint16_t>(1, p + 26);
  qToLittleEndian<uint16_t>(uint16_t(bits), p + 28);
  qToLittleEndian<uint32_t>(uint32_t(compression), p + 30);
  qToLittleEndian<uint32_t>(uint32_t(pixels.size()), p + 34);
  qToLittleEndian<uint32_t>(uint32_t(colors), p + 46);
  for (int i = 0; i < colors; ++i) {
    const QRgb c = BmpPaletteColor(bits, i);
    // Palette entries are stored blue, green, red, with the fourth byte left at 0.
    p[54 + i * 4] = uchar(qBlue(c)), p[55 + i * 4] = uchar(qGreen(c)), p[56 + i * 4] = uchar(qRed(c));
  }
  return b + pixels;
}

QByteArray WriteTiffFile(const std::function<void(TIFF*)>& write) {
  // The temporary file only reserves a unique name. It is closed so libtiff can open it by name,
  // and it is removed when tmp goes out of scope, after the bytes have been read.
  QTemporaryFile tmp;
  tmp.open();
  const QByteArray name = tmp.fileName().toLocal8Bit();
  tmp.close();
  TIFF* tif = TIFFOpen(name.constData(), "w");
  // If libtiff cannot open the file, the result is empty.
  if (!tif) return {};
  write(tif);
  // Must come before reading the file back, since closing finishes writing it.
  TIFFClose(tif);
  QFile f(QString::fromLocal8Bit(name));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QByteArray MakeTiff(const QImage& picture, int bitsPerSample, int compression) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB888);
  return WriteTiffFile([&](TIFF* tif) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(bitsPerSample));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(compression));
    // Strips of 8 rows, so a picture taller than 8 rows has several strips.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(8));
    for (int y = 0; y < img.height(); ++y) {
      const uchar* src = img.constScanLine(y);
      if (bitsPerSample == 8) {
        std::vector<uchar> row(src, src + img.width() * 3);
        TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
      } else {
        std::vector<uint16_t> row(size_t(img.width()) * 3);
        // 257 maps 8 bits onto the full 16-bit range: 255 gives 65535 and 128 gives 32896.
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint16_t(src[i] * 257);
        TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
      }
    }
  });
}

namespace {
// `scans` 0 keeps baseline, 1 libjpeg's progression, 2 the sparsest progression Huffman coding
// allows (one DC scan of one bit per block, one AC scan with optimised tables).
QByteArray Compress(int width, int height, int components, J_COLOR_SPACE space, int scans,
                    const std::vector<uchar>& data, int quality = 95, bool arith = false) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  // libjpeg allocates `buffer` as it grows. It is copied out and released with free below.
  jpeg_mem_dest(&c, &buffer, &length);
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = components;
  c.in_color_space = space;
  // jpeg_set_defaults reads in_color_space, so it has to come after that field is set and before
  // any override.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.arith_code = arith ? TRUE : FALSE;
  static const jpeg_scan_info sparse[2] = {{1, {0, 0, 0, 0}, 0, 0, 0, 0}, {1, {0, 0, 0, 0}, 1, 63, 0, 0}};
  if (scans == 1) jpeg_simple_progression(&c);
  if (scans == 2) {
    // libjpeg keeps this pointer until compression ends, which is why `sparse` is static.
    c.scan_info = sparse;
    c.num_scans = 2;
    c.optimize_coding = TRUE;
  }
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // Rows lie back to back in `data`, width*components bytes each.
    JSAMPROW row = const_cast<uchar*>(data.data() + size_t(c.next_scanline) * size_t(width * components));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(length));
  free(buffer);
  return out;
}
}  // namespace

QByteArray MakeProgressiveJpeg(const QImage& picture) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB888);
  std::vector<uchar> data;
  // Copies only width*3 bytes per row, dropping QImage's row padding.
  for (int y = 0; y < img.height(); ++y) data.insert(data.end(), img.constScanLine(y), img.constScanLine(y) + img.width() * 3);
  return Compress(img.width(), img.height(), 3, JCS_RGB, 1, data);
}

QByteArray MakeCmykJpeg(int width, int height, int c, int m, int y, int k) {
  std::vector<uchar> data;
  // Every pixel gets the same four CMYK values.
  for (int i = 0; i < width * height; ++i) data.insert(data.end(), {uchar(c), uchar(m), uchar(y), uchar(k)});
  return Compress(width, height, 4, JCS_CMYK, 0, data);
}

QByteArray MakeSmallestFlatJpeg(int width, int height) {
  // A flat grey of 137 at quality 75 combined with the sparse scans.
  return Compress(width, height, 1, JCS_GRAYSCALE, 2, std::vector<uchar>(size_t(width) * size_t(height), 137), 75);
}

namespace {
int AppendGif(GifFileType* gif, const GifByteType* buf, int n) {
  // UserData is the QByteArray passed to EGifOpen. Returning n tells giflib every byte was taken.
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(buf), n);
  return n;
}
}  // namespace

QByteArray WriteGifBytes(const std::function<void(GifFileType*)>& write) {
  QByteArray bytes;
  int err = 0;
  // If giflib cannot start, the result is empty.
  GifFileType* gif = EGifOpen(&bytes, AppendGif, &err);
  if (!gif) return {};
  write(gif);
  // Writes the trailer and frees `gif`; the bytes are complete only after this.
  EGifCloseFile(gif, &err);
  return bytes;
}

QByteArray MakeTwoFrameGif(int width, int height) {
  return WriteGifBytes([&](GifFileType* gif) {
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // Graphics control extensions need the newer GIF version.
    EGifSetGifVersion(gif, true);
    // A colour resolution of 2 bits covers the four map entries; the background is index 0.
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    for (int frame = 0; frame < 2; ++frame) {
      // Only the first frame sets the transparency flag. Both frames use a delay of 10 and
      // transparent index 0.
      const GifByteType control[4] = {GifByteType(frame == 0 ? 1 : 0), 10, 0, 0};  // transparent index 0
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
      EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
      std::vector<GifPixelType> line(static_cast<size_t>(width));
      for (int y = 0; y < height; ++y) {
        // The first frame has a transparent left half and a red right half; the second frame is
        // all blue.
        for (int x = 0; x < width; ++x) line[size_t(x)] = frame == 0 ? (x < width / 2 ? 0 : 1) : 2;
        EGifPutLine(gif, line.data(), width);
      }
    }
    GifFreeMapObject(map);
  });
}

QRect BoxOf(const QImage& img, const std::function<bool(QRgb)>& keep, const QRect& within) {
  // A null `within` means the whole image; otherwise it is clipped to the image.
  const QRect area = within.isNull() ? img.rect() : within.intersected(img.rect());
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!keep(p[x])) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // When no pixel matches, `right` stays -1 and an empty QRect is returned.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect ColourBox(const QImage& img, const QColor& c, int tolerance) {
  return BoxOf(img, [&](QRgb p) {
    // Each channel must be within `tolerance`; alpha is not compared.
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
  });
}

// --- Hostile files ---

namespace {

std::vector<uchar> GreyData(int width, int height) {
  std::vector<uchar> data(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) data[size_t(y) * size_t(width) + size_t(x)] = uchar((x * 13 + y * 7) & 255);
  return data;
}

std::vector<uchar> RgbData(const QImage& picture) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB888);
  std::vector<uchar> data;
  for (int y = 0; y < img.height(); ++y) data.insert(data.end(), img.constScanLine(y), img.constScanLine(y) + img.width() * 3);
  return data;
}

// Sets the size in the first frame header (any SOFn).
void PatchJpegSize(QByteArray& b, int width, int height) {
  // Starts after the start-of-image marker. The bound keeps the writes at i+5..i+8 inside the
  // array.
  for (int i = 2; i + 9 < b.size(); ++i) {
    const uchar m = uchar(b[i + 1]);
    // C4, C8 and CC fall in the same range but are not frame headers.
    if (uchar(b[i]) == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // After the marker and its 2 length bytes and 1 precision byte, height sits at +5 and width
      // at +7, big-endian.
      qToBigEndian<uint16_t>(uint16_t(height), b.data() + i + 5);
      qToBigEndian<uint16_t>(uint16_t(width), b.data() + i + 7);
      return;
    }
  }
}

// Replaces the end marker by `count` AC scans of component 1 without any data.
QByteArray WithEmptyScans(QByteArray b, int count) {
  // Drops the end marker only when it is present, and always appends one at the end.
  if (b.endsWith("\xFF\xD9")) b.chop(2);
  static const char scan[] = {'\xFF', '\xDA', 0, 8, 1, 1, 0, 1, 63, 0};
  for (int i = 0; i < count; ++i) b.append(scan, sizeof scan);
  return b + QByteArray("\xFF\xD9", 2);
}

}  // namespace

QByteArray MakeManyScanJpeg(int width, int height, int scans) {
  // The real image is 16x16. Only the header is patched to claim `width` x `height`.
  QByteArray b = Compress(16, 16, 1, JCS_GRAYSCALE, 1, GreyData(16, 16));
  PatchJpegSize(b, width, height);
  // libjpeg's progression writes six scans for one component.
  return WithEmptyScans(b, std::max(0, scans - 6));
}

QByteArray MakeProgressiveJpegWithEmptyScans(const QImage& picture, int extraScans) {
  // The extra empty scans follow the six or more real scans of a full-size progressive image.
  return WithEmptyScans(Compress(picture.width(), picture.height(), 3, JCS_RGB, 1, RgbData(picture)), extraScans);
}

QByteArray MakeArithmeticJpeg(int width, int height, bool progressive) {
  // Arithmetic coding, with the same 16x16 data and patched size as MakeManyScanJpeg.
  QByteArray b = Compress(16, 16, 1, JCS_GRAYSCALE, progressive ? 1 : 0, GreyData(16, 16), 95, true);
  PatchJpegSize(b, width, height);
  return b;
}

QByteArray MakeArithmeticJpegOf(const QImage& picture, bool progressive) {
  return Compress(picture.width(), picture.height(), 3, JCS_RGB, progressive ? 1 : 0, RgbData(picture), 95, true);
}

QByteArray MakeGifWithHugeScreen(int width, int height) {
  QByteArray bytes;
  int err = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGif, &err);
  GifColorType colors[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  // The screen claims `width` x `height`, while the only image is 1x1 at the origin.
  EGifPutScreenDesc(gif, width, height, 1, 0, map);
  EGifPutImageDesc(gif, 0, 0, 1, 1, false, nullptr);
  GifPixelType pixel = 1;
  EGifPutLine(gif, &pixel, 1);
  GifFreeMapObject(map);
  EGifCloseFile(gif, &err);
  return bytes;
}

QByteArray MakeEmptyRleBmp(int width, int height, int bits) {
  // A 2x2 run-length bitmap supplies the headers and palette. 8 bits uses the 8-bit mode, and any
  // other depth the 4-bit mode.
  QByteArray b = MakeBmp(2, 2, bits, bits == 8 ? 1 : 2);
  auto* p = reinterpret_cast<uchar*>(b.data());
  const int offset = int(qFromLittleEndian<uint32_t>(p + 10));
  // Keeps the headers and palette and drops every pixel run.
  b.truncate(offset);
  b.append('\0').append('\1');  // end of bitmap
  p = reinterpret_cast<uchar*>(b.data());
  // The file size and the 2-byte image size are updated, while the header claims the new
  // dimensions with no pixel runs left.
  qToLittleEndian<uint32_t>(uint32_t(b.size()), p + 2);
  qToLittleEndian<int32_t>(width, p + 18);
  qToLittleEndian<int32_t>(height, p + 22);
  qToLittleEndian<uint32_t>(2, p + 34);
  return b;
}

bool BilevelPixel(int x, int y, int width, int height) {
  // The border is 1/50 of the shorter side and at least 1 pixel: 1000x600 gives 12.
  const int border = std::max(1, std::min(width, height) / 50);
  if (x < border || y < border || x >= width - border || y >= height - border) return true;
  // Inside the border, 97x61-pixel blocks are set along every seventh diagonal band.
  return (x / 97 + y / 61) % 7 == 0;
}

namespace {
QImage BilevelDrawing(int width, int height) {
  QImage img(width, height, QImage::Format_Mono);
  // Index 0 is white and 1 black, so set bits draw black.
  img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < height; ++y) {
    uchar* row = img.scanLine(y);
    // Clears the row padding as well as the pixels.
    std::memset(row, 0, size_t(img.bytesPerLine()));
    for (int x = 0; x < width; ++x)
      if (BilevelPixel(x, y, width, height)) row[x >> 3] |= uchar(0x80 >> (x & 7));
  }
  return img;
}
}  // namespace

QByteArray MakeBilevelPng(int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  BilevelDrawing(width, height).save(&buffer, "png");
  return bytes;
}


QByteArray MakeG4Tiff(int width, int height, bool tiled) {
  const QImage img = BilevelDrawing(width, height);
  return WriteTiffFile([&](TIFF* tif) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    // With MINISWHITE a 0 bit is white, matching the rows written directly from BilevelDrawing.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    if (!tiled) {
      // The whole image is one strip.
      TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
      for (int y = 0; y < height; ++y) TIFFWriteScanline(tif, const_cast<uchar*>(img.constScanLine(y)), uint32_t(y), 0);
      return;
    }
    const int tile = 256;
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(tile));
    TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(tile));
    // One 256x256 tile at 1 bit per pixel: 32 bytes per row.
    std::vector<uchar> buf(size_t(tile / 8) * tile);
    for (int ty = 0; ty < height; ty += tile)
      for (int tx = 0; tx < width; tx += tile) {
        // Cleared for each tile, so the part of an edge tile past the image stays white.
        std::fill(buf.begin(), buf.end(), 0);
        for (int y = 0; y < tile && ty + y < height; ++y)
          for (int x = 0; x < tile && tx + x < width; ++x)
            if (BilevelPixel(tx + x, ty + y, width, height)) buf[size_t(y) * (tile / 8) + size_t(x >> 3)] |= uchar(0x80 >> (x & 7));
        TIFFWriteTile(tif, buf.data(), uint32_t(tx), uint32_t(ty), 0, 0);
      }
  });
}

QByteArray MakeTiledTiff(const QImage& picture, int tile) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB888);
  return WriteTiffFile([&](TIFF* tif) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(tile));
    TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(tile));
    std::vector<uchar> buf(size_t(tile) * tile * 3);
    for (int ty = 0; ty < img.height(); ty += tile)
      for (int tx = 0; tx < img.width(); tx += tile) {
        std::fill(buf.begin(), buf.end(), 0);
        for (int y = 0; y < tile && ty + y < img.height(); ++y) {
          // In the last tile column only the remaining pixels are copied; the rest of the tile
          // stays zero.
          const int n = std::min(tile, img.width() - tx);
          std::memcpy(buf.data() + size_t(y) * tile * 3, img.constScanLine(ty + y) + tx * 3, size_t(n) * 3);
        }
        TIFFWriteTile(tif, buf.data(), uint32_t(tx), uint32_t(ty), 0, 0);
      }
  });
}
