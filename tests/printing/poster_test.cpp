/*
 * Tests the poster feature from its arithmetic to its dialog. PlanPoster turns a picture size, a
 * track-bar position and a TPosterPaper into a tile plan. SavePosterTiles then writes one JPEG per
 * tile into a folder, and the Starschnitt templates lay those files out one per report page.
 * TStarschnittForm ties all of these together behind a track bar, a cut-line view and a print
 * button. The tests check each stage with a 3000×2000 picture where they can, so the same 12×6
 * plan of 72 pages recurs throughout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cerrno>

#include "PrintTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/FileReplacement.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/PosterPlan.h"
#include "printing/fQRBildMFormStarschnitt.h"
#include "printing/fQRBildMFormStarschnittLetterUS.h"
#include "printing/fStarSchnitt.h"

namespace {

// A clear colour for each tile column, far from white and from each other.
QColor ColumnColour(int column) { return QColor::fromHsv((column * 67) % 360, 255, 200); }

// A picture whose pixel columns are coloured by the tile column (of `tileWidth` pixels) they
// belong to.
QImage ColumnPicture(QSize size, int tileWidth) {
  // Strips are tileWidth apart, so each one lines up with a plan column. The last strip may run
  // past the right edge and is clipped; for 3000 wide and 267 per tile that gives 12 strips, the
  // last only 63 pixels wide. Every pixel is painted, so the unfilled RGB32 image never shows
  // through.
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  for (int x = 0; x < size.width(); x += tileWidth)
    p.fillRect(QRect(x, 0, tileWidth, size.height()), ColumnColour(x / tileWidth));
  return img;
}

// Compares each channel on its own with a default slack of 40. JPEG and resampling shift colours
// slightly, so exact equality would fail.
bool Near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Runs `action` once the next modal loop has started.
void WhenModal(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

}  // namespace

// --- the arithmetic ---

TEST(PosterPlanTest, PapersAndTheStartPlanOfBothUnits) {
  // One row per unit: inchMode 0 or 1, the paper's track-bar limits and tile file size, then the
  // plan expected for a 3000×2000 picture at the start position.
  struct Case {
    int inchMode;
    int minimum, start;
    QSize tileFile;
    int tileW, tileH, columns, rows, heightCm, widthCm, shownH, shownW;
  };
  // In metric mode the shown values equal the centimetre fields (135, 202). In inch mode they
  // differ (141 and 212 become 56 and 83), which is what the dialog panels display.
  const Case cases[] = {
      {0, 27, 286, {686, 1014}, 267, 395, 12, 6, 135, 202, 135, 202},
      {1, 25, 287, {703, 943}, 263, 353, 12, 6, 141, 212, 56, 83},
  };
  for (const Case& c : cases) {
    const TPosterPaper& paper = PosterPaper(c.inchMode);
    EXPECT_EQ(paper.TrackBarMinimum(), c.minimum) << c.inchMode;
    EXPECT_EQ(paper.TrackBarStart(), c.start) << c.inchMode;
    EXPECT_EQ(paper.TileFileSize(), c.tileFile) << c.inchMode;
    // Both papers give 12 columns by 6 rows, so 72 pages, even though their tiles differ (267×395
    // against 263×353 picture pixels).
    const TPosterPlan p = PlanPoster({3000, 2000}, c.start, paper);
    EXPECT_EQ(p.TileWidth, c.tileW) << c.inchMode;
    EXPECT_EQ(p.TileHeight, c.tileH) << c.inchMode;
    EXPECT_EQ(p.Columns, c.columns) << c.inchMode;
    EXPECT_EQ(p.Rows, c.rows) << c.inchMode;
    EXPECT_EQ(p.Pages(), 72) << c.inchMode;
    EXPECT_EQ(p.PosterHeightCm, c.heightCm) << c.inchMode;
    EXPECT_EQ(p.PosterWidthCm, c.widthCm) << c.inchMode;
    EXPECT_EQ(p.ShownHeight, c.shownH) << c.inchMode;
    EXPECT_EQ(p.ShownWidth, c.shownW) << c.inchMode;
  }
  // Each paper's ratio is pinned to six decimals, so a change to either paper's proportions is
  // caught here.
  EXPECT_NEAR(PosterPaper(0).PageRatio(), 0.676692, 1e-6);
  EXPECT_NEAR(PosterPaper(1).PageRatio(), 0.745389, 1e-6);
}

TEST(PosterPlanTest, AHigherPositionGivesSmallerTilesAndMorePages) {
  const TPosterPaper& paper = PosterPaper(0);
  TPosterPlan last = PlanPoster({3000, 2000}, paper.TrackBarMinimum(), paper);
  // Steps of 25 from the minimum to the maximum. Each step must shrink the tile width and enlarge
  // the poster, while the page count may stay the same.
  for (int position = paper.TrackBarMinimum() + 25; position <= TPosterPaper::TrackBarMaximum(); position += 25) {
    const TPosterPlan p = PlanPoster({3000, 2000}, position, paper);
    EXPECT_LT(p.TileWidth, last.TileWidth) << position;
    EXPECT_GE(p.Pages(), last.Pages()) << position;
    EXPECT_GT(p.PosterHeightCm, last.PosterHeightCm) << position;
    last = p;
  }
  // An empty picture and a position of 0 both yield an invalid plan rather than a division by
  // zero.
  EXPECT_FALSE(PlanPoster({}, 286, paper).IsValid());
  EXPECT_FALSE(PlanPoster({3000, 2000}, 0, paper).IsValid());
}

TEST(PosterPlanTest, TilesCoverThePictureOnceAndTheLastAreCutShort) {
  const TPosterPlan p = PlanPoster({3000, 2000}, 286, PosterPaper(0));
  // Row 0, column 2 starts at 2 × 267 = 534 and is a full tile.
  EXPECT_EQ(p.TileRect(0, 2), QRect(534, 0, 267, 395));
  // The last column keeps only what is left: 3000 − 11 × 267 = 63.
  EXPECT_EQ(p.TileRect(0, 11).width(), 63);
  // The last row likewise: 2000 − 5 × 395 = 25.
  EXPECT_EQ(p.TileRect(5, 0).height(), 25);
  // Summing every tile's area must give exactly 3000 × 2000. Any overlap or gap between tiles
  // would change the sum.
  qint64 area = 0;
  for (int r = 0; r < p.Rows; ++r)
    for (int k = 0; k < p.Columns; ++k) area += qint64(p.TileRect(r, k).width()) * p.TileRect(r, k).height();
  EXPECT_EQ(area, 3000LL * 2000);
  // Cut positions are the inner boundaries only: 11 for 12 columns and 5 for 6 rows, each a
  // multiple of the tile size.
  EXPECT_EQ(p.CutColumns().size(), 11);
  EXPECT_EQ(p.CutColumns().first(), 267);
  EXPECT_EQ(p.CutRows(), (QVector<int>{395, 790, 1185, 1580, 1975}));
  // File names are the row and column, each padded to three digits, so they sort in reading order.
  EXPECT_EQ(PosterTileFileName(0, 2), "000_002.jpg");
  EXPECT_EQ(PosterTileFileName(5, 11), "005_011.jpg");
}

TEST(PosterPlanTest, SmallestPicture) {
  // 640×480 is the smallest accepted size; one pixel less in either direction is refused.
  EXPECT_TRUE(PictureFitsPoster({640, 480}));
  EXPECT_FALSE(PictureFitsPoster({639, 1000}));
  EXPECT_FALSE(PictureFitsPoster({1000, 479}));
}

// --- cutting ---

// Every tile holds its own column's colour and white only; the last column has 63 pixels of
// picture, the last row 25, the rest of their tiles is white.
TEST(PosterTilesTest, EachTileHoldsOnlyItsOwnPartOnWhite) {
  PrintWorkFolder run;
  const TPosterPaper& paper = PosterPaper(0);
  const TPosterPlan plan = PlanPoster({3000, 2000}, 286, paper);
  const QImage picture = ColumnPicture({3000, 2000}, plan.TileWidth);
  QList<int> progress;
  // The callback records every progress value reported during the cut.
  const TPosterTiles tiles = SavePosterTiles(picture, plan, paper, run.path, [&](int p) { progress << p; });
  ASSERT_TRUE(tiles.Ok()) << tiles.FailedFile.toStdString();
  ASSERT_EQ(tiles.Files.size(), 72);
  EXPECT_EQ(tiles.Files.first(), run.path + "000_000.jpg");
  EXPECT_EQ(tiles.Files[2], run.path + "000_002.jpg");
  EXPECT_EQ(tiles.Files.last(), run.path + "005_011.jpg");
  EXPECT_EQ(run.Files("*.jpg").size(), 72);
  // One report per tile, ending at 100.
  EXPECT_EQ(progress.size(), 72);
  EXPECT_EQ(progress.last(), 100);

  const QSize file = paper.TileFileSize();
  // Tile files are wider than the tile's share of the picture (686 against 267, about 2.569), and
  // that factor is applied to both axes. The 63-pixel last column thus fills about 161 file pixels
  // and the 25-pixel last row about 64.
  const double scale = double(file.width()) / plan.TileWidth;
  for (int r = 0; r < plan.Rows; ++r) {
    for (int k = 0; k < plan.Columns; ++k) {
      const QString name = PosterTileFileName(r, k);
      const QImage tile = LoadImageFile(run.path + name).image;
      ASSERT_EQ(tile.size(), file) << name.toStdString();
      const QRect part = plan.TileRect(r, k);
      const int pictureW = int(part.width() * scale), pictureH = int(part.height() * scale);
      // A sparse grid (steps of 29 and 37) keeps 4 pixels from the file edges. It stays fast while
      // still landing in both the picture part and the white padding of the cut-short tiles.
      for (int y = 4; y < file.height() - 4; y += 37) {
        for (int x = 4; x < file.width() - 4; x += 29) {
          // Stay clear of the picture's edge inside the tile (resampling blends it with white).
          if (std::abs(x - pictureW) < 6 || std::abs(y - pictureH) < 6) continue;
          const bool inPicture = x < pictureW && y < pictureH;
          // ColumnColour spaces hues 67 degrees apart (column 3 gives hue 201) at full saturation
          // and value 200. A pixel holding a neighbour's colour therefore fails Near, just as
          // white would.
          const QColor want = inPicture ? ColumnColour(k) : QColor(Qt::white);
          ASSERT_TRUE(Near(tile.pixelColor(x, y), want))
              << name.toStdString() << " at " << x << "," << y << " is " << tile.pixelColor(x, y).name().toStdString();
        }
      }
    }
  }
}

TEST(PosterTilesTest, AFolderThatCannotBeWrittenNamesTheTile) {
  PrintWorkFolder run;
  // A plain file named "blocked" means the folder path "blocked/" cannot be opened, which yields
  // ENOTDIR.
  QFile blocker(run.path + "blocked");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const TPosterPaper& paper = PosterPaper(0);
  const TPosterPlan plan = PlanPoster({1000, 800}, 100, paper);
  const TPosterTiles tiles = SavePosterTiles(DrawTestPhoto(1000, 800), plan, paper, run.path + "blocked/");
  EXPECT_FALSE(tiles.Ok());
  // The error names the first tile it tried, carries the system text for the error, and lists no
  // files.
  EXPECT_EQ(tiles.FailedFile, run.path + "blocked/000_000.jpg");
  EXPECT_EQ(tiles.Why, SystemErrorText(ENOTDIR));
  EXPECT_TRUE(tiles.Files.isEmpty());
}

// --- templates ---

TEST(PosterTemplateTest, OneTilePerPageAtTheCornerOfBothPapers) {
  PrintWorkFolder run;
  for (int inch = 0; inch <= 1; ++inch) {
    const TPosterPaper& paper = PosterPaper(inch);
    const TPosterPlan plan = PlanPoster({3000, 2000}, paper.TrackBarStart(), paper);
    // Each unit gets its own subfolder so the two runs' tiles do not mix.
    const QString folder = run.path + QString::number(inch) + "/";
    QDir().mkpath(folder);
    const TPosterTiles tiles = SavePosterTiles(DrawTestPhoto(3000, 2000), plan, paper, folder);
    ASSERT_TRUE(tiles.Ok());
    std::unique_ptr<TPosterTemplate> poster;
    // The inch paper uses the Letter template and metric uses the other. Both are driven through
    // the shared TPosterTemplate interface.
    if (inch) poster = std::make_unique<TQRListStarschnittFormLetterUS>();
    else poster = std::make_unique<TQRListStarschnittForm>();
    poster->TileList = tiles.Files;
    std::vector<int> heights;
    std::vector<int> progress;
    // Called once per tile. It records the detail band's height at that moment and the report's
    // progress, so the test can check the band was sized to the tile file.
    poster->Report.OnProgress = [&](TQuickRep& r, const TReportRunState&) {
      heights.push_back(poster->DetailBand1->Height);
      progress.push_back(r.Progress);
      return true;
    };
    ASSERT_TRUE(poster->Report.Prepare()) << poster->Report.LastError().toStdString();
    EXPECT_EQ(poster->Report.PageCount(), 72) << inch;
    EXPECT_EQ(poster->Report.ReportTitle, " ");
    // Page size and band width differ between the two papers; the tile sits at the same 48,48
    // corner on both.
    EXPECT_EQ(poster->Report.Page.PaperSizeUnits(), inch ? QSize(816, 1056) : QSize(794, 1123));
    EXPECT_EQ(poster->DetailBand1->Width(), inch ? 720 : 698);
    ASSERT_EQ(heights.size(), 72u);
    for (int h : heights) EXPECT_EQ(h, paper.TileFileSize().height());
    // After the second tile the progress is 100 / 72 in integer division, that is 1.
    EXPECT_EQ(progress[1], 100 / 72);
    EXPECT_EQ(poster->Report.Progress, 100);
    // Each page holds exactly the tile, at the printable area's corner.
    const TReportPage& page = poster->Report.Pages()[5];
    ASSERT_EQ(page.elements.size(), 1u);
    EXPECT_EQ(page.elements[0].bandOrigin, QPoint(48, 48));
    EXPECT_EQ(page.elements[0].element->BoundsRect(), QRect(QPoint(0, 0), paper.TileFileSize()));
    // A PDF of the whole poster.
    const QString pdf = run.Deliver(poster->Report);
    EXPECT_FALSE(pdf.isEmpty());
  }
}

TEST(PosterTemplateTest, AMissingTileEndsTheRunNamingIt) {
  PrintWorkFolder run;
  TQRListStarschnittForm poster;
  // The list names a tile that was never written, so Prepare must fail and the error must name
  // that file.
  poster.TileList = {run.path + "000_000.jpg"};
  EXPECT_FALSE(poster.Report.Prepare());
  EXPECT_TRUE(poster.Report.LastError().contains("000_000.jpg"));
}

// --- the dialog ---

class PosterDialogTest : public ::testing::Test {
 protected:
  // Language 2 gives the message texts the tests expect; TearDown restores language 1 for the
  // tests that follow.
  void SetUp() override { LanguageDispatcher::Instance().SetLanguageIndex(2); }
  void TearDown() override { LanguageDispatcher::Instance().SetLanguageIndex(1); }

  // InchMode and TileFolder are set before SetPicture, so the picture is planned with the right
  // paper and its tiles go to the test folder.
  std::unique_ptr<TStarschnittForm> Form(const QImage& picture, int inchMode = 0) {
    auto f = std::make_unique<TStarschnittForm>();
    f->InchMode = inchMode;
    f->TileFolder = run.path + "starschnitt/";
    f->SetPicture(picture);
    return f;
  }
  // processEvents lets the show-time handling run: the start plan, the size check and its message.
  static void ShowAndActivate(TStarschnittForm& f) {
    f.show();
    QApplication::processEvents();
  }

  PrintWorkFolder run;
};

TEST_F(PosterDialogTest, ShowsTheStartPlanInTheUnitOfThePaper) {
  for (int inch = 0; inch <= 1; ++inch) {
    auto f = Form(DrawTestPhoto(3000, 2000), inch);
    ShowAndActivate(*f);
    // The track bar takes the paper's limits and start position from PosterPaper, matching the
    // values in the first test.
    EXPECT_EQ(f->TrackBar1->minimum(), inch ? 25 : 27);
    EXPECT_EQ(f->TrackBar1->maximum(), 600);
    EXPECT_EQ(f->TrackBar1->value(), inch ? 287 : 286);
    EXPECT_EQ(f->PagesPanel->text(), "72");
    EXPECT_EQ(f->HeightPanel->text(), inch ? "56" : "135");
    EXPECT_EQ(f->WidthPanel->text(), inch ? "83" : "202");
    // Only the label for the paper's unit is visible, and the inch label takes the cm label's
    // place.
    EXPECT_EQ(f->cmHOEHELabel->isVisible(), !inch);
    EXPECT_EQ(f->InchHOEHELabel->isVisible(), bool(inch));
    if (inch) {
      EXPECT_EQ(f->InchHOEHELabel->geometry(), f->cmHOEHELabel->geometry());
    }
    // The view is 640×480 scaled by the form's applied scale percentage.
    EXPECT_EQ(f->ViewLEADImage->size(), QSize(640, 480) * f->AppliedScalePercent() / 100);
    EXPECT_TRUE(f->PrintBitBtn->isEnabled());
    EXPECT_TRUE(run.messages.isEmpty());
    // Moving the track bar up: smaller tiles, more pages.
    f->TrackBar1->setValue(400);
    EXPECT_GT(f->PagesPanel->text().toInt(), 72);
  }
}

// The cut lines stand where the tiles meet, in the view's real fit: a wide picture fitted by
// width and one narrower than the view (fitted by height) alike.
TEST_F(PosterDialogTest, CutLinesFollowThePlanInTheFittedView) {
  // 3000×2000 is wider than the view's proportions and 1200×1000 is narrower, so one is fitted by
  // width and the other by height.
  for (QSize size : {QSize(3000, 2000), QSize(1200, 1000)}) {
    auto f = Form(DrawTestPhoto(size.width(), size.height()));
    ShowAndActivate(*f);
    TPosterView* view = f->ViewLEADImage;
    // The scale is taken from the rectangle the picture actually occupies, so it holds for both
    // kinds of fit.
    const QRect shown = view->DstRect();
    const double scale = double(shown.width()) / size.width();
    ASSERT_GT(scale, 0);
    const TPosterPlan& plan = f->Plan();
    ASSERT_EQ(view->LineColumns().size(), plan.Columns - 1);
    ASSERT_EQ(view->LineRows().size(), plan.Rows - 1);
    for (int k = 1; k < plan.Columns; ++k) {
      const int x = view->LineColumns()[k - 1];
      // Each line lies within a pixel of the tile boundary mapped into the view, and inside the
      // shown picture.
      EXPECT_NEAR(x, shown.left() + k * plan.TileWidth * scale, 1.0) << k;
      EXPECT_TRUE(shown.contains(x, shown.center().y()));
    }
    for (int r = 1; r < plan.Rows; ++r)
      EXPECT_NEAR(view->LineRows()[r - 1], shown.top() + r * plan.TileHeight * scale, 1.0) << r;
    // The lines are painted over the picture.
    const QImage shot = view->grab().toImage();
    const int x = view->LineColumns()[0];
    EXPECT_TRUE(Near(shot.pixelColor(x, shown.center().y()), QColor(255, 0, 0), 30));
  }
  // The narrower picture is cut by the same plan.
  auto f = Form(ColumnPicture({1200, 1000}, PlanPoster({1200, 1000}, 286, PosterPaper(0)).TileWidth));
  ShowAndActivate(*f);
  // Clicking print cuts the tiles and closes the dialog with result 1.
  f->PrintBitBtnClick();
  EXPECT_EQ(f->result(), 1);
  ASSERT_EQ(f->TileList.size(), f->Plan().Pages());
  // Pixel 100,100 lies well inside the picture part of the tile.
  const QImage tile = LoadImageFile(f->TileFolder + "000_003.jpg").image;
  EXPECT_TRUE(Near(tile.pixelColor(100, 100), ColumnColour(3)));
}

TEST_F(PosterDialogTest, TooSmallPicturesAreRefusedOnce) {
  // One pixel too narrow: showing must raise exactly one message and hide the controls.
  auto small = Form(DrawTestPhoto(639, 1000));
  ShowAndActivate(*small);
  ASSERT_EQ(run.messages.size(), 1);
  EXPECT_EQ(run.messages[0], small->Ids(0));
  EXPECT_FALSE(small->PrintBitBtn->isEnabled());
  EXPECT_FALSE(small->GroupBox1->isVisible());
  EXPECT_FALSE(small->ViewLEADImage->isVisible());
  // Activating the window again (the message box closing) asks nothing more, and Enter cuts nothing.
  QApplication::setActiveWindow(small.get());
  QApplication::processEvents();
  small->OkClick();
  EXPECT_EQ(run.messages.size(), 1);
  EXPECT_TRUE(small->isVisible());
  EXPECT_TRUE(small->TileList.isEmpty());

  // The smallest accepted size raises no new message and leaves print enabled.
  auto fits = Form(DrawTestPhoto(640, 480));
  ShowAndActivate(*fits);
  EXPECT_EQ(run.messages.size(), 1);
  EXPECT_TRUE(fits->PrintBitBtn->isEnabled());
}

// Enter cuts once and closes with 1; a second cut leaves only its own tiles in the folder.
TEST_F(PosterDialogTest, EnterCutsOnceAndEveryCutStartsAfresh) {
  auto f = Form(DrawTestPhoto(3000, 2000));
  // The action runs inside exec's loop. processEvents first lets the show-time handling finish
  // before Return is sent.
  WhenModal([&] {
    QApplication::processEvents();
    QTest::keyClick(f.get(), Qt::Key_Return);
  });
  EXPECT_EQ(f->exec(), 1);
  EXPECT_EQ(f->TileList.size(), 72);
  EXPECT_EQ(QDir(f->TileFolder).entryList(QDir::Files).size(), 72);
  EXPECT_EQ(f->TileList.mid(0, 2), (QStringList{f->TileFolder + "000_000.jpg", f->TileFolder + "000_001.jpg"}));

  // A second cut on the same form, at the minimum position, gives fewer pages.
  ShowAndActivate(*f);
  f->TrackBar1->setValue(f->TrackBar1->minimum());
  const int pages = f->Plan().Pages();
  ASSERT_LT(pages, 72);
  f->PrintBitBtnClick();
  EXPECT_EQ(f->result(), 1);
  EXPECT_EQ(f->TileList.size(), pages);
  // The folder holds only the new count, so the first cut's 72 tiles must have been removed.
  EXPECT_EQ(QDir(f->TileFolder).entryList(QDir::Files).size(), pages);
}

TEST_F(PosterDialogTest, ATileThatCannotBeWrittenKeepsTheDialogOpen) {
  auto f = Form(DrawTestPhoto(1000, 800));
  QFile blocker(run.path + "file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The tile folder lies beneath a plain file, so the very first tile cannot be written.
  f->TileFolder = run.path + "file/starschnitt/";
  ShowAndActivate(*f);
  f->PrintBitBtnClick();
  EXPECT_TRUE(f->isVisible());
  EXPECT_NE(f->result(), 1);
  EXPECT_TRUE(f->TileList.isEmpty());
  ASSERT_EQ(run.messages.size(), 1);
  // The one message must name the folder that failed.
  EXPECT_TRUE(run.messages[0].contains("file/starschnitt/")) << run.messages[0].toStdString();
}

TEST_F(PosterDialogTest, EscAndCancelCloseWithTwo) {
  auto f = Form(DrawTestPhoto(1000, 800));
  // Esc and Cancel both end exec with 2 and cut nothing.
  WhenModal([&] { QTest::keyClick(f.get(), Qt::Key_Escape); });
  EXPECT_EQ(f->exec(), 2);
  WhenModal([&] { f->AbortBitBtn->click(); });
  EXPECT_EQ(f->exec(), 2);
  EXPECT_TRUE(f->TileList.isEmpty());
}
