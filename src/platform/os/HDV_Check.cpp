/*
 * Checks whether e-mail address text is acceptable and whether text looks numeric, and reads a
 * file's size and last-modified date through QFileInfo. The address check upper-cases ASCII
 * letters first, then rejects the address on forbidden characters or sequences, on the position of
 * '@' and '.', and on the host part. The functions are independent of one another. The only state
 * they share is the blocked-domain list.
 */
#include "platform/os/HDV_Check.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

namespace {

// Host names refused in addresses, in upper case (none so far).
const QStringList kBlockedDomains = {};

// Only ASCII a to z are raised; accented letters keep their case, so the character lists below
// name both cases.
QString UpperAsciiLetters(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= QChar('a') && c <= QChar('z')) c = QChar(c.unicode() - 'a' + 'A');
  return r;
}

bool ContainsAny(const QString& s, const QStringList& parts) {
  for (const QString& p : parts)
    if (s.contains(p)) return true;
  return false;
}

}  // namespace

bool IsValidEmailAddress(const QString& address) {
  const QString a = UpperAsciiLetters(address);
  static const QStringList rule1 = {"[", "]", "{", "}", "'", QString::fromUtf8("ß"), "~", "\"", ",",
                                    "..", "+", "*", "/", "\\", QString::fromUtf8("ü"),
                                    QString::fromUtf8("ö"), QString::fromUtf8("ä"),
                                    QString::fromUtf8("Ü"), QString::fromUtf8("Ö"),
                                    QString::fromUtf8("Ä"), QString::fromUtf8("é"),
                                    QString::fromUtf8("á"), QString::fromUtf8("ú"),
                                    QString::fromUtf8("ó"), QString::fromUtf8("í"), "@.", "@-", ".@"};
  if (ContainsAny(a, rule1)) return false;
  static const QStringList rule2 = {QString::fromUtf8("´"), ":", ";", "=", "?", "%",
                                    QString::fromUtf8("§"), "\"", "!", "(", ")", "^",
                                    QString::fromUtf8("°"), " "};
  if (ContainsAny(a, rule2) || !a.contains('.') || !a.contains('@')) return false;
  if (a.count('@') > 1) return false;
  if (a.startsWith('.') || a.startsWith('@')) return false;
  if (a.endsWith('.') || a.endsWith('@') || a.endsWith('_') || a.endsWith('-')) return false;
  const QString host = a.mid(a.indexOf('@') + 1);
  if (host.contains('_') || !host.contains('.')) return false;
  // A listed domain blocks itself and every subdomain. "D.ORG" would block "D.ORG" and "X.D.ORG"
  // but not "XD.ORG". Entries must be upper case to match.
  for (const QString& d : kBlockedDomains)
    if (host == d || host.endsWith('.' + d)) return false;
  return true;
}

bool IsNumericText(const QString& text) {
  if (text.trimmed().isEmpty()) return false;
  // Digits, commas and dots may come in any number and order, so "1,2.3" and "..." pass. The trim
  // above only catches all-blank text; a blank anywhere, as in " 12", fails here.
  for (QChar c : text)
    if (!(c >= QChar('0') && c <= QChar('9')) && c != ',' && c != '.') return false;
  return true;
}

int64_t GetFileSize64(const QString& file, int64_t def) {
  QFileInfo fi(file);
  // A folder gives `def` rather than a size.
  if (!fi.exists() || !fi.isFile()) return def;
  return fi.size();
}

QString GetFileDateString(const QString& file) {
  QFileInfo fi(file);
  if (!fi.exists()) return QString();
  // The date is taken in local time, and the day and month are zero-padded to two digits.
  QDate d = fi.lastModified().toLocalTime().date();
  return QStringLiteral("%1.%2.%3")
      .arg(d.day(), 2, 10, QChar('0'))
      .arg(d.month(), 2, 10, QChar('0'))
      .arg(d.year(), 4, 10, QChar('0'));
}
