#include "CameraExif.h"

#include <QtEndian>

namespace {

void Put16(QByteArray& b, int at, int v) { qToLittleEndian(quint16(v), reinterpret_cast<uchar*>(b.data()) + at); }
void Put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, reinterpret_cast<uchar*>(b.data()) + at); }

// One directory entry at `at`: tag, type, count, value or offset.
void Entry(QByteArray& b, int at, int tag, int type, quint32 count, quint32 value) {
  Put16(b, at, tag);
  Put16(b, at + 2, type);
  Put32(b, at + 4, count);
  if (type == 3 && count == 1) {
    Put32(b, at + 8, 0);
    Put16(b, at + 8, int(value));
  } else {
    Put32(b, at + 8, value);
  }
}

}  // namespace

CameraExif MakeCameraExif(int orientation, int width, int height) {
  // TIFF header at 0, IFD0 at 8 (4 entries, ends at 62), make at 62, model at 70, Exif directory
  // at 76 (3 entries, ends at 118), the date at 118.
  QByteArray t(138, '\0');
  t[0] = 'I';
  t[1] = 'I';
  Put16(t, 2, 42);
  Put32(t, 4, 8);
  Put16(t, 8, 4);
  Entry(t, 10, 271, 2, 8, 62);
  Entry(t, 22, 272, 2, 6, 70);
  Entry(t, 34, 274, 3, 1, quint32(orientation));
  Entry(t, 46, 34665, 4, 1, 76);
  t.replace(62, 8, QByteArray("Testcam\0", 8));
  t.replace(70, 6, QByteArray("T-100\0", 6));
  Put16(t, 76, 3);
  Entry(t, 78, 36867, 2, 20, 118);
  Entry(t, 90, 0xA002, 3, 1, quint32(width));
  Entry(t, 102, 0xA003, 4, 1, quint32(height));
  t.replace(118, 20, QByteArray("2024:05:01 10:20:30\0", 20));
  CameraExif exif;
  exif.block = QByteArray("Exif\0\0", 6) + t;
  exif.orientationAt = 6 + 34 + 8;
  exif.widthAt = 6 + 90 + 8;
  exif.heightAt = 6 + 102 + 8;
  return exif;
}
