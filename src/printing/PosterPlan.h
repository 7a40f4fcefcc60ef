#pragma once
// The arithmetic of a poster: the picture is cut into tiles of the printable page's shape, one
// tile per page, that the user puts together. The poster's size follows the track bar: its
// position is the picture's height in page tiles' units, so a higher position gives smaller tiles
// and more pages. Everything is worked out in picture pixels; the view only draws the plan.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The paper a poster is printed on: DIN A4 (metric) or US Letter (inch).
struct TPosterPaper {
  double UnitsPerCm = 343.0 / 9.0;  // print units per centimetre
  double PageWidthCm = 18.0;        // printable page
  double PageHeightCm = 26.6;
  int TileUnits = 686;  // a tile's width when saved
  bool Inch = false;

  // Page width / page height (0.676692 on A4, 0.745389 on Letter).
  double PageRatio() const { return PageWidthCm / PageHeightCm; }
  // The saved tile: TileUnits x round(TileUnits / page ratio) (686 x 1014, 703 x 943).
  QSize TileFileSize() const;
  // The track bar's range and start: round(page height in cm) .. 600, start (max - min) div 2.
  int TrackBarMinimum() const;
  static constexpr int TrackBarMaximum() { return 600; }
  int TrackBarStart() const { return (TrackBarMaximum() - TrackBarMinimum()) / 2; }
};

// 0 metric (DIN A4), 1 inch (US Letter).
const TPosterPaper& PosterPaper(int inchMode);

struct TPosterPlan {
  QSize Picture;
  int TileWidth = 0;  // picture pixels
  int TileHeight = 0;
  int Columns = 0;
  int Rows = 0;
  int PosterHeightCm = 0;
  int PosterWidthCm = 0;
  // What the size panels show: centimetres, or inches in inch mode.
  int ShownHeight = 0;
  int ShownWidth = 0;

  int Pages() const { return Columns * Rows; }
  bool IsValid() const { return TileWidth > 0 && TileHeight > 0 && Columns > 0 && Rows > 0; }
  // The part of the picture tile (row, column) holds; the last row and column are cut short by
  // the picture's edge.
  QRect TileRect(int row, int column) const;
  // The picture columns and rows where two tiles meet, in picture pixels.
  QVector<int> CutColumns() const;
  QVector<int> CutRows() const;
};

// The plan for a picture at a track-bar position. An empty picture or a position below 1 gives
// an invalid plan.
TPosterPlan PlanPoster(QSize picture, int position, const TPosterPaper& paper);

// The smallest picture a poster is made from.
inline constexpr int kPosterMinWidth = 640;
inline constexpr int kPosterMinHeight = 480;
bool PictureFitsPoster(QSize picture);

// The file of tile (row, column): three digits each, from 0: "000_002.jpg".
QString PosterTileFileName(int row, int column);

class QImage;

// Tile (row, column) as it is printed: the tile's part of the picture at the top-left corner of a
// white tile-sized picture, resized (resampling) to the paper's tile file size.
QImage MakePosterTile(const QImage& picture, const TPosterPlan& plan, int row, int column, const TPosterPaper& paper);

struct TPosterTiles {
  QStringList Files;     // in row order
  QString FailedFile;    // the tile that could not be written; empty when all were
  QString Why;           // the system's reason it could not be written, when it gave one
  bool Ok() const { return FailedFile.isEmpty(); }
};
// Writes every tile of the plan into `folder` (ending in "/") as JPEG, row by row; `progress`
// gets round(done / pages x 100) after each tile. Stops at the first tile that cannot be written.
TPosterTiles SavePosterTiles(const QImage& picture, const TPosterPlan& plan, const TPosterPaper& paper,
                             const QString& folder, const std::function<void(int)>& progress = {});
