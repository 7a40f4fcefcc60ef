// Feeds arbitrary bytes to the EXIF reader; every field it reads must come from inside the input.
#include "app/Exif.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TExif exif;
  exif.ReadFromDevice(buffer);
  const qsizetype longest = exif.Description.size() + exif.Make.size() + exif.Model.size() + exif.DateTime.size() +
                            exif.RightsNotice.size() + exif.DateTimeOriginal.size() + exif.DateTimeDigitized.size() +
                            exif.UserComment.size();
  if (longest > qsizetype(size) * 8) __builtin_trap();
  return 0;
}
