#pragma once
// The program's end as the dialogs and the language switch request it (the program's start itself
// is program/Program.h).

#include <functional>

// Before the settings dialogs end the program: the editor's question whether to save its pictures'
// changes, when there are any. True when they were saved or the user chose not to save them;
// false (the question left by Esc or its window's close, a save cancelled or failed) keeps the
// session running.
bool SessionMayEnd();
// The editor installs its question while it exists (an empty function removes it).
void SetSessionEndQuestion(std::function<bool()> question);
// Ends the program at once, as the settings dialogs and the language switch do after their own
// writes: every running event loop is left; the editor's clean-up does not run.
void EndProgramNow();
// Tests watch the program end instead of leaving their event loops (nullptr restores the default).
void SetProgramEndHandler(std::function<void()> handler);
