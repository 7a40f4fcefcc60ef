#pragma once
// Settings files in the Windows private-profile format: "[Section]" lines and "Key=Value" lines.
// Section and key names compare without regard to case; every write goes straight to the file
// (through a temporary file and a rename); a missing file or key gives the caller's default;
// values keep their text exactly. Booleans are written "1"/"0".

#include <QString>
#include <QStringList>

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& FileName() const { return path_; }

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
  QStringList ReadLinesOfFile() const;
  // Index of the section header line, or -1.
  static int FindSection(const QStringList& lines, const QString& section);
  // Index of the key line inside the section starting after header `sec`, or -1.
  static int FindKey(const QStringList& lines, int sec, const QString& key);
  static int SectionEnd(const QStringList& lines, int sec);

  QString path_;
};
