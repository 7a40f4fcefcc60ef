#pragma once
// File input and output of an image view: the current layer's picture from and to files.

#include <QString>
#include <functional>

#include "platform/os/Result.h"

class TImageEnView;

class TImageEnIO {
 public:
  explicit TImageEnIO(TImageEnView& view) : view_(view) {}

  // The file (read by its content) replaces the current layer's picture; false with the reason
  // in LastError().
  bool LoadFromFile(const QString& path);
  // Writes the current layer's picture in the type of the extension (JPEG with format code 23,
  // 24 bits, quality factor 4), through a temporary file.
  bool SaveToFile(const QString& path);
  QString LastError() const { return error_; }
  // The reason of the last failed load, for the user's own words (ReasonTexts.h).
  Failure LastFailure() const { return failure_; }

  // The open-picture dialog in `startFolder`; the chosen path, empty when cancelled.
  QString ExecuteOpenDialog(const QString& startFolder);
  // Tests answer the open dialog here (empty: the real dialog).
  static std::function<QString(const QString& startFolder)>& OpenDialogHook();

 private:
  TImageEnView& view_;
  QString error_;
  Failure failure_;
};
