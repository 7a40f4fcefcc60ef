#pragma once
// How a working copy is written back as the user's file: the format follows the marker in the
// working name ("_tif_ff" -> TIFF with LZW, "_png_ff" -> PNG, "_gif_ff" -> 8-bit GIF, "_bmp_ff" ->
// 24-bit BMP, "_jpeg_ff" and plain ".jpg" -> the JPEG bytes), and the file types of the save
// dialog map to those markers. Every write goes through a temporary file and a rename.

#include <QString>
#include <optional>

#include "platform/os/Result.h"

// The save dialog's filter, indices 1..7.
QString SaveDialogFilter();

struct FileType {
  int index;               // 1..7 in the save dialog's filter
  const char* defaultExt;  // "jpg"
  const char* extension;   // ".jpg"
  const char* marker;      // "" for plain JPEG
};
// The type of a filter index (index 1 for anything out of range).
const FileType& FileTypeOfIndex(int index);
// The type of a file name's extension, compared as it stands (".JPG" is not ".jpg": index 1).
const FileType& FileTypeOfName(const QString& fileName);

enum class SaveKind { None, Tiff, Png, Gif, Bmp, JpegCopy };

struct SavePlan {
  SaveKind kind = SaveKind::None;
  QString writtenPath;  // the file really written
};

// What saving the working copy named `workingName` to `target` writes: the target's folder, its
// file name with every occurrence of the marker removed and its extension replaced by the type's.
SavePlan PlanSave(const QString& workingName, const QString& target);
// The same for the file type `typeIndex` chosen in the save dialog, whatever the working name says.
SavePlan PlanSaveAsType(int typeIndex, const QString& target);

// Reason::NotRegularFile when what stands at `path` (or what a link there leads to) is a folder, a
// device, a pipe or a socket: no save replaces it, so the user is told so before any question.
Result<> CheckSaveTarget(const QString& path);

// Writes the working copy `workingCopyPath` by `plan`, every format straight from the working copy
// to the target (nothing is written on the way). On failure the old target is untouched and the
// reason is Reason::NoPicture (the working name has no marker and no ".jpg"), WorkingCopyMissing,
// WorkingCopyUnreadable or CannotWrite (the target; the detail is the system's reason when it
// gave one).
Result<> ExecuteSave(const QString& workingCopyPath, const SavePlan& plan);

// The working name a save-dialog type gives a picture: base (name without folder, extension and
// markers) + the type's marker + ".jpg", shortened where it is too long (FitFileName). The name
// may be the picture's display name.
QString WorkingNameForType(const QString& workingName, int typeIndex);
