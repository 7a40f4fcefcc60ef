#include "app/WorkingNames.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

struct Marker {
  const char* extension;  // source extension, lower case, with the point
  const char* marker;
};

// The order in which a working name is searched for its marker.
const Marker kMarkers[] = {
    {".tif", "_tif_ff"}, {".tiff", "_tiff_ff"}, {".png", "_png_ff"},
    {".gif", "_gif_ff"}, {".bmp", "_bmp_ff"},   {".jpeg", "_jpeg_ff"},
};

const Marker* MarkerForExtension(const QString& lowerExt) {
  for (const Marker& m : kMarkers)
    if (lowerExt == QLatin1String(m.extension)) return &m;
  return nullptr;
}

// Extension with its point, lower case; empty when the name has none.
QString LowerExtension(const QString& fileName) {
  const int dot = fileName.lastIndexOf('.');
  const int slash = fileName.lastIndexOf('/');
  if (dot < 0 || dot < slash) return QString();
  return fileName.mid(dot).toLower();
}

QString BaseName(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const int dot = name.lastIndexOf('.');
  return dot < 0 ? name : name.left(dot);
}

qsizetype Utf8Bytes(const QString& s) { return s.toUtf8().size(); }

}  // namespace

QString FitFileName(const QString& head, const QString& tail) {
  if (Utf8Bytes(head) + Utf8Bytes(tail) <= kMaxFileNameBytes) return head + tail;
  const QString mark =
      QLatin1Char('~') +
      QString::fromLatin1(QCryptographicHash::hash(head.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
  const qsizetype room = kMaxFileNameBytes - Utf8Bytes(tail) - Utf8Bytes(mark);
  qsizetype end = 0, bytes = 0;
  while (end < head.size()) {
    // A character outside the basic plane is two UTF-16 units: it is kept or cut whole.
    const qsizetype units = head.at(end).isHighSurrogate() && end + 1 < head.size() ? 2 : 1;
    const qsizetype more = Utf8Bytes(head.mid(end, units));
    if (bytes + more > room) break;
    bytes += more;
    end += units;
  }
  return head.left(end) + mark + tail;
}

std::optional<WorkingNamePlan> PlanWorkingCopy(const QString& sourceFileName) {
  const QString ext = LowerExtension(sourceFileName);
  const QString base = BaseName(sourceFileName);
  if (ext == QLatin1String(".jpg")) return WorkingNamePlan{FitFileName(base, QStringLiteral(".jpg")), WorkingCopyKind::ByteCopy};
  const Marker* m = MarkerForExtension(ext);
  if (!m) return std::nullopt;
  const QString working = FitFileName(base, QString::fromLatin1(m->marker) + QStringLiteral(".jpg"));
  if (ext == QLatin1String(".jpeg")) return WorkingNamePlan{working, WorkingCopyKind::ByteCopy};
  if (ext == QLatin1String(".png")) return WorkingNamePlan{working, WorkingCopyKind::ConvertPng};
  return WorkingNamePlan{working, WorkingCopyKind::Convert};
}

QString DisplayNameOf(const QString& workingName) {
  for (const Marker& m : kMarkers) {
    const int at = workingName.indexOf(QLatin1String(m.marker), 0, Qt::CaseInsensitive);
    if (at >= 0) return workingName.left(at) + QString::fromLatin1(m.extension);
  }
  return workingName;
}

QString WorkingNameOf(const QString& name) {
  const QString ext = LowerExtension(name);
  const Marker* m = MarkerForExtension(ext);
  if (!m) return name;
  return FitFileName(BaseName(name), QString::fromLatin1(m->marker) + QStringLiteral(".jpg"));
}

QString DisplayNameFor(const QString& displayName, const QString& workingName) {
  // Where the display name's base leaves no room for the working name's marker, the working name
  // is a shortened one and tells the base no more; any other tells its display name itself.
  const QString extension = SourceExtensionOf(workingName);
  const Marker* m = MarkerForExtension(extension);
  const QString base = BaseName(displayName);
  const QString tail = (m ? QString::fromLatin1(m->marker) : QString()) + QStringLiteral(".jpg");
  return Utf8Bytes(base) + Utf8Bytes(tail) > kMaxFileNameBytes ? base + extension : DisplayNameOf(workingName);
}

QString SourceExtensionOf(const QString& workingName) {
  for (const Marker& m : kMarkers)
    if (workingName.contains(QLatin1String(m.marker), Qt::CaseInsensitive)) return QString::fromLatin1(m.extension);
  return QStringLiteral(".jpg");
}

QString NextNumberedPictureName(const QString& folder, const QString& prefix) {
  for (int n = 1;; ++n) {
    const QString name = prefix + QString::number(n) + QStringLiteral(".jpg");
    if (!QFileInfo::exists(folder + name)) return name;
  }
}
