#pragma once
// A temporary home for one test: HOME, XDG_DATA_HOME, XDG_DATA_DIRS and XDG_CONFIG_HOME point
// into a fresh folder, and the system facts are gathered anew. Restored when it goes out of scope.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

class TempHome {
 public:
  TempHome();
  ~TempHome();

  QString Home() const { return dir_.path(); }
  QString DataHome() const { return dir_.path() + "/.local/share"; }  // per-user AppData
  QString CommonData() const { return dir_.path() + "/common"; }     // common AppData
  // Writes a file (creating its folders); returns its path.
  QString WriteFile(const QString& relativePath, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
  std::map<QByteArray, QByteArray> saved_;
};
