/*
 * Reads and edits profile-style settings files held as a list of lines. Reads go through Lines(),
 * which loads the file once and keeps the copy in lines_. Each write goes through ReloadLines(),
 * which rereads the file so that changes made by others are kept, edits that fresh copy, and saves
 * it through WriteLines(). Sections and keys are found by linear scans: FindSection gives the
 * header index, SectionEnd gives the next header or the list end, and FindKey searches between the
 * two, so the first of any duplicates wins.
 */
#include "platform/os/IniFile.h"

#include "platform/os/TextFiles.h"

namespace {

// The header is trimmed and must start with "["; the name runs to the first "]", and text after it
// is ignored: " [ Main ] ;x" gives "Main".
bool IsSectionLine(const QString& line, QString* name) {
  QString t = line.trimmed();
  if (!t.startsWith('[')) return false;
  int close = t.indexOf(']');
  if (close < 0) return false;
  if (name) *name = t.mid(1, close - 1).trimmed();
  return true;
}

// The key is the trimmed text before the first "="; a key starting with ";" is a comment. The
// value keeps its raw text: "a = b=c" gives key "a" and value " b=c".
bool SplitKeyLine(const QString& line, QString* key, QString* value) {
  int eq = line.indexOf('=');
  if (eq < 0) return false;
  QString k = line.left(eq).trimmed();
  if (k.isEmpty() || k.startsWith(';')) return false;
  if (key) *key = k;
  if (value) *value = line.mid(eq + 1);
  return true;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

// An unreadable file leaves an empty but loaded list, so Lines() does not retry the read.
QStringList& IniFile::ReloadLines() const {
  std::optional<QStringList> read = ReadLineList(path_);
  exists_ = read.has_value();
  lines_ = read ? std::move(*read) : QStringList();
  return *lines_;
}

const QStringList& IniFile::Lines() const { return lines_ ? *lines_ : ReloadLines(); }

bool IniFile::Exists() const {
  Lines();
  return exists_;
}

// On failure the file is reread so the object's copy matches the file's contents.
bool IniFile::WriteLines() {
  const bool written = WriteLineList(path_, *lines_);
  // What the file holds now: the written lines, or what was read when the write failed.
  if (!written) ReloadLines();
  else exists_ = true;
  return written;
}

int IniFile::FindSection(const QStringList& lines, const QString& section) {
  for (int i = 0; i < lines.size(); ++i) {
    QString name;
    if (IsSectionLine(lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// Returns the next header's index, or lines.size() when the section runs to the end of the file.
int IniFile::SectionEnd(const QStringList& lines, int sec) {
  int i = sec + 1;
  while (i < lines.size() && !IsSectionLine(lines[i], nullptr)) ++i;
  return i;
}

int IniFile::FindKey(const QStringList& lines, int sec, const QString& key) {
  int end = SectionEnd(lines, sec);
  for (int i = sec + 1; i < end; ++i) {
    QString k;
    if (SplitKeyLine(lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const QStringList& lines = Lines();
  int sec = FindSection(lines, section);
  if (sec < 0) return def;
  int k = FindKey(lines, sec, key);
  if (k < 0) return def;
  QString value;
  SplitKeyLine(lines[k], nullptr, &value);
  // The profile functions drop blanks around the value and one pair of enclosing quotes.
  value = value.trimmed();
  // Only a matching pair is removed: "\"x\"" gives x, while a lone "\"" is kept, since the size
  // must be at least 2.
  if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                            (value.startsWith('\'') && value.endsWith('\''))))
    value = value.mid(1, value.size() - 2);
  return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  // A missing key and an empty value both give the default.
  QString s = ReadString(section, key, QString()).trimmed();
  if (s.isEmpty()) return def;
  bool ok = false;
  // "0x1F" gives 31 and "-5" gives -5; text that does not parse in full, such as "12abc", gives
  // the default.
  int v = s.startsWith("0x", Qt::CaseInsensitive) ? s.mid(2).toInt(&ok, 16) : s.toInt(&ok, 10);
  return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  // Any non-zero number is true; an unparsable value falls back to def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  const QStringList& lines = Lines();
  int sec = FindSection(lines, section);
  return sec >= 0 && FindKey(lines, sec, key) >= 0;
}

bool IniFile::SectionExists(const QString& section) const {
  return FindSection(Lines(), section) >= 0;
}

QStringList IniFile::ReadSection(const QString& section) const {
  const QStringList& lines = Lines();
  QStringList keys;
  int sec = FindSection(lines, section);
  if (sec < 0) return keys;
  int end = SectionEnd(lines, sec);
  for (int i = sec + 1; i < end; ++i) {
    QString k;
    if (SplitKeyLine(lines[i], &k, nullptr)) keys << k;
  }
  return keys;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // The file is reread first, so a write does not undo what others changed since this object
  // loaded it.
  QStringList& lines = ReloadLines();
  int sec = FindSection(lines, section);
  if (sec < 0) {
    // A missing section is appended at the end of the file together with its key.
    lines << QStringLiteral("[%1]").arg(section);
    lines << key + '=' + value;
  } else {
    int k = FindKey(lines, sec, key);
    if (k >= 0) {
      // The key keeps its spelling in the file; only the value changes.
      QString oldKey;
      SplitKeyLine(lines[k], &oldKey, nullptr);
      lines[k] = oldKey + '=' + value;
    } else {
      int end = SectionEnd(lines, sec);
      // New keys go after the section's last non-blank line.
      while (end > sec + 1 && lines[end - 1].trimmed().isEmpty()) --end;
      lines.insert(end, key + '=' + value);
    }
  }
  return WriteLines();
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
  QStringList& lines = ReloadLines();
  int sec = FindSection(lines, section);
  // A missing section or key counts as success, and the file is not rewritten.
  if (sec < 0) return true;
  int k = FindKey(lines, sec, key);
  if (k < 0) return true;
  lines.removeAt(k);
  return WriteLines();
}

bool IniFile::EraseSection(const QString& section) {
  QStringList& lines = ReloadLines();
  int sec = FindSection(lines, section);
  if (sec < 0) return true;
  int end = SectionEnd(lines, sec);
  // Removes the header and every line up to the next header, including comments and blank lines.
  lines.erase(lines.begin() + sec, lines.begin() + end);
  return WriteLines();
}
