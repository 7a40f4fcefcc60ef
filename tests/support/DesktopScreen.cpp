// Runs a test again on an X server of its own with a window manager (see DesktopScreen.h).
#include "support/DesktopScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <signal.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// Set in the test's second run to the screen's size, "1600x1000".
const char kDesktopScreen[] = "BRIVONA_TEST_DESKTOP_SCREEN";
// The window manager's process id, for the test's second run.
const char kWindowManager[] = "BRIVONA_TEST_WINDOW_MANAGER";

void SignalWindowManager(int signal) {
  bool ok = false;
  const qint64 pid = qEnvironmentVariable(kWindowManager).toLongLong(&ok);
  ASSERT_TRUE(ok && pid > 0) << "not on a desktop screen with a window manager";
  ASSERT_EQ(::kill(pid_t(pid), signal), 0);
}
}  // namespace

namespace {
xcb_connection_t* ServerConnection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool WaitUntilViewable(xcb_connection_t* c, xcb_window_t id, int timeoutMs) {
  xcb_flush(c);
  const QDeadlineTimer deadline(timeoutMs);
  while (true) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    if (mapped) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(2);
  }
}
}  // namespace

bool WaitUntilMappedOnTheServer(const QWidget* window, int timeoutMs) {
  xcb_connection_t* c = ServerConnection();
  return c && window->windowHandle() && WaitUntilViewable(c, xcb_window_t(window->winId()), timeoutMs);
}

bool WaitForTheWindowManager() {
  xcb_connection_t* c = ServerConnection();
  if (!c) return false;
  // A window of one pixel the window manager is asked to show: it handles requests in their order.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t probe = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_map_window(c, probe);
  const bool shown = WaitUntilViewable(c, probe, 10000);
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  return shown;
}

void PauseWindowManager() { SignalWindowManager(SIGSTOP); }
void ResumeWindowManager() { SignalWindowManager(SIGCONT); }

// The window is looked at as a user sees it: on an X server with a window manager,
// which maximises the window below its title bar and places the dialogs' frames. Each test runs
// again in a program of its own on such a screen, started here, and reports that run's result.
bool OnDesktopScreen() { return qEnvironmentVariableIsSet(kDesktopScreen); }

void RunOnDesktopScreen(QSize size) {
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
  const QString screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  server.start(xvfb, {"-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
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
    env.insert(kDesktopScreen, screen);
    env.insert(kWindowManager, QString::number(wm.processId()));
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

