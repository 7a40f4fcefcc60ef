#pragma once
// Settings files in the Windows private-profile format: "[Section]" lines and "Key=Value" lines.
// Section and key names compare without regard to case; every write goes straight to the file
// (through a temporary file and a rename); a missing file or key gives the caller's default;
// values keep their text exactly. Booleans are written "1"/"0".
//
// An IniFile object stands for one use of the file: its first read loads the file (by the rules
// of the settings readers in TextFiles.h: a device, a pipe, a folder or an oversized file counts
// as missing) and every further read answers from that copy. A write reads the file as it is then,
// changes it and writes it back, and the object's copy becomes what was written. A later use, a
// new object, sees what others wrote in between.

#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& FileName() const { return path_; }
  // Whether the file was there to be read (loads it when it was not loaded yet).
  bool Exists() const;

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  bool ValueExists(const QString& section, const QString& key) const;
  bool SectionExists(const QString& section) const;
  QStringList ReadSection(const QString& section) const;  // key names in file order

  // Each returns whether the file was written.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value);
  bool DeleteKey(const QString& section, const QString& key);
  bool EraseSection(const QString& section);

 private:
  // The lines as loaded; loads the file at the first call.
  const QStringList& Lines() const;
  // Reads the file now, for a write, and keeps what it read as the object's copy.
  QStringList& ReloadLines() const;
  // Writes `lines` (the object's copy) back to the file.
  bool WriteLines();
  // Index of the section header line, or -1.
  static int FindSection(const QStringList& lines, const QString& section);
  // Index of the key line inside the section starting after header `sec`, or -1.
  static int FindKey(const QStringList& lines, int sec, const QString& key);
  static int SectionEnd(const QStringList& lines, int sec);

  QString path_;
  mutable std::optional<QStringList> lines_;  // nullopt until loaded
  mutable bool exists_ = false;
};
