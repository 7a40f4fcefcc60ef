#pragma once
// Pictures and files the imaging tests make for themselves.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

// A picture with smooth gradients and a few flat blocks of colour (opaque RGB32).
QImage MakeTestPicture(int width, int height);
// The same with an alpha ramp from left (transparent) to right (opaque).
QImage MakeAlphaPicture(int width, int height);
// One flat colour (opaque RGB32).
QImage MakeSolid(int width, int height, QRgb color);
// A picture of at most `colors` flat colours (vertical stripes).
QImage MakeStripes(int width, int height, int colors);
// A cut-out as the key-colour painting leaves it: a large object of orange-brown fur (hues 22..28
// degrees, textured, strongly coloured) that reaches the bottom edge and covers about two thirds
// of the picture, everything else painted `key`. InFur() tells the object's pixels.
QImage MakeFurCutOut(int width, int height, QRgb key);
bool InFur(int x, int y, int width, int height);

// Largest difference of any channel of any pixel (alpha included); -1 when the sizes differ.
int MaxChannelDiff(const QImage& a, const QImage& b);
// Mean absolute difference over the colour channels.
double MeanAbsDiff(const QImage& a, const QImage& b);

// The box of the pixels that pass `keep` (within `within` when given); empty when none does.
QRect BoxOf(const QImage& img, const std::function<bool(QRgb)>& keep, const QRect& within = QRect());
// The box of the pixels of this colour, each channel within `tolerance`.
QRect ColourBox(const QImage& img, const QColor& c, int tolerance = 0);

// The value of an 8-bit mask at (x, y).
inline int MaskAt(const QImage& mask, int x, int y) { return mask.constScanLine(y)[x]; }

bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

// The bytes of a TIFF file written by `write` with libtiff, and of a GIF written with giflib.
typedef struct tiff TIFF;
struct GifFileType;
QByteArray WriteTiffFile(const std::function<void(TIFF*)>& write);
QByteArray WriteGifBytes(const std::function<void(GifFileType*)>& write);

// Hand-made BMP: bits 1, 4, 8 (palette of grey steps) or 24; compression 0, 1 (RLE8) or 2 (RLE4).
// The pixel at (x, y) has palette index (x + y) % (1 << bits) (24-bit: grey of that index * 16).
QByteArray MakeBmp(int width, int height, int bits, int compression);
// The palette colour used by MakeBmp for an index.
QRgb BmpPaletteColor(int bits, int index);

// TIFF written with libtiff: 8 or 16 bits per sample, RGB, with a libtiff compression code.
QByteArray MakeTiff(const QImage& picture, int bitsPerSample, int compression);
// A JPEG written with libjpeg directly: progressive, or CMYK with an Adobe marker (inverted).
QByteArray MakeProgressiveJpeg(const QImage& picture);
QByteArray MakeCmykJpeg(int width, int height, int c, int m, int y, int k);
// A flat grey picture (value 137) in about the smallest JPEG that Huffman coding allows.
QByteArray MakeSmallestFlatJpeg(int width, int height);
// A GIF of two frames; the first has a transparent index 0 in its left half.
QByteArray MakeTwoFrameGif(int width, int height);

// --- Hostile files: small files that declare large pictures or make a decoder work long ---

// A progressive JPEG whose frame declares width x height, holding the scans of a 16 x 16 picture
// followed by empty AC scans up to `scans` in all (about ten bytes each).
QByteArray MakeManyScanJpeg(int width, int height, int scans);
// A real progressive JPEG of the picture followed by `extraScans` empty AC scans.
QByteArray MakeProgressiveJpegWithEmptyScans(const QImage& picture, int extraScans);
// An arithmetic-coded JPEG (sequential or progressive) of a 16 x 16 picture whose frame declares
// width x height.
QByteArray MakeArithmeticJpeg(int width, int height, bool progressive);
// An arithmetic-coded JPEG of the picture as it is.
QByteArray MakeArithmeticJpegOf(const QImage& picture, bool progressive);
// A GIF whose logical screen is width x height, with one 1 x 1 frame.
QByteArray MakeGifWithHugeScreen(int width, int height);
// An RLE8 (bits 8) or RLE4 (bits 4) BMP of width x height holding only an end-of-bitmap code.
QByteArray MakeEmptyRleBmp(int width, int height, int bits);
// A valid 1-bit PNG: black stripes and a frame on white.
QByteArray MakeBilevelPng(int width, int height);
// A valid bilevel TIFF with CCITT G4 compression (white is zero), the same drawing; `tiled` with
// 256 x 256 tiles, else strips.
QByteArray MakeG4Tiff(int width, int height, bool tiled = false);
// The drawing of MakeBilevelPng and MakeG4Tiff: true for black.
bool BilevelPixel(int x, int y, int width, int height);
// An RGB TIFF with uncompressed tiles of tile x tile pixels.
QByteArray MakeTiledTiff(const QImage& picture, int tile);
