/*
 * Builds a little-endian TIFF-structured DNG in memory. Bytes samples `value` into an RGGB mosaic,
 * optionally compresses it with LosslessJpeg, fills a main and an EXIF Ifd, and lays out the
 * header, pixels and directories at computed offsets. Ifd keeps its entries sorted by tag in a
 * std::map and writes values that do not fit in an entry after its entry table. The offsets that
 * depend on the layout start as 0. They are filled in once the sizes have been measured, and
 * filling them does not change those sizes.
 */
#include "SyntheticDng.h"

#include <QFile>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Low byte first, as the "II" byte order in the file header requires.
void Put16(QByteArray& b, uint32_t v) {
  b.append(char(v & 255));
  b.append(char((v >> 8) & 255));
}
void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 255));
}

struct Entry {
  uint16_t type;
  uint32_t count;
  QByteArray data;
};

class Ifd {
 public:
  void Shorts(uint16_t tag, std::vector<uint32_t> values) { Add(tag, 3, values, Put16); }
  void Longs(uint16_t tag, std::vector<uint32_t> values) { Add(tag, 4, values, Put32); }
  // BYTE entries have type 1, and the count is the byte length.
  void Bytes(uint16_t tag, QByteArray values) { entries_[tag] = {1, uint32_t(values.size()), values}; }
  void Ascii(uint16_t tag, QByteArray text) {
    // The terminating NUL is counted, so "ab" is stored with count 3.
    text.append('\0');
    entries_[tag] = {2, uint32_t(text.size()), text};
  }
  // `sign` selects type 10 instead of 5. Each value is 8 bytes: numerator, then denominator.
  void Rationals(uint16_t tag, std::vector<std::pair<int32_t, int32_t>> values, bool sign = false) {
    Entry e{uint16_t(sign ? 10 : 5), uint32_t(values.size()), {}};
    for (auto [n, d] : values) {
      Put32(e.data, uint32_t(n));
      Put32(e.data, uint32_t(d));
    }
    entries_[tag] = e;
  }
  // The directory as it lies at `offset`, followed by the values that do not fit an entry.
  QByteArray Write(uint32_t offset) const {
    QByteArray out, extra;
    // The entry table takes 2 bytes of count, 12 bytes per entry and 4 bytes of next-directory
    // offset. For 4 entries at offset 8, the spare values begin at 8+2+48+4 = 62.
    uint32_t extraAt = offset + 2 + 12 * uint32_t(entries_.size()) + 4;
    Put16(out, uint32_t(entries_.size()));
    for (const auto& [tag, e] : entries_) {
      Put16(out, tag);
      Put16(out, e.type);
      Put32(out, e.count);
      // Values of 4 bytes or fewer sit inside the entry, padded with zeros; a single SHORT fills 2
      // bytes and then 2 zeros.
      if (e.data.size() <= 4) {
        out.append(e.data.leftJustified(4, '\0'));
      } else {
        Put32(out, extraAt + uint32_t(extra.size()));
        extra.append(e.data);
        // Keeps every later spare value at an even offset, provided `offset` is even, since
        // extraAt is then even too.
        if (extra.size() & 1) extra.append('\0');
      }
    }
    // A next-directory offset of 0 ends the chain.
    Put32(out, 0);
    return out + extra;
  }

 private:
  template <typename Putter>
  void Add(uint16_t tag, uint16_t type, const std::vector<uint32_t>& values, Putter put) {
    Entry e{type, uint32_t(values.size()), {}};
    for (uint32_t v : values) put(e.data, v);
    // Assigning by tag replaces any earlier entry, which lets Bytes reset offsets after measuring.
    entries_[tag] = e;
  }
  std::map<uint16_t, Entry> entries_;
};

// The mosaic as lossless JPEG the way cameras store it: two components (each pair of neighbouring
// samples of a row), so that predictor 1 predicts a sample from the last one of its own colour;
// one Huffman table for the sixteen difference categories.
QByteArray LosslessJpeg(const std::vector<uint16_t>& mosaic, int width, int height) {
  // Code lengths of the categories 0..16: short codes for the small differences of smooth areas.
  static constexpr uint8_t kLength[17] = {3, 3, 3, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  uint16_t code[17] = {};
  uint8_t counts[16] = {};
  // Counts the codes of each length; the five categories of length 3 give counts[2] = 5.
  for (uint8_t length : kLength) ++counts[length - 1];
  // Canonical codes count up within a length and shift left at each longer length. Categories 0 to
  // 4 get 000 to 100, categories 5 and 6 get 1010 and 1011, and category 7 gets 11000.
  for (int length = 1, next = 0; length <= 16; ++length, next <<= 1)
    for (int symbol = 0; symbol < 17; ++symbol)
      if (kLength[symbol] == length) code[symbol] = uint16_t(next++);

  QByteArray out("\xFF\xD8", 2);
  // The two length bytes are big-endian and count themselves but not the FF and type bytes.
  auto marker = [&out](uint8_t type, const QByteArray& body) {
    out.append(char(0xFF));
    out.append(char(type));
    out.append(char((body.size() + 2) >> 8));
    out.append(char((body.size() + 2) & 255));
    out += body;
  };
  // The table header byte comes first, then the 16 per-length counts, then the symbols in
  // code-length order, matching how `code` was assigned.
  QByteArray dht(1, '\0');
  dht.append(reinterpret_cast<const char*>(counts), 16);
  for (int length = 1; length <= 16; ++length)
    for (int symbol = 0; symbol < 17; ++symbol)
      if (kLength[symbol] == length) dht.append(char(symbol));
  marker(0xC4, dht);
  // Each JPEG sample holds two neighbouring mosaic pixels, so a 64-pixel row becomes 32 columns,
  // and width must be even.
  const int jpegWidth = width / 2;
  marker(0xC3, QByteArray("\x10", 1) + char(height >> 8) + char(height & 255) +
                   char(jpegWidth >> 8) + char(jpegWidth & 255) +
                   QByteArray("\x02\x01\x11\x00\x02\x11\x00", 7));
  marker(0xDA, QByteArray("\x02\x01\x00\x02\x00\x01\x00\x00", 8));

  uint64_t bits = 0;
  int pending = 0;
  // Writes bits most significant first. A byte that comes out as FF is followed by a 0 byte so a
  // decoder does not read it as a marker.
  auto put = [&](uint32_t value, int length) {
    bits = (bits << length) | (value & ((1u << length) - 1));
    for (pending += length; pending >= 8; pending -= 8) {
      char byte = char((bits >> (pending - 8)) & 255);
      out.append(byte);
      if (byte == char(0xFF)) out.append('\0');
    }
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = size_t(y) * width + x;
      // Two to the left is the nearest sample of the same colour. The first two columns use the
      // pixel above, which has the same colour. The top-left two start from the midpoint of the
      // 16-bit range.
      int predicted = x > 1 ? mosaic[i - 2] : y > 0 ? mosaic[i - width] : 32768;
      // The difference wraps modulo 65536 and is read as signed: 0 - 32768 gives -32768.
      int diff = int16_t(uint16_t(mosaic[i] - predicted));
      int category = 0;
      // The category is the bit length of |diff|: 5 gives 3, and -32768 gives 16.
      for (int magnitude = std::abs(diff); magnitude > 0; magnitude >>= 1) ++category;
      put(code[category], kLength[category]);
      // Category 16 sends no extra bits. A negative diff sends the low bits of diff-1: -5 becomes
      // -6, whose low 3 bits are 010.
      if (category > 0 && category < 16) put(uint32_t(diff < 0 ? diff - 1 : diff), category);
    }
  // Fills the last partial byte with one bits.
  if (pending > 0) put(0x7F, 8 - pending);  // pad with one bits
  out.append("\xFF\xD9", 2);
  return out;
}

}  // namespace

QByteArray SyntheticDng::Bytes() const {
  std::vector<uint16_t> mosaic(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Even row and even column give site 0 (red), odd row and odd column give 3 (blue), and the
      // other two are green; (1,0) is site 1.
      int site = (y & 1) * 2 + (x & 1);  // RGGB
      mosaic[size_t(y) * width + x] = value(x, y, site == 0 ? 0 : site == 3 ? 2 : 1);
    }
  QByteArray pixels;
  if (losslessJpeg) {
    pixels = LosslessJpeg(mosaic, width, height);
  } else {
    // Plain storage takes 2 bytes per sample, low byte first.
    pixels.resize(qsizetype(mosaic.size() * 2));
    char* p = pixels.data();
    for (uint16_t v : mosaic) {
      *p++ = char(v & 255);
      *p++ = char(v >> 8);
    }
  }
  Ifd exif;
  exif.Rationals(33434, {{1, 125}});   // exposure time
  exif.Rationals(33437, {{56, 10}});   // f-number
  exif.Shorts(34855, {400});           // ISO
  exif.Rationals(37386, {{50, 1}});    // focal length

  Ifd main;
  main.Longs(254, {0});
  main.Longs(256, {uint32_t(width)});
  main.Longs(257, {uint32_t(height)});
  main.Shorts(258, {16});
  main.Shorts(259, {losslessJpeg ? 7u : 1u});
  main.Shorts(262, {32803});  // colour filter array
  main.Ascii(271, make);
  main.Ascii(272, model);
  main.Shorts(274, {uint32_t(orientation)});
  main.Shorts(277, {1});
  main.Longs(278, {uint32_t(height)});
  main.Ascii(306, "2024:05:06 07:08:09");
  main.Shorts(33421, {2, 2});
  main.Bytes(33422, QByteArray("\x00\x01\x01\x02", 4));
  main.Bytes(50706, QByteArray("\x01\x04\x00\x00", 4));
  main.Ascii(50708, make + " " + model);
  main.Longs(50714, {0});
  main.Longs(50717, {4095});
  // XYZ (D65) to camera: the camera sees linear sRGB.
  main.Rationals(50721, {{32406, 10000}, {-15372, 10000}, {-4986, 10000},
                         {-9689, 10000}, {18758, 10000}, {415, 10000},
                         {557, 10000}, {-2040, 10000}, {10570, 10000}}, true);
  main.Rationals(50728, {{1, 1}, {1, 1}, {1, 1}});
  main.Shorts(50778, {21});
  // The strip offset and EXIF pointer start as 0 so the directory already has its final entry
  // count and size. Replacing them later with single LONGs keeps every measured size valid.
  main.Longs(273, {0});
  main.Longs(279, {uint32_t(pixels.size())});
  main.Longs(34665, {0});
  // The 8-byte header comes first. The main directory follows either the header or the pixels.
  const uint32_t mainAt = pixelsLast ? 8 : 8 + uint32_t(pixels.size());
  // The directory is written here only to measure its length at that offset.
  uint32_t exifAt = mainAt + uint32_t(main.Write(mainAt).size());
  // Rounds up to even: an odd 217 becomes 218.
  exifAt += exifAt & 1;
  uint32_t exifEnd = exifAt + uint32_t(exif.Write(exifAt).size());
  // With pixelsLast, the pixels go after the EXIF directory, also at an even offset.
  const uint32_t dataAt = pixelsLast ? exifEnd + (exifEnd & 1) : 8;
  // Same tag, type and count as the placeholder, so the layout measured above still holds.
  main.Longs(273, {dataAt});
  main.Longs(34665, {exifAt});

  // Byte-order mark and magic number, followed by the offset of the first directory.
  QByteArray file("II*\0", 4);
  Put32(file, mainAt);
  if (!pixelsLast) file += pixels;
  file += main.Write(mainAt);
  while (uint32_t(file.size()) < exifAt) file.append('\0');
  file += exif.Write(exifAt);
  if (pixelsLast) {
    while (uint32_t(file.size()) < dataAt) file.append('\0');
    file += pixels;
  }
  return file;
}

QString SyntheticDng::WriteTo(const QString& path) const {
  QFile f(path);
  // The path is returned whether or not the file could be opened and written.
  if (f.open(QIODevice::WriteOnly)) f.write(Bytes());
  return path;
}

SyntheticDng ColourPatchesDng() {
  SyntheticDng dng;
  // The width is captured when this runs (64 by default), so changing dng.width afterwards does
  // not move the split.
  dng.value = [w = dng.width](int x, int, int color) -> uint16_t {
    bool left = x < w / 2;
    // Left of the split, red sites read 3000 and green and blue read 300. Right of it, blue sites
    // read 3000.
    if (left) return color == 0 ? 3000 : 300;
    return color == 2 ? 3000 : 300;
  };
  return dng;
}
