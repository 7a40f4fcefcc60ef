#include "platform/os/KeepAlive.h"

#include <QCoreApplication>

namespace {
bool g_inside = false;
}

void ProcessPendingEvents() {
  if (g_inside || !QCoreApplication::instance()) return;
  g_inside = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  g_inside = false;
}

bool IsProcessingEvents() { return g_inside; }
