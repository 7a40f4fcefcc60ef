// Test programs of widgets run with an offscreen QApplication so dialogs and pictures work without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "TestScreen.h"

// Defined only by the programs that ask for a desktop screen (TestScreen.h).
extern const TestDesktopScreen kTestDesktopScreen __attribute__((weak));

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  QTemporaryDir screenDir;
  if (&kTestDesktopScreen != nullptr && (platform.isEmpty() || platform == "offscreen") && screenDir.isValid()) {
    const QString config = screenDir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(QStringLiteral(R"({"screens": [{"name": "OffscreenScreen", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(kTestDesktopScreen.width)
                     .arg(kTestDesktopScreen.height)
                     .toUtf8());
      file.close();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
