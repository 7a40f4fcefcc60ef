/*
 * Reads page sizes out of a PDF's raw bytes with a regular expression instead of a PDF parser, so
 * it finds only page dictionaries that are written out as plain text with an inline MediaBox.
 */
#include "support/ReportTestSupport.h"

#include <QFile>
#include <QRegularExpression>

QList<QSizeF> PdfPageSizes(const QString& path) {
  QFile f(path);
  // An unreadable file gives an empty list, the same result as a file with no pages.
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLatin1(f.readAll());
  // Every page object: "/Type /Page" (not "/Pages") with its own media box.
  static const QRegularExpression pageObj(
      QStringLiteral(R"(/Type\s*/Page(?![s\w])[^>]*?/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"),
      QRegularExpression::DotMatchesEverythingOption);
  QList<QSizeF> sizes;
  auto it = pageObj.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // Width is x2 minus x1 and height is y2 minus y1; a box of [0 0 595 842] gives 595x842 points.
    sizes.append(QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                        m.captured(4).toDouble() - m.captured(2).toDouble()));
  }
  return sizes;
}
