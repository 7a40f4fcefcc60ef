#pragma once
// The screen of a widget test program. The offscreen platform shows one screen of 800 x 600
// pixels; a program whose forms are tried on the 1600 x 1000 desktop of the real-window checks
// (dialogs fitted to their screen, maximised tool windows) defines, in one of its files:
//
//   const TestDesktopScreen kTestDesktopScreen{1600, 1000};
//
// and WidgetsMain starts the offscreen platform with one screen of that size.

struct TestDesktopScreen {
  int width;
  int height;
};
extern const TestDesktopScreen kTestDesktopScreen;
