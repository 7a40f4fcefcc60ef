// Drawing tools that copy: moving and smearing the selection, taking a new selection, pasting it
// (plain, without white, or by the brush colour), cloning, flood fill and picking a colour.
#include "effects/engines/JanDrawTools.h"
#include "effects/engines/janPaintFX.h"

#include <algorithm>

using namespace jantools;

namespace {

// The range tools work with a copy of the selection, taken at the press.
void TakeSelection(TjanDrawStep& s) {
  s.CopySelectionToBuffer();
  s.st.copyShown = false;
}

void RangeMove(TjanDrawStep& s) {
  // The inverted copy: drawing it twice at the same place restores the picture.
  if (s.shape == u"rangemove" && s.st.copyShown) s.canvas.Draw(s.st.copyAt, s.working, false, clWhite, true);
  s.canvas.Draw(s.p, s.working, false, clWhite, true);
  s.st.copyShown = true;
  s.st.copyAt = s.p;
}

void RangeUp(TjanDrawStep& s) {
  if (s.shape == u"rangemove" && s.st.copyShown) s.canvas.Draw(s.st.copyAt, s.working, false, clWhite, true);
  s.st.copyShown = false;
  s.canvas.Draw(s.p, s.working);
}

void SnapshotDown(TjanDrawStep& s) {
  s.st.savedBrushStyle = s.canvas.brush.style;
  s.st.savedPenWidth = s.canvas.pen.width;
  s.canvas.brush.style = TjanBrushStyle::Clear;
  s.canvas.pen.width = 1;
}

void SnapshotUp(TjanDrawStep& s) {
  HideOutline(s);
  s.SetSelection(QRect(s.st.start, s.p).normalized());
  s.canvas.brush.style = s.st.savedBrushStyle;
  s.canvas.pen.width = s.st.savedPenWidth;
  s.shape.clear();
}

void PasteMove(TjanDrawStep& s) {
  if (s.Shift()) s.canvas.Draw(s.p, s.working);
}

void PasteUp(TjanDrawStep& s) { s.canvas.Draw(s.p, s.working); }

void TransCopyUp(TjanDrawStep& s) { s.canvas.Draw(s.p, s.working, true, s.st.transparentColor); }

void PasteColorUp(TjanDrawStep& s) {
  QImage copy = s.working.copy();
  if (s.shape == u"pastecolor")
    TjanPaintFX::ExtractColor(copy, s.canvas.brush.color);
  else
    TjanPaintFX::ExcludeColor(copy, s.canvas.brush.color);
  s.canvas.Draw(s.p, copy, true, clBlack);
}

void CloneDown(TjanDrawStep& s) { s.st.cloneKey = s.canvas.Pixel(s.st.lastRightClick); }

void CloneMove(TjanDrawStep& s) {
  const QPoint offset = s.st.lastRightClick - s.st.start;
  const int side = std::max(s.canvas.pen.width, 1);
  const QPoint corner(side / 2, side / 2);
  // Only the part of the source square on the picture is copied.
  const QRect source = QRect(s.p + offset - corner, QSize(side, side)).intersected(s.Image().rect());
  if (source.isEmpty()) return;
  const QImage square = s.canvas.Copy(source);
  s.canvas.Draw(source.topLeft() - offset, square, s.shape == u"clonenottarget", s.st.cloneKey);
}

void FloodFillUp(TjanDrawStep& s) { s.canvas.FloodFill(s.p, s.canvas.pen.color, s.Alt()); }

void PaintPickUp(TjanDrawStep& s) {
  TColor colour = s.canvas.Pixel(s.p);
  if (s.Alt()) {
    // The mean of the pixels five to the left and five to the right, kept on the picture.
    const int y = std::clamp(s.p.y(), 0, s.Height() - 1);
    const TColor a = s.canvas.Pixel(QPoint(std::clamp(s.p.x() - 5, 0, s.Width() - 1), y));
    const TColor b = s.canvas.Pixel(QPoint(std::clamp(s.p.x() + 5, 0, s.Width() - 1), y));
    colour = TColor::FromRgb((a.Red() + b.Red()) / 2, (a.Green() + b.Green()) / 2, (a.Blue() + b.Blue()) / 2);
  }
  s.canvas.brush.color = colour;
  s.ColorPicked(colour);
  s.shape.clear();
}

constexpr TjanToolRow kRows[] = {
    {"rangemove", TakeSelection, RangeMove, RangeUp},
    {"rangesmear", TakeSelection, RangeMove, RangeUp},
    {"snapshot", SnapshotDown, RubberDotted, SnapshotUp},
    {"paste", TakeSelection, PasteMove, PasteUp},
    {"transcopy", TakeSelection, nullptr, TransCopyUp},
    {"pastecolor", TakeSelection, nullptr, PasteColorUp},
    {"pastecolorx", TakeSelection, nullptr, PasteColorUp},
    {"cloneall", CloneDown, CloneMove, nullptr},
    {"clonenottarget", CloneDown, CloneMove, nullptr},
    {"floodfill", nullptr, nullptr, FloodFillUp},
    {"paintpick", nullptr, nullptr, PaintPickUp},
};

}  // namespace

std::span<const TjanToolRow> jantools::CopyRows() { return kRows; }
