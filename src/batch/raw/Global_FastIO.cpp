/*
 * Implements TFastFile, a file or in-memory byte stream with a 4096-byte read buffer and a
 * 1024-byte write buffer over positioned pread and pwrite calls, and the C-style raw_* functions
 * that wrap it in RawFile records. The two buffers never hold data at once: every read flushes
 * pending writes first, and every write drops the read buffer and moves rawPos_ back to the
 * logical position. raw_fopen maps a C mode string to create flags and checks the path against the
 * innermost RawOpenScope. It registers each record it makes, so raw_fclose frees only those. Every
 * extern "C" stream function except raw_getc runs under an FpuGuard.
 */
#include "batch/raw/Global_FastIO.h"

#include "platform/os/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <unordered_set>

#include "batch/raw/RawFpu.h"

namespace {

// Process-wide counter that starts at 10.
std::atomic<int32_t> g_nextFileNumber{10};

// Returns the current number and advances the counter atomically. On failure compare_exchange_weak
// reloads `number` with the value another thread stored, so the loop retries from that value.
// After INT32_MAX the next value is 10 again.
int32_t TakeFileNumber() {
  int32_t number = g_nextFileNumber.load();
  while (!g_nextFileNumber.compare_exchange_weak(number, number == INT32_MAX ? 10 : number + 1)) {
  }
  return number;
}

}  // namespace

// A plain store, so the next TakeFileNumber returns exactly `number`.
void TFastFile::SetNextFileNumber(int32_t number) { g_nextFileNumber = number; }

// The number is taken even when the open then fails.
TFastFile::TFastFile(const std::string& fileName, int32_t& errorCode, uint32_t createFlags)
    : FileName(fileName), FileNumber(TakeFileNumber()) {
  errorCode = Open(createFlags);
}

TFastFile::~TFastFile() { CloseFile(true); }

// Resets all buffer state, then opens a memory stream (empty name) or a regular file. Returns 0 or
// the error number that is also kept in LastError.
int32_t TFastFile::Open(uint32_t createFlags) {
  if (Opened) CloseFile(true);
  // Removing the ignored bit keeps it out of OpenMode.
  createFlags &= ~kFastFileIgnored;
  CreateNew = (createFlags & kFastFileCreateNew) != 0;
  // OpenMode keeps the access bits and the share bit, but not the create bit.
  OpenMode = static_cast<uint8_t>(createFlags & ~kFastFileCreateNew);
  rawPos_ = 0;
  BufferFill = 0;
  BufferLeft = 0;
  BufferPos = 0;
  WriteCount = 0;
  LastError = 0;
  IsMemory = FileName.empty();
  if (IsMemory) {
    memory_.clear();
    StartSize = 0;
    Opened = true;
    return 0;
  }
  // Access 1 means write-only and 2 read-write. Any other value (0 or 3) opens read-only unless
  // the file is being created.
  int access = OpenMode & 3;
  int flags = O_CLOEXEC;
  // When creating, any access other than write-only is opened read-write, so the new file can be
  // read back.
  if (CreateNew) {
    flags |= O_CREAT | O_TRUNC | (access == kFileModeWrite ? O_WRONLY : O_RDWR);
  } else {
    flags |= access == kFileModeWrite ? O_WRONLY : access == kFileModeReadWrite ? O_RDWR : O_RDONLY;
  }
  // Only a regular file: a pipe or a device named like a picture is refused, never waited on.
  qint64 size = 0;
  fd_ = OpenRegularFileDescriptor(QByteArray::fromStdString(FileName), flags, &size);
  if (fd_ < 0) {
    LastError = errno;
    return LastError;
  }
  // StartSize is the size at open time. Later sizes come from RawSize.
  StartSize = static_cast<int64_t>(size);
  Opened = true;
  return 0;
}

// Reads at an absolute offset without moving any file pointer. A memory stream copies what lies
// past `at` and gives 0 at or beyond its end. A file retries pread on EINTR and otherwise returns
// its result, which may be short or -1.
int64_t TFastFile::RawRead(void* buffer, int64_t count, int64_t at) {
  if (IsMemory) {
    if (at >= static_cast<int64_t>(memory_.size())) return 0;
    int64_t n = std::min<int64_t>(count, static_cast<int64_t>(memory_.size()) - at);
    std::memcpy(buffer, memory_.data() + at, static_cast<size_t>(n));
    return n;
  }
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  for (;;) {
    ssize_t n = ::pread(fd_, buffer, static_cast<size_t>(count), at);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Memory streams grow to at + count, zero-filling any gap. Example: size 4, at 10, count 2
// zero-fills bytes 4..9 and ends at size 12. For files, a failure after partial progress returns
// the bytes done, a failure before any returns -1, and a zero-byte pwrite ends the loop with a
// short count.
int64_t TFastFile::RawWrite(const void* buffer, int64_t count, int64_t at) {
  if (IsMemory) {
    if (at + count > static_cast<int64_t>(memory_.size())) memory_.resize(static_cast<size_t>(at + count), 0);
    std::memcpy(memory_.data() + at, buffer, static_cast<size_t>(count));
    return count;
  }
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::pwrite(fd_, static_cast<const uint8_t*>(buffer) + done,
                         static_cast<size_t>(count - done), at + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? done : -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Returns 0 when no descriptor is open or fstat fails. Bytes still in the write buffer are not
// counted; GetSize flushes first for that.
int64_t TFastFile::RawSize() {
  if (IsMemory) return static_cast<int64_t>(memory_.size());
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

// WriteCount is cleared before writing, so after a failure the buffered bytes are dropped, not
// retried. rawPos_ still advances by whatever was written. LastError is -1 for a short write and
// errno for a failed one.
bool TFastFile::FlushWrites() {
  if (WriteCount == 0) return true;
  int64_t pending = WriteCount;
  WriteCount = 0;
  int64_t written = RawWrite(writeBuffer_, pending, rawPos_);
  if (written < 0) {
    LastError = errno != 0 ? errno : -1;
    return false;
  }
  rawPos_ += written;
  if (written < pending) {
    LastError = -1;
    return false;
  }
  LastError = 0;
  return true;
}

// After a refill, rawPos_ points past the whole buffer. Subtracting the unread BufferLeft brings
// it back to the logical position. Example: a refill of 4096 at 0 with 100 bytes read leaves
// BufferLeft 3996, so rawPos_ becomes 100.
void TFastFile::DropReadBuffer() {
  rawPos_ -= BufferLeft;
  BufferFill = 0;
  BufferLeft = 0;
  BufferPos = 0;
}

// Reads up to one buffer at rawPos_. A result of 0 (end of data) counts as a failure with
// LastError -1.
bool TFastFile::Refill() {
  int64_t n = RawRead(readBuffer_, kReadBufferSize, rawPos_);
  if (n <= 0) {
    LastError = n < 0 ? errno : -1;
    return false;
  }
  BufferFill = static_cast<uint32_t>(n);
  BufferLeft = static_cast<int32_t>(n);
  BufferPos = 0;
  rawPos_ += n;
  LastError = 0;
  return true;
}

// Flushing first makes buffered writes count toward the size.
int64_t TFastFile::GetSize() {
  FlushWrites();
  return RawSize();
}

// Relies on the two buffers never both holding data. Example: after a 4096-byte refill from 0 and
// 96 bytes read, rawPos_ 4096 minus BufferLeft 4000 gives 96.
int64_t TFastFile::GetPosition() const {
  return WriteCount > 0 ? rawPos_ + WriteCount : rawPos_ - BufferLeft;
}

// Origin 2 calls GetSize, which flushes. A target inside the bytes of the last refill only moves
// BufferPos and BufferLeft, with no flush or read. Example: rawPos_ 4096, BufferFill 4096 and
// target 1000 give BufferPos 1000 and BufferLeft 3096. Any other target flushes, clamps at 0 and
// empties the read buffer. Targets past the end are kept.
int64_t TFastFile::Seek(int64_t offset, int origin) {
  int64_t base = 0;
  if (origin == 1) base = GetPosition();
  else if (origin == 2) base = GetSize();
  int64_t target = offset + base;
  // The comparison is strict, so a target equal to rawPos_ takes the slow path and the next read
  // refills from there.
  if (WriteCount == 0 && BufferFill > 0 && target < rawPos_ &&
      target >= rawPos_ - static_cast<int64_t>(BufferFill)) {
    BufferPos = static_cast<uint16_t>(target - (rawPos_ - BufferFill));
    BufferLeft = static_cast<int32_t>(rawPos_ - target);
    LastError = 0;
    return target;
  }
  FlushWrites();
  if (target < 0) target = 0;
  rawPos_ = target;
  BufferFill = 0;
  BufferLeft = 0;
  BufferPos = 0;
  LastError = 0;
  return target;
}

// Unlike Seek, this always discards the read buffer, even for a position inside it.
void TFastFile::SetFilePosition(int64_t position) {
  FlushWrites();
  rawPos_ = std::max<int64_t>(0, position);
  BufferFill = 0;
  BufferLeft = 0;
  BufferPos = 0;
}

// Copies from the read buffer and refills as needed. It stops early at end of data or on an error
// and returns the bytes copied so far.
int32_t TFastFile::ReadData(void* buffer, int32_t count) {
  if (count <= 0 || !Opened) return 0;
  // The flush puts pending writes in the file at rawPos_ before reading from there.
  FlushWrites();
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t copied = 0;
  while (copied < count) {
    if (BufferLeft <= 0 && count - copied >= kReadBufferSize) {
      // With the buffer used up, a request at least as large as the buffer is read straight
      // into the caller's memory.
      int64_t n = RawRead(out + copied, count - copied, rawPos_);
      if (n <= 0) {
        LastError = n < 0 ? errno : -1;
        break;
      }
      rawPos_ += n;
      copied += static_cast<int32_t>(n);
      // The buffer no longer matches rawPos_, so it is marked empty. BufferLeft is already 0.
      BufferFill = 0;
      BufferPos = 0;
      LastError = 0;
      continue;
    }
    if (BufferLeft <= 0 && !Refill()) break;
    // Example: count 10 with BufferLeft 3 takes 3 bytes here, then the next pass refills for the
    // other 7.
    int32_t take = std::min(BufferLeft, count - copied);
    std::memcpy(out + copied, readBuffer_ + BufferPos, static_cast<size_t>(take));
    BufferPos = static_cast<uint16_t>(BufferPos + take);
    BufferLeft -= take;
    copied += take;
  }
  return copied;
}

// Taken when the buffer is empty or writes are pending; ReadData then flushes and refills.
int32_t TFastFile::ReadByteSlow() {
  uint8_t byte = 0;
  return ReadData(&byte, 1) == 1 ? byte : -1;
}

// Bytes collect in the write buffer, which is written out whenever it fills. A failed flush or
// block write returns 0 even if part of the data already reached the file. Bytes still buffered at
// return go out on a later read, seek, size query or close.
int32_t TFastFile::WriteData(const void* buffer, int32_t count) {
  if (count <= 0 || !Opened) return 0;
  // Dropping the read buffer moves rawPos_ back to where the caller stopped reading, so the write
  // lands there.
  if (BufferFill > 0 || BufferLeft > 0) DropReadBuffer();
  const auto* in = static_cast<const uint8_t*>(buffer);
  int32_t done = 0;
  while (done < count) {
    if (WriteCount == 0 && count - done >= kWriteBufferSize) {
      // With the buffer empty, a block at least as large as the buffer goes straight out.
      int64_t rest = count - done;
      int64_t written = RawWrite(in + done, rest, rawPos_);
      if (written < 0) {
        LastError = errno != 0 ? errno : -1;
        return 0;
      }
      rawPos_ += written;
      if (written < rest) {
        LastError = -1;
        return 0;
      }
      LastError = 0;
      // The block write covered all the remaining bytes in one call.
      break;
    }
    // Example: WriteCount 1000 and 100 new bytes take 24 bytes here, which fills the buffer and
    // flushes it. The next pass buffers the remaining 76.
    int32_t take = std::min<int32_t>(kWriteBufferSize - static_cast<int32_t>(WriteCount), count - done);
    std::memcpy(writeBuffer_ + WriteCount, in + done, static_cast<size_t>(take));
    WriteCount += static_cast<uint32_t>(take);
    done += take;
    if (WriteCount == kWriteBufferSize && !FlushWrites()) return 0;
  }
  return count;
}

// Pending writes are flushed before the descriptor is closed. With freeStream false, a memory
// stream's bytes stay readable through MemoryBytes after closing; the destructor passes true.
void TFastFile::CloseFile(bool freeStream) {
  if (!Opened) return;
  FlushWrites();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (IsMemory && freeStream) std::vector<uint8_t>().swap(memory_);
  BufferFill = 0;
  BufferLeft = 0;
  BufferPos = 0;
  Opened = false;
}

// ---------------------------------------------------------------------------------------------
// Stream functions

namespace {

// Records made by raw_fopen. raw_fclose frees only members of this set.
std::unordered_set<RawFile*>& OpenedRecords() {
  static std::unordered_set<RawFile*> records;
  return records;
}

// A normalized path admitted by a scope. writable lets writing modes open it.
struct ScopeEntry {
  std::string path;
  bool writable = false;
};

// Stack of scopes with the innermost last. Only the last one is consulted.
std::vector<std::vector<ScopeEntry>>& OpenScopes() {
  static std::vector<std::vector<ScopeEntry>> scopes;
  return scopes;
}

// Produces an absolute, lexically normalized path, so different spellings compare equal. Example:
// "a/./b/../c" under /tmp becomes "/tmp/a/c". Symbolic links are not resolved. If absolute fails,
// the path is normalized as given.
std::string NormalPath(const std::string& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// True when a C mode string can change or create the file ("w", "a" or "+").
bool ModeWrites(const std::string& mode) {
  return mode.find_first_of("wa+") != std::string::npos;
}

// Outside any scope every path opens. Inside one, the path must match an entry exactly after
// normalization, and a writing mode also needs a writable entry. An empty innermost scope refuses
// everything.
bool MayOpen(const std::string& path, const std::string& mode) {
  if (OpenScopes().empty()) return true;
  const auto& allowed = OpenScopes().back();
  std::string normal = NormalPath(path);
  bool writes = ModeWrites(mode);
  return std::any_of(allowed.begin(), allowed.end(), [&](const ScopeEntry& entry) {
    return entry.path == normal && (entry.writable || !writes);
  });
}

// A record from raw_file_wrap has the magic value but no TFastFile, so it fails this check.
bool Valid(const RawFile* file) {
  return file != nullptr && file->magic == kRawFileMagic && file->file != nullptr;
}

// In either append mode each write first jumps to appendPos. Reads and seeks in between therefore
// never move where the next write lands.
void SeekToAppendPosition(RawFile* file) {
  if (file->appendMode != 0) file->file->Seek(file->appendPos, 0);
}

}  // namespace

// Pushes a new innermost scope holding the non-empty paths as read-only. The destructor pops
// whatever is last, so scopes must end in reverse order of creation.
RawOpenScope::RawOpenScope(const std::vector<std::string>& readOnlyPaths) {
  std::vector<ScopeEntry> entries;
  for (const auto& path : readOnlyPaths)
    if (!path.empty()) entries.push_back({NormalPath(path), false});
  OpenScopes().push_back(std::move(entries));
}

RawOpenScope::~RawOpenScope() { OpenScopes().pop_back(); }

// The writable entry lasts until the innermost scope is destroyed.
void RawOpenScope::Allow(const std::string& path) {
  if (!OpenScopes().empty()) OpenScopes().back().push_back({NormalPath(path), true});
}

extern "C" {

int32_t raw_fileno(RawFile* file) {
  FpuGuard fpu;
  return Valid(file) ? file->file->FileNumber : -1;
}

// The newline is consumed but not stored. An invalid stream yields an empty string rather than
// null. Reading stops at count - 1 bytes, a newline or end of data, so a longer line continues on
// the next call.
char* raw_fgets(char* buffer, int32_t count, RawFile* file) {
  FpuGuard fpu;
  if (buffer == nullptr || count <= 0) return nullptr;
  if (!Valid(file)) {
    buffer[0] = '\0';
    return buffer;
  }
  TFastFile* f = file->file;
  // At or past the end there is no line to read.
  if (f->GetPosition() >= f->GetSize()) return nullptr;
  int32_t stored = 0;
  while (stored < count - 1) {
    int32_t ch = f->ReadByte();
    if (ch < 0 || ch == '\n') break;
    buffer[stored++] = static_cast<char>(ch);
  }
  buffer[stored] = '\0';
  return buffer;
}

// Returns null when an argument is missing, the scope refuses the path, the open fails or an
// allocation throws.
RawFile* raw_fopen(const char* name, const char* mode) {
  FpuGuard fpu;
  if (name == nullptr || mode == nullptr || !MayOpen(name, mode)) return nullptr;
  RawFile* record = nullptr;
  TFastFile* fastFile = nullptr;
  try {
    record = new RawFile{nullptr, kRawFileMagic, 0, 0};
    std::string m(mode);
    uint32_t flags = kFileModeRead;
    // Mode letters are tested in this order: "r+" gives read-write and "r" read-only, "w" creates
    // or truncates for read-write, and "a+" and "a" give read-write with append modes 2 and 1. A
    // string with none of these opens read-only. Example: "w+b" matches 'w'.
    if (m.find("r+") != std::string::npos) flags = kFileModeReadWrite;
    else if (m.find('r') != std::string::npos) flags = kFileModeRead;
    else if (m.find('w') != std::string::npos) flags = kFastFileCreateNew | kFileModeReadWrite;
    else if (m.find("a+") != std::string::npos) flags = kFileModeReadWrite, record->appendMode = 2;
    else if (m.find('a') != std::string::npos) flags = kFileModeReadWrite, record->appendMode = 1;
    int32_t error = 0;
    fastFile = new TFastFile(name, error, flags | kFastFileShareDenyNone);
    if (error != 0) {
      delete fastFile;
      delete record;
      return nullptr;
    }
    record->file = fastFile;
    int64_t size = fastFile->GetSize();
    // Mode a appends at the current end of the file.
    if (record->appendMode == 1) {
      record->appendPos = static_cast<int32_t>(size);
    } else if (record->appendMode == 2) {
      // New data overwrites an end-of-file mark (Ctrl-Z) among the last bytes.
      record->appendPos = static_cast<int32_t>(size);
      // Scans back at most 127 bytes and takes the 26 nearest the end. Example: size 1000 with
      // byte 26 at offset 998 gives appendPos 998. A read failure sets appendPos to 0.
      for (int64_t back = 1; back <= std::min<int64_t>(127, size); ++back) {
        fastFile->Seek(size - back, 0);
        int32_t byte = fastFile->ReadByte();
        if (byte < 0) {
          record->appendPos = 0;
          break;
        }
        if (byte == 26) {
          record->appendPos = static_cast<int32_t>(size - back);
          break;
        }
      }
      // In a+ mode reading starts at 0; writes still go to appendPos.
      fastFile->Seek(0, 0);
    }
    OpenedRecords().insert(record);
    return record;
  } catch (...) {
    delete fastFile;
    delete record;
    return nullptr;
  }
}

int32_t raw_fclose(RawFile* file) {
  FpuGuard fpu;
  // Only what raw_fopen made is freed here; a wrapped stream belongs to its maker.
  if (!Valid(file) || OpenedRecords().erase(file) == 0) return -1;
  delete file->file;
  file->file = nullptr;
  file->magic = 0;
  delete file;
  return 0;
}

// A position above INT32_MAX cannot be returned in 32 bits, so it gives -1.
int32_t raw_ftell(RawFile* file) {
  FpuGuard fpu;
  if (!Valid(file)) return -1;
  int64_t position = file->file->GetPosition();
  return position > INT32_MAX ? -1 : static_cast<int32_t>(position);
}

// Always reports no error.
int32_t raw_ferror(RawFile*) {
  FpuGuard fpu;
  return 0;
}

// The result counts bytes, which equals items only for size 1, the size the callers here pass.
// Returns -1 for an invalid stream and 0 for bad arguments or more than INT32_MAX bytes.
int32_t raw_fread(void* buffer, int32_t size, int32_t count, RawFile* file) {
  FpuGuard fpu;
  if (!Valid(file)) return -1;
  int64_t bytes = static_cast<int64_t>(size) * count;
  if (buffer == nullptr || size <= 0 || count <= 0 || bytes > INT32_MAX) return 0;
  return file->file->ReadData(buffer, static_cast<int32_t>(bytes));
}

// Returns -1 both at end of data and on a read error, taken from LastError. On the fast path
// LastError still holds 0 from the last successful refill.
int32_t raw_getc(RawFile* file) {
  if (!Valid(file)) return -1;
  int32_t byte = file->file->ReadByte();
  return file->file->LastError != 0 ? -1 : byte;
}

// WriteData returns either the full byte count or 0, so the result is count or 0. appendPos
// advances even outside append mode, where it is never read.
int32_t raw_fwrite(const void* buffer, int32_t size, int32_t count, RawFile* file) {
  FpuGuard fpu;
  int64_t bytes = static_cast<int64_t>(size) * count;
  if (!Valid(file) || buffer == nullptr || size <= 0 || count <= 0 || bytes > INT32_MAX) return 0;
  SeekToAppendPosition(file);
  int32_t written = file->file->WriteData(buffer, static_cast<int32_t>(bytes));
  file->appendPos += written;
  return written / size;
}

int32_t raw_fputc(int32_t ch, RawFile* file) {
  FpuGuard fpu;
  uint8_t byte = static_cast<uint8_t>(ch);
  // A null stream sends the byte to stdout and flushes it.
  if (file == nullptr) {
    std::fputc(byte, stdout);
    std::fflush(stdout);
    return byte;
  }
  if (!Valid(file)) return -1;
  SeekToAppendPosition(file);
  if (file->file->WriteData(&byte, 1) != 1) return -1;
  file->appendPos += 1;
  return byte;
}

int32_t raw_fputs(const char* text, RawFile* file) {
  FpuGuard fpu;
  if (!Valid(file) || text == nullptr) return -1;
  size_t length = std::strlen(text);
  // An empty string counts as success without touching the file.
  if (length == 0) return 1;
  if (length > INT32_MAX) return -1;
  SeekToAppendPosition(file);
  int32_t written = file->file->WriteData(text, static_cast<int32_t>(length));
  file->appendPos += written;
  return written == static_cast<int32_t>(length) ? 1 : -1;
}

// Returns -1 at or past the end, and also for an invalid stream; returns 0 before the end.
int32_t raw_feof(RawFile* file) {
  FpuGuard fpu;
  if (!Valid(file)) return -1;
  return file->file->GetPosition() >= file->file->GetSize() ? -1 : 0;
}

// With writes pending, Seek flushes them even for a zero move from the current position; WriteAll
// in the host depends on this. Origins 1 and 2 always report 0, and other origins return -1
// without moving.
int32_t raw_fseek(RawFile* file, int32_t offset, int32_t origin) {
  FpuGuard fpu;
  if (!Valid(file)) return -1;
  switch (origin) {
    case 0:
      file->file->Seek(offset, 0);
      // A negative offset still seeks (Seek clamps it to 0) but reports -1.
      return offset < 0 ? -1 : 0;
    case 1:
    case 2:
      file->file->Seek(offset, origin);
      return 0;
    default:
      return -1;
  }
}

// Returns 0 without flushing. Buffered bytes reach the file on the next read, seek, size query or
// close.
int32_t raw_fflush(RawFile*) {
  FpuGuard fpu;
  return 0;
}

}  // extern "C"

// Zeroing first leaves any entry not set here null.
void raw_fileio_init_Pointers(RawFileOps* table) {
  std::memset(table, 0, sizeof(RawFileOps));
  table->size = sizeof(RawFileOps);
  table->raw_fileno = raw_fileno;
  table->raw_fgets = raw_fgets;
  table->raw_fopen = raw_fopen;
  table->raw_fclose = raw_fclose;
  table->raw_ftell = raw_ftell;
  table->raw_ferror = raw_ferror;
  table->raw_fread = raw_fread;
  table->raw_getc = raw_getc;
  table->raw_fwrite = raw_fwrite;
  table->raw_fputc = raw_fputc;
  table->raw_fputs = raw_fputs;
  table->raw_feof = raw_feof;
  table->raw_fseek = raw_fseek;
  table->raw_fflush = raw_fflush;
}

// The wrapped record has no TFastFile, so the stream functions reject it, and raw_fclose leaves it
// to its owner because it was never registered.
void raw_file_wrap(RawFile* record, RawFile** slot) {
  std::memset(record, 0, sizeof(RawFile));
  record->magic = kRawFileMagic;
  if (slot != nullptr) *slot = record;
}
