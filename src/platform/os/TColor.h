#pragma once
// The colour value every form and settings file works with: 32 bits, red in the lowest byte, then
// green, then blue. Values with the top byte set name a system colour (0xFF000000 | index) and are
// resolved against the current palette where a real colour is needed.

#include <QColor>
#include <cstdint>

struct TColor {
  uint32_t value = 0;

  constexpr TColor() = default;
  constexpr explicit TColor(uint32_t v) : value(v) {}
  static constexpr TColor FromRgb(int r, int g, int b) {
    return TColor(uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16));
  }

  constexpr int Red() const { return int(value & 0xFF); }
  constexpr int Green() const { return int((value >> 8) & 0xFF); }
  constexpr int Blue() const { return int((value >> 16) & 0xFF); }
  constexpr bool IsSystemColor() const { return (value & 0xFF000000u) != 0; }

  constexpr bool operator==(const TColor&) const = default;
};

// System colours used by the forms (index into the system palette).
inline constexpr TColor clScrollBar{0xFF000000u};
inline constexpr TColor clBackground{0xFF000001u};
inline constexpr TColor clWindow{0xFF000005u};
inline constexpr TColor clWindowText{0xFF000008u};
inline constexpr TColor clBtnFace{0xFF00000Fu};
inline constexpr TColor clBtnText{0xFF000012u};
inline constexpr TColor clHighlight{0xFF00000Du};
inline constexpr TColor clHighlightText{0xFF00000Eu};

inline constexpr TColor clBlack{0x000000u};
inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clRed{0x0000FFu};
inline constexpr TColor clBlue{0xFF0000u};
inline constexpr TColor clGray{0x808080u};
inline constexpr TColor clSilver{0xC0C0C0u};

// A system colour becomes the palette's current colour; a real colour stays as it is.
TColor ResolveSystemColor(TColor color);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
