#include "platform/os/HDV_Colors.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<int> HexByte(const QString& text, int pos) {
  if (text.size() < pos + 2) return std::nullopt;
  bool ok = false;
  int v = text.mid(pos, 2).toInt(&ok, 16);
  // toInt accepts a leading sign or blank; a colour byte must be two real hex digits.
  for (int i = pos; i < pos + 2; ++i) {
    QChar c = text.at(i);
    if (!c.isDigit() && !(c.toLower() >= QChar('a') && c.toLower() <= QChar('f'))) ok = false;
  }
  if (!ok) return std::nullopt;
  return v;
}

std::optional<TColor> ParseRgb(const QString& digits) {
  auto r = HexByte(digits, 0), g = HexByte(digits, 2), b = HexByte(digits, 4);
  if (!r || !g || !b) return std::nullopt;
  return TColor::FromRgb(*r, *g, *b);
}

QString Hex2(int v) { return QStringLiteral("%1").arg(v, 2, 16, QChar('0')).toUpper(); }

}  // namespace

TColor HtmlColorToColor(const QString& text) {
  QString digits = text.startsWith('#') ? text.mid(1) : text;
  return ParseRgb(digits).value_or(TColor(0));
}

TColor HtmlToColor(const QString& text) {
  if (text.trimmed().isEmpty()) return TColor(0);
  return HtmlColorToColor(text);
}

QString ColorToHtml(TColor color) { return QStringLiteral("#") + RgbToHex(color); }

QString RgbToHex(TColor color) {
  return Hex2(color.Red()) + Hex2(color.Green()) + Hex2(color.Blue());
}

QString AppendRgbText(TColor color, const QString& text) {
  return text + QStringLiteral("  R:%1  G:%2  B:%3").arg(color.Red()).arg(color.Green()).arg(color.Blue());
}

TColor HexToColor(const QString& text, TColor fallback) {
  if (text.trimmed().isEmpty()) return TColor(0);
  return ParseRgb(text).value_or(fallback);
}

QString ColorToHex(TColor color) { return RgbToHex(ResolveSystemColor(color)); }

TColor GradientColorAt(TColor start, TColor end, int row, int height) {
  TColor s = ResolveSystemColor(start), e = ResolveSystemColor(end);
  if (height <= 1) return s;
  row = std::clamp(row, 0, height - 1);
  auto channel = [&](int a, int b) {
    // trunc(a + (b - a) * r / (h - 1)); the sum lies between a and b, so it is never negative
    // and one integer division of the whole sum truncates it exactly.
    return (a * (height - 1) + (b - a) * row) / (height - 1);
  };
  return TColor::FromRgb(channel(s.Red(), e.Red()), channel(s.Green(), e.Green()),
                         channel(s.Blue(), e.Blue()));
}

TColor InvertColor(TColor color) {
  TColor c = ResolveSystemColor(color);
  return TColor::FromRgb(255 - c.Red(), 255 - c.Green(), 255 - c.Blue());
}
