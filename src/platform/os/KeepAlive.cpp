#include "platform/os/KeepAlive.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <utility>

namespace {
bool g_inside = false;
bool g_ending = false;
int g_workDepth = 0;
std::function<void()> g_begin, g_end;
std::function<bool()> g_takesInput;
bool g_inputHeld = false;  // a wait of this work left the user's input queued

void RunHook(const std::function<void()>& hook) noexcept {
  if (!hook) return;
  try {
    hook();
  } catch (...) {
    // A hook that fails leaves the work as it is; the end hook still runs at the end.
  }
}
}  // namespace

LongWork::LongWork() {
  if (g_workDepth++ == 0) RunHook(g_begin);
}

LongWork::~LongWork() {
  if (--g_workDepth != 0) return;
  RunHook(g_end);
  if (!std::exchange(g_inputHeld, false)) return;
  // The window system may keep the input it was told to hold apart until something new comes
  // from it: it is woken, so that what the user gave meanwhile is taken up now.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

bool IsLongWorkRunning() { return g_workDepth > 0; }

void SetLongWorkHooks(std::function<void()> begin, std::function<void()> end, std::function<bool()> takesInput) {
  g_begin = std::move(begin);
  g_end = std::move(end);
  g_takesInput = std::move(takesInput);
}

QEventLoop::ProcessEventsFlags PendingEventFlags() {
  const bool takes = g_workDepth > 0 && g_takesInput && g_takesInput();
  if (takes) return QEventLoop::AllEvents;
  g_inputHeld = g_inputHeld || g_workDepth > 0;
  return QEventLoop::ExcludeUserInputEvents;
}

void ProcessPendingEvents() {
  if (g_inside || !QCoreApplication::instance()) return;
  const LongWork work;
  g_inside = true;
  QCoreApplication::processEvents(PendingEventFlags(), 50);
  g_inside = false;
}

bool IsProcessingEvents() { return g_inside; }

void SetProgramEnding(bool ending) { g_ending = ending; }

bool IsProgramEnding() { return g_ending; }
