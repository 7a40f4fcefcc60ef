#include "platform/os/TextFiles.h"

#include <QFile>
#include <QSaveFile>

std::optional<QStringList> ReadLineList(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = f.readAll();
  if (f.error() != QFile::NoError) return std::nullopt;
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

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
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
