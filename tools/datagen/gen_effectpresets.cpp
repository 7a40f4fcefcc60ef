// The preset effects gallery (effectpresets/ beside the executable): twelve pairs NAME.jpg and
// NAME.ini. The INI holds the preset's title and its six values; the JPEG (170 x 113) is one of
// the drawn example scenes with the preset applied by the program's own routines (the draw
// engine's brightness, colour and contrast, then the colour balance), so it shows the result.
#include <QFile>
#include <QImage>
#include <QTextStream>

#include "ExampleScenes.h"
#include "Generators.h"
#include "effects/engines/JanDrawImage.h"
#include "platform/imaging/LeadPicture.h"

namespace {

struct Preset {
  const char* file;  // letters, digits and "_" only
  const char* title;
  int brightness, colour, contrast, red, green, blue;
};

constexpr Preset kPresets[] = {
    {"Warm_Sun", "Warm Sun", 10, 300, 10, 100, 88, 70},
    {"Cool_Morning", "Cool Morning", 5, 230, 0, 80, 92, 100},
    {"Vintage", "Vintage", 0, 170, -20, 100, 90, 68},
    {"Faded", "Faded", 30, 150, -60, 96, 96, 92},
    {"High_Contrast", "High Contrast", 0, 280, 80, 100, 100, 100},
    {"Soft_Light", "Soft Light", 25, 240, -30, 100, 98, 95},
    {"Autumn", "Autumn", 0, 330, 20, 100, 80, 55},
    {"Night_Blue", "Night Blue", -50, 200, 30, 60, 75, 100},
    {"Green_Garden", "Green Garden", 5, 320, 10, 82, 100, 78},
    {"Old_Photo", "Old Photo", 10, 0, 10, 100, 85, 60},
    {"Vivid", "Vivid", 0, 420, 40, 100, 100, 100},
    {"Silver", "Silver", 10, 0, 30, 95, 97, 100},
};

bool WriteIni(const QString& path, const Preset& p) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream out(&f);
  out << "[NAME]\nName=" << p.title << "\n\n[SETTINGS]\n"
      << "Helligkeit=" << p.brightness << "\nFarbe=" << p.colour << "\nKontrast=" << p.contrast << "\nRed=" << p.red
      << "\nGreen=" << p.green << "\nBlue=" << p.blue << "\n";
  out.flush();
  return f.error() == QFile::NoError;
}

QImage Applied(const QImage& scene, const Preset& p) {
  TjanDrawImage engine;
  engine.SetPicture(scene);
  engine.AdjustBrightnessContrastColor(p.brightness, p.colour, p.contrast);
  LeadPicture picture;
  picture.SetBitmap(engine.WorkingBitmap());
  if (p.red != 100 || p.green != 100 || p.blue != 100)
    picture.BalanceColors({p.red / 100.0, 0, 0}, {0, p.green / 100.0, 0}, {0, 0, p.blue / 100.0});
  return picture.Bitmap();
}

bool EffectPresets(const QDir& out) {
  if (!out.mkpath(QStringLiteral("effectpresets"))) return false;
  const QString d = out.filePath(QStringLiteral("effectpresets")) + '/';
  bool ok = true;
  int n = 0;
  for (const Preset& p : kPresets) {
    // Drawn larger and reduced, so the small sample has the smooth edges of a photograph.
    const QImage scene = ExampleScene(n++, 510, 339).scaled(170, 113, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ok = SaveJpeg(Applied(scene, p), d + p.file + ".jpg", 90) && ok;
    ok = WriteIni(d + p.file + ".ini", p) && ok;
  }
  return ok;
}

}  // namespace

DATAGEN_REGISTER("effectpresets", EffectPresets);
