/*
 * Builds the single context lazily on first call; ProgramDir is filled only when an application
 * object already exists.
 */
#include "app/AppContext.h"

#include <QCoreApplication>

TAppContext& AppContext() {
  static TAppContext context = [] {
    TAppContext c;
    if (QCoreApplication::instance()) c.ProgramDir = QCoreApplication::applicationDirPath() + '/';
    return c;
  }();
  return context;
}
