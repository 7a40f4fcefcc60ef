#pragma once
// Opening documents and web addresses, starting programs, and the file and folder operations the
// program needs. Every routine reports what really happened through its result; none raises.

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Opens a file, folder or address with the system's default handler. A local file or folder that
// does not exist is not handed on (false). When the handler fails for a local file, the web
// browser itself is started with the file's address. True when something opened it; false when
// nothing could (no handler, no browser): the caller tells the user.
bool ShellOpen(const QString& pathOrAddress);
// Starts the web browser (x-www-browser, else sensible-browser) with the text; when there is none
// or it fails, the system's handler is asked. True when one of them opened it.
bool OpenInDefaultBrowser(const QString& text);

// Starts an opener (the system's handler "xdg-open", a browser) with an argument list and watches
// it for up to `waitMs`, keeping the window alive: false when it cannot be started or ends with a
// non-zero exit status in that time (xdg-open: 3 when no program handles the file, 4 when the
// program failed). One still running then is showing the document (some wait for the viewer to
// close) and counts as a success; it is left to end on its own.
bool RunOpener(const QString& program, const QStringList& arguments, int waitMs);

// How the helpers above reach the desktop. Tests put their own in place (and restore the old).
struct DesktopLaunchers {
  // The system's handler for an address: "xdg-open" from PATH through RunOpener; the toolkit's
  // desktop services when there is none.
  std::function<bool(const QUrl&)> openUrl;
  // Starts a browser with the address (RunOpener); false when it cannot start or fails at once.
  std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
  // Tells the user what went wrong (a program that did not start). The interface layer puts its
  // plain message box here when it is part of the program; without one the notice is logged.
  std::function<void(const QString& message)> notice;
  // How long an opener is watched for a failure (RunOpener).
  int openerWaitMs = 10000;
};
DesktopLaunchers& Desktop();
// Starts `program` in `folder` with the given arguments (never through a shell) and waits for it,
// keeping the window alive. Gives "Error starting <program>" to the desktop's notice (a plain
// message box) when it cannot start. Returns the exit code; -1 when it did not start, did not end normally, or the program
// began to end while waiting (IsProgramEnding; the started program is left running).
int ExecuteAndWait(const QString& folder, const QString& program, const QStringList& arguments);

// Creates the folder with every missing parent. True when the folder exists afterwards.
bool CreateFolderIfMissing(const QString& folder);
// Deletes every file matching "folder/mask" (folders are skipped), clearing read-only first; a
// matching link is removed itself, and what it points to keeps its permissions.
// True when at least one file was deleted. Works only where deletions are allowed.
bool DeleteFilesByMask(const QString& pathMask);
// Deletes the folder and everything in it (links are removed, never followed). A trailing "/" is
// ignored. True when the folder is gone afterwards. Works only where deletions are allowed.
bool DeleteFolderTree(const QString& folder, bool silent = true);
// Gives a regular file the owner write permission back when it was missing. True when it was
// changed; a symbolic link, a folder, a device or a pipe is left alone (false).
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
