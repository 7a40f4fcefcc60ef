/*
 * Decides how a working copy is written back as the user's file, and writes it. kTypes ties the
 * save dialog's seven filter indices to extensions and working-name markers. kRules lists the
 * markers in the order PlanSave tries them, before falling back to a plain ".jpg". PlanSave and
 * PlanSaveAsType both end in TargetPath, which strips the marker and swaps the extension.
 * ExecuteSave then either copies the JPEG bytes over the target, or loads the working copy and
 * saves it in the planned format. WorkingNameForType builds the working name whose marker later
 * leads PlanSave back to the chosen type.
 */
#include "editor/SaveRules.h"

#include <QFile>
#include <QFileInfo>

#include "app/WorkingNames.h"
#include "editor/PictureFiles.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/FileReplacement.h"

namespace {

// Plain JPEG comes first and has no marker; the lookups below fall back to this first entry for
// anything unknown.
const FileType kTypes[] = {
    {1, "jpg", ".jpg", ""},           {2, "jpeg", ".jpeg", "_jpeg_ff"}, {3, "bmp", ".bmp", "_bmp_ff"},
    {4, "gif", ".gif", "_gif_ff"},     {5, "tif", ".tif", "_tif_ff"},    {6, "tiff", ".tiff", "_tiff_ff"},
    {7, "png", ".png", "_png_ff"},
};

// The save rows in the order they are tried.
struct Rule {
  const char* marker;
  const char* extension;
  SaveKind kind;
};
// A name holding several markers takes the first rule that matches. A name with none falls through
// to the ".jpg" check in PlanSave.
const Rule kRules[] = {
    {"_tif_ff", ".tif", SaveKind::Tiff},  {"_tiff_ff", ".tiff", SaveKind::Tiff}, {"_png_ff", ".png", SaveKind::Png},
    {"_gif_ff", ".gif", SaveKind::Gif},   {"_bmp_ff", ".bmp", SaveKind::Bmp},    {"_jpeg_ff", ".jpeg", SaveKind::JpegCopy},
};

QString TargetPath(const QString& target, const QString& marker, const QString& extension) {
  const QFileInfo fi(target);
  QString name = fi.fileName();
  // Every occurrence of the marker is removed, in any case.
  if (!marker.isEmpty()) name.remove(marker, Qt::CaseInsensitive);
  const int dot = name.lastIndexOf('.');
  // `dot > 0` keeps a name that starts with its only dot whole, so ".x" becomes ".x.png".
  // "a.b.jpg" loses only ".jpg".
  if (dot > 0) name.truncate(dot);
  // The folder keeps its trailing "/": "/p/beach_png_ff.jpg" with "_png_ff" and ".png" gives
  // "/p/beach.png". A target without "/" gives a bare name.
  const QString folder = target.contains('/') ? target.left(target.lastIndexOf('/') + 1) : QString();
  return folder + name + extension;
}

SaveKind KindOfType(const FileType& t) {
  // Indices 1 and 2 (jpg and jpeg), and any other number, fall to the JPEG copy.
  switch (t.index) {
    case 3: return SaveKind::Bmp;
    case 4: return SaveKind::Gif;
    case 5:
    case 6: return SaveKind::Tiff;
    case 7: return SaveKind::Png;
    default: return SaveKind::JpegCopy;
  }
}

}  // namespace

QString SaveDialogFilter() {
  return QStringLiteral(
      "JPG (*.jpg);;JPEG (*.jpeg);;Bitmap (*.bmp);;CompuServe GIF Image (*.gif);;TIF (*.tif);;TIFF (*.tiff);;"
      "Portable Network Graphics PNG (*.png)");
}

const FileType& FileTypeOfIndex(int index) {
  for (const FileType& t : kTypes)
    if (t.index == index) return t;
  return kTypes[0];
}

const FileType& FileTypeOfName(const QString& fileName) {
  const int dot = fileName.lastIndexOf('.');
  // The extension includes its dot and is compared case-sensitively: "a.png" gives index 7, while
  // "a.JPG" falls back to index 1.
  const QString ext = dot < 0 ? QString() : fileName.mid(dot);
  for (const FileType& t : kTypes)
    if (ext == QLatin1String(t.extension)) return t;
  return kTypes[0];
}

SavePlan PlanSave(const QString& workingName, const QString& target) {
  const QString name = QFileInfo(workingName).fileName();
  for (const Rule& r : kRules)
    if (name.contains(QLatin1String(r.marker), Qt::CaseInsensitive))
      return {r.kind, TargetPath(target, QLatin1String(r.marker), QLatin1String(r.extension))};
  // ".jpg" may stand anywhere in the name and in any case.
  if (name.contains(QLatin1String(".jpg"), Qt::CaseInsensitive))
    return {SaveKind::JpegCopy, TargetPath(target, QString(), QStringLiteral(".jpg"))};
  // A name with no marker and no ".jpg" gives SaveKind::None with an empty path, which ExecuteSave
  // refuses with Reason::NoPicture.
  return {};
}

SavePlan PlanSaveAsType(int typeIndex, const QString& target) {
  const FileType& t = FileTypeOfIndex(typeIndex);
  // The chosen type's own marker is also stripped from the target name.
  return {KindOfType(t), TargetPath(target, QLatin1String(t.marker), QLatin1String(t.extension))};
}

Result<> CheckSaveTarget(const QString& path) {
  const QString kind = NonFileKind(path);
  if (kind.isEmpty()) return {};
  return Fail(Reason::NotRegularFile, QStringLiteral("Not a regular file but ") + kind);
}

Result<> ExecuteSave(const QString& workingCopyPath, const SavePlan& plan) {
  if (plan.kind == SaveKind::None) return Fail(Reason::NoPicture, workingCopyPath);
  if (!QFileInfo(workingCopyPath).isFile()) return Fail(Reason::WorkingCopyMissing, workingCopyPath);
  // A JPEG plan copies the bytes as they stand. A BMP working copy under a JPEG plan is instead
  // re-encoded through LeadPicture below.
  if (plan.kind == SaveKind::JpegCopy && !IsBmpFile(workingCopyPath)) {
    // Bytes whose picture cannot be read never replace the user's file.
    if (!CheckPictureFile(workingCopyPath)) return Fail(Reason::WorkingCopyUnreadable, workingCopyPath);
    const Result<> copied = CopyFileOver(workingCopyPath, plan.writtenPath);
    // A copy failure that is not a write failure counts as an unreadable working copy; a write
    // failure keeps its own reason.
    if (!copied && !IsWriteFailure(copied.reason())) return Fail(Reason::WorkingCopyUnreadable, workingCopyPath);
    return copied;
  }
  LeadPicture picture;
  // A Load status of 1 means success, the same as for Save below.
  if (picture.Load(workingCopyPath) != 1) return Fail(Reason::WorkingCopyUnreadable, workingCopyPath);
  // The status stays 1 for SaveKind::None, which the first check in this function has already
  // refused.
  int status = 1;
  switch (plan.kind) {
    case SaveKind::Tiff: status = picture.Save(plan.writtenPath, 17, 24, 4); break;
    case SaveKind::Gif: status = picture.Save(plan.writtenPath, 2, 8, 4); break;
    case SaveKind::Bmp: status = picture.Save(plan.writtenPath, 6, 24, 4); break;
    case SaveKind::JpegCopy: status = picture.Save(plan.writtenPath, 23, 24, 4); break;
    case SaveKind::Png: status = picture.Save(plan.writtenPath, 75, 24, 4); break;
    case SaveKind::None: break;
  }
  // The detail is the system's reason (a full disk, a file system that is read-only ...).
  if (status != 1) {
    const Failure failure = picture.LastFailure();
    // LeadPicture's failure is passed on when it is a write failure; anything else becomes
    // CannotWrite, with LeadPicture's error text as the detail.
    return IsWriteFailure(failure.reason) ? failure : Fail(Reason::CannotWrite, picture.LastError());
  }
  return {};
}

QString WorkingNameForType(const QString& workingName, int typeIndex) {
  QString base = QFileInfo(workingName).fileName();
  const int dot = base.lastIndexOf('.');
  // `dot > 0` strips the extension but keeps a name that starts with its only dot.
  if (dot > 0) base.truncate(dot);
  for (const FileType& t : kTypes)
    if (*t.marker) base.remove(QLatin1String(t.marker), Qt::CaseInsensitive);
  // For example, "beach_png_ff.jpg" with type 5 gives "beach_tif_ff.jpg", and with type 1 it gives
  // "beach.jpg".
  return FitFileName(base, QLatin1String(FileTypeOfIndex(typeIndex).marker) + QStringLiteral(".jpg"));
}
