/*
 * Tests the stdio-style raw_ functions and the TFastFile class behind them, which give the RAW
 * library its file access. A RawFile record carries a magic value and a TFastFile; every raw_ call
 * checks the record first, then works through that file's 4096-byte read buffer and its pending
 * write block. TFastFile can also run on memory when given an empty path, and it hands out file
 * numbers from a process-wide counter. RawOpenScope limits which paths raw_fopen accepts while a
 * scope is alive. Other tests check the function table passed to the library and the
 * floating-point state around each call.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cfenv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "batch/raw/Global_FastIO.h"
#include "support/UnreadableFiles.h"

namespace {

class FastIOTest : public ::testing::Test {
 protected:
  // Writes the bytes to a file in the temporary folder and returns its path as std::string, which
  // is what the C-style calls take.
  std::string Write(const char* name, const QByteArray& bytes) {
    QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path.toStdString();
  }
  QByteArray Read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

// Fills bytes with i*7 mod 251. Since 251 is prime, the pattern only repeats every 251 bytes, not
// at the 4096-byte buffer size, so a read from a wrong offset returns different bytes.
QByteArray Pattern(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char(i * 7 % 251);
  return bytes;
}

// A count of 5 reads at most 4 characters plus the terminator. A newline is consumed but not
// stored, so "efg" comes back without it.
TEST_F(FastIOTest, FgetsStopsAtCountOrNewline) {
  RawFile* f = raw_fopen(Write("lines.txt", "abcdefg\nab\nxy").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buffer[16];
  ASSERT_EQ(raw_fgets(buffer, 5, f), buffer);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(raw_ftell(f), 4);  // "efg\n" is still unread
  ASSERT_NE(raw_fgets(buffer, 16, f), nullptr);
  EXPECT_STREQ(buffer, "efg");
  ASSERT_NE(raw_fgets(buffer, 16, f), nullptr);
  EXPECT_STREQ(buffer, "ab");
  // "abcdefg\n" is 8 bytes and "ab\n" is 3, so 11 bytes have been consumed.
  EXPECT_EQ(raw_ftell(f), 11);  // the newline was consumed
  ASSERT_NE(raw_fgets(buffer, 16, f), nullptr);
  EXPECT_STREQ(buffer, "xy");
  EXPECT_EQ(raw_fgets(buffer, 16, f), nullptr);  // at the end
  // At the end both raw_feof and raw_getc report -1.
  EXPECT_EQ(raw_feof(f), -1);
  EXPECT_EQ(raw_getc(f), -1);
  EXPECT_EQ(raw_fclose(f), 0);
}

TEST_F(FastIOTest, AppendModesAndTheEndOfFileMark) {
  struct Case {
    const char* mode;
    QByteArray expected;
  };
  // The file ends in an end-of-file mark. "a+" starts writing on the mark, so the mark disappears,
  // while "a" writes after it and keeps it.
  for (const Case& c : {Case{"a+", "hello XY"}, Case{"a", "hello \x1aXY"}}) {
    std::string path = Write("append.txt", "hello \x1a");
    RawFile* f = raw_fopen(path.c_str(), c.mode);
    ASSERT_NE(f, nullptr) << c.mode;
    EXPECT_EQ(raw_fputs("X", f), 1);
    EXPECT_EQ(raw_fputc('Y', f), 'Y');
    // raw_fputs reports 1 on success even for an empty string.
    EXPECT_EQ(raw_fputs("", f), 1);
    raw_fclose(f);
    EXPECT_EQ(Read(path), c.expected) << c.mode;
  }
  // Without a mark "a+" appends at the end; an empty file starts at 0.
  std::string plain = Write("plain.txt", "abc");
  RawFile* f = raw_fopen(plain.c_str(), "a+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->appendPos, 3);
  raw_fclose(f);
  f = raw_fopen(Write("empty.txt", "").c_str(), "a+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->appendPos, 0);
  raw_fclose(f);
}

TEST_F(FastIOTest, OpenModes) {
  EXPECT_EQ(raw_fopen(dir_.filePath("missing").toUtf8().constData(), "rb"), nullptr);
  std::string path = Write("modes.bin", "old contents");
  // "w+b" truncates the old contents and allows reading back after a seek to 0.
  RawFile* f = raw_fopen(path.c_str(), "w+b");  // creates, truncating
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(raw_fwrite("new", 1, 3, f), 3);
  raw_fseek(f, 0, 0);
  char buffer[8] = {};
  EXPECT_EQ(raw_fread(buffer, 1, 8, f), 3);
  EXPECT_STREQ(buffer, "new");
  raw_fclose(f);
  EXPECT_EQ(Read(path), "new");
  // "r+" writes at the start without truncating, so only the first byte changes.
  f = raw_fopen(path.c_str(), "r+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(raw_fputs("N", f), 1);
  raw_fclose(f);
  EXPECT_EQ(Read(path), "New");
}

// The library opens regular files only: a pipe, a device or a folder named like a RAW picture is
// refused at once, never waited on or read without end.
TEST_F(FastIOTest, WhatIsNoRegularFileIsRefusedAtOnce) {
  for (UnreadableKind kind : {UnreadableKind::DeviceLink, UnreadableKind::Pipe, UnreadableKind::Folder}) {
    SCOPED_TRACE(UnreadableKindName(kind));
    const QString path = dir_.filePath(QStringLiteral("photo%1.cr2").arg(int(kind)));
    ASSERT_TRUE(MakeUnreadableFile(path, kind));
    for (const char* mode : {"rb", "r+b"}) {
      SCOPED_TRACE(mode);
      RawFile* f = nullptr;
      // The helper checks that raw_fopen returns instead of blocking, which would happen with a
      // pipe that has no writer. A record returned by mistake is closed so that it does not leak.
      EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(path, [&] { f = raw_fopen(QFile::encodeName(path).constData(), mode); }));
      EXPECT_EQ(f, nullptr);
      if (f) raw_fclose(f);
    }
  }
}

// Whence 0 counts from the start, 1 from the current position and 2 from the end.
TEST_F(FastIOTest, SeekReturnConventions) {
  RawFile* f = raw_fopen(Write("seek.bin", Pattern(100)).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // A seek past the end succeeds, but raw_feof and raw_getc then report -1.
  EXPECT_EQ(raw_fseek(f, 500, 0), 0);  // beyond the end is allowed
  EXPECT_EQ(raw_ftell(f), 500);
  EXPECT_EQ(raw_feof(f), -1);
  EXPECT_EQ(raw_getc(f), -1);
  // A negative target moves the position to 0 and still returns -1.
  EXPECT_EQ(raw_fseek(f, -5, 0), -1);  // negative: to the start, reported
  EXPECT_EQ(raw_ftell(f), 0);
  EXPECT_EQ(raw_fseek(f, -10, 2), 0);
  EXPECT_EQ(raw_ftell(f), 90);
  EXPECT_EQ(raw_getc(f), uint8_t(Pattern(100)[90]));
  EXPECT_EQ(raw_fseek(f, 4, 1), 0);
  EXPECT_EQ(raw_ftell(f), 95);
  // An unknown whence returns -1 and leaves the position at 95, which is inside the file, so
  // raw_feof gives 0.
  EXPECT_EQ(raw_fseek(f, 0, 3), -1);
  EXPECT_EQ(raw_feof(f), 0);
  raw_fclose(f);
}

TEST_F(FastIOTest, ReadCountsBytesAcrossBuffers) {
  QByteArray data = Pattern(10000);
  RawFile* f = raw_fopen(Write("big.bin", data).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char small[12];
  // raw_fread returns the number of bytes, here 4*3 = 12, not the number of elements.
  EXPECT_EQ(raw_fread(small, 4, 3, f), 12);  // bytes, not elements
  EXPECT_EQ(QByteArray(small, 12), data.left(12));
  // A read across the end of the first buffer.
  raw_fseek(f, 4090, 0);
  QByteArray across(20, '\0');
  EXPECT_EQ(raw_fread(across.data(), 1, 20, f), 20);
  EXPECT_EQ(across, data.mid(4090, 20));
  // Back inside the current buffer, then before it.
  raw_fseek(f, 4100, 0);
  EXPECT_EQ(raw_getc(f), uint8_t(data[4100]));
  raw_fseek(f, 10, 0);
  EXPECT_EQ(raw_getc(f), uint8_t(data[10]));
  // A short read at the end returns what there was.
  raw_fseek(f, 9995, 0);
  QByteArray tail(50, '\0');
  // Only 5 bytes remain after 9995, and a zero element size returns 0.
  EXPECT_EQ(raw_fread(tail.data(), 1, 50, f), 5);
  EXPECT_EQ(tail.left(5), data.right(5));
  EXPECT_EQ(raw_fread(tail.data(), 0, 50, f), 0);
  // A read of several buffers from the middle of one, then the bytes around its end.
  raw_fseek(f, 100, 0);
  EXPECT_EQ(raw_getc(f), uint8_t(data[100]));
  QByteArray large(9000, '\0');
  // Reading starts at 101, one byte into the buffer refilled at 100, and runs through several
  // buffers to 9101. Seeking back 3 from 9100 then reads byte 9099.
  EXPECT_EQ(raw_fread(large.data(), 1, 9000, f), 9000);
  EXPECT_EQ(large, data.mid(101, 9000));
  EXPECT_EQ(raw_ftell(f), 9101);
  EXPECT_EQ(raw_getc(f), uint8_t(data[9101]));
  raw_fseek(f, -3, 1);
  EXPECT_EQ(raw_getc(f), uint8_t(data[9099]));
  raw_fclose(f);
}

TEST_F(FastIOTest, BytesReadAfterAWriteAreTheWrittenOnes) {
  std::string path = Write("rw.bin", Pattern(5000));
  RawFile* f = raw_fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(raw_getc(f), uint8_t(Pattern(5000)[0]));  // the buffer now holds the start
  raw_fseek(f, 10, 0);
  // The byte is still in the write buffer, yet reading position 10 returns it, while the next byte
  // comes from the file.
  EXPECT_EQ(raw_fputc('X', f), 'X');  // pending in the write buffer
  raw_fseek(f, 10, 0);
  EXPECT_EQ(raw_getc(f), 'X');
  EXPECT_EQ(raw_getc(f), uint8_t(Pattern(5000)[11]));
  raw_fclose(f);
}

TEST_F(FastIOTest, BufferedFileMovesOnlyTheIndexInsideItsBuffer) {
  std::string path = Write("buffer.bin", Pattern(6000));
  // The error is preset to -5 so the check proves the constructor wrote 0.
  int32_t error = -5;
  TFastFile file(path, error, kFileModeRead);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(file.StartSize, 6000);
  uint8_t buffer[100];
  EXPECT_EQ(file.ReadData(buffer, 100), 100);
  // One read of 100 bytes fills a whole 4096-byte buffer, so 4096-100 = 3996 bytes are left.
  EXPECT_EQ(file.BufferFill, 4096u);
  EXPECT_EQ(file.BufferLeft, 3996);
  // Seek returns the new position. Within the buffer only the index moves: 4096-50 = 4046 bytes
  // are left.
  EXPECT_EQ(file.Seek(-50, 1), 50);
  EXPECT_EQ(file.BufferPos, 50);
  EXPECT_EQ(file.BufferLeft, 4046);
  EXPECT_EQ(file.ReadByte(), uint8_t(Pattern(6000)[50]));
  // A target outside the buffer drops it. The next read refills from 5000 with the 1000 bytes that
  // remain.
  EXPECT_EQ(file.Seek(5000, 0), 5000);  // outside: the buffer is dropped
  EXPECT_EQ(file.BufferLeft, 0);
  EXPECT_EQ(file.ReadByte(), uint8_t(Pattern(6000)[5000]));
  EXPECT_EQ(file.BufferFill, 1000u);
}

TEST_F(FastIOTest, WritesGoThroughTheBlockBuffer) {
  std::string path = dir_.filePath("written.bin").toStdString();
  QByteArray data = Pattern(3000);
  {
    int32_t error = 0;
    TFastFile file(path, error, kFastFileCreateNew | kFileModeReadWrite);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(file.WriteData(data.constData(), 100), 100);
    // A 100-byte write stays pending in memory, and the file on disk is still empty.
    EXPECT_EQ(file.WriteCount, 100u);  // small writes wait in the buffer
    EXPECT_EQ(Read(path).size(), 0);
    // A large write completes the pending block, the rest goes straight to the file.
    EXPECT_EQ(file.WriteData(data.constData() + 100, 2400), 2400);
    EXPECT_EQ(file.WriteCount, 0u);
    EXPECT_EQ(file.GetPosition(), 2500);
    EXPECT_EQ(Read(path), data.left(2500));
    EXPECT_EQ(file.WriteData(data.constData() + 2500, 500), 500);
    EXPECT_EQ(file.WriteCount, 500u);
    EXPECT_EQ(file.GetPosition(), 3000);
    // Reading flushes first.
    file.Seek(2900, 0);
    uint8_t back[100];
    EXPECT_EQ(file.ReadData(back, 100), 100);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(back), 100), data.mid(2900));
    // Overwriting in the middle, once small and once in a large block.
    file.Seek(10, 0);
    EXPECT_EQ(file.WriteData("ZZ", 2), 2);
    file.Seek(1000, 0);
    QByteArray block(1500, 'Q');
    EXPECT_EQ(file.WriteData(block.constData(), 1500), 1500);
    EXPECT_EQ(file.GetPosition(), 2500);
    // The overwrite ends at 2500 and leaves the size at 3000. The file is flushed when `file` goes
    // out of scope before the final read.
    EXPECT_EQ(file.GetSize(), 3000);
  }
  data[10] = 'Z';
  data[11] = 'Z';
  data.replace(1000, 1500, QByteArray(1500, 'Q'));
  EXPECT_EQ(Read(path), data);
}

TEST_F(FastIOTest, LargeWritesKeepTheirContentInFilesAndMemory) {
  QByteArray data = Pattern(300000);
  std::string path = dir_.filePath("large.bin").toStdString();
  RawFile* f = raw_fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  int32_t error = 0;
  TFastFile memory("", error, kFileModeReadWrite);
  // Pieces of odd sizes around the buffer size, so that blocks start inside a pending buffer.
  int at = 0;
  // The pieces add up to 3+1024+5000+1+1023+70000+17+222932 = 300000, the pattern's length.
  for (int piece : {3, 1024, 5000, 1, 1023, 70000, 17, 222932}) {
    ASSERT_EQ(raw_fwrite(data.constData() + at, 1, piece, f), piece);
    ASSERT_EQ(memory.WriteData(data.constData() + at, piece), piece);
    at += piece;
  }
  ASSERT_EQ(at, data.size());
  EXPECT_EQ(raw_ftell(f), data.size());
  EXPECT_EQ(raw_fseek(f, 0, 0), 0);
  QByteArray back(data.size(), '\0');
  EXPECT_EQ(raw_fread(back.data(), 1, int32_t(back.size()), f), back.size());
  EXPECT_EQ(back, data);
  EXPECT_EQ(raw_fclose(f), 0);
  EXPECT_EQ(Read(path), data);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(memory.MemoryBytes().data()),
                       int(memory.MemoryBytes().size())),
            data);
}

TEST_F(FastIOTest, MemoryStream) {
  int32_t error = -1;
  // An empty path gives a memory stream.
  TFastFile memory("", error, kFileModeReadWrite);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(memory.IsMemory);
  EXPECT_EQ(memory.WriteData("0123456789", 10), 10);
  EXPECT_EQ(memory.GetSize(), 10);
  memory.Seek(15, 0);
  // Reading at 15, past the size of 10, returns -1 and sets LastError to -1.
  EXPECT_EQ(memory.ReadByte(), -1);
  EXPECT_EQ(memory.LastError, -1);
  EXPECT_EQ(memory.WriteData("!", 1), 1);  // writing beyond the end fills the gap
  EXPECT_EQ(memory.GetSize(), 16);
  memory.Seek(3, 0);
  char two[2];
  EXPECT_EQ(memory.ReadData(two, 2), 2);
  EXPECT_EQ(std::string(two, 2), "34");
  // The write at 15 filled the gap from 10 to 14 with zeros and made the size 16.
  EXPECT_EQ(memory.MemoryBytes()[14], 0);
  // Closing with true also empties the memory.
  memory.CloseFile(true);
  EXPECT_FALSE(memory.Opened);
  EXPECT_TRUE(memory.MemoryBytes().empty());
}

// The counter is process-wide, so the first number is checked in a fresh process that makes
// only this one file.
TEST(FastIOFirstNumberTest, TheFirstFileOfAProcessGetsNumberTen) {
  // The "threadsafe" style re-runs the test binary for the child process, so its counter starts
  // fresh. std::_Exit passes the number out as the exit code.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int32_t error = 0;
        TFastFile first("", error, 0);
        std::_Exit(first.FileNumber);
      },
      ::testing::ExitedWithCode(10), "");
}

TEST_F(FastIOTest, FileNumbersStartAtTenAndWrapAround) {
  TFastFile::SetNextFileNumber(10);
  int32_t error = 0;
  TFastFile first("", error, 0);
  TFastFile second("", error, 0);
  EXPECT_EQ(first.FileNumber, 10);
  EXPECT_EQ(second.FileNumber, 11);
  // After INT32_MAX the counter goes back to 10, never to a negative number.
  TFastFile::SetNextFileNumber(INT32_MAX);
  TFastFile last("", error, 0);
  TFastFile wrapped("", error, 0);
  EXPECT_EQ(last.FileNumber, INT32_MAX);
  EXPECT_EQ(wrapped.FileNumber, 10);
  // A record built by hand with the right magic is enough for raw_fileno to reach the file.
  RawFile record;
  record.file = &wrapped;
  record.magic = kRawFileMagic;
  EXPECT_EQ(raw_fileno(&record), 10);
}

TEST_F(FastIOTest, InvalidRecordsGiveTheFailureValues) {
  int32_t error = 0;
  TFastFile memory("", error, kFileModeReadWrite);
  // A wrong magic value and a null record are rejected alike. Most calls return -1, raw_fwrite
  // returns 0, and raw_fgets returns the buffer emptied.
  RawFile bad{&memory, 0x1234, 0, 0};
  char buffer[8] = "xyz";
  for (RawFile* f : {&bad, static_cast<RawFile*>(nullptr)}) {
    EXPECT_EQ(raw_fileno(f), -1);
    EXPECT_EQ(raw_ftell(f), -1);
    EXPECT_EQ(raw_feof(f), -1);
    EXPECT_EQ(raw_fread(buffer, 1, 2, f), -1);
    EXPECT_EQ(raw_getc(f), -1);
    EXPECT_EQ(raw_fseek(f, 0, 0), -1);
    EXPECT_EQ(raw_fwrite("ab", 1, 2, f), 0);
    EXPECT_EQ(raw_fputs("ab", f), -1);
    EXPECT_EQ(raw_fclose(f), -1);
    EXPECT_EQ(raw_fgets(buffer, 8, f), buffer);
    EXPECT_STREQ(buffer, "");
  }
  EXPECT_EQ(raw_fputc('Q', &bad), -1);
  // No call reached the memory stream through the bad record.
  EXPECT_EQ(memory.GetSize(), 0);
}

TEST_F(FastIOTest, WriteRefusesZeroAndOverflowingSizes) {
  std::string path = Write("w.bin", "");
  RawFile* f = raw_fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  uint32_t words[3] = {1, 2, 3};
  // Unlike raw_fread, raw_fwrite returns a count of elements.
  EXPECT_EQ(raw_fwrite(words, 4, 3, f), 3);  // elements
  EXPECT_EQ(raw_fwrite(words, 0, 3, f), 0);
  // 65536*65536 overflows 32 bits, so the write and the read are refused; a negative count is
  // refused too.
  EXPECT_EQ(raw_fwrite(words, 65536, 65536, f), 0);
  EXPECT_EQ(raw_fwrite(words, 4, -1, f), 0);
  EXPECT_EQ(raw_fread(words, 65536, 65536, f), 0);
  EXPECT_EQ(raw_ftell(f), 12);
  raw_fclose(f);
  EXPECT_EQ(Read(path).size(), 12);
}

TEST_F(FastIOTest, TableAndWrappedSource) {
  RawFileOps ops;
  // Filling the table with 0xEE shows any field that the init call leaves unset.
  std::memset(&ops, 0xEE, sizeof ops);
  raw_fileio_init_Pointers(&ops);
  EXPECT_EQ(ops.size, int32_t(sizeof(RawFileOps)));
  EXPECT_EQ(ops.raw_fread, &raw_fread);
  EXPECT_EQ(ops.raw_fflush, &raw_fflush);
  EXPECT_EQ(ops.sourceFile, nullptr);
  EXPECT_EQ(ops.reserved, nullptr);

  RawFile source;
  // Wrapping stores the record's address in the table and sets its magic, but leaves the record's
  // file null for the caller to attach.
  raw_file_wrap(&source, &ops.sourceFile);
  EXPECT_EQ(ops.sourceFile, &source);
  EXPECT_EQ(source.magic, kRawFileMagic);
  EXPECT_EQ(source.file, nullptr);
  int32_t error = 0;
  source.file = new TFastFile(Write("src.bin", "RAW!"), error, kFileModeRead);
  EXPECT_EQ(ops.raw_getc(ops.sourceFile), 'R');
  // The wrapped source belongs to its maker: closing through the table leaves it alone.
  EXPECT_EQ(ops.raw_fclose(ops.sourceFile), -1);
  EXPECT_EQ(ops.raw_getc(ops.sourceFile), 'A');
  delete source.file;
}

TEST_F(FastIOTest, OpenScopeLimitsWhatTheLibraryMayOpen) {
  std::string source = Write("picture.dng", "x");
  std::string other = Write("other.txt", "y");
  {
    // While the scope lives, only the listed paths open. The same file named through "/./" is
    // still refused, and Allow adds a path. Once the scope ends, any path opens again.
    RawOpenScope scope({source, source + ".thm"});
    RawFile* f = raw_fopen(source.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    raw_fclose(f);
    EXPECT_EQ(raw_fopen(other.c_str(), "rb"), nullptr);
    EXPECT_EQ(raw_fopen((dir_.path() + "/./other.txt").toUtf8().constData(), "rb"), nullptr);
    RawOpenScope::Allow(other);
    f = raw_fopen(other.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    raw_fclose(f);
  }
  RawFile* f = raw_fopen(other.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  raw_fclose(f);
}

TEST_F(FastIOTest, OpenScopeLetsOnlyTheTemporaryFileBeWritten) {
  std::string source = Write("picture.dng", "RAW data");
  std::string sideCar = source + ".thm";
  std::string temporary = Write("QXdcrawTEST", "");
  RawOpenScope scope({source, sideCar});
  RawOpenScope::Allow(temporary);
  // Every writing mode is refused for both listed paths, so the source keeps its bytes and the
  // side-car file is never created. Reading and the allowed temporary file still work.
  for (const char* mode : {"w", "wb", "w+b", "r+", "r+b", "rb+", "a", "a+"}) {
    SCOPED_TRACE(mode);
    RawFile* f = raw_fopen(source.c_str(), mode);
    EXPECT_EQ(f, nullptr);
    if (f != nullptr) {
      raw_fputs("X", f);
      raw_fclose(f);
    }
    EXPECT_EQ(raw_fopen(sideCar.c_str(), mode), nullptr);
  }
  EXPECT_EQ(Read(source), "RAW data");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(sideCar)));
  RawFile* f = raw_fopen(source.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  raw_fclose(f);
  f = raw_fopen(temporary.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(raw_fputs("kept", f), 1);
  raw_fclose(f);
  EXPECT_EQ(Read(temporary), "kept");
}

TEST_F(FastIOTest, EntriesLeaveNoFloatingPointStateBehind) {
  RawFile* f = raw_fopen(Write("fpu.bin", "abc").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // After the call the caller's rounding mode is kept, but the raised exception is cleared. The
  // default rounding is set again before closing so the rest of the process runs normally.
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_DIVBYZERO);
  raw_ftell(f);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  std::fesetround(FE_TONEAREST);
  raw_fclose(f);
}

}  // namespace
