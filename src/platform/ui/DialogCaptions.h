#pragma once
// Captions of the dialog frame's forms that must stay whole in every language.

#include <QString>

class QWidget;

// A caption broken into two lines at the blank nearest its middle (unchanged without a blank),
// for a control whose width is fixed by its column while its caption is longer in a language.
QString CaptionInTwoLines(const QString& caption);
// The width a control needs to show its whole caption: a button's glyph, caption and a margin
// of two average characters; a check box's or radio button's box and caption; a label's text with
// its indent and frame. 0 for other controls.
int CaptionWidth(const QWidget* control);
