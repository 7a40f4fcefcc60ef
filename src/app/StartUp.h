#pragma once
// The program's end as the dialogs and the language switch request it (the program's start itself
// is program/Program.h).

#include <functional>

// Ends the program at once, as the settings dialogs and the language switch do after their own
// writes: every running event loop is left; the editor's save question and clean-up do not run.
void EndProgramNow();
// Tests watch the program end instead of leaving their event loops (nullptr restores the default).
void SetProgramEndHandler(std::function<void()> handler);
