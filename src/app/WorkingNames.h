#pragma once
// Names of the working copies: every opened picture is edited as a JPEG copy in the session's work
// folder, named after its source with a marker that records the source format
// ("Holiday.TIF" -> "Holiday_tif_ff.jpg", shown as "Holiday.tif").

#include <QString>
#include <optional>

// How a source of a given extension becomes its working copy.
enum class WorkingCopyKind { ByteCopy, Convert, ConvertPng };

struct WorkingNamePlan {
  QString workingName;  // file name in the work folder
  WorkingCopyKind kind;
};

// The working name for a source file name (path allowed; only the name counts), or nullopt for an
// extension the editor does not open. The extension is compared in lower case.
std::optional<WorkingNamePlan> PlanWorkingCopy(const QString& sourceFileName);

// The name shown in the list and proposed when saving: the first marker found (case-insensitive)
// and everything after it become the source extension in lower case; no marker, no change.
QString DisplayNameOf(const QString& workingName);

// Maps a display name (or any name) back to its working name: ".jpg" and unknown extensions are
// returned unchanged (path included); the six other extensions give the bare name + marker + ".jpg".
QString WorkingNameOf(const QString& name);

// The source format's extension recorded in a working name (".tif", ".png" ... or ".jpg").
QString SourceExtensionOf(const QString& workingName);

// The first free name `prefix` + n + ".jpg" (n = 1, 2 ...) in `folder` (ends in "/"): new and
// pasted pictures are "new-<n>.jpg", tool results taken as new pictures "new-expert-<n>.jpg".
QString NextNumberedPictureName(const QString& folder, const QString& prefix);
