#pragma once
// Loading the RAW-conversion library and calling it with guards. The library is looked for only
// in the program folder, by absolute path, under the names of kRawLibraryNames in that order; only
// interface version 6 is accepted. The guarded calls run the library under the default
// floating-point environment and give the caller's environment back afterwards.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

#include "platform/rawlib/QxdcrawAbi.h"

// Results of the guarded calls besides the library's own.
constexpr int32_t kRawEntryMissing = -3;  // no library of version 6 loads
constexpr int32_t kRawWrongVersion = -2;
constexpr int32_t kRawErrorFlag = -1;     // the library set its error byte

// The library's file names in the order they are tried.
QStringList RawLibraryNames();

enum class RawEntry { Version, Info, Decode, Thumbnail, Dummy };

class RawLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder the library is loaded from: the program folder unless a test set another.
QString RawLibraryFolder();
void SetRawLibraryFolder(const QString& folder);

// Tries every name in order; true at the first library that is accepted.
bool LoadRawLibrary();
// Loads one file; keeps it only when it reports version 6.
bool TryLoadRawLibrary(const QString& path);
// Unloads the library and forgets its entries.
void UnloadRawLibrary();
// True when the entry is known, loading the library first when needed.
bool EnsureRawLibraryEntry(RawEntry entry);
bool RawLibraryVersionOk();
// The reported version, 0 when no library loads.
int32_t RawLibraryVersion();
// Returns when a library of version 6 is there; throws RawLibraryError otherwise.
void CheckRawLibrary();
// `path` when it is not empty, otherwise the no-file text copied into `buffer` (at least 11 bytes).
const char* PathOrNoFile(const char* path, char* buffer);

// The guarded "RawInfo". With `applyShrink` the four sizes are shifted right by `shift` (mod 32).
int32_t RawGetInfo(RawFileOps* ops, void* work, RawInfoRecord* info, const char* path,
                   bool halfSize, uint32_t* width, uint32_t* height, uint32_t* rawWidth,
                   uint32_t* rawHeight, char* make, char* model, char* dateTime,
                   bool applyShrink, int shift);
// The guarded "FromRawToPSD".
int32_t RawDecodeToRows(RawFileOps* ops, void* work, RawInfoRecord* info,
                        RawHostCallbacks* callbacks, const char* path, const char* sideCarPath,
                        RawOptions* options, uint8_t** rows, uint32_t* width, uint32_t* height,
                        char* make, char* model, char* dateTime);
