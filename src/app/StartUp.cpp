#include "app/StartUp.h"

#include <QCoreApplication>

#include "platform/os/KeepAlive.h"

namespace {
std::function<void()>& ProgramEndHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void EndProgramNow() {
  SetProgramEnding(true);
  if (ProgramEndHandler()) {
    ProgramEndHandler()();
    return;
  }
  QCoreApplication::exit(0);
}

void SetProgramEndHandler(std::function<void()> handler) { ProgramEndHandler() = std::move(handler); }
