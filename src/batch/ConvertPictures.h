#pragma once
// The conversion of the picture list to another file type, without a window. Every checked
// picture is written under its name with the chosen extension, every other one under its
// working-copy name; the files hold the working copy's JPEG data (optionally resized to a long
// side), and the editor reopens the folder as its new list, so the real format is written when
// the user saves. The run goes on every core and replaces the folder's old files only when every
// picture was written.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One line of the editor's entry list: "thumbnail|display name|working name". Runs of "|" count
// as one separator and the fields are trimmed; without a working name the display name is mapped
// to it by the working-name rule.
struct ConvertEntry {
  QString thumbPath;
  QString displayName;
  QString workingName;
};
ConvertEntry ReadConvertEntry(const QString& line);

// What the run does with one picture: the working copy `workingName` of the work folder becomes
// `targetName` in the conversion folder.
struct ConvertStep {
  QString workingName;
  QString targetName;
};

// The steps for the entries in their order. `checked[i]` says whether entry i gets the type
// `targetExt` (".bmp" ...). No two targets open as the same working copy when the folder is read
// again: a later one gets the first free name "base (2).ext", "base (3).ext" ... (the unchecked
// pictures keep their working names, which are unique already).
std::vector<ConvertStep> PlanConversion(const QList<ConvertEntry>& entries, const QList<bool>& checked,
                                        const QString& targetExt);

// The new size of a width x height picture whose long side becomes `longSide` (halves rounded to
// even; never below one pixel).
struct LongSideSize {
  int width = 0;
  int height = 0;
};
LongSideSize SizeForLongSide(int width, int height, int longSide);

// Loads `source`, resizes it bicubically to the long side and saves it as `target` (JPEG, format
// 23, quality factor 2) through a temporary file. False, with `error` set (in the interface
// language), when the picture cannot be read, the new size exceeds the picture limits, or the file
// cannot be written.
bool ResizeFileToLongSide(const QString& source, const QString& target, int longSide, QString* error = nullptr);

// The long sides the conversion accepts.
inline constexpr int kMinLongSide = 1;
inline constexpr int kMaxLongSide = 65'500;

// Runs the steps: each working copy of `workDir` is copied (or resized when `longSide` > 0) into
// a staging folder inside `convertDir`, on every core. Only when every picture was written are
// the old files of `convertDir` removed and the new ones moved in; otherwise `convertDir` stays
// as it was and `failures` names each picture that failed ("name: reason", the reason in the
// interface language, with the system's words where a file could not be written). Returns the number
// of files placed (0 on failure). `threads` 0: one per core.
int RunConversion(const std::vector<ConvertStep>& steps, const QString& workDir, const QString& convertDir,
                  int longSide, QStringList* failures, int threads = 0);
