#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>

#include "platform/os/FileReplacement.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "support/FileSizeLimit.h"
#include "support/UnreadableFiles.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(IniFile, MissingFileOrKeyGivesTheDefault) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("none.ini"));
  EXPECT_EQ(ini.ReadString("SETTINGS", "Key", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("SETTINGS", "Key", 42), 42);
  EXPECT_TRUE(ini.ReadBool("SETTINGS", "Key", true));
  EXPECT_FALSE(QFile::exists(dir.filePath("none.ini")));
}

TEST(IniFile, NamesIgnoreCaseAndWritesReplaceValuesInPlace) {
  QTemporaryDir dir;
  const QString path = dir.filePath("program.ini");
  IniFile ini(path);
  ASSERT_TRUE(ini.WriteBool("SETTINGS", "Show_Logo", true));
  ASSERT_TRUE(ini.WriteInteger("SETTINGS", "RibbonMode", 0));
  ASSERT_TRUE(ini.WriteString("settings", "show_logo", "0"));
  EXPECT_EQ(ReadAll(path), QByteArray("[SETTINGS]\r\nShow_Logo=0\r\nRibbonMode=0\r\n"));
  EXPECT_EQ(ini.ReadInteger("Settings", "RIBBONMODE", 5), 0);
  EXPECT_FALSE(ini.ReadBool("SETTINGS", "Show_Logo", true));
}

TEST(IniFile, ReadsHandWrittenFilesWithLineFeedsAndSeveralSections) {
  QTemporaryDir dir;
  const QString path = dir.filePath("x.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Other]\nKey=wrong\n[SETTINGS]\nScaling= 130 \nColor=#FEF3E2\n\n[Update]\nActive=1\n");
  f.close();
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("SETTINGS", "Scaling", 100), 130);
  EXPECT_EQ(ini.ReadString("SETTINGS", "Color", ""), "#FEF3E2");
  EXPECT_EQ(ini.ReadString("SETTINGS", "Key", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("Update", "Active", 0), 1);
  // A new key joins its own section, not the end of the file.
  ASSERT_TRUE(ini.WriteString("SETTINGS", "New", "v"));
  EXPECT_EQ(ini.ReadSection("SETTINGS"), QStringList({"Scaling", "Color", "New"}));
  EXPECT_EQ(ini.ReadInteger("Update", "Active", 0), 1);
}

TEST(IniFile, NonNumericIntegerGivesTheDefault) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("a.ini"));
  ini.WriteString("SETTINGS", "Scaling", "big");
  EXPECT_EQ(ini.ReadInteger("SETTINGS", "Scaling", 100), 100);
}

TEST(IniFile, WriteIntoMissingFolderFailsAndReportsIt) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("missing/folder/a.ini"));
  EXPECT_FALSE(ini.WriteString("SETTINGS", "A", "1"));
}

TEST(TextFiles, BothWriteModesReplaceAFileWholeAndLeaveNoTemporaryFile) {
  for (WriteMode mode : {WriteMode::Durable, WriteMode::Session}) {
    SCOPED_TRACE(int(mode));
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.jpg");
    ASSERT_TRUE(WriteFileAtomically(path, "first", mode));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray(100000, 'x'), mode));
    EXPECT_EQ(ReadAll(path), QByteArray(100000, 'x'));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.jpg"});
    // A target that cannot be replaced (a folder of that name) keeps what it was; nothing is left over.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("taken"), "bytes", mode));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("missing/picture.jpg"), "bytes", mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"picture.jpg", "taken"}));
  }
}

// Every failed write names the system's reason, in the system's words, whether the file cannot
// be made at all or the disk takes only part of it; the old file keeps its bytes and nothing is
// left beside it. The causes refuse the administrator too.
TEST(TextFiles, AFailedWriteNamesTheSystemsReason) {
  const struct {
    const char* target;
    qint64 bytes;
    int error;
  } cases[] = {
      {"missing/picture.jpg", 10, ENOENT},  // the folder does not exist
      {"plain/picture.jpg", 10, ENOTDIR},   // the "folder" is a file
      {"picture.jpg", 100000, EFBIG},       // the disk fills while the file is written
  };
  for (WriteMode mode : {WriteMode::Durable, WriteMode::Session}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.target) + (mode == WriteMode::Durable ? " durable" : " session"));
      QTemporaryDir dir;
      ASSERT_TRUE(WriteFileAtomically(dir.filePath("picture.jpg"), "old", mode));
      ASSERT_TRUE(WriteFileAtomically(dir.filePath("plain"), "a file, not a folder", mode));
      ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
      Result<> written;
      {
        FileSizeLimit limit(16 * 1024);
        written = WriteFileAtomically(dir.filePath(c.target), QByteArray(c.bytes, 'x'), mode);
      }
      EXPECT_EQ(written.reason(), Reason::CannotWrite);
      EXPECT_EQ(written.detail(), SystemErrorText(c.error));
      EXPECT_FALSE(written.detail().isEmpty());
      EXPECT_EQ(ReadAll(dir.filePath("picture.jpg")), "old");
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                (QStringList{"picture.jpg", "plain", "taken"}));
    }
  }
  // A replacement written in pieces: small ones are gathered, so a failure is noticed by a later
  // write or by the commit; the first failure stays the reason, and nothing is left behind.
  for (const QList<qint64>& pieces : {QList<qint64>{10000, 100000, 1}, QList<qint64>{10000, 10000}}) {
    QTemporaryDir dir;
    FileReplacement file(dir.filePath("piecewise.pdf"));
    ASSERT_TRUE(file.Open());
    bool committed = true;
    QList<bool> written;
    {
      FileSizeLimit limit(16 * 1024);
      for (qint64 size : pieces) written << file.Write(QByteArray(size, 'a'));
      committed = file.Commit();
    }
    EXPECT_TRUE(written.first());
    if (pieces.size() == 3) {
      EXPECT_EQ(written, (QList<bool>{true, false, false}));
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(file.failure().detail, SystemErrorText(EFBIG));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  }
  // Without the limit the same pieces make the whole file.
  QTemporaryDir dir;
  FileReplacement file(dir.filePath("piecewise.pdf"));
  ASSERT_TRUE(file.Open());
  for (char c : {'a', 'b', 'c'}) ASSERT_TRUE(file.Write(QByteArray(50000, c)));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadAll(dir.filePath("piecewise.pdf")), QByteArray(50000, 'a') + QByteArray(50000, 'b') + QByteArray(50000, 'c'));
}

TEST(TextFiles, OneLineFilesEndInCrLfAndReadersStripIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("LanguageIsSet.ini");
  ASSERT_TRUE(WriteOneLineFile(path, "ENGLISH"));
  EXPECT_EQ(ReadAll(path), QByteArray("ENGLISH\r\n"));
  EXPECT_EQ(ReadFirstLine(path).value_or("?"), "ENGLISH");
}

TEST(TextFiles, FirstLineIsTakenAsItStands) {
  QTemporaryDir dir;
  struct Case {
    QByteArray bytes;
    std::optional<QString> first;
  } cases[] = {
      {"FRANCE\n", QString("FRANCE")},
      {" english \r\nsecond\r\n", QString(" english ")},
      {"no line break", QString("no line break")},
      {"", std::nullopt},
      {"\r\nSPAIN\r\n", QString("")},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath("f.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    EXPECT_EQ(ReadFirstLine(path), c.first) << c.bytes.constData();
  }
  EXPECT_EQ(ReadOneLineFile(dir.filePath("missing.ini"), "GERMAN"), "GERMAN");
}

TEST(TextFiles, LineListsRoundTripAndMarkersHaveZeroBytes) {
  QTemporaryDir dir;
  const QString list = dir.filePath("history1.ini");
  const QStringList lines = {"Urlaub.jpg|/home/u/Urlaub.jpg", "", "Ä ü ß|/tmp/x"};
  ASSERT_TRUE(WriteLineList(list, lines));
  EXPECT_EQ(ReadLineList(list).value_or(QStringList{"?"}), lines);

  const QString marker = dir.filePath("NoWer.ini");
  ASSERT_TRUE(CreateMarkerFile(marker));
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_EQ(QFileInfo(marker).size(), 0);
}

// A settings file that is a device, a pipe, a folder or far too large is not read: every reader
// takes it as missing and gives its default, and none of them waits on a pipe.
TEST(SettingsFiles, OnlyRegularFilesWithinTheLimitAreRead) {
  for (UnreadableKind kind : kUnreadableKinds) {
    SCOPED_TRACE(UnreadableKindName(kind));
    QTemporaryDir dir;
    const QString path = dir.filePath("program.ini");
    ASSERT_TRUE(MakeUnreadableFile(path, kind, "[SETTINGS]\r\nScaling=130\r\n"));
    const auto readEveryWay = [&] {
      EXPECT_FALSE(IsReadableSettingsFile(path));
      EXPECT_EQ(ReadLineList(path), std::nullopt);
      EXPECT_EQ(ReadOneLineFile(path, "GERMAN"), "GERMAN");
      const IniFile ini(path);
      EXPECT_EQ(ini.ReadInteger("SETTINGS", "Scaling", 100), 100);
      EXPECT_FALSE(ini.SectionExists("SETTINGS"));
      EXPECT_FALSE(ini.Exists());
    };
    EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(path, readEveryWay));
  }
}

TEST(SettingsFiles, ALinkToARegularFileIsReadAndAFileJustWithinTheLimitToo) {
  QTemporaryDir dir;
  const QString target = dir.filePath("real.ini"), link = dir.filePath("colors.ini");
  ASSERT_TRUE(WriteLineList(target, {"[SETTINGS]", "RibbonColor=Silver"}));
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_TRUE(IsReadableSettingsFile(link));
  EXPECT_EQ(IniFile(link).ReadString("SETTINGS", "RibbonColor", "Blue"), "Silver");

  const QString full = dir.filePath("calenderpicstotal.ini");
  QFile f(full);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("first|line\r\n");
  ASSERT_TRUE(f.resize(kMaxSettingsFileBytes));
  f.close();
  EXPECT_EQ(ReadFirstLine(full).value_or("?"), "first|line");
}

// Where a pipe, a device, a folder or a socket stands under the name, no writer replaces it: the
// write is refused with its own reason (which names what stands there), in both write modes, and
// the node is still what it was, with nothing left beside it, and so is a link to it. Nothing waits
// on the pipe. A link to a regular file is written through: the link stays and the file it points
// to gets the bytes.
class NodeUnderTheName : public ::testing::TestWithParam<std::tuple<NodeKind, WriteMode>> {};

TEST_P(NodeUnderTheName, IsNeverReplaced) {
  const auto [kind, mode] = GetParam();
  QTemporaryDir dir;
  const QString node = dir.filePath("picture.jpg");
  const MadeNode made = MakeNode(node, kind);
  if (made == MadeNode::NotPermitted) GTEST_SKIP() << "mknod is not permitted here";
  ASSERT_EQ(made, MadeNode::Made);
  const quint64 before = NodeIdentity(node);
  Result<> written;
  EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(node, [&] { written = WriteFileAtomically(node, "bytes", mode); }));
  EXPECT_EQ(written.reason(), Reason::NotRegularFile);
  const char* words[] = {"a pipe", "a device", "a folder", "a socket"};
  EXPECT_TRUE(written.detail().contains(words[int(kind)])) << written.detail().toStdString();
  EXPECT_EQ(NodeIdentity(node), before);
  // The settings files' writers are refused the same way.
  EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(node, [&] {
    EXPECT_FALSE(WriteLineList(node, {"[SETTINGS]"}));
    EXPECT_FALSE(IniFile(node).WriteString("SETTINGS", "A", "1"));
  }));
  EXPECT_EQ(NodeIdentity(node), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"picture.jpg"});

  // A link to it is refused as the node itself is; link and node stay.
  const QString link = dir.filePath("linked.jpg");
  ASSERT_TRUE(QFile::link(node, link));
  const quint64 linkBefore = NodeIdentity(link);
  EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(node, [&] { written = WriteFileAtomically(link, "bytes", mode); }));
  EXPECT_EQ(written.reason(), Reason::NotRegularFile);
  EXPECT_TRUE(written.detail().contains(words[int(kind)])) << written.detail().toStdString();
  EXPECT_EQ(NodeIdentity(link), linkBefore);
  EXPECT_EQ(NodeIdentity(node), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList({"linked.jpg", "picture.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(TextFiles, NodeUnderTheName,
                         ::testing::Combine(::testing::ValuesIn(kNodeKinds),
                                            ::testing::Values(WriteMode::Durable, WriteMode::Session)),
                         [](const auto& info) {
                           std::string name = NodeKindName(std::get<0>(info.param));
                           name = name.substr(0, name.find(' '));
                           return name + (std::get<1>(info.param) == WriteMode::Durable ? "Durable" : "Session");
                         });

// A link to a regular file is written through: the link stays and the file it points to gets the
// bytes.
TEST(TextFiles, ALinkToARegularFileIsWrittenThrough) {
  QTemporaryDir dir;
  const QString target = dir.filePath("real.jpg"), link = dir.filePath("picture.jpg");
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(WriteFileAtomically(link, "new bytes"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadAll(target), "new bytes");
}

// A file whose name is as long as a file name can be (255 bytes, here with two-byte characters in
// it) is written in both modes, also through a link, keeps its permissions when it is replaced,
// and nothing is left beside it.
TEST(TextFiles, TheLongestNamesAreWrittenToo) {
  const QString longest = QString(240, 'a') + QString::fromUtf8("\u00e4\u00f6\u00fc") + QStringLiteral("bbbbb.jpg");
  ASSERT_EQ(QFile::encodeName(longest).size(), 255);
  for (WriteMode mode : {WriteMode::Durable, WriteMode::Session}) {
    SCOPED_TRACE(int(mode));
    QTemporaryDir dir;
    const QString path = dir.filePath(longest);
    ASSERT_TRUE(WriteFileAtomically(path, "first", mode));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const Result<> again = WriteFileAtomically(path, QByteArray(100000, 'x'), mode);
    ASSERT_TRUE(again) << again.detail().toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray(100000, 'x'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{longest});
    if (mode == WriteMode::Session) continue;
    // A user's file keeps what it was allowed, and a link to it is written through.
    EXPECT_EQ(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QString link = dir.filePath("picture.jpg");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteFileAtomically(link, "through the link", mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), "through the link");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{longest, "picture.jpg"}));
  }
}

// Writing where a link to a pipe, a device or a folder stands puts a file of its own in the link's
// place; the thing the link pointed to stays as it was.
TEST(SettingsFiles, WritingOverALinkToAPipeReplacesTheLink) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe"), link = dir.filePath("colors.ini");
  ASSERT_TRUE(MakeUnreadableFile(pipe, UnreadableKind::Pipe));
  ASSERT_TRUE(QFile::link(pipe, link));
  ASSERT_TRUE(WriteLineList(link, {"[SETTINGS]", "RibbonColor=Black"}));
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(IniFile(link).ReadString("SETTINGS", "RibbonColor", "Blue"), "Black");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const QString folder = dir.filePath("folder"), folderLink = dir.filePath("program.ini");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  ASSERT_TRUE(QFile::link(folder, folderLink));
  ASSERT_TRUE(WriteLineList(folderLink, {"[SETTINGS]", "RibbonMode=1"}));
  EXPECT_FALSE(QFileInfo(folderLink).isSymLink());
  EXPECT_TRUE(IniFile(folderLink).ReadBool("SETTINGS", "RibbonMode", false));
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

// One IniFile is one use of the file: it is read once, and all reads of that use answer from what
// was read then. The next use sees what was written in between.
TEST(IniFile, OneUseReadsTheFileOnceAndTheNextUseSeesChanges) {
  QTemporaryDir dir;
  const QString path = dir.filePath("program.ini");
  ASSERT_TRUE(WriteLineList(path, {"[SETTINGS]", "RibbonMode=1", "BigFont=1", "Show_Logo=0"}));
  const IniFile use(path);
  EXPECT_TRUE(use.ReadBool("SETTINGS", "RibbonMode", false));
  // Another program rewrites the file, then removes it, while this use goes on.
  ASSERT_TRUE(WriteLineList(path, {"[SETTINGS]", "RibbonMode=0", "BigFont=0", "Show_Logo=1"}));
  EXPECT_TRUE(use.ReadBool("SETTINGS", "BigFont", false));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(use.ReadBool("SETTINGS", "Show_Logo", true));
  EXPECT_EQ(use.ReadSection("SETTINGS"), QStringList({"RibbonMode", "BigFont", "Show_Logo"}));

  ASSERT_TRUE(WriteLineList(path, {"[SETTINGS]", "RibbonMode=0"}));
  EXPECT_FALSE(IniFile(path).ReadBool("SETTINGS", "RibbonMode", true));
}

// A write goes straight to the file as it is at that moment, so nothing another program wrote
// meanwhile is lost, and the reads of the same use then answer from what was written.
TEST(IniFile, AWriteStartsFromTheFileAsItIsNow) {
  QTemporaryDir dir;
  const QString path = dir.filePath("text.ini");
  ASSERT_TRUE(WriteLineList(path, {"[Text]", "Size=32"}));
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Text", "Size", 0), 32);
  ASSERT_TRUE(WriteLineList(path, {"[Text]", "Size=40", "Effect=3"}));
  ASSERT_TRUE(ini.WriteString("text", "rotation", "15"));
  EXPECT_EQ(ReadAll(path), QByteArray("[Text]\r\nSize=40\r\nEffect=3\r\nrotation=15\r\n"));
  EXPECT_EQ(ini.ReadInteger("Text", "Size", 0), 40);
  EXPECT_EQ(ini.ReadString("TEXT", "ROTATION", ""), "15");
  ASSERT_TRUE(ini.DeleteKey("Text", "Effect"));
  EXPECT_FALSE(ini.ValueExists("Text", "Effect"));
  ASSERT_TRUE(ini.EraseSection("Text"));
  EXPECT_FALSE(ini.SectionExists("Text"));
  EXPECT_EQ(ReadAll(path), QByteArray());
}

}  // namespace
