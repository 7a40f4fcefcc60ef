#pragma once
// What a screen reader or an automation tool reads of a window's controls.
//
// NameControls gives every control under `root` that has no name of its own the one its window
// shows for it, in the interface language of the moment:
// - a button whose caption is empty, a bare sign ("◯", "✎") or one letter is named by its hint
//   (tool tip);
//   a button with a caption is named by the caption, as before;
// - a field (line, spin box, drop-down list, track bar, list, table) that no label names yet
//   gets the label that stands for it as its buddy: the label left of it on its row, else the
//   label right above it. The label's text then is the field's name, and follows its language.
//   A label that shows only a value ("116%") names nothing; a hidden label names a field hidden
//   with it (the two show together later). A value box right beside a named field (the number
//   beside a slider) takes that field's label. A field without such a label is named by its hint;
// - buttons of one window that read alike are told apart by their groups' titles
//   ("Selection (Mask): Invert", "Effects: Invert");
// - a swatch (a label showing only a colour) is named by the caption of the button beside it.
// A name a dialog sets itself (setAccessibleName) is kept. A control whose name is not the one
// screen readers were last told of by it is announced (a name-changed event), so a screen reader
// that already runs hears what one started afresh reads. The dialog frame runs it as each showing
// has set its texts, before the window takes any input; windows outside the frame call it after
// they set their texts.
//
// InstallItemViewAccessibility makes the rows and cells of lists and tables (drop-down lists'
// popups among them) report themselves hidden whenever their list is: the tool kit's own rows
// judge by their place on the screen alone, so a closed dialog's list or a closed drop-down list
// would still read as showing; a row out of sight holds no focus. It also makes drop-down lists
// say their name (their own, else their label's) as other fields do, and their current item as
// their value: the tool kit's own ones say the current item as the name. Called once by the
// program at its start and by the frame.

//
// A slider is named by the words of its label and says the value the label shows beside them as
// its value ("Brightness", "-20"), so its name stays while it moves; a number inside a bracket
// of the words is part of the name ("Calculation steps (default = 5)"). The number it says (its
// value to a screen reader) is the one its label shows; SaySliderValue gives it for a slider
// whose label shows another number than its position (a colour counted from its neutral middle).
//
// MarkPictureView makes a view that shows a picture a picture to screen readers, named by its own
// name, else its hint.
//
// TellItem tells screen readers of an event (the focus, a selection) on one entry of a list or
// table, counted as the list's children are counted.
//
// OfferItemPress gives the entries of a list or table whose entries act on a click (a gallery to
// pick from) a press action that clicks the entry, as the mouse does.

#include <QAccessible>

#include <functional>

class QAbstractItemView;
class QAbstractSlider;
class QModelIndex;
class QWidget;

void NameControls(QWidget* root);
void SaySliderValue(QAbstractSlider* slider, std::function<double(int)> shown);
void InstallItemViewAccessibility();
void OfferItemPress(QAbstractItemView* view, bool on = true);
void TellItem(QAbstractItemView* view, const QModelIndex& index, QAccessible::Event type);
void MarkPictureView(QWidget* view);
