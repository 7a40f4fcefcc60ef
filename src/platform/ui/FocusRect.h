#pragma once
// The focus rectangle of a control that paints itself (a picture view, a flat button): drawn as
// the style draws it for the tool kit's own buttons and lists, so a keyboard user sees where the
// focus is.

class QPainter;
class QRect;
class QWidget;

// Draws the focus rectangle of `control` just inside `area` (in the coordinates `p` paints in)
// when `control` has the focus; nothing otherwise. Only a thin ring along the edge is painted:
// what the control shows inside keeps its own colours. The style draws it once a key has moved the
// focus in the window; `always` draws it from the first moment (a picture view, which looks no
// different with the focus otherwise).
void DrawFocusRect(QPainter& p, const QWidget* control, const QRect& area, bool always = false);

// A list or table without entries draws no current entry, so the style shows no focus on it: once
// per program, every item view without entries gets the focus rectangle drawn inside it while it
// has the focus.
void InstallEmptyListFocus();
