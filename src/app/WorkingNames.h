#pragma once
// Names of the working copies: every opened picture is edited as a JPEG copy in the session's work
// folder, named after its source with a marker that records the source format
// ("Holiday.TIF" -> "Holiday_tif_ff.jpg", shown as "Holiday.tif").

#include <QString>
#include <optional>

// The longest file name the file systems take, in bytes (UTF-8).
inline constexpr int kMaxFileNameBytes = 255;

// A file name made of `head` and `tail` that fits a file system: unchanged when it does; else the
// head is cut (at a whole character) and followed by "~" and eight hexadecimal digits that stand
// for the whole head, so names that differ only past the cut stay apart. The tail (a marker, an
// extension) stays as it is.
QString FitFileName(const QString& head, const QString& tail);

// How a source of a given extension becomes its working copy.
enum class WorkingCopyKind { ByteCopy, Convert, ConvertPng };

struct WorkingNamePlan {
  QString workingName;  // file name in the work folder
  WorkingCopyKind kind;
};

// The working name for a source file name (path allowed; only the name counts), or nullopt for an
// extension the editor does not open. The extension is compared in lower case. A source whose
// name leaves no room for the marker gets a shortened working name (FitFileName).
std::optional<WorkingNamePlan> PlanWorkingCopy(const QString& sourceFileName);

// The name shown in the list and proposed when saving: the first marker found (case-insensitive)
// and everything after it become the source extension in lower case; no marker, no change.
QString DisplayNameOf(const QString& workingName);

// Maps a display name (or any name) back to its working name: ".jpg" and unknown extensions are
// returned unchanged (path included); the six other extensions give the bare name + marker + ".jpg"
// (shortened as PlanWorkingCopy shortens it).
QString WorkingNameOf(const QString& name);

// The name a picture shown as `displayName` is shown and saved under once its working copy is
// `workingName`: DisplayNameOf(workingName), except where the display name's base is too long for
// a working name of that type (the working name is a shortened one): then that base, the
// picture's own name, with the extension the working name records.
QString DisplayNameFor(const QString& displayName, const QString& workingName);

// The source format's extension recorded in a working name (".tif", ".png" ... or ".jpg").
QString SourceExtensionOf(const QString& workingName);

// The first free name `prefix` + n + ".jpg" (n = 1, 2 ...) in `folder` (ends in "/"): new and
// pasted pictures are "new-<n>.jpg", tool results taken as new pictures "new-expert-<n>.jpg".
QString NextNumberedPictureName(const QString& folder, const QString& prefix);
