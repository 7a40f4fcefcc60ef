#pragma once
// Colour texts of settings files and dialogs, and the colour of the two-colour dialog gradient.

#include <QString>

#include "platform/os/TColor.h"

// "#RRGGBB" or "RRGGBB" -> colour; blank or malformed text gives 0 (black).
TColor HtmlToColor(const QString& text);
// Like HtmlToColor, without the blank check (the colour dialog's variant; a blank text gives 0 too).
TColor HtmlColorToColor(const QString& text);
// "#RRGGBB", upper case, the value taken as it is (system colours are not resolved).
QString ColorToHtml(TColor color);
// "RRGGBB", upper case, the value taken as it is.
QString RgbToHex(TColor color);
// text + "  R:<r>  G:<g>  B:<b>"
QString AppendRgbText(TColor color, const QString& text);
// "RRGGBB" -> colour; blank text gives 0; malformed text gives the fallback.
TColor HexToColor(const QString& text, TColor fallback = TColor(0));
// Resolves system colours, then "RRGGBB".
QString ColorToHex(TColor color);
// Colour of row `row` of a vertical gradient of `height` rows from start to end (both resolved).
// Height 1 (or less) gives the start colour; rows outside the gradient are clamped to it.
TColor GradientColorAt(TColor start, TColor end, int row, int height);
// Resolves system colours, then 255 minus each channel.
TColor InvertColor(TColor color);
