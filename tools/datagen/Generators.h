#pragma once
// datagen renders the program's picture folders. Each generator file registers itself with a name
// and a function that writes its folder(s) below the output folder.

#include <QDir>
#include <QString>
#include <functional>

using GeneratorFn = std::function<bool(const QDir& outputDir)>;

struct GeneratorRegistration {
  GeneratorRegistration(const char* name, GeneratorFn fn);
};

// Writes a JPEG through a temporary file and a rename; false on failure.
class QImage;
bool SaveJpeg(const QImage& image, const QString& path, int quality = 92);
bool SavePng(const QImage& image, const QString& path);

#define DATAGEN_REGISTER(name, fn) static GeneratorRegistration registration_##fn(name, fn)
