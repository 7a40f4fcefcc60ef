/*
 * Holds two replaceable hooks in function-local statics: the question asked before the session
 * ends, and the handler that takes the place of leaving the event loop.
 */
#include "app/StartUp.h"

#include <QCoreApplication>

#include "platform/os/KeepAlive.h"

namespace {
std::function<void()>& ProgramEndHandler() {
  static std::function<void()> handler;
  return handler;
}
std::function<bool()>& SessionEndQuestion() {
  static std::function<bool()> question;
  return question;
}
}  // namespace

// With no question installed, the session may always end.
bool SessionMayEnd() { return !SessionEndQuestion() || SessionEndQuestion()(); }

void SetSessionEndQuestion(std::function<bool()> question) { SessionEndQuestion() = std::move(question); }

void EndProgramNow() {
  SetProgramEnding(true);
  if (ProgramEndHandler()) {
    ProgramEndHandler()();
    return;
  }
  QCoreApplication::exit(0);
}

void SetProgramEndHandler(std::function<void()> handler) { ProgramEndHandler() = std::move(handler); }
