#pragma once
// Tests that look at windows as a user sees them run on an X server (1600 x 1000 unless the test
// asks for another size) with a window manager, which maximises the editor below its title bar,
// places and frames the dialogs, and activates and focuses windows as a desktop does (Qt's
// offscreen screen shows no lost focus).
//
//   TEST(Suite, Name) {
//     if (!OnDesktopScreen()) return RunOnDesktopScreen();
//     ... the test itself, on the desktop screen ...
//   }
//
// RunOnDesktopScreen starts Xvfb (on a free display) and openbox, runs the current test again in a
// program of its own on that screen under the xcb platform, and reports that run's result.

#include <QSize>

// Whether this process runs on the desktop screen that RunOnDesktopScreen started.
bool OnDesktopScreen();

// Runs the current test again on a desktop screen of its own, `size` pixels large (a small
// notebook's 1280 x 720, say); fails when xvfb or openbox is missing.
void RunOnDesktopScreen(QSize size = QSize(1600, 1000));

class QWidget;

// Handling no events of this process meanwhile, waits until the X server shows `window` mapped
// (the window manager has taken it and put it on the screen), at most `timeoutMs`; whether it is.
// A test holds the window's own program back so that the window manager acts first.
bool WaitUntilMappedOnTheServer(const QWidget* window, int timeoutMs = 5000);

// Handling no events of this process meanwhile, waits until the window manager has handled what
// it was asked before (it shows a window of its own asked for now); whether it has.
bool WaitForTheWindowManager();

// Stops the desktop screen's window manager (it handles no request until resumed) and resumes it:
// a test makes the window manager late on purpose.
void PauseWindowManager();
void ResumeWindowManager();
