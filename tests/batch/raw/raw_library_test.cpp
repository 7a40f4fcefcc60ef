/*
 * Tests loading of the RAW decoding library and the guarded calls into it, using fake libraries
 * built next to the test program. Each test starts with nothing loaded and with the search folder
 * set to a fresh temporary folder. It installs a fake of a given version under one of the searched
 * names and drives the loader. FakeFunction then reaches functions of the instance the loader
 * holds, to read what the library saw. The checks cover the missing-library error, version
 * refusal, the name order, search of absolute folders only, restored floating-point state, buffer
 * clearing, shrink shifts and the no-file path.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cfenv>
#include <cstring>
#include <string>
#include <unistd.h>

#include "batch/raw/RawLibrary.h"

namespace {

// Fakes lie in rawlib_fakes beside the test program, one file per version.
QString FakeLibrary(int version) {
  return QCoreApplication::applicationDirPath() +
         QString("/rawlib_fakes/qxdcraw_fake_v%1.so").arg(version);
}

class RawLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unloads first so no library from an earlier test is held, then limits the search to the
    // empty temporary folder.
    UnloadRawLibrary();
    SetRawLibraryFolder(folder_.path());
  }
  void TearDown() override {
    UnloadRawLibrary();
    SetRawLibraryFolder(QString());
  }
  void Install(int version, const QString& name) {
    ASSERT_TRUE(QFile::copy(FakeLibrary(version), folder_.filePath(name)));
  }
  // A function of the fake library that the loader holds.
  template <typename Fn>
  Fn FakeFunction(const QString& name, const char* symbol) {
    // RTLD_NOLOAD returns a handle only if the file is already loaded, so the function comes from
    // the loader's own instance and its recorded state; dlclose drops only the reference this
    // dlopen added.
    void* handle = dlopen(folder_.filePath(name).toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    Fn fn = handle ? reinterpret_cast<Fn>(dlsym(handle, symbol)) : nullptr;
    if (handle) dlclose(handle);
    return fn;
  }
  // Calls RawGetInfo into the fixture's buffers; applyShrink and shift ask for the reduced sizes.
  int32_t Info(const char* path, bool applyShrink = false, int shift = 0) {
    return RawGetInfo(nullptr, work_, &info_, path, false, &width_, &height_, &rawWidth_,
                      &rawHeight_, make_, model_, date_, applyShrink, shift);
  }

  QTemporaryDir folder_;
  char work_[kRawWorkRecordSize] = {};
  RawInfoRecord info_{};
  uint32_t width_ = 0, height_ = 0, rawWidth_ = 0, rawHeight_ = 0;
  char make_[kRawTextBufferSize], model_[kRawTextBufferSize], date_[kRawTextBufferSize];
};

TEST_F(RawLibraryTest, WithoutALibraryEveryCallReportsTheMissingEntry) {
  EXPECT_FALSE(LoadRawLibrary());
  EXPECT_EQ(RawLibraryVersion(), 0);
  EXPECT_FALSE(RawLibraryVersionOk());
  // When no library is loaded, each entry point returns kRawEntryMissing instead of calling.
  EXPECT_EQ(Info("/x/picture.cr2"), kRawEntryMissing);
  uint32_t w = 1, h = 1;
  EXPECT_EQ(RawDecodeToRows(nullptr, work_, &info_, nullptr, "p", "p.thm", nullptr, nullptr, &w,
                            &h, make_, model_, date_),
            kRawEntryMissing);
  try {
    CheckRawLibrary();
    ADD_FAILURE() << "no exception";
  } catch (const RawLibraryError& e) {
    EXPECT_STREQ(e.what(), "The DLL QXDCRAW.DLL or QXDCRAW6.DLL can't be found or loaded.");
  }
  // A library put into the program folder later is found without a restart.
  Install(6, "QXDCRAW6.so");
  EXPECT_NO_THROW(CheckRawLibrary());
  EXPECT_EQ(RawLibraryVersion(), 6);
}

TEST_F(RawLibraryTest, AWrongVersionIsUnloadedAndALaterNameUsed) {
  Install(5, "QXDCRAW6.so");
  // A version-5 file under a searched name is refused, and RTLD_NOLOAD then finds it no longer
  // loaded.
  EXPECT_FALSE(TryLoadRawLibrary(folder_.filePath("QXDCRAW6.so")));
  EXPECT_EQ(dlopen(folder_.filePath("QXDCRAW6.so").toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD),
            nullptr);  // unloaded again
  EXPECT_FALSE(LoadRawLibrary());
  EXPECT_EQ(RawLibraryVersion(), 0);
  // A name later in the search order, holding the right version, is accepted.
  Install(6, "Snapwright.so");
  EXPECT_TRUE(LoadRawLibrary());
  EXPECT_EQ(RawLibraryVersion(), 6);
  EXPECT_EQ(Info("/x/picture.cr2"), 0);
  auto calls = FakeFunction<int (*)()>("Snapwright.so", "FakeCalls");
  ASSERT_NE(calls, nullptr);
  // The fake counts its calls, and the one Info call above is the only one.
  EXPECT_EQ(calls(), 1);
}

TEST_F(RawLibraryTest, OnlyTheProgramFolderIsSearched) {
  QTemporaryDir current;
  ASSERT_TRUE(QFile::copy(FakeLibrary(6), current.filePath("QXDCRAW6.so")));
  QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(current.path()));
  // A bare file name in the current folder is not loaded.
  EXPECT_FALSE(TryLoadRawLibrary("QXDCRAW6.so"));
  EXPECT_FALSE(LoadRawLibrary());
  // A program folder that is not absolute would be looked up from the current folder.
  ASSERT_TRUE(QDir(current.path()).mkdir("bin"));
  ASSERT_TRUE(QFile::copy(FakeLibrary(6), current.filePath("bin/QXDCRAW6.so")));
  // Relative folders are refused even though bin holds a good library.
  for (const char* relative : {".", "bin", "./bin"}) {
    SetRawLibraryFolder(relative);
    EXPECT_FALSE(LoadRawLibrary()) << relative;
    EXPECT_EQ(RawLibraryVersion(), 0) << relative;
  }
  SetRawLibraryFolder(current.filePath("bin"));
  EXPECT_TRUE(LoadRawLibrary());  // the same file by its absolute folder
  QDir::setCurrent(before);
  // Names are tried in this order.
  EXPECT_EQ(RawLibraryNames(),
            QStringList({"QXDCRAW6.so", "QXDCRAW.so", "Snapwright6.so", "Snapwright.so"}));
}

TEST_F(RawLibraryTest, GuardedInfoCall) {
  Install(6, "QXDCRAW.so");
  // Nothing is loaded before the first call.
  EXPECT_EQ(dlopen(folder_.filePath("QXDCRAW.so").toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD),
            nullptr);
  // make_ is filled with 'X' so that a zero at index 63 shows the buffer was cleared before the
  // call.
  std::memset(make_, 'X', sizeof make_);

  // The caller's rounding is set upward; after the call it must be back, with no floating-point
  // exception left raised.
  std::fesetround(FE_UPWARD);
  EXPECT_EQ(Info(""), 0);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);             // the caller's state is back
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);      // and the library's leftovers are gone
  std::fesetround(FE_TONEAREST);

  auto lastPath = FakeFunction<const char* (*)()>("QXDCRAW.so", "FakeLastPath");
  auto lastRounding = FakeFunction<int (*)()>("QXDCRAW.so", "FakeLastRounding");
  ASSERT_NE(lastPath, nullptr);
  // An empty path reaches the library as the fixed no-file text.
  EXPECT_STREQ(lastPath(), "*:\\***.***");
  // Inside the call the rounding mode was the default, to nearest.
  EXPECT_EQ(lastRounding(), FE_TONEAREST);  // the library ran under the default environment
  EXPECT_STREQ(make_, "Fake");
  EXPECT_EQ(make_[63], 0);  // the buffer was cleared before the call
  EXPECT_EQ(width_, 4000u);
  EXPECT_EQ(height_, 3000u);

  EXPECT_EQ(Info("/x/code42.cr2"), 42);
  EXPECT_EQ(Info("/x/errorflag.cr2"), kRawErrorFlag);
  // Shift 2 quarters each size: 4000 x 3000 becomes 1000 x 750, and the raw sizes become 1004 x
  // 754.
  EXPECT_EQ(Info("/x/picture.cr2", true, 2), 0);
  EXPECT_EQ(width_, 1000u);
  EXPECT_EQ(height_, 750u);
  EXPECT_EQ(rawWidth_, 1004u);
  EXPECT_EQ(rawHeight_, 754u);
  EXPECT_EQ(Info("/x/picture.cr2", true, 34), 0);  // the shift counts modulo 32
  EXPECT_EQ(width_, 1000u);
}

TEST_F(RawLibraryTest, GuardedDecodeCall) {
  Install(6, "QXDCRAW6.so");
  uint32_t w = 1, h = 1;
  // Null file names also reach the decode entry as the no-file text.
  EXPECT_EQ(RawDecodeToRows(nullptr, work_, &info_, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &w, &h, make_, model_, date_),
            0);
  auto lastPath = FakeFunction<const char* (*)()>("QXDCRAW6.so", "FakeLastPath");
  ASSERT_NE(lastPath, nullptr);
  EXPECT_STREQ(lastPath(), "*:\\***.***");
  EXPECT_EQ(RawDecodeToRows(nullptr, work_, &info_, nullptr, "/x/errorflag.cr2", nullptr, nullptr,
                            nullptr, &w, &h, make_, model_, date_),
            kRawErrorFlag);
}

TEST(RawPathTest, PathOrNoFile) {
  char buffer[16] = {};
  EXPECT_STREQ(PathOrNoFile("/p/a.cr2", buffer), "/p/a.cr2");
  // A non-empty path is returned as given, and the buffer stays untouched.
  EXPECT_EQ(buffer[0], 0);
  // An empty path returns the buffer itself, filled with the no-file text; null does the same.
  EXPECT_EQ(PathOrNoFile("", buffer), buffer);
  EXPECT_STREQ(buffer, "*:\\***.***");
  EXPECT_STREQ(PathOrNoFile(nullptr, buffer), "*:\\***.***");
}

}  // namespace
