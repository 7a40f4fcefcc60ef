#pragma once
// Where the keyboard's focus is, in every window of the application:
// - Styles draw a control's focus only after the focus moved by keys inside its window (Tab, a
//   shortcut). A window that becomes active while the user works with the keys (a key was pressed
//   after the last mouse press), such as the editor after a dialog answered by keys, draws its
//   focus at once.
// - Qt's widgets ignore the window system's activation of a window while a pop-up is still open
//   (a file dialog's completion list closing with the dialog): the window had the keys and
//   reported itself inactive, with no focus. Once the last pop-up has closed, the window that has
//   the keys is the active one again.
//
// - A group of exclusive buttons (radio buttons) is one Tab stop, and Tab enters it on its checked
//   button; the arrows move in it. A window that opens (or becomes active again) with its focus on
//   the group has it on the checked button.
// - Home and End go to the first and last entry of an open menu.
//
//   InstallKeyboardFocusCare();  // once, when the application's windows are made

void InstallKeyboardFocusCare();
