// Renders every registered picture folder into the folder given as the only argument.
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <utility>
#include <vector>

#include "Generators.h"

namespace {
std::vector<std::pair<QString, GeneratorFn>>& Registry() {
  // A function-local static is constructed on first use, so registrations running from other
  // files' static initialisers always find it ready.
  static std::vector<std::pair<QString, GeneratorFn>> r;
  return r;
}

bool SaveImage(const QImage& image, const QString& path, const char* format, int quality) {
  // QSaveFile replaces the target only on commit(). A failed encode is cancelled and leaves any
  // earlier file untouched.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&f, format, quality)) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
}  // namespace

GeneratorRegistration::GeneratorRegistration(const char* name, GeneratorFn fn) {
  Registry().emplace_back(QString::fromLatin1(name), std::move(fn));
}

bool SaveJpeg(const QImage& image, const QString& path, int quality) {
  // Converted to 24-bit RGB without alpha before JPEG encoding.
  return SaveImage(image.convertToFormat(QImage::Format_RGB888), path, "JPG", quality);
}

bool SavePng(const QImage& image, const QString& path) { return SaveImage(image, path, "PNG", -1); }

int main(int argc, char* argv[]) {
  // QPainter needs a QGuiApplication to render the texts drawn with fonts.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen <output folder>\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "datagen: cannot create %s\n", argv[1]);
    return 1;
  }
  int failures = 0;
  for (const auto& [name, fn] : Registry()) {
    if (!fn(out)) {
      std::fprintf(stderr, "datagen: %s failed\n", qPrintable(name));
      ++failures;
    }
  }
  // Exit code 0 when every generator succeeded, 1 if any failed, and 2 for wrong usage.
  return failures == 0 ? 0 : 1;
}
