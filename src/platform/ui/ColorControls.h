#pragma once
// The colour controls the tool dialogs share: their colour dialogs, a panel that shows a colour
// with its channel values, and picking a colour from the screen with a blinking hint.

#include "platform/os/TColor.h"

class QColorDialog;
class QLabel;
class QTimer;
class QWidget;
class ThkColorPicker;

// A colour dialog of a form: the program's own dialog (not the desktop's), named for the tests.
QColorDialog* NewColorDialog(QWidget* parent, const char* name);

// Shows `color` on a colour panel: the panel's ground, its text in the inverted colour, the caption
// "  R:r  G:g  B:b".
void ShowColorOnPanel(QLabel* panel, TColor color);

// Picking a colour from the screen: the picker that reports the colour under the mouse, and the
// hint that blinks black and white every 200 ms while picking is on. A form derives from it and
// connects the picker's Timer to its own handler.
class ScreenColorPicking {
 public:
  ThkColorPicker* hkColorPicker1 = nullptr;
  QTimer* PickerHelpTimer = nullptr;  // 200 ms
  QLabel* PickerHelpLabel = nullptr;  // the form's hint, placed by the form

  bool Picking() const { return picking_; }
  // One blink of the hint: its text turns from black to white or back.
  void PickerHelpTimerTimer();

 protected:
  ScreenColorPicking() = default;
  ~ScreenColorPicking() = default;

  // Makes the picker and the hint's timer as children of `form`; `hint` is the form's hint label,
  // shown bold, hidden until picking starts.
  void CreateScreenPicking(QWidget* form, QLabel* hint);
  // Picking on: the flag set, the hint shown and blinking. Off: the flag cleared, the hint gone.
  void SetScreenPicking(bool on);

 private:
  bool picking_ = false;
};
