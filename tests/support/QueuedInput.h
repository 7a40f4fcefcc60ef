#pragma once
// Input handed over as the window system does while the program is busy: queued, it arrives the
// next time events are processed.

class QWidget;

// A left click queued for the middle of `button`.
void PostClick(QWidget* button);
