#pragma once
// Keeps the window alive during long work on the user-interface thread: handles pending events,
// but never re-enters itself (a handler that runs from inside cannot start the same wait again).

void ProcessPendingEvents();
// True while ProcessPendingEvents is running further up the stack.
bool IsProcessingEvents();
