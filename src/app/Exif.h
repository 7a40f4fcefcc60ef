#pragma once
// A small reader for the EXIF block of a JPEG file: description, camera make and model,
// orientation, date and time, rights notice, original and digitized date and the user comment.
// It walks the file's segments to the EXIF block and then the TIFF directories with their real
// entry counts, in either byte order; every offset and count is checked against the block, so a
// broken or hostile file yields empty fields, never a wild read.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>

class TExif {
 public:
  TExif();

  bool HasExif = false;
  QString Description;      // tag 270
  QString Make;             // tag 271
  QString Model;            // tag 272
  uint8_t Orientation = 1;  // tag 274
  QString OrientationText = QStringLiteral("Normal");
  QString DateTime;         // tag 306
  QString RightsNotice;     // tag 33432
  int64_t ExifOffset = 0;   // tag 34665: offset of the Exif sub-directory
  QString DateTimeOriginal;   // tag 36867
  QString DateTimeDigitized;  // tag 36868
  QString UserComment;        // tag 37510

  void Clear();
  // Does nothing when the file does not exist (the fields keep the last read's values);
  // otherwise clears the fields and reads them. Returns whether an EXIF block was read.
  bool ReadFromFile(const QString& fileName);
  // The same on an open, seekable device positioned at the start of the file.
  bool ReadFromDevice(QIODevice& device);
  // Text of at most count - 1 bytes from `offset` (counted from the start of the TIFF header of
  // the block last read), ending at the first zero byte; empty when it lies outside the block.
  QString ReadTagString(int64_t offset, int64_t count) const;

  // The orientation names for 1..8; "Unknown" otherwise.
  static QString OrientationName(int value);

 private:
  void ParseTiff();
  void ReadDirectory(int64_t offset, bool exifDirectory);

  QByteArray tiff_;  // the TIFF part of the EXIF block
  bool bigEndian_ = false;
};
