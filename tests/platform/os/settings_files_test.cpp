#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"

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

}  // namespace
