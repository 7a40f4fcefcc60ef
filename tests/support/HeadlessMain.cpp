// Test programs of the layers without widgets (os, text, imaging, the engines) run with a plain
// QGuiApplication on the offscreen platform: pictures, fonts and the clipboard work, and no widget
// code is linked.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
