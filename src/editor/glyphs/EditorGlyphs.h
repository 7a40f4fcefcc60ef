#pragma once
// The editor's command pictures, drawn with QPainter at any size (a 32 x 32 design scaled). The
// same drawings give the glyphs of the buttons, menus and ribbon and the bitmaps of the program's
// "ico/" folder (written at build time by datagen). A library of its own that needs nothing but
// QtGui, shared by the editor and datagen.
//
// Bitmap glyphs follow the flat-button convention: the colour of the bottom-left pixel is the
// transparent background.

#include <QColor>
#include <QImage>

class QPainter;

namespace glyphs {

enum class Glyph {
  RotateLeft, RotateRight, FreeRight, FreeLeft, Rotate180, FlipH, FlipV, Crop, Resize, CropPrint,
  AutoEnhance, Brightness, ColorRGB, Sharpen, Frame, Text, Morph, ManualEffects, RedEye, Batch,
  Draw, PicInPic, Cliparts, Symbols, Collage, Masks, PhotoEffects, Painting, Presets, Reflections,
  Expert, Rotate, Flip, Undo, Archive, SortPhotos, New, Clipboard, Open, OpenSeries, Save, SaveAll,
  Exit, Raw, Print, Album, Calendar, Poster, Mail, Exif, Convert, FileLinks, HideButtons, PictureInfo,
  Colors, BasicSettings, Scale, Help, Support, Info, Language,
};

// Background of the ico/ bitmaps (taken as transparent).
inline QColor BitmapBackground() { return QColor(255, 0, 255); }

// Draws a glyph into the 32 x 32 design square of `p` (the caller scales).
void DrawGlyph(QPainter& p, Glyph g);

// The glyph as a picture of size x size pixels on `background` (transparent when not given).
QImage GlyphImage(Glyph g, int size, const QColor& background = Qt::transparent);

// The photo-sorting button's animation, frames 1 ... kSortFrames: frame 1 is the still glyph
// (Glyph::SortPhotos), the others carry a print from the upper pile down to the lower one while
// the arrow fills. Out-of-range frames draw frame 1.
inline constexpr int kSortFrames = 7;
void DrawSortFrame(QPainter& p, int frame);
QImage SortFrameImage(int frame, int size, const QColor& background = Qt::transparent);

}  // namespace glyphs
