#pragma once
// Picture routines of the collage pieces that need no window: the reduced copy of a further
// picture, grey masks by intensity, the clipart triple made from a PNG (colour on white,
// thumbnail, alpha as a grey mask), the scaled watermark and the text object's two bitmaps.
// Every routine that writes a file writes it through a temporary file; on failure it returns
// false (or an empty result) with the reason in `error` and leaves the target as it was.

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/os/TColor.h"

// The long side a further picture is shown and kept at in the collage's preview copy.
inline constexpr int kObjectCopyLongSide = 1800;
// The width of the clipart thumbnails.
inline constexpr int kClipartThumbWidth = 78;
// The colours a mask is drawn in: the transparent background and the pen of opaque parts.
inline constexpr TColor kMaskBackground{0x000000u};
inline constexpr TColor kMaskPen{0xFEFEFEu};

// The grey of a pixel: (61 R + 174 G + 21 B) div 256.
int Intensity(int red, int green, int blue);
int Intensity(QRgb pixel);
// Every pixel becomes its intensity (an 8-bit grey picture); null for a null picture.
QImage IntensityGrey(const QImage& picture);

// The size a picture of `size` is reduced to so that its long side is `longSide`: unchanged when
// neither side is larger; every side at least 1.
QSize ReducedToLongSide(QSize size, int longSide = kObjectCopyLongSide);
// The size `size` is stretched to for `width`: width x round(width / w x h), every side at least 1.
QSize ThumbnailSize(QSize size, int width);
// The size ScaleJpegToWidth gives: the long side becomes `size`, the other is rounded; at least 1.
QSize ScaledToLongSide(QSize size, int longSide);

// The copy of a further picture the collage works with. A JPEG larger than 1800 on a side is
// loaded reduced to a long side of 1800, any other JPEG as it is; both are saved as
// `settingsDir` + "picinpic.jpg" (format 23, 24 bits, quality factor 4) and that path is returned.
// Other files are returned as they are. Empty (with `error`) when the picture cannot be read or
// the copy cannot be written.
QString ReducedObjectCopy(const QString& file, const QString& settingsDir, QString* error = nullptr);

// The PNG drawn with its transparency on white, saved as JPEG quality 99.
bool PngToWhiteJpeg(const QString& pngFile, const QString& jpegFile, QString* error = nullptr);
// The JPEG stretched to `width` x round(width / w x h) (ThumbnailSize), saved at the JPEG class's
// default quality.
bool MakeThumbnailJpeg(const QString& jpegFile, const QString& thumbFile, int width, QString* error = nullptr);
// The PNG's alpha as grey (0 transparent black, 255 opaque white), saved as JPEG quality 99. A
// PNG without alpha is opaque everywhere: an all-white mask.
bool PngAlphaToMaskJpeg(const QString& pngFile, const QString& jpegFile, QString* error = nullptr);
// The JPEG stretched so that its long side is `size` (ScaledToLongSide), saved as JPEG quality 98.
bool ScaleJpegToWidth(const QString& sourceJpeg, const QString& targetJpeg, int size, QString* error = nullptr);

// A symbol or text object as the collage inserts it: the colour bitmap and its mask (black
// transparent, $FEFEFE or white opaque), written as "actsymbol.bmp" and "actsymbol-mask.bmp".
struct SymbolPictures {
  QImage Colour;
  QImage Mask;
  bool ok() const { return !Colour.isNull() && !Mask.isNull(); }
};
inline const char* const kSymbolColourName = "actsymbol.bmp";
inline const char* const kSymbolMaskName = "actsymbol-mask.bmp";

// The point size of a text object of `characters` characters: 3000 div characters, 500 when that
// is 1500 or more, at least 1.
int TextSymbolFontSize(int characters);
// The text object: the text at (d, d) in the shadow colour and at (0, 0) in the font colour on
// white, the mask with both in the mask pen on black; both saved into `settingsDir`. An empty
// text is drawn as `emptyText` (the dialog's "Your Text"). Not ok (with `error`) when a file
// cannot be written.
SymbolPictures DrawTextSymbol(const QString& text, const QString& fontName, TColor fontColor, TColor shadowColor,
                              int shadowDistance, const QString& settingsDir, const QString& emptyText,
                              QString* error = nullptr);
