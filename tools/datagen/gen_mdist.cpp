// The demonstration picture of the radial stretch (mdist_expert/testgrid.bmp): 800 x 600, white
// with black lines every 20 pixels, thicker every 100, and a red cross through the middle, so that
// any bending of straight lines shows at once. Written as a 24-bit BMP by the program's own codec.
#include <QImage>
#include <QPainter>

#include "Generators.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageTypes.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

bool GenerateTestGrid(const QDir& out) {
  if (!out.mkpath(QStringLiteral("mdist_expert"))) return false;
  QImage grid(kWidth, kHeight, QImage::Format_RGB32);
  grid.fill(Qt::white);
  QPainter p(&grid);
  const QColor black(0, 0, 0);
  for (int x = 0; x <= kWidth; x += 20) {
    const int thick = x % 100 == 0 ? 3 : 1;
    p.fillRect(x - thick / 2, 0, thick, kHeight, black);
  }
  for (int y = 0; y <= kHeight; y += 20) {
    const int thick = y % 100 == 0 ? 3 : 1;
    p.fillRect(0, y - thick / 2, kWidth, thick, black);
  }
  const QColor red(220, 0, 0);
  p.fillRect(kWidth / 2 - 2, 0, 5, kHeight, red);
  p.fillRect(0, kHeight / 2 - 2, kWidth, 5, red);
  p.end();
  return SaveImageFile(grid, out.filePath(QStringLiteral("mdist_expert/testgrid.bmp")), FileFormat::BMP, 24, 0) ==
         LeadStatus::SUCCESS;
}

}  // namespace

DATAGEN_REGISTER("mdist_expert", GenerateTestGrid);
