#pragma once
// The outcome of a routine that can fail: success (with its value, when it gives one), or the
// reason it failed and a detail. A reason is an id, never a sentence: the interface words it in
// the user's language (the editor's text table). The detail carries what the words need (a file
// name, a size) or, for the reasons that take none, the library's own account for diagnostics.

#include <QString>

#include <optional>
#include <utility>

enum class Reason {
  None,
  NothingToOpen,          // no picture file of a name the program opens (not worth a message)
  CannotOpen,             // the file does not exist or cannot be opened; detail: the path
  FileTooLarge,           // the file is beyond what a picture file may take; detail: the path
  CannotRead,             // reading the file failed; detail: the path
  UnknownFormat,          // the content is no picture in a known format
  Damaged,                // the picture is damaged or cut short
  NoMemory,               // not enough memory for the picture
  TooManyPixels,          // the picture's size is beyond the program's limit
  CannotWrite,            // the file (or the temporary file on the way) could not be written; detail:
                          // the system's reason ("No space left on device") when it gave one
  CannotWriteFolder,      // a folder could not be made or written into; detail: the system's reason
  NotRegularFile,         // what stands at the target's name is no regular file (a folder, a device, a
                          // pipe, a socket) and is not replaced; detail: what it is, in English
  NameCollision,          // differs from another picture only in case; detail: that picture's name
  NoPicture,              // nothing to write: the name is no picture of the list
  WorkingCopyMissing,     // the working copy of the picture is gone
  WorkingCopyUnreadable,  // the working copy cannot be decoded
  NotPossible,            // the operation cannot be done with this picture (no picture, no marked area ...)
};

struct Failure {
  Reason reason = Reason::None;
  QString detail;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
  Result(Failure failure) : failure_(std::move(failure)) {}  // NOLINT: a failure is no success

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // Reason::None on success.
  Reason reason() const { return failure_.reason; }
  const QString& detail() const { return failure_.detail; }
  const Failure& failure() const { return failure_; }

 private:
  std::optional<T> value_;
  Failure failure_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;  // success
  Result(Failure failure) : failure_(std::move(failure)) {}  // NOLINT: a failure is no success

  bool ok() const { return failure_.reason == Reason::None; }
  explicit operator bool() const { return ok(); }
  Reason reason() const { return failure_.reason; }
  const QString& detail() const { return failure_.detail; }
  const Failure& failure() const { return failure_; }

 private:
  Failure failure_;
};

inline Failure Fail(Reason reason, QString detail = {}) { return Failure{reason, std::move(detail)}; }

// A failure of the write itself: the file could not be written, or what stands at its name is not
// replaced.
inline bool IsWriteFailure(Reason reason) { return reason == Reason::CannotWrite || reason == Reason::NotRegularFile; }

// A message about a failure with the system's reason after it, in the system's words:
// "The file could not be written. (No space left on device)". The message alone without one.
inline QString WithSystemReason(const QString& message, const QString& reason) {
  return reason.isEmpty() ? message : message + QStringLiteral(" (") + reason + QLatin1Char(')');
}
