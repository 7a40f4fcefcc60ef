#pragma once
// Keeps the window alive during long work on the user-interface thread: handles pending events,
// but never re-enters itself (a handler that runs from inside cannot start the same wait again).

void ProcessPendingEvents();
// True while ProcessPendingEvents is running further up the stack.
bool IsProcessingEvents();

// Set when the program is ending (its end routine, the host form's close): waits that keep the
// window alive stop waiting. A new run starts with it cleared.
void SetProgramEnding(bool ending);
bool IsProgramEnding();
