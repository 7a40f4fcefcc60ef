#pragma once
// Input handed over as the window system does while the program is busy: queued, it arrives the
// next time events are processed.

#include <Qt>

class QWidget;

// A left click queued for the middle of `button`.
void PostClick(QWidget* button);

// The window system's own queue, which a wait that keeps the user's input leaves as it is: the
// events reach the window as a user's do (its shortcuts, the focused control, the control under
// the mouse) when they are handled.
// A key pressed and let go on the window of `widget`.
void QueueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click at the middle of `control`, on its window.
void QueueClick(QWidget* control);
// Handles events until the window system's queue is empty and no long work runs (at most
// `limitMs`); false when that did not happen in time.
bool HandleQueuedInput(int limitMs = 60000);
