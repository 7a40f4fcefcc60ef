#pragma once
// A button that drops a menu down. The tool kit's own accessibility shows a tool button's menu as
// its child only when the button is split, and a push button's menu never: a screen reader walking
// the window from the button does not find the menu there. A button given its menu here is a
// "button menu" whose one child is the menu, with the actions press and show menu. A menu given to
// several buttons is, while it is open, the child of the button it dropped from only. "Show menu"
// returns at once; the menu opens right after. The menu opens on its first entry and is named by
// the button it dropped from.
//
//   GiveDropDownMenu(button, menu);  // before the button is first shown

class QAbstractButton;
class QMenu;

// Makes `menu` the menu of `button` (a QToolButton or QPushButton) and exposes it as above.
void GiveDropDownMenu(QAbstractButton* button, QMenu* menu);

// Says that the program drops `menu` down from `button` now (before its popup), where no press of
// the button opened it: while it is open it is that button's child, wherever it lies.
void NoteDropDownOpener(QMenu* menu, QAbstractButton* button);
