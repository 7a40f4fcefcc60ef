#include "batch/ConvertPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/ReasonTexts.h"
#include "app/WorkingNames.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/FileReplacement.h"
#include "platform/os/OrderedJobs.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"

namespace {

// The folder inside the conversion folder where a run writes before anything is replaced: a dot
// folder, so that reading the conversion folder's pictures never sees it, named after the process
// (the conversion folder is shared by the program's running copies).
QString StagingFolder() { return QStringLiteral(".converting_%1/").arg(QCoreApplication::applicationPid()); }

// The working copy a file name becomes when the conversion folder is opened as the new list.
QString ReopenedWorkingName(const QString& fileName) {
  const std::optional<WorkingNamePlan> plan = PlanWorkingCopy(fileName);
  return plan ? plan->workingName : fileName;
}

bool CopyBytes(const QString& source, const QString& target, QString* error) {
  const Result<QByteArray> bytes = ReadPictureFile(source);
  if (!bytes) {
    *error = ReasonText(bytes.failure());
    return false;
  }
  const Result<> written = WriteFileAtomically(target, *bytes, WriteMode::Session);
  if (!written) {
    *error = ReasonText(written.failure());  // with the system's reason
    return false;
  }
  return true;
}

}  // namespace

ConvertEntry ReadConvertEntry(const QString& line) {
  const QStringList fields = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  ConvertEntry e;
  e.thumbPath = fields.value(0).trimmed();
  e.displayName = fields.value(1).trimmed();
  e.workingName = fields.value(2).trimmed();
  if (e.workingName.isEmpty()) e.workingName = WorkingNameOf(QFileInfo(e.displayName).fileName());
  return e;
}

std::vector<ConvertStep> PlanConversion(const QList<ConvertEntry>& entries, const QList<bool>& checked,
                                        const QString& targetExt) {
  std::vector<ConvertStep> steps(size_t(entries.size()));
  QSet<QString> taken;
  // The unchecked pictures keep their working names; they are placed first so that a checked
  // picture never takes the name one of them needs.
  for (int i = 0; i < entries.size(); ++i) {
    steps[size_t(i)].workingName = entries.at(i).workingName;
    if (checked.value(i)) continue;
    steps[size_t(i)].targetName = entries.at(i).workingName;
    taken.insert(ReopenedWorkingName(entries.at(i).workingName));
  }
  for (int i = 0; i < entries.size(); ++i) {
    if (!checked.value(i)) continue;
    const QString base = QFileInfo(entries.at(i).displayName).completeBaseName();
    QString target = base + targetExt;
    for (int n = 2; taken.contains(ReopenedWorkingName(target)); ++n)
      target = base + QStringLiteral(" (%1)").arg(n) + targetExt;
    taken.insert(ReopenedWorkingName(target));
    steps[size_t(i)].targetName = target;
  }
  return steps;
}

LongSideSize SizeForLongSide(int width, int height, int longSide) {
  if (width <= 0 || height <= 0) return {};
  const double r = double(width) / double(height);
  LongSideSize s;
  if (r >= 1) {
    s.width = longSide;
    s.height = int(std::nearbyint(longSide / r));
  } else {
    s.width = int(std::nearbyint(r * longSide));
    s.height = longSide;
  }
  s.width = std::max(1, s.width);
  s.height = std::max(1, s.height);
  return s;
}

bool ResizeFileToLongSide(const QString& source, const QString& target, int longSide, QString* error) {
  // The reasons are worded in the interface language.
  const int language = LanguageDispatcher::Instance().LanguageIndex();
  QString why;
  LeadPicture picture;
  const Result<ImageFileInfo> info = ReadImageFileInfo(source);
  if (!info) {
    why = ReasonText(info.reason() == Reason::None ? Fail(Reason::CannotRead) : info.failure(), language);
  } else {
    const LongSideSize s = SizeForLongSide(info->width, info->height, longSide);
    if (s.width > kMaxPictureSide || s.height > kMaxPictureSide ||
        qint64(s.width) * s.height > kMaxPicturePixels) {
      why = PictureSizeRefusalText(s.width, s.height, language);
    } else {
      // A large reduction reads the picture already reduced to twice the new size (a JPEG at a
      // smaller DCT scale), as the bicubic resize would average it to that size first.
      const bool large = info->width >= 4 * s.width && info->height >= 4 * s.height;
      const int loaded = large ? picture.LoadResize(source, 2 * s.width, 2 * s.height) : picture.Load(source);
      if (loaded != 1 || picture.Size(s.width, s.height, ResizeFlag::Bicubic) != 1 ||
          picture.Save(target, 23, 24, 2, 0, WriteMode::Session) != 1)
        why = PictureFailureText(picture);
    }
  }
  if (why.isEmpty()) return true;
  if (error) *error = why;
  return false;
}

int RunConversion(const std::vector<ConvertStep>& steps, const QString& workDir, const QString& convertDir,
                  int longSide, QStringList* failures, int threads) {
  // Nothing to place: the folder's files stay (they may be the sources of the list on show).
  if (steps.empty()) return 0;
  const QString staging = convertDir + StagingFolder();
  if (QFileInfo::exists(staging)) DeleteFolderTree(staging);
  std::error_code made;
  std::filesystem::create_directories(QFile::encodeName(staging).toStdString(), made);
  if (made) {
    if (failures) *failures << convertDir + QStringLiteral(": ") + ReasonText(Fail(Reason::CannotWriteFolder, SystemErrorText(made.value())));
    return 0;
  }
  OrderedJobs<QString> jobs(int(steps.size()), [&](int i) {
    const ConvertStep& step = steps[size_t(i)];
    const QString source = workDir + step.workingName;
    const QString target = staging + step.targetName;
    QString error;
    const bool ok = longSide > 0 ? ResizeFileToLongSide(source, target, longSide, &error)
                                 : CopyBytes(source, target, &error);
    if (ok) return QString();
    return step.workingName + QStringLiteral(": ") +
           (error.isEmpty() ? ReasonText(Fail(Reason::NotPossible)) : error);
  }, threads);
  QStringList failed;
  while (!jobs.Finished()) {
    QString result;
    if (jobs.Next(&result, 50) && !result.isEmpty()) failed << result;
  }
  if (!failed.isEmpty()) {
    DeleteFolderTree(staging);
    if (failures) *failures << failed;
    return 0;
  }
  // Every picture is there: the earlier conversion's files make room for the new ones.
  DeleteFilesByMask(convertDir + QStringLiteral("*.*"));
  int placed = 0;
  for (const ConvertStep& step : steps) {
    const QByteArray from = QFile::encodeName(staging + step.targetName);
    const QByteArray to = QFile::encodeName(convertDir + step.targetName);
    if (std::rename(from.constData(), to.constData()) == 0) {
      ++placed;
    } else if (failures) {
      *failures << step.workingName + QStringLiteral(": ") + ReasonText(WriteFailure(errno));
    }
  }
  DeleteFolderTree(staging);
  return placed;
}
