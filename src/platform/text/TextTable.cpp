/*
 * Turns tab-separated, five-language text tables into keyed rows and serves them by key and
 * language index. Parse checks the header, validates each key, unescapes each cell and keeps an
 * index from key to row position. Get loads a compiled-in resource once per name under a mutex and
 * caches the parsed table for the rest of the run. Text and Ids look rows up through that index,
 * clamping the language to 1..5, and PickLanguageText chooses among literals with the same clamp.
 */
#include "platform/text/TextTable.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <map>

namespace {

const char* const kHeader = "key\tGERMAN\tENGLISH\tSPAIN\tITALIAN\tFRANCE";

// A cell's text with its escapes read: "\n" is a line break, and so is "\r" (with or without a
// following "\n": a lone carriage return breaks no line in a label or a message), "\t" a tab and
// "\\" a backslash. Any other backslash stays as it is and is named in `unknown`.
QString Unescape(const QString& cell, QStringList* unknown) {
  QString out;
  out.reserve(cell.size());
  for (int i = 0; i < cell.size(); ++i) {
    const QChar c = cell.at(i);
    // A backslash that is the cell's last character has no partner, falls through to the check
    // below and is reported as unknown.
    if (c == '\\' && i + 1 < cell.size()) {
      const QChar n = cell.at(i + 1);
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == 'r') {
        out += '\n';
        // Example: the cell characters backslash, r, backslash, n give one line break; i steps 3
        // past r, the second backslash and n, and the loop's ++i moves on to the next character.
        i += cell.mid(i + 2, 2) == QLatin1String("\\n") ? 3 : 1;
        continue;
      }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
    }
    if (c == '\\' && unknown) unknown->append(cell.mid(i, 2));
    out += c;
  }
  return out;
}

int ClampLanguage(int languageIndex) {
  return (languageIndex < 1 || languageIndex > kLanguageCount) ? 1 : languageIndex;
}

}  // namespace

bool TextTable::IsValidKey(const QString& key) {
  static const QRegularExpression re(
      QStringLiteral("^(Caption|[A-Za-z_][A-Za-z0-9_]*\\.(Caption|Hint|Item[0-9]+)|IDS_[0-9]+)$"));
  return re.match(key).hasMatch();
}

TextTable TextTable::Parse(const QString& name, const QByteArray& utf8, QStringList* problems) {
  TextTable t;
  t.name_ = name;
  auto report = [&](int line, const QString& what) {
    if (problems) problems->append(QStringLiteral("%1.tsv line %2: %3").arg(name).arg(line).arg(what));
  };
  const QStringList lines = QString::fromUtf8(utf8).split('\n');
  bool headerSeen = false;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines.at(i);
    // Windows line ends leave a trailing carriage return after splitting on '\n'; it is dropped
    // before any comparison.
    if (line.endsWith('\r')) line.chop(1);
    const int lineNo = i + 1;
    // The first non-blank line is taken as the header whether or not it matches, so a table
    // without a header loses its first row.
    if (!headerSeen) {
      if (line.trimmed().isEmpty()) continue;
      headerSeen = true;
      if (line != QLatin1String(kHeader)) report(lineNo, QStringLiteral("header is not \"%1\"").arg(kHeader));
      continue;
    }
    if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
    const QStringList cells = line.split('\t');
    const QString key = cells.value(0);
    if (!IsValidKey(key)) {
      report(lineNo, QStringLiteral("key \"%1\" is not a form caption, component caption, hint or list item, or IDS_n").arg(key));
      continue;
    }
    // Missing cells read as empty through value() and are reported again as having no text; cells
    // beyond the fifth language are ignored.
    if (cells.size() != 1 + kLanguageCount)
      report(lineNo, QStringLiteral("%1 has %2 texts instead of 5").arg(key).arg(cells.size() - 1));
    Row row;
    row.key = key;
    for (int l = 0; l < kLanguageCount; ++l) {
      QStringList unknown;
      row.texts[l] = Unescape(cells.value(l + 1), &unknown);
      if (!unknown.isEmpty())
        report(lineNo, QStringLiteral("%1 has the unknown escape \"%2\" in language %3").arg(key, unknown.first()).arg(l + 1));
      if (row.texts[l].trimmed().isEmpty())
        report(lineNo, QStringLiteral("%1 has no text for language %2").arg(key).arg(l + 1));
    }
    // A repeated key overwrites the earlier row in place, so the row keeps its first position in
    // Rows() but carries the later texts.
    if (t.index_.contains(key)) {
      report(lineNo, QStringLiteral("%1 is given twice").arg(key));
      t.rows_[t.index_.value(key)] = row;  // the later row wins
      continue;
    }
    t.index_.insert(key, int(t.rows_.size()));
    t.rows_.append(row);
  }
  if (!headerSeen) report(1, QStringLiteral("the table is empty"));
  return t;
}

const TextTable& TextTable::Get(const QString& name) {
  static QMutex mutex;
  static std::map<QString, TextTable> cache;  // node-based: references stay valid
  QMutexLocker lock(&mutex);
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  QFile f(QStringLiteral(":/lang/%1.tsv").arg(name));
  TextTable t;
  // A missing resource still caches an empty table carrying its name, so later calls return it
  // without opening the file again.
  if (f.open(QIODevice::ReadOnly)) t = Parse(name, f.readAll());
  else t.name_ = name;
  return cache.emplace(name, std::move(t)).first->second;
}

QStringList TextTable::AvailableTables() {
  QStringList names;
  const QStringList files = QDir(QStringLiteral(":/lang")).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
  // chopped(4) strips the ".tsv" extension.
  for (const QString& f : files) names.append(f.chopped(4));
  return names;
}

QString TextTable::Text(const QString& key, int languageIndex) const {
  auto it = index_.find(key);
  if (it == index_.end()) return QString();
  // Example: languageIndex 7 clamps to 1 and reads texts[0], the German column.
  return rows_.at(*it).texts[ClampLanguage(languageIndex) - 1];
}

QString TextTable::Ids(int n, int languageIndex) const {
  return Text(QStringLiteral("IDS_%1").arg(n), languageIndex);
}

QString PickLanguageText(int languageIndex, const QString& german, const QString& english,
                         const QString& spanish, const QString& italian, const QString& french) {
  // Index 1 and every out-of-range index reach default and return the German text.
  switch (ClampLanguage(languageIndex)) {
    case 2: return english;
    case 3: return spanish;
    case 4: return italian;
    case 5: return french;
    default: return german;
  }
}
