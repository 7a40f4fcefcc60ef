#pragma once
// A tool bar that is not docked in a main window cannot grow when its chevron is pressed, so the
// chevron would do nothing. Here it opens a menu of the buttons that do not fit instead; each menu
// entry clicks its button.

class QMenu;
class QToolBar;

// Turns the bar's chevron into the menu of its hidden buttons and returns that menu.
QMenu* GiveToolBarOverflowMenu(QToolBar* bar);
// Refills `menu` with the buttons of `bar` that the bar has no room to show.
void FillToolBarOverflowMenu(QToolBar* bar, QMenu* menu);
