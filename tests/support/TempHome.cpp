/*
 * Points HOME and the XDG directory variables into a QTemporaryDir for the object's lifetime. The
 * previous values are kept in saved_ and put back by the destructor. ResetWindowsInfo runs after
 * each switch, so system facts are gathered again against the current environment.
 */
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/os/HDV_SystemInfo.h"

TempHome::TempHome() {
  const std::map<QByteArray, QString> vars = {
      {"HOME", dir_.path()},
      {"XDG_DATA_HOME", dir_.path() + "/.local/share"},
      {"XDG_DATA_DIRS", dir_.path() + "/common"},
      {"XDG_CONFIG_HOME", dir_.path() + "/.config"},
      {"XDG_CACHE_HOME", dir_.path() + "/.cache"},
  };
  for (const auto& [name, value] : vars) {
    // qgetenv gives a null array for an unset variable, which lets the destructor unset it rather
    // than set it empty.
    saved_[name] = qgetenv(name.constData());
    qputenv(name.constData(), value.toLocal8Bit());
  }
  QDir().mkpath(DataHome());
  QDir().mkpath(CommonData());
  // Gathered again only after the folders exist.
  ResetWindowsInfo();
}

TempHome::~TempHome() {
  for (const auto& [name, value] : saved_) {
    if (value.isNull()) qunsetenv(name.constData());
    else qputenv(name.constData(), value);
  }
  ResetWindowsInfo();
}

// The relative path may include subfolders, which are created first. If opening fails, the path is
// still returned but no file is there.
QString TempHome::WriteFile(const QString& relativePath, const QByteArray& bytes) const {
  const QString path = dir_.path() + '/' + relativePath;
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}
