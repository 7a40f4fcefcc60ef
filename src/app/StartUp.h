#pragma once
// The main routine's work: system facts, the long-lived forms in their fixed order, the event loop.

class QApplication;

// Creates the long-lived forms in their order (the host form first, the editor second). Built
// with the program's start above every subsystem (src/app/program/).
void CreateLongLivedForms();
// Runs the whole program on an existing application object; returns the exit code.
int RunProgram(QApplication& app);

#include <functional>

// Ends the program at once, as the settings dialogs and the language switch do after their own
// writes: every running event loop is left; the editor's save question and clean-up do not run.
void EndProgramNow();
// Tests watch the program end instead of leaving their event loops (nullptr restores the default).
void SetProgramEndHandler(std::function<void()> handler);
