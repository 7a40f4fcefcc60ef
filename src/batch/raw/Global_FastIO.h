#pragma once
// Buffered files and the C-style stream functions lent to the RAW library. All positions are
// logical: what the caller has read or written so far, whatever the buffers hold.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rawlib/QxdcrawAbi.h"

// Create flags: the low bits are the file mode (0 read, 1 write, 2 read and write; 0x40 share
// mode is accepted), 0x4000 creates (truncates) instead of opening, 0x8000 is ignored.
constexpr uint32_t kFastFileCreateNew = 0x4000;
constexpr uint32_t kFastFileIgnored = 0x8000;
constexpr uint32_t kFastFileShareDenyNone = 0x40;
constexpr uint8_t kFileModeRead = 0;
constexpr uint8_t kFileModeWrite = 1;
constexpr uint8_t kFileModeReadWrite = 2;

class TFastFile {
 public:
  static constexpr int kReadBufferSize = 4096;
  static constexpr int kWriteBufferSize = 1024;

  // Opens at once; `errorCode` receives the open result (0 or a system error number). An empty
  // name makes a memory stream.
  TFastFile(const std::string& fileName, int32_t& errorCode, uint32_t createFlags);
  ~TFastFile();
  TFastFile(const TFastFile&) = delete;
  TFastFile& operator=(const TFastFile&) = delete;

  int64_t GetSize();
  int64_t GetPosition() const;
  // Origin 0 start, 1 current, 2 end. Returns the new position.
  int64_t Seek(int64_t offset, int origin);
  int64_t SeekFromStart(int64_t offset) { return Seek(offset, 0); }
  // Flushes, sets the raw position and drops the read buffer.
  void SetFilePosition(int64_t position);
  // Bytes read.
  int32_t ReadData(void* buffer, int32_t count);
  // The next byte, or -1 when nothing could be read. Straight from the read buffer while it holds
  // data and no write is pending (the library reads most of a picture byte by byte).
  int32_t ReadByte() {
    if (BufferLeft > 0 && WriteCount == 0) {
      --BufferLeft;
      return readBuffer_[BufferPos++];
    }
    return ReadByteSlow();
  }
  // `count`, or 0 when a block write failed.
  int32_t WriteData(const void* buffer, int32_t count);
  void CloseFile(bool freeStream);

  // The memory stream's bytes (memory streams only).
  const std::vector<uint8_t>& MemoryBytes() const { return memory_; }

  // The next file number handed out (tests reset the process-wide counter with it).
  static void SetNextFileNumber(int32_t number);

  std::string FileName;
  bool IsMemory = false;
  bool Opened = false;
  uint8_t OpenMode = 0;
  bool CreateNew = false;
  int64_t StartSize = 0;
  uint32_t BufferFill = 0;
  int32_t BufferLeft = 0;
  uint16_t BufferPos = 0;
  uint32_t WriteCount = 0;
  int32_t FileNumber = 0;
  int32_t LastError = 0;

 private:
  int32_t Open(uint32_t createFlags);
  bool FlushWrites();
  void DropReadBuffer();
  bool Refill();
  int32_t ReadByteSlow();
  int64_t RawRead(void* buffer, int64_t count, int64_t at);
  int64_t RawWrite(const void* buffer, int64_t count, int64_t at);
  int64_t RawSize();

  int fd_ = -1;
  std::vector<uint8_t> memory_;
  int64_t rawPos_ = 0;  // where the next refill reads or the next block is written
  uint8_t readBuffer_[kReadBufferSize] = {};
  uint8_t writeBuffer_[kWriteBufferSize] = {};
};

// The stream functions of the table.
extern "C" {
int32_t raw_fileno(RawFile* file);
char* raw_fgets(char* buffer, int32_t count, RawFile* file);
RawFile* raw_fopen(const char* name, const char* mode);
int32_t raw_fclose(RawFile* file);
int32_t raw_ftell(RawFile* file);
int32_t raw_ferror(RawFile* file);
int32_t raw_fread(void* buffer, int32_t size, int32_t count, RawFile* file);
int32_t raw_getc(RawFile* file);
int32_t raw_fwrite(const void* buffer, int32_t size, int32_t count, RawFile* file);
int32_t raw_fputc(int32_t ch, RawFile* file);
int32_t raw_fputs(const char* text, RawFile* file);
int32_t raw_feof(RawFile* file);
int32_t raw_fseek(RawFile* file, int32_t offset, int32_t origin);
int32_t raw_fflush(RawFile* file);
}

// Zero-fills the table and sets its size and entries.
void raw_fileio_init_Pointers(RawFileOps* table);
// Zero-fills `record`, sets its magic value and stores its address into `slot`.
void raw_file_wrap(RawFile* record, RawFile** slot);

// While a scope lives, raw_fopen opens only the files it names: the picture being decoded and its
// side-car for reading only (a mode with "w", "a" or "+" is refused), the host's own temporary
// file for reading and writing. Outside any scope raw_fopen is unrestricted.
class RawOpenScope {
 public:
  explicit RawOpenScope(const std::vector<std::string>& readOnlyPaths);
  ~RawOpenScope();
  RawOpenScope(const RawOpenScope&) = delete;
  RawOpenScope& operator=(const RawOpenScope&) = delete;
  // Adds a path the innermost scope lets open in any mode (no effect outside a scope).
  static void Allow(const std::string& path);
};
