#include "platform/os/TextFiles.h"

#include "platform/os/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

bool IsReadableSettingsFile(const QString& path) { return RegularFile(path, kMaxSettingsFileBytes).IsOpen(); }

std::optional<QByteArray> ReadSettingsFileBytes(const QString& path) {
  Result<QByteArray> bytes = ReadRegularFile(path, kMaxSettingsFileBytes);
  if (!bytes) return std::nullopt;
  return *bytes;
}

std::optional<QStringList> ReadLineList(const QString& path) {
  const std::optional<QByteArray> bytes = ReadSettingsFileBytes(path);
  if (!bytes) return std::nullopt;
  const QByteArray& data = *bytes;
  QStringList lines;
  if (data.isEmpty()) return lines;
  QString text = QString::fromUtf8(data);
  lines = text.split('\n');
  // A final line break does not start another line.
  if (text.endsWith('\n')) lines.removeLast();
  for (QString& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  return lines;
}

std::optional<QString> ReadFirstLine(const QString& path) {
  auto lines = ReadLineList(path);
  if (!lines || lines->isEmpty()) return std::nullopt;
  return lines->first();
}

QString ReadOneLineFile(const QString& path, const QString& def) {
  return ReadFirstLine(path).value_or(def);
}

namespace {

// The temporary file and the rename of QSaveFile, without its flush to the disk.
bool WriteSessionFile(const QString& path, const QByteArray& bytes) {
  QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
  if (!tmp.open()) return false;
  bool ok = tmp.write(bytes) == bytes.size() && tmp.flush();
  // Readable like any file the program writes (a temporary file is private to its owner).
  ok = ok && tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  const QByteArray from = QFile::encodeName(tmp.fileName()), to = QFile::encodeName(path);
  tmp.close();
  ok = ok && std::rename(from.constData(), to.constData()) == 0;
  if (ok) tmp.setAutoRemove(false);
  return ok;
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, WriteMode mode) {
  if (mode == WriteMode::Session) return WriteSessionFile(path, bytes);
  // A link to a device, a pipe or a folder counts as missing for the readers; the new file takes
  // the link's place instead of being written through it (the save file would follow the link).
  const QFileInfo info(path);
  if (info.isSymLink() && info.exists() && !info.isFile()) QFile::remove(path);
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool WriteLineList(const QString& path, const QStringList& lines) {
  QByteArray out;
  for (const QString& l : lines) {
    out += l.toUtf8();
    out += "\r\n";
  }
  return WriteFileAtomically(path, out);
}

bool WriteOneLineFile(const QString& path, const QString& line) {
  return WriteLineList(path, QStringList{line});
}

bool CreateMarkerFile(const QString& path) { return WriteFileAtomically(path, QByteArray()); }
