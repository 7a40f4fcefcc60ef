#pragma once
// Tests that look at windows as a user sees them run on a 1600 x 1000 X server with a window
// manager, which maximises the editor below its title bar, places and frames the dialogs, and
// activates and focuses windows as a desktop does (Qt's offscreen screen shows no lost focus).
//
//   TEST(Suite, Name) {
//     if (!OnDesktopScreen()) return RunOnDesktopScreen();
//     ... the test itself, on the desktop screen ...
//   }
//
// RunOnDesktopScreen starts Xvfb (on a free display) and openbox, runs the current test again in a
// program of its own on that screen under the xcb platform, and reports that run's result.

// Whether this process runs on the desktop screen that RunOnDesktopScreen started.
bool OnDesktopScreen();

// Runs the current test again on a desktop screen of its own; fails when xvfb or openbox is missing.
void RunOnDesktopScreen();
