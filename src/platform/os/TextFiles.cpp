#include "platform/os/TextFiles.h"

#include "platform/os/RegularFile.h"

#include <QFile>
#include <QFileInfo>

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

// The readers take a settings file that is a link to a device, a pipe or a folder as missing; its
// writers put a file of their own in the link's place (a link is otherwise refused as what it
// points to is), so the settings work again. What the link pointed to stays as it was.
Result<> WriteSettingsFile(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  if (info.isSymLink() && info.exists() && !info.isFile()) QFile::remove(path);
  return WriteFileAtomically(path, bytes);
}

}  // namespace

bool WriteLineList(const QString& path, const QStringList& lines) {
  QByteArray out;
  for (const QString& l : lines) {
    out += l.toUtf8();
    out += "\r\n";
  }
  return WriteSettingsFile(path, out).ok();
}

bool WriteOneLineFile(const QString& path, const QString& line) {
  return WriteLineList(path, QStringList{line});
}

bool CreateMarkerFile(const QString& path) { return WriteSettingsFile(path, QByteArray()).ok(); }
