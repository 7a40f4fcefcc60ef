// Runs a test again on an X server of its own with a window manager (see DesktopScreen.h).
#include "support/DesktopScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
const char kDesktopScreen[] = "BRIVONA_TEST_SCREEN_1600x1000";
}  // namespace

// The window is looked at as a user sees it: on a 1600 x 1000 X server with a window manager,
// which maximises the window below its title bar and places the dialogs' frames. Each test runs
// again in a program of its own on such a screen, started here, and reports that run's result.
bool OnDesktopScreen() { return qEnvironmentVariableIsSet(kDesktopScreen); }

void RunOnDesktopScreen() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  ASSERT_FALSE(xvfb.isEmpty() || manager.isEmpty())
      << "the window is tested on an X server with a window manager: the packages xvfb and openbox are missing "
         "(scripts/common.sh installs them)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The server picks a free display and writes its number once it takes connections.
  QProcess server;
  server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
  ASSERT_TRUE(server.waitForStarted());
  QByteArray number;
  while (!number.contains('\n') && server.waitForReadyRead(20000)) number += server.readAllStandardOutput();
  ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display";
  const QString display = ':' + QString::fromLatin1(number.trimmed());
  // The window manager, with its settings in the temporary folder; ready once it runs its start command.
  const QString ready = dir.filePath("manager-ready");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  QProcessEnvironment managerEnv = env;
  managerEnv.insert("HOME", dir.path());
  managerEnv.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  managerEnv.insert("XDG_CACHE_HOME", dir.filePath("cache"));
  QProcess wm;
  wm.setProcessEnvironment(managerEnv);
  wm.setProcessChannelMode(QProcess::MergedChannels);
  wm.start(manager, {"--startup", "touch " + ready});
  ASSERT_TRUE(wm.waitForStarted());
  for (int i = 0; i < 400 && !QFile::exists(ready) && wm.state() == QProcess::Running; ++i) wm.waitForFinished(50);
  const bool managed = QFile::exists(ready);
  QString output;
  if (managed) {
    QProcess run;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(kDesktopScreen, "1");
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    EXPECT_TRUE(run.waitForStarted());
    run.waitForFinished(-1);
    output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  }
  wm.terminate();
  wm.waitForFinished();
  server.terminate();
  server.waitForFinished();
  EXPECT_TRUE(managed) << "openbox did not start: " << wm.readAll().toStdString();
}

