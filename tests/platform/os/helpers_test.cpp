/*
 * These tests cover the OS helpers: wildcard masks, deletion restricted to folders registered with
 * AllowDeletionsBelow, shell-style copy and move, opening files and addresses, running processes,
 * folders, file facts, text checks and colour conversions. Several helpers depend on global state:
 * the deletion roots, the Desktop() launcher hooks, PATH and the program-ending flag. The fixtures
 * and the tests set these before use and put them back afterwards, so later tests start clean. For
 * opening and running programs, PATH points at a temporary folder of shell scripts, so no real
 * desktop program is started.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "platform/os/DeletionGuard.h"
#include "platform/os/HDV_Check.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/HDV_Convert.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/HDV_Folder.h"
#include "platform/os/KeepAlive.h"
#include "platform/os/WildcardMask.h"

namespace {

// Touch creates any missing parent folders, then writes the bytes. An ASSERT_TRUE failing here
// returns from Touch only, not from the calling test.
void Touch(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// These are Windows-style rules: matching ignores case, "*.*" also matches names without a dot,
// "?" stands for exactly one character, and an empty mask matches nothing.
TEST(WildcardMask, WindowsRules) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"temp36930250", "temp*.*", true},   {"TEMP1.lock", "temp*.*", true},
      {"thumb", "temp*.*", false},         {"README", "*.*", true},
      {"a.b.c", "*.*", true},              {"Assign.JPG", "assign.jpg", true},
      {"_THUMB_1x.jpg", "_THUMB_*.jpg", true}, {"photo.jpeg", "*.jpg", false},
      {"a1.bmp", "a?.bmp", true},          {"a12.bmp", "a?.bmp", false},
      {"KAL_01.txt", "KAL_*.txt", true},   {"x", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

class Deletions : public ::testing::Test {
 protected:
  // Each test gets a fresh settings folder as its only allowed root. TearDown forgets the root so
  // it cannot authorise deletions in a later test.
  void SetUp() override {
    root = dir.path() + "/settings";
    QDir().mkpath(root);
    AllowDeletionsBelow(root);
  }
  void TearDown() override { ForgetDeletionRoots(); }
  QTemporaryDir dir;
  QString root;
};

// The root itself, with or without a slash, is refused, and so are paths that leave it through
// ".." or sit beside it. Only entries strictly below the root pass.
TEST_F(Deletions, GuardRefusesUnsafePaths) {
  for (const QString& p : {QString(), QString("relative/dir"), QString("/"), root, root + "/",
                           root + "/../outside", dir.path() + "/other"})
    EXPECT_FALSE(IsDeletionAllowed(p)) << p.toStdString();
  EXPECT_TRUE(IsDeletionAllowed(root + "/temp123/"));
  EXPECT_TRUE(IsDeletionAllowed(root + "/thumb/a.jpg"));
}

TEST_F(Deletions, MaskDeletesMatchingFilesOnlyAndReportsIt) {
  Touch(root + "/temp1/inner.jpg");
  Touch(root + "/temp2.lock");
  Touch(root + "/keep.ini");
  const QString ro = root + "/tempRO";
  Touch(ro);
  // The file is made read-only to show that deletion by mask also removes such files.
  QFile::setPermissions(ro, QFile::ReadOwner);

  // The call returns true because at least one file matched and was deleted. A mask that matches
  // nothing returns false, as the last check shows.
  EXPECT_TRUE(DeleteFilesByMask(root + "/temp*.*"));
  EXPECT_TRUE(QDir(root + "/temp1").exists()) << "folders are skipped";
  EXPECT_FALSE(QFile::exists(root + "/temp2.lock"));
  EXPECT_FALSE(QFile::exists(ro)) << "read-only files are deleted too";
  EXPECT_TRUE(QFile::exists(root + "/keep.ini"));
  EXPECT_FALSE(DeleteFilesByMask(root + "/nothing*.*"));
}

TEST_F(Deletions, MaskOutsideAllowedFoldersDeletesNothing) {
  const QString outside = dir.path() + "/photos";
  Touch(outside + "/a.jpg");
  EXPECT_FALSE(DeleteFilesByMask(outside + "/*.*"));
  EXPECT_TRUE(QFile::exists(outside + "/a.jpg"));
}

TEST_F(Deletions, FolderTreeIsRemovedButLinksAreNotFollowed) {
  const QString photos = dir.path() + "/photos";
  Touch(photos + "/holiday.jpg");
  const QString work = root + "/temp42";
  Touch(work + "/sub/x.jpg");
  // The link inside the work folder points at photos outside the root. Deleting the tree must
  // remove the link itself without descending into its target.
  ASSERT_TRUE(QFile::link(photos, work + "/link"));

  EXPECT_TRUE(DeleteFolderTree(work + "/", true));
  EXPECT_FALSE(QFileInfo::exists(work));
  EXPECT_TRUE(QFile::exists(photos + "/holiday.jpg"));

  // A link inside the settings folder does not let a mask reach the photos behind it.
  ASSERT_TRUE(QFile::link(photos, root + "/linked"));
  EXPECT_FALSE(DeleteFilesByMask(root + "/linked/*.*"));
  EXPECT_TRUE(QFile::exists(photos + "/holiday.jpg"));
  // The photos folder lies outside every allowed root, so deleting it is refused.
  EXPECT_FALSE(DeleteFolderTree(photos, true));

  // A matching link to a read-only photo: the link goes, the photo keeps its mode.
  const QString photo = photos + "/holiday.jpg";
  const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(photo, readOnly));
  ASSERT_TRUE(QFile::link(photo, root + "/temp_link.jpg"));
  // RemoveReadOnly reports false for the link and must not change the mode of the photo it points
  // to.
  EXPECT_FALSE(RemoveReadOnly(root + "/temp_link.jpg"));
  EXPECT_TRUE(DeleteFilesByMask(root + "/temp*.*"));
  EXPECT_FALSE(QFileInfo(root + "/temp_link.jpg").isSymLink());
  EXPECT_TRUE(QFile::exists(photo));
  // The User bits are masked off because, for the file's owner, Qt reports them as well as the
  // Owner bits. What remains must equal the original read-only mode.
  EXPECT_EQ(QFile::permissions(photo) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnly);
  // This gives the owner write permission on the photo again.
  QFile::setPermissions(photo, readOnly | QFile::WriteOwner);
}

TEST_F(Deletions, FileOperationsCopyMoveAndRenameOnCollision) {
  Touch(root + "/a.jpg", "one");
  Touch(root + "/dst/a.jpg", "old");
  // The target folder already holds a.jpg, so the copy is stored under the name "a (2).jpg"
  // instead.
  EXPECT_TRUE(ShellFileOperation("copy", true, true, true, true, root + "/a.jpg", root + "/dst"));
  EXPECT_TRUE(QFile::exists(root + "/dst/a (2).jpg"));
  // With the last argument true, ShellCopyFile overwrites the existing file, which now holds "one"
  // rather than "old".
  EXPECT_TRUE(ShellCopyFile(root + "/a.jpg", root + "/dst/a.jpg", true));
  QFile f(root + "/dst/a.jpg");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("one"));
  // The operation name is accepted in any case, here "copy", "MOVE" and "COPY".
  EXPECT_TRUE(ShellFileOperation("MOVE", false, true, true, true, root + "/a.jpg", root + "/moved.jpg"));
  EXPECT_FALSE(QFile::exists(root + "/a.jpg"));
  // A source that does not exist makes the operation fail.
  EXPECT_FALSE(ShellFileOperation("COPY", false, true, true, true, root + "/nofolder/a.jpg", root));
}

// ShellOpen with the desktop's handler and the browser start in the test's hands; PATH holds only
// the browsers a case puts there.
class ShellOpening : public ::testing::Test {
 protected:
  // SetUp saves the launchers and PATH, then narrows PATH to the empty bin folder. The openUrl
  // hook records each address and answers handlerWorks. The startDetached hook records "program
  // arguments" and claims success, so no real process ever starts.
  void SetUp() override {
    saved = Desktop();
    savedPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    Desktop().openUrl = [this](const QUrl& url) {
      opened << url;
      return handlerWorks;
    };
    Desktop().startDetached = [this](const QString& program, const QStringList& arguments) {
      started << program + ' ' + arguments.join(' ');
      return true;
    };
    page = dir.path() + "/help_EN/help.html";
    Touch(page);
  }
  void TearDown() override {
    // The launchers and PATH are put back, so other tests see the real desktop again.
    Desktop() = saved;
    qputenv("PATH", savedPath);
  }
  void AddProgram(const QString& name) {
    const QString path = bin.filePath(name);
    // The script only needs to exist and be executable on PATH to be found; its body never runs,
    // because startDetached is replaced.
    Touch(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QTemporaryDir dir, bin;
  QString page;
  bool handlerWorks = true;
  QList<QUrl> opened;
  QStringList started;
  DesktopLaunchers saved;
  QByteArray savedPath;
};

// Whether given as a path or as a file address with a fragment, a missing file is rejected before
// either the handler or a browser is tried.
TEST_F(ShellOpening, MissingFilesAreNotHandedOn) {
  AddProgram("x-www-browser");
  handlerWorks = false;
  for (const QString& missing : {dir.path() + "/help_FR/help.html",
                                 QUrl::fromLocalFile(dir.path() + "/help_FR/help.html").toString() + "#print"}) {
    EXPECT_FALSE(ShellOpen(missing)) << missing.toStdString();
  }
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(started.isEmpty());
}

TEST_F(ShellOpening, HandlerFirstThenTheBrowserItself) {
  // The handler takes the page: no browser is started.
  EXPECT_TRUE(ShellOpen(page));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(page));
  EXPECT_TRUE(started.isEmpty());

  // No handler could be started: the browser gets the file address, once, as its argument.
  handlerWorks = false;
  // The browser receives the fully percent-encoded file address.
  const QString fileUrl = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
  const struct {
    QStringList browsers;
    bool result;
    QString start;
  } cases[] = {
      {{}, false, QString()},
      {{"sensible-browser"}, true, bin.filePath("sensible-browser") + ' ' + fileUrl},
      {{"x-www-browser"}, true, bin.filePath("x-www-browser") + ' ' + fileUrl},
  };
  // Programs added by one case remain for the next. The third case therefore has both browsers on
  // PATH, and x-www-browser is the one started.
  for (const auto& c : cases) {
    for (const QString& b : c.browsers) AddProgram(b);
    opened.clear();
    started.clear();
    EXPECT_EQ(ShellOpen(page), c.result) << c.browsers.join(',').toStdString();
    EXPECT_EQ(opened.size(), 1) << "the handler is asked once";
    EXPECT_EQ(started, c.start.isEmpty() ? QStringList() : QStringList{c.start});
  }
  // A fragment stays on the address; a web address gets no browser start of its own.
  opened.clear();
  started.clear();
  // handlerWorks is still false here, so the fragment is checked on the browser's argument.
  EXPECT_TRUE(ShellOpen(QUrl::fromLocalFile(page).toString() + "#print"));
  EXPECT_EQ(started, QStringList{bin.filePath("x-www-browser") + ' ' + fileUrl + "#print"});
  started.clear();
  // A web address is offered only to the handler. When that fails, ShellOpen returns false without
  // starting a browser.
  EXPECT_FALSE(ShellOpen("https://www.halvard-soft.example/"));
  EXPECT_TRUE(started.isEmpty());
  // Text made only of blanks opens nothing.
  EXPECT_FALSE(ShellOpen("  "));
}

// The desktop's own opener: "xdg-open" and the browsers are the scripts a case puts first on PATH.
// What they answer decides whether ShellOpen reports the page as opened; the caller shows its
// message when nothing could open it.
TEST(ShellOpener, TheOpenersExitStatusDecides) {
  // No launchers are replaced here, so ShellOpen really runs the scripts placed first on PATH.
  QTemporaryDir dir, bin;
  const QString page = dir.path() + "/manual.pdf", log = dir.path() + "/opened.txt";
  Touch(page);
  const QByteArray savedPath = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit());
  const auto program = [&](const QString& name, const QByteArray& body) {
    const QString path = bin.filePath(name);
    QFile::remove(path);
    // Each script appends its own name and arguments to the log and then runs the body of the
    // case. The log records the order in which ShellOpen tried the openers.
    Touch(path, "#!/bin/sh\necho \"" + name.toLocal8Bit() + " $*\" >> '" + QFile::encodeName(log) + "'\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  const struct {
    const char* opener;   // nullptr: no xdg-open on PATH
    const char* browser;  // x-www-browser; nullptr: none
    bool opened;
    QStringList calls;
  } cases[] = {
      {"exit 0", nullptr, true, {"xdg-open " + page}},
      {"exit 3", nullptr, false, {"xdg-open " + page}},                    // no program for the file
      {"exit 4", "exit 1", false, {"xdg-open " + page, "x-www-browser file://" + page}},
      {"exit 3", "exit 0", true, {"xdg-open " + page, "x-www-browser file://" + page}},
      {"kill -9 $$", nullptr, false, {"xdg-open " + page}},                // did not end normally
      // Still showing it (its output does not hold up whoever reads the test's output).
      {"exec /bin/sleep 20 >/dev/null 2>&1", nullptr, true, {"xdg-open " + page}},
  };
  const int savedWait = Desktop().openerWaitMs;
  // The wait is shortened to three seconds. An opener still running when the wait ends counts as
  // having opened the file, as the sleep case expects.
  Desktop().openerWaitMs = 3000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    // Both scripts and the log are removed before each case, so a case only sees the programs it
    // defines.
    for (const char* name : {"xdg-open", "x-www-browser"}) QFile::remove(bin.filePath(name));
    QFile::remove(log);
    if (c.opener) program("xdg-open", c.opener);
    if (c.browser) program("x-www-browser", c.browser);
    EXPECT_EQ(ShellOpen(page), c.opened);
    QFile f(log);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The browser appears in the log only after xdg-open has ended normally with a non-zero
    // status. An opener killed by a signal yields false.
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts), c.calls);
  }
  // A web address goes to the opener as it is written.
  QFile::remove(log);
  program("xdg-open", "exit 0");
  EXPECT_TRUE(ShellOpen("https://www.halvard-soft.example/contact?l=1"));
  QFile f(log);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "xdg-open https://www.halvard-soft.example/contact?l=1\n");
  // The wait time and PATH are restored here, at the end of the test.
  Desktop().openerWaitMs = savedWait;
  qputenv("PATH", savedPath);
}

TEST(Processes, ExecuteAndWaitGivesTheExitCode) {
  QTemporaryDir dir;
  // The canonical path is needed because "pwd -P" prints the physical folder; through a linked
  // temporary path the comparison would fail.
  const QString folder = QFileInfo(dir.path()).canonicalFilePath();
  const struct {
    QString script;
    int code;
  } cases[] = {
      {"exit 0", 0},
      {"exit 3", 3},
      {"[ \"$(pwd -P)\" = '" + folder + "' ] && exit 4 || exit 5", 4},  // runs in the folder
      {"kill -9 $$", -1},                                                 // did not end normally
  };
  // The result is the program's exit code, or -1 when it did not end normally, for example when
  // killed by a signal.
  for (const auto& c : cases) EXPECT_EQ(ExecuteAndWait(folder, "sh", {"-c", c.script}), c.code) << c.script.toStdString();
}

TEST(Processes, FailedStartIsGivenToTheDesktopNotice) {
  const DesktopLaunchers saved = Desktop();
  QStringList notices;
  Desktop().notice = [&](const QString& message) { notices.append(message); };
  // A program that cannot start returns -1 and sends "Error starting " followed by its path to the
  // notice hook.
  EXPECT_EQ(ExecuteAndWait("/", "/nonexistent/converter", {"a.jpg"}), -1);
  Desktop() = saved;
  EXPECT_EQ(notices, QStringList{"Error starting /nonexistent/converter"});
}

TEST(Processes, WaitStopsWhenTheProgramBeginsToEnd) {
  ASSERT_FALSE(IsProgramEnding());
  // The single-shot timer can only fire if ExecuteAndWait keeps processing events while it waits.
  // Once the flag is set, the wait returns -1 instead of 7.
  QTimer::singleShot(100, [] { SetProgramEnding(true); });
  // The program is left running: it lets go of the test's output at once.
  EXPECT_EQ(ExecuteAndWait("/", "sh", {"-c", "exec >/dev/null 2>&1; sleep 2; exit 7"}), -1);
  // The global flag is cleared so later waits in other tests are not cut short.
  SetProgramEnding(false);
}

TEST(Folders, CreateFolderIfMissingReportsExistence) {
  QTemporaryDir dir;
  // A folder that already exists is reported as success again.
  EXPECT_TRUE(CreateFolderIfMissing(dir.path() + "/a/b/c/"));
  EXPECT_TRUE(CreateFolderIfMissing(dir.path() + "/a/b/c/"));
  Touch(dir.path() + "/file");
  // A path running through a file cannot become a folder, and an empty path fails too.
  EXPECT_FALSE(CreateFolderIfMissing(dir.path() + "/file/sub"));
  EXPECT_FALSE(CreateFolderIfMissing(QString()));
}

TEST(Folders, TrailingSlash) {
  EXPECT_EQ(AddTrailingBackslash("/home/u"), "/home/u/");
  EXPECT_EQ(AddTrailingBackslash("/home/u/"), "/home/u/");
  // An empty path stays empty rather than becoming "/".
  EXPECT_EQ(AddTrailingBackslash(""), "");
  EXPECT_TRUE(GetTempFolder().endsWith('/'));
}

TEST(FileFacts, SizeAndDate) {
  QTemporaryDir dir;
  const QString p = dir.filePath("f.bin");
  Touch(p, QByteArray(1234, 'a'));
  EXPECT_EQ(GetFileSize64(p), 1234);
  // The second argument is the value returned for a file that cannot be found.
  EXPECT_EQ(GetFileSize64(dir.filePath("missing"), -7), -7);
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), QFileDevice::FileModificationTime));
  f.close();
  // The date is formatted as day.month.year with two-digit day and month; a missing file gives an
  // empty string.
  EXPECT_EQ(GetFileDateString(p), "05.03.2024");
  EXPECT_EQ(GetFileDateString(dir.filePath("missing")), "");
}

// A valid address has one "@", no empty or edge-dotted parts, and at least one dot in the domain.
// Underscores are allowed only before the "@", and only ASCII characters are accepted.
TEST(Texts, EmailAddresses) {
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      {"anna.berger@example.com", true},
      {"info@mail.example.de", true},
      {"a_b-c@example.org", true},
      {"two@at@example.com", false},
      {"two..points@example.com", false},
      {".start@example.com", false},
      {"user@examplecom", false},
      {"user@exa_mple.com", false},
      {"user@example.com.", false},
      {"us er@example.com", false},
      {"user@.example.com", false},
      {"user.@example.com", false},
      {"user@-example.com", false},
      {"müller@example.com", false},
      {"user@example.com_", false},
      {"user@example.com-", false},
      {"userexample.com", false},
      {"user(at)example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidEmailAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
}

TEST(Texts, NumericAndBlanks) {
  // A comma or a point may separate the decimals. A minus sign, letters or nothing but blanks make
  // the text non-numeric.
  EXPECT_TRUE(IsNumericText("12,5"));
  EXPECT_TRUE(IsNumericText("3.0"));
  EXPECT_FALSE(IsNumericText("   "));
  EXPECT_FALSE(IsNumericText("12a"));
  EXPECT_FALSE(IsNumericText("-1"));
  EXPECT_EQ(MakeBlanks(3), "   ");
  EXPECT_EQ(MakeBlanks(0), "");
}

TEST(Colors, TextConversions) {
  const TColor c = HtmlToColor("#FEF3E2");
  EXPECT_EQ(c.Red(), 0xFE);
  EXPECT_EQ(c.Green(), 0xF3);
  EXPECT_EQ(c.Blue(), 0xE2);
  // TColor keeps red in the lowest byte, so #FEF3E2 is stored as 0xE2F3FE.
  EXPECT_EQ(c.value, 0xE2F3FEu) << "red lives in the lowest byte";
  EXPECT_EQ(HtmlToColor("FEF3E2"), c);
  EXPECT_EQ(ColorToHtml(c), "#FEF3E2");
  EXPECT_EQ(RgbToHex(c), "FEF3E2");
  EXPECT_EQ(HexToColor("FEF3E2"), c);
  EXPECT_EQ(ColorToHex(c), "FEF3E2");
  for (const char* bad : {"", "   ", "#GG0000", "#12", "zzzzzz", "+1+2+3"}) {
    // Any malformed input yields colour 0, whether it is too short, contains non-hex digits or is
    // blank.
    EXPECT_EQ(HtmlToColor(bad), TColor(0)) << bad;
    EXPECT_EQ(HtmlColorToColor(bad), TColor(0)) << bad;
  }
  // HexToColor returns the given fallback when the text is not hex.
  EXPECT_EQ(HexToColor("nothex", TColor(0x123456)), TColor(0x123456));
  EXPECT_EQ(HexToColor(""), TColor(0));
  // Each channel label is preceded by two spaces.
  EXPECT_EQ(AppendRgbText(clRed, "Colour"), "Colour  R:255  G:0  B:0");
  EXPECT_EQ(InvertColor(clWhite), clBlack);
  EXPECT_EQ(InvertColor(TColor::FromRgb(10, 20, 30)), TColor::FromRgb(245, 235, 225));
  const TColor window = ResolveSystemColor(clWindow);
  // System colours such as clWindow are resolved to their real RGB before each channel is inverted
  // as 255 minus its value.
  EXPECT_EQ(InvertColor(clWindow), TColor::FromRgb(255 - window.Red(), 255 - window.Green(), 255 - window.Blue()));
}

TEST(Colors, GradientRows) {
  const TColor start = TColor::FromRgb(0, 100, 255), end = TColor::FromRgb(255, 0, 10);
  // GradientColorAt(start, end, row, rows) gives start on row 0 and end on the last row. With one
  // row or zero rows it gives start.
  EXPECT_EQ(GradientColorAt(start, end, 0, 50), start);
  EXPECT_EQ(GradientColorAt(start, end, 49, 50), end);
  EXPECT_EQ(GradientColorAt(start, end, 0, 1), start);
  EXPECT_EQ(GradientColorAt(start, end, 0, 0), start);
  // Row 1 of 4: 0 + 255/3 = 85; 100 - 100/3 = 66.67 -> 66; 255 - 245/3 = 173.33 -> 173.
  EXPECT_EQ(GradientColorAt(start, end, 1, 4), TColor::FromRgb(85, 66, 173));
  const TColor window = ResolveSystemColor(clWindow);
  // A system colour used as the start is resolved first, so row 0 equals the current window
  // colour.
  EXPECT_EQ(GradientColorAt(clWindow, end, 0, 10), window);
}

}  // namespace
