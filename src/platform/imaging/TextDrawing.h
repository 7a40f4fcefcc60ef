#pragma once
// Three-dimensional text drawn into a picture: one or more lines (separated by CR LF or LF) in a
// rectangle, turned about the rectangle's centre, with one of the twelve text styles. Everything
// is given in the picture's pixels; `unit` is the length of one screen pixel in picture pixels,
// the step the styles' light and shadow edges are measured in, so text drawn into a full-size
// picture looks like the same text drawn into its reduced preview, enlarged.
//
// Styles (d in screen pixels):
//   0 plain;
//   1..4 inset light, extra light, heavy, extra heavy: the shadow colour at (-d,-d), the light
//        colour at (+d,+d), then the text; d = 1, 1 (both edges at half strength), 2, 3;
//   5, 6, 10, 11 raised light, heavy, extra heavy, extra light: the same with the two colours
//        exchanged; d = 1, 2, 3, 1 (half strength);
//   7 drop shadow: the shadow colour at (shadowX, shadowY);
//   8 block shadow: a shadow copy at every pixel step from the text to (shadowX, shadowY);
//   9 outline block: the block shadow and a one-pixel outline in the shadow colour.
// The text is drawn as typed: "&" is an ampersand, never a prefix.

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QImage;

namespace TextStyle {
inline constexpr int Normal = 0;
inline constexpr int InsetLight = 1;
inline constexpr int InsetExtraLight = 2;
inline constexpr int InsetHeavy = 3;
inline constexpr int InsetExtraHeavy = 4;
inline constexpr int RaisedLight = 5;
inline constexpr int RaisedHeavy = 6;
inline constexpr int DropShadow = 7;
inline constexpr int BlockShadow = 8;
inline constexpr int OutlineBlock = 9;
inline constexpr int RaisedExtraHeavy = 10;
inline constexpr int RaisedExtraLight = 11;
}  // namespace TextStyle

// Placement of the lines in the rectangle.
namespace TextAlign {
inline constexpr int LeftTop = 0;
inline constexpr int Centered = 4;   // every line centred, the block centred up and down
inline constexpr int RightTop = 6;
}  // namespace TextAlign

struct TextLook {
  QString fontName;
  double pixelSize = 16;           // em height in picture pixels
  QColor color = Qt::black;
  int style = TextStyle::Normal;
  int angle = 0;                   // tenths of a degree, counter-clockwise
  int align = TextAlign::Centered;
  QColor hiliteColor = Qt::white;  // the light edge of inset and raised text
  QColor shadowColor = Qt::black;
  double shadowX = 0;              // picture pixels
  double shadowY = 0;
  QRectF rect;                     // picture pixels
  double unit = 1;                 // picture pixels per screen pixel
};

// The font a name stands for. A family this system does not have keeps its name (so the font
// configuration's substitutes apply, sans serif when there is none) and takes the weight its name
// speaks of: "Arial Black" becomes the sans face at black weight.
QFont ResolveTextFont(const QString& name, int pixelSize);

// The outline of the text at its place, turned.
QPainterPath TextOutline(const QString& text, const TextLook& look);

// Draws into an RGB32 or ARGB32 picture. False (picture unchanged, `error` says why) when the
// style, size or picture cannot be drawn.
bool DrawTextInto(QImage& image, const QString& text, const TextLook& look, QString* error = nullptr);
