#include "platform/os/KeepAlive.h"

#include <QCoreApplication>

namespace {
bool g_inside = false;
bool g_ending = false;
int g_workDepth = 0;
std::function<void()> g_begin, g_end;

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
  if (--g_workDepth == 0) RunHook(g_end);
}

bool IsLongWorkRunning() { return g_workDepth > 0; }

void SetLongWorkHooks(std::function<void()> begin, std::function<void()> end) {
  g_begin = std::move(begin);
  g_end = std::move(end);
}

void ProcessPendingEvents() {
  if (g_inside || !QCoreApplication::instance()) return;
  const LongWork work;
  g_inside = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  g_inside = false;
}

bool IsProcessingEvents() { return g_inside; }

void SetProgramEnding(bool ending) { g_ending = ending; }

bool IsProgramEnding() { return g_ending; }
