// Feeds arbitrary bytes to the picture decoders: header probe, full decode (and a reduction of what
// it gave, which takes one-bit pages its own way) and a reduced JPEG decode.
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/JpegCodec.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// A reduction's work grows with the source rows times the target columns, and under the
// sanitizers every cell of it costs a hundred times what it costs in a release build: a huge
// page reduced to a third keeps one input busy for minutes. Its target gets fewer columns (wider
// cells, which the reductions count a word at a time) so that one reduction visits at most this
// many cells; pictures of ordinary size keep a third.
constexpr qint64 kReductionCells = 2'000'000;

int ReducedWidth(int width, int height) {
  return int(std::max<qint64>(1, std::min<qint64>((width + 2) / 3, kReductionCells / std::max(height, 1))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char arg0[] = "fuzz";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  ImageFileInfo info;
  const bool header = ReadImageInfo(bytes, &info, nullptr);
  const DecodedImage d = DecodeImage(bytes);
  if (d.ok() && !CheckPictureSize(d.image.width(), d.image.height())) __builtin_trap();
  if (d.ok()) {
    const QImage reduced = ResizeImage(d.image, ReducedWidth(d.image.width(), d.image.height()),
                                       (d.image.height() + 2) / 3, ResizeFlag::Resample);
    if (reduced.isNull()) __builtin_trap();
  }
  if (header && info.kind != ImageKind::Jpeg && info.width > 1 && info.height > 1) {
    const DecodedImage reduced = DecodeImageResized(bytes, ReducedWidth(info.width, info.height), (info.height + 1) / 2);
    if (reduced.ok() != d.ok()) __builtin_trap();
  }
  if (SniffImageKind(bytes) == ImageKind::Jpeg) {
    const QImage small = DecodeJpeg(data, size, 1, 8, nullptr, nullptr);
    (void)small;
  }
  return 0;
}
