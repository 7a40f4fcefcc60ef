#pragma once
// Keeps the window alive during long work on the user-interface thread: handles pending events,
// but never re-enters itself (a handler that runs from inside cannot start the same wait again).

#include <QEventLoop>
#include <functional>

// Long work that keeps the window alive. From the start of the first to the end of the last (they
// nest) the interface takes no command that could change what the work reads or writes; it gets
// everything back as it was when the outermost work ends, finished, cancelled, failed or left by
// an exception. Every road that handles events while it works runs inside one: ProcessPendingEvents
// opens one of its own when it is called outside.
class LongWork {
 public:
  LongWork();
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;
};

// True while a LongWork is open.
bool IsLongWorkRunning();

// What the interface does at the start of the outermost work and at its end, and whether the
// work takes the user's input now (`takesInput`: once the interface shows that it refuses it).
// Empty functions take the hooks away again.
void SetLongWorkHooks(std::function<void()> begin, std::function<void()> end,
                      std::function<bool()> takesInput = {});

// The events a wait handles: painting, timers, the desktop's requests. The user's presses, keys,
// wheel turns and closes stay queued, unless the work takes input (see SetLongWorkHooks): then the
// interface refuses them, all but the Cancel the work offers. Queued input reaches the windows in
// the order it came once the work has ended, as if it had come then.
QEventLoop::ProcessEventsFlags PendingEventFlags();
// Handles the pending events as PendingEventFlags says, inside a LongWork of its own when none is open.
void ProcessPendingEvents();
// True while ProcessPendingEvents is running further up the stack.
bool IsProcessingEvents();

// Set when the program is ending (its end routine, the host form's close): waits that keep the
// window alive stop waiting. A new run starts with it cleared.
void SetProgramEnding(bool ending);
bool IsProgramEnding();
