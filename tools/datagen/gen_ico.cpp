// The "ico/" folder: the 32 x 32 command bitmaps the editor puts on its command buttons in the
// ribbon interface. Drawn by the editor's own glyph painter on the transparent-colour background
// of bitmap glyphs (the bottom-left pixel).
#include <QDir>
#include <QImage>
#include <QSaveFile>

#include "editor/glyphs/EditorGlyphs.h"
#include "Generators.h"

namespace {

struct IcoFile {
  const char* name;
  glyphs::Glyph glyph;
};

const IcoFile kIcoFiles[] = {
    {"Red-Eye.bmp", glyphs::Glyph::RedEye},           {"Image-Crop.bmp", glyphs::Glyph::Crop},
    {"Photo-Resize.bmp", glyphs::Glyph::Resize},      {"Color Mode-RGB.bmp", glyphs::Glyph::ColorRGB},
    {"Brightness.bmp", glyphs::Glyph::Brightness},    {"magic_wand.bmp", glyphs::Glyph::AutoEnhance},
    {"Sharpen.bmp", glyphs::Glyph::Sharpen},          {"Picture-Frame.bmp", glyphs::Glyph::Frame},
    {"Text-Tool.bmp", glyphs::Glyph::Text},           {"Paintbrush.bmp", glyphs::Glyph::Draw},
    {"Photo-Scratch.bmp", glyphs::Glyph::Morph},      {"Image-Paint.bmp", glyphs::Glyph::Painting},
    {"Manuell.bmp", glyphs::Glyph::ManualEffects},    {"Photo-Dodge.bmp", glyphs::Glyph::Masks},
    {"Layer-Vector.bmp", glyphs::Glyph::PicInPic},    {"cliparts.bmp", glyphs::Glyph::Cliparts},
    {"Shape-Symetrical.bmp", glyphs::Glyph::Symbols}, {"Photo-Add.bmp", glyphs::Glyph::Collage},
    {"Preset.bmp", glyphs::Glyph::Presets},           {"Lichtreflex.bmp", glyphs::Glyph::Reflections},
    {"stapel.bmp", glyphs::Glyph::Batch},
};

bool MakeIcoFolder(const QDir& out) {
  if (!out.mkpath(QStringLiteral("ico"))) return false;
  for (const IcoFile& f : kIcoFiles) {
    // Drawn on transparency, then flattened onto the key colour: a pixel is either the glyph's own
    // colour or the key, so no pink fringe remains once the key is taken out.
    const QImage drawn = glyphs::GlyphImage(f.glyph, 32).convertToFormat(QImage::Format_ARGB32);
    QImage img(32, 32, QImage::Format_RGB888);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QColor c = drawn.pixelColor(x, y);
        img.setPixelColor(x, y, c.alpha() >= 100 ? QColor(c.red(), c.green(), c.blue()) : glyphs::BitmapBackground());
      }
    QSaveFile file(out.filePath(QStringLiteral("ico/") + QLatin1String(f.name)));
    if (!file.open(QIODevice::WriteOnly) || !img.save(&file, "BMP") || !file.commit()) return false;
  }
  return true;
}

}  // namespace

DATAGEN_REGISTER("ico", MakeIcoFolder);
