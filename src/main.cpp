/*
 * Creates the Qt application and returns RunProgram's result as the exit code.
 */
#include <QApplication>

#include "program/Program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  return RunProgram(app);
}
