/*
 * Plans and writes poster tiles. PosterPaper picks the paper, PlanPoster turns a picture size and
 * track-bar position into a tile size, a grid and the poster's size, and TileRect, MakePosterTile
 * and SavePosterTiles use that plan to cut, resample and save each tile. SavePosterTiles reuses
 * one LeadPicture for every save and stops at the first tile it cannot write.
 */
#include "printing/PosterPlan.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/imaging/LeadPicture.h"

namespace {

int Round(double v) { return int(std::nearbyint(v)); }

// Rounds up for positive values: CeilDiv(1000, 305) gives 4.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

QSize TPosterPaper::TileFileSize() const { return QSize(TileUnits, Round(TileUnits / PageRatio())); }

int TPosterPaper::TrackBarMinimum() const { return Round(PageHeightCm); }

const TPosterPaper& PosterPaper(int inchMode) {
  static const TPosterPaper a4{343.0 / 9.0, 18.0, 26.6, 686, false};
  static const TPosterPaper letter{37.7908875739645, 18.59, 24.94, 703, true};
  // Any mode other than 1 falls back to A4.
  return inchMode == 1 ? letter : a4;
}

TPosterPlan PlanPoster(QSize picture, int position, const TPosterPaper& paper) {
  TPosterPlan p;
  p.Picture = picture;
  if (picture.isEmpty() || position < 1) return p;
  const double w = picture.width();
  const double h = picture.height();
  // Example on A4 with an 1000x800 picture at position 100: 800 / 100 x 38.11 gives a tile width
  // of 305, then 305 / 0.6767 gives a height of 451. That makes 4 columns, 2 rows and a poster 47
  // cm high (800 / 451 x 26.6) and 59 cm wide. The max(1, ...) keeps a large position on a small
  // picture from giving zero-sized tiles and a later division by zero.
  p.TileWidth = std::max(1, Round(h / position * paper.UnitsPerCm));
  p.TileHeight = std::max(1, Round(p.TileWidth / paper.PageRatio()));
  p.Columns = CeilDiv(picture.width(), p.TileWidth);
  p.Rows = CeilDiv(picture.height(), p.TileHeight);
  p.PosterHeightCm = Round(h / p.TileHeight * paper.PageHeightCm);
  p.PosterWidthCm = Round(w / h * p.PosterHeightCm);
  p.ShownHeight = paper.Inch ? Round(p.PosterHeightCm / 2.54) : p.PosterHeightCm;
  p.ShownWidth = paper.Inch ? Round(p.PosterWidthCm / 2.54) : p.PosterWidthCm;
  return p;
}

QRect TPosterPlan::TileRect(int row, int column) const {
  const QRect tile(column * TileWidth, row * TileHeight, TileWidth, TileHeight);
  // Clipping cuts the last row and column short, and a tile wholly outside the picture gives an
  // empty rectangle.
  return tile.intersected(QRect(QPoint(0, 0), Picture));
}

QVector<int> TPosterPlan::CutColumns() const {
  QVector<int> xs;
  for (int k = 1; k < Columns; ++k) xs << k * TileWidth;
  return xs;
}

QVector<int> TPosterPlan::CutRows() const {
  QVector<int> ys;
  for (int r = 1; r < Rows; ++r) ys << r * TileHeight;
  return ys;
}

bool PictureFitsPoster(QSize picture) {
  return picture.width() >= kPosterMinWidth && picture.height() >= kPosterMinHeight;
}

QString PosterTileFileName(int row, int column) {
  return QStringLiteral("%1_%2.jpg").arg(row, 3, 10, QLatin1Char('0')).arg(column, 3, 10, QLatin1Char('0'));
}

QImage MakePosterTile(const QImage& picture, const TPosterPlan& plan, int row, int column, const TPosterPaper& paper) {
  const QRect part = plan.TileRect(row, column);
  QImage tile(plan.TileWidth, plan.TileHeight, QImage::Format_RGB32);
  // The white fill is what prints on the part of an edge tile that lies past the picture.
  tile.fill(Qt::white);
  if (!part.isEmpty()) {
    QPainter p(&tile);
    p.drawImage(QPoint(0, 0), picture, part);
  }
  LeadPicture sized;
  sized.SetBitmap(tile, 24);
  const QSize target = paper.TileFileSize();
  // A failed resize returns a null image, which SavePosterTiles reports as a failed file with no
  // reason.
  if (sized.Size(target.width(), target.height(), 2) != LeadStatus::SUCCESS) return QImage();
  return sized.Bitmap();
}

TPosterTiles SavePosterTiles(const QImage& picture, const TPosterPlan& plan, const TPosterPaper& paper,
                             const QString& folder, const std::function<void(int)>& progress) {
  TPosterTiles result;
  if (!plan.IsValid()) return result;
  const int pages = plan.Pages();
  int done = 0;
  LeadPicture saver;
  for (int r = 0; r < plan.Rows; ++r) {
    for (int k = 0; k < plan.Columns; ++k) {
      const QString file = folder + PosterTileFileName(r, k);
      const QImage tile = MakePosterTile(picture, plan, r, k, paper);
      if (!tile.isNull()) saver.SetBitmap(tile, 24);
      if (tile.isNull() ||
          saver.Save(file, FileFormat::JPEG_422, 24, 4, 0, WriteMode::Session) != LeadStatus::SUCCESS) {
        result.FailedFile = file;
        if (!tile.isNull()) result.Why = saver.LastError();
        return result;
      }
      result.Files << file;
      ++done;
      // Pages is never zero here, since a valid plan has at least one column and one row.
      if (progress) progress(Round(double(done) / pages * 100.0));
    }
  }
  return result;
}
