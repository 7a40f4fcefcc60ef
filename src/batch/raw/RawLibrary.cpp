/*
 * Loads the RAW-conversion shared library by absolute path from the program folder, resolves its
 * entry points into one process-wide record, and wraps the info and decode calls. Each wrapped
 * call first goes through PrepareCall, which loads the library on demand and checks the reported
 * interface version, then runs the entry inside GuardedCall. A library whose version entry does
 * not report kRawInterfaceVersion is unloaded at once, so a stored handle always belongs to an
 * accepted library. When the library sets its error byte, kRawErrorFlag replaces its return value.
 */
#include "batch/raw/RawLibrary.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cfenv>
#include <cstring>

#include "batch/raw/Global_FastIO.h"
#include "batch/raw/RawFpu.h"

namespace {

// Handle and entry addresses of the one loaded library; Unload clears them together, so a null
// entry sends EnsureRawLibraryEntry to load again.
struct LoadedLibrary {
  void* handle = nullptr;
  void* version = nullptr;
  void* info = nullptr;
  void* decode = nullptr;
  void* thumbnail = nullptr;
  void* dummy = nullptr;  // the second of the two dummy names wins
  QString folder;
  bool folderSet = false;

  ~LoadedLibrary() { Unload(); }
  void Unload() {
    if (handle != nullptr) dlclose(handle);
    handle = version = info = decode = thumbnail = dummy = nullptr;
  }
};

// Function-local static: built on first use and destroyed at exit, which closes the handle through
// the destructor.
LoadedLibrary& Library() {
  static LoadedLibrary library;
  return library;
}

// Dummy and any value outside the listed cases fall through to the dummy slot.
void*& Slot(RawEntry entry) {
  LoadedLibrary& lib = Library();
  switch (entry) {
    case RawEntry::Version: return lib.version;
    case RawEntry::Info: return lib.info;
    case RawEntry::Decode: return lib.decode;
    case RawEntry::Thumbnail: return lib.thumbnail;
    case RawEntry::Dummy: break;
  }
  return lib.dummy;
}

// Returns 0 both when the version entry was not resolved and when the entry leaves `version`
// unwritten.
int32_t CallVersion() {
  auto fn = reinterpret_cast<QXDCRAW_VersionFn>(Library().version);
  if (fn == nullptr) return 0;
  int32_t version = 0;
  FpuGuard fpu;
  std::fesetenv(FE_DFL_ENV);
  fn(&version);
  return version;
}

// Runs a library call under the default floating-point environment (every exception masked)
// and hands the caller's environment back with nothing pending.
template <typename Call>
int32_t GuardedCall(Call&& call) {
  FpuStore saved;
  SaveFpuPrecision(saved);
  std::fesetenv(FE_DFL_ENV);
  int32_t result = call();
  RestoreFpuPrecision(saved);
  return result;
}

}  // namespace

namespace {

// The steps before every guarded call: the entry and the version must be there, an empty path
// becomes the no-file text, the text buffers are cleared. 0 when the call may go ahead.
int32_t PrepareCall(RawEntry entry, const char*& path, char* noFile, char* make, char* model,
                    char* dateTime) {
  // The entry check comes first because it is what loads the library; the version check then
  // relies on that load.
  if (!EnsureRawLibraryEntry(entry)) return kRawEntryMissing;
  if (!RawLibraryVersionOk()) return kRawWrongVersion;
  path = PathOrNoFile(path, noFile);
  // Each non-null buffer gets kRawTextBufferSize zero bytes; null buffers are skipped.
  for (char* text : {make, model, dateTime})
    if (text != nullptr) std::memset(text, 0, kRawTextBufferSize);
  return 0;
}

}  // namespace

QStringList RawLibraryNames() {
  // The names the program has always looked for; all of them only in the program folder.
  return {"QXDCRAW6.so", "QXDCRAW.so", "Snapwright6.so", "Snapwright.so"};
}

QString RawLibraryFolder() {
  LoadedLibrary& lib = Library();
  if (lib.folderSet) return lib.folder;
  return QCoreApplication::applicationDirPath();
}

void SetRawLibraryFolder(const QString& folder) {
  Library().folder = folder;
  // An empty folder clears folderSet, so RawLibraryFolder falls back to the program folder again.
  Library().folderSet = !folder.isEmpty();
}

bool TryLoadRawLibrary(const QString& path) {
  LoadedLibrary& lib = Library();
  // With a library already loaded the path is ignored and the result is true, until
  // UnloadRawLibrary is called.
  if (lib.handle != nullptr) return true;
  // Absolute paths only: never the current folder or the loader's search path.
  if (!QFileInfo(path).isAbsolute() || !QFileInfo::exists(path)) return false;
  // RTLD_NOW makes unresolved dependencies fail here instead of at a later call; RTLD_LOCAL keeps
  // the library's symbols from serving later loads.
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  lib.handle = handle;
  lib.version = dlsym(handle, "QXDCRAW_Version");
  lib.info = dlsym(handle, "RawInfo");
  lib.decode = dlsym(handle, "FromRawToPSD");
  lib.thumbnail = dlsym(handle, "ExtractThumbnail");
  lib.dummy = dlsym(handle, "DummyCall_Set");
  if (void* get = dlsym(handle, "DummyCall_Get")) lib.dummy = get;
  // A mismatched version unloads the file, so LoadRawLibrary moves on to the next name.
  if (CallVersion() == kRawInterfaceVersion) return true;
  lib.Unload();
  return false;
}

bool LoadRawLibrary() {
  // Without a known absolute program folder the names would resolve against the current folder.
  QString programFolder = RawLibraryFolder();
  if (programFolder.isEmpty() || !QDir::isAbsolutePath(programFolder)) return false;
  QDir folder(programFolder);
  for (const QString& name : RawLibraryNames())
    if (TryLoadRawLibrary(folder.absoluteFilePath(name))) return true;
  return false;
}

void UnloadRawLibrary() { Library().Unload(); }

bool EnsureRawLibraryEntry(RawEntry entry) {
  if (Slot(entry) != nullptr) return true;
  // The load result is ignored on purpose: an accepted library may still lack this particular
  // entry, so the slot is read again.
  LoadRawLibrary();
  return Slot(entry) != nullptr;
}

bool RawLibraryVersionOk() {
  return EnsureRawLibraryEntry(RawEntry::Version) && CallVersion() == kRawInterfaceVersion;
}

int32_t RawLibraryVersion() {
  return EnsureRawLibraryEntry(RawEntry::Version) ? CallVersion() : 0;
}

void CheckRawLibrary() {
  if (RawLibraryVersionOk()) return;
  throw RawLibraryError("The DLL QXDCRAW.DLL or QXDCRAW6.DLL can't be found or loaded.");
}

const char* PathOrNoFile(const char* path, char* buffer) {
  if (path != nullptr && path[0] != '\0') return path;
  std::strcpy(buffer, kRawNoFilePath);
  return buffer;
}

int32_t RawGetInfo(RawFileOps* ops, void* work, RawInfoRecord* info, const char* path,
                   bool halfSize, uint32_t* width, uint32_t* height, uint32_t* rawWidth,
                   uint32_t* rawHeight, char* make, char* model, char* dateTime,
                   bool applyShrink, int shift) {
  // 16 bytes covers the at least 11 bytes PathOrNoFile needs for the no-file text.
  char noFile[16];
  const char* source = path;
  if (int32_t status = PrepareCall(RawEntry::Info, source, noFile, make, model, dateTime))
    return status;
  uint8_t errorByte = 0;
  RawOpenScope scope({source});
  auto fn = reinterpret_cast<RawInfoFn>(Library().info);
  int32_t result = GuardedCall([&] {
    return fn(ops, work, info, source, halfSize ? 1 : 0, width, height, rawWidth, rawHeight, make,
              model, dateTime, &errorByte);
  });
  if (applyShrink) {
    // Masking keeps the shift inside 0..31; shift 33 becomes 1, so a width of 4000 becomes 2000.
    unsigned s = static_cast<unsigned>(shift) & 31u;
    for (uint32_t* size : {width, height, rawWidth, rawHeight})
      if (size != nullptr) *size >>= s;
  }
  // Clears whatever errno value the library left, so it does not reach the caller.
  errno = 0;
  return errorByte != 0 ? kRawErrorFlag : result;
}

int32_t RawDecodeToRows(RawFileOps* ops, void* work, RawInfoRecord* info,
                        RawHostCallbacks* callbacks, const char* path, const char* sideCarPath,
                        RawOptions* options, uint8_t** rows, uint32_t* width, uint32_t* height,
                        char* make, char* model, char* dateTime) {
  char noFile[16];
  const char* source = path;
  if (int32_t status = PrepareCall(RawEntry::Decode, source, noFile, make, model, dateTime))
    return status;
  uint8_t errorByte = 0;
  // The scope gets an empty string for a missing side-car path, while the library call below still
  // receives the original pointer, which may be null.
  RawOpenScope scope({source, sideCarPath != nullptr ? sideCarPath : ""});
  auto fn = reinterpret_cast<FromRawToPSDFn>(Library().decode);
  int32_t result = GuardedCall([&] {
    return fn(ops, work, info, callbacks, source, sideCarPath, options, rows, width, height, make,
              model, dateTime, &errorByte);
  });
  errno = 0;
  return errorByte != 0 ? kRawErrorFlag : result;
}
