#include "platform/os/KeepAlive.h"

#include <QCoreApplication>

namespace {
bool g_inside = false;
bool g_ending = false;
}  // namespace

void ProcessPendingEvents() {
  if (g_inside || !QCoreApplication::instance()) return;
  g_inside = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  g_inside = false;
}

bool IsProcessingEvents() { return g_inside; }

void SetProgramEnding(bool ending) { g_ending = ending; }

bool IsProgramEnding() { return g_ending; }
