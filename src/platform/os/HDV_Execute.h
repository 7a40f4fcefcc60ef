#pragma once
// Opening documents and web addresses, starting programs, and the file and folder operations the
// program needs. Every routine reports what really happened through its result; none raises.

#include <QString>
#include <QStringList>

// Opens a file, folder or address with the system's default handler. When that fails, the browser
// is asked to show it as a file address. True when one of the two was started.
bool ShellOpen(const QString& pathOrAddress);
// Opens the text in the default web browser; true when a handler was started.
bool OpenInDefaultBrowser(const QString& text);
// Starts `program` in `folder` with the given arguments (never through a shell) and waits for it,
// keeping the window alive. Shows "Error starting <program>" when it cannot start. Returns the exit
// code, or -1 when it did not start or the application is ending.
int ExecuteAndWait(const QString& folder, const QString& program, const QStringList& arguments);

// Creates the folder with every missing parent. True when the folder exists afterwards.
bool CreateFolderIfMissing(const QString& folder);
// The same, level by level (kept for callers that use this name).
void CreateFolderPath(const QString& path);
// Deletes every file matching "folder/mask" (folders are skipped), clearing read-only first.
// True when at least one file was deleted. Works only where deletions are allowed.
bool DeleteFilesByMask(const QString& pathMask);
// Deletes the folder and everything in it (links are removed, never followed). A trailing "/" is
// ignored. True when the folder is gone afterwards. Works only where deletions are allowed.
bool DeleteFolderTree(const QString& folder, bool silent = true);
// Gives the owner write permission back when it was missing. True when it was changed.
bool RemoveReadOnly(const QString& file);
// "COPY", "MOVE", "DELETE" or "RENAME" (any letter case). The source may end in a name mask.
// With renameOnCollision an existing target gets a free name "name (2).ext" instead of being
// replaced. False when the source's folder does not exist or anything failed.
bool ShellFileOperation(const QString& operation, bool renameOnCollision, bool noConfirmation,
                        bool silent, bool simpleProgress, const QString& source,
                        const QString& destination);
bool ShellCopyFile(const QString& source, const QString& destination, bool quiet);
// The temporary folder with a trailing "/" (the program folder's "Temp/" when there is none).
QString GetTempFolder();
