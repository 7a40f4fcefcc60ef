/*
 * Tests for TQuickRep covering paper sizes, PDF export, pagination, on-screen rendering, label
 * sizing, picture loading and printing. Most tests build a report from a detail band plus a
 * need-data handler, call Prepare or an output call, and inspect Pages, PageCount, RenderPage
 * images or the PDF page sizes read by PdfPageSizes. The export and print tests rely on output
 * calls reusing pages that Prepare already built. FailingPrintEngine and FailingPrinter stand in
 * for a printer whose job cannot start or cannot finish, so the error messages can be checked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <climits>
#include <QFile>
#include <QPainter>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/ReportTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/report/QuickRep.h"

namespace {

// A report whose need-data handler hands out `count` detail bands of `height` units.
struct CountingReport {
  // The report under test; the handlers below capture this object through `this`, so a
  // CountingReport must stay where it was built.
  TQuickRep report;
  // Number of detail bands each run hands out; tests may change it between runs.
  int count = 0;
  // Bands handed out so far in the current run.
  int served = 0;
  // The single detail band, kept so tests can resize it or add elements to it.
  ReportBand* detail = nullptr;

  CountingReport(int bands, int height) : count(bands) {
    detail = report.CreateBand(TReportBandKind::Detail, "DetailBand1");
    detail->Height = height;
    // Resetting here makes every Prepare start at band zero; without it a second run would serve
    // nothing.
    report.OnBeforePrint = [this](TQuickRep&) { served = 0; };
    // For count = 2 the calls give more = true, true, false, so exactly two bands print.
    report.OnNeedData = [this](TQuickRep&, bool& more) {
      more = served < count;
      if (more) ++served;
    };
  }
};

// Compares only red, green and blue, each within `tol`, so antialiasing and PDF rasterising do not
// fail exact-colour checks.
bool IsNear(QRgb a, QColor b, int tol = 40) {
  return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol &&
         std::abs(qBlue(a) - b.blue()) <= tol;
}

// Top of every detail band on each page, read from the band origins of a marker element.
QList<QList<int>> BandTops(const TQuickRep& r, const QString& marker) {
  // Holds one list per page, including an empty list for a page with no marker, so the result also
  // shows the page count.
  QList<QList<int>> pages;
  for (const TReportPage& p : r.Pages()) {
    QList<int> tops;
    for (const TPlacedElement& e : p.elements)
      if (e.element->Name == marker) tops.append(e.bandOrigin.y());
    pages.append(tops);
  }
  return pages;
}

}  // namespace

// With 48-unit margins the printable area is the paper less 96 in each direction, e.g. A4 portrait
// 794 - 96 = 698 wide and 1123 - 96 = 1027 high.
TEST(ReportPageTest, PaperSizesInReportUnits) {
  struct Case {
    TReportPaper paper;
    TReportOrientation orientation;
    QSize paperUnits;
    QRect printable;
  };
  const Case cases[] = {
      {TReportPaper::A4, TReportOrientation::Portrait, {794, 1123}, {48, 48, 698, 1027}},
      {TReportPaper::A4, TReportOrientation::Landscape, {1123, 794}, {48, 48, 1027, 698}},
      {TReportPaper::Letter, TReportOrientation::Portrait, {816, 1056}, {48, 48, 720, 960}},
      {TReportPaper::A5, TReportOrientation::Portrait, {559, 794}, {48, 48, 463, 698}},
  };
  for (const Case& c : cases) {
    TReportPageSetup s;
    s.Paper = c.paper;
    s.Orientation = c.orientation;
    EXPECT_EQ(s.PaperSizeUnits(), c.paperUnits);
    EXPECT_EQ(s.PrintableRect(), c.printable);
  }
  TReportPageSetup card;
  // A custom size set in units with all margins at zero makes the printable rectangle the whole
  // sheet.
  card.SetCustomSizeUnits(340, 490);
  card.LeftMargin = card.TopMargin = card.RightMargin = card.BottomMargin = 0;
  EXPECT_EQ(card.PaperSizeUnits(), QSize(340, 490));
  EXPECT_EQ(card.PrintableRect(), QRect(0, 0, 340, 490));
}

// A4 is 794 units at 96 to the inch; 794 * 72 / 96 = 595.5 points, which the 0.6 tolerance accepts
// as 595. The custom case is 89.958 mm * 72 / 25.4 = 255 points.
TEST(ReportPdfTest, TwoPagesOfEachPaperWithTheirSizeInPoints) {
  struct Case {
    TReportPaper paper;
    TReportOrientation orientation;
    QSizeF points;
    QSizeF customMm;
  };
  const Case cases[] = {
      {TReportPaper::A4, TReportOrientation::Portrait, {595, 842}, {}},
      {TReportPaper::Letter, TReportOrientation::Portrait, {612, 792}, {}},
      {TReportPaper::A5, TReportOrientation::Portrait, {420, 595}, {}},
      {TReportPaper::A4, TReportOrientation::Landscape, {842, 595}, {}},
      {TReportPaper::Custom, TReportOrientation::Portrait, {255, 367.5}, {89.958, 129.646}},
  };
  QTemporaryDir dir;
  int n = 0;
  for (const Case& c : cases) {
    // Two bands, each taller than half the printable height: one per page.
    CountingReport cr(2, 0);
    cr.report.Page.Paper = c.paper;
    cr.report.Page.Orientation = c.orientation;
    if (c.paper == TReportPaper::Custom) cr.report.Page.CustomSizeMm = c.customMm;
    // On A4 the band is 1027 / 2 + 10 = 523 units, and two of them need 1046 > 1027, so each band
    // forces its own page.
    cr.detail->Height = cr.report.Page.PrintableRect().height() / 2 + 10;
    auto* label = cr.detail->AddLabel("QRLabel1");
    label->Caption = "page text";
    // Each case writes its own file, so a leftover file from an earlier case cannot satisfy the
    // checks.
    const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(n++));
    ASSERT_TRUE(cr.report.ExportToFilter({path})) << cr.report.LastError().toStdString();
    const QList<QSizeF> sizes = PdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 2);
    for (const QSizeF& s : sizes) {
      EXPECT_NEAR(s.width(), c.points.width(), 0.6);
      EXPECT_NEAR(s.height(), c.points.height(), 0.6);
    }
  }
}

// The target folder does not exist; the export must fail with a message and leave no file, not
// even a temporary one, anywhere in the folder.
TEST(ReportPdfTest, ExportKeepsNothingHalfWrittenWhenTheFolderIsMissing) {
  QTemporaryDir dir;
  CountingReport cr(1, 100);
  const QString path = dir.filePath("missing/out.pdf");
  EXPECT_FALSE(cr.report.ExportToFilter({path}));
  EXPECT_FALSE(cr.report.LastError().isEmpty());
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ReportPdfTest, ExportUsesThePreparedPagesWithoutRunningTheReportAgain) {
  QTemporaryDir dir;
  CountingReport cr(3, 600);
  int runs = 0;
  // Counts runs, and still resets served so the first run serves three bands.
  cr.report.OnBeforePrint = [&](TQuickRep&) {
    ++runs;
    cr.served = 0;
  };
  ASSERT_TRUE(cr.report.Prepare());
  // Three bands of 600 fit one per page, because 2 * 600 > 1027.
  ASSERT_EQ(cr.report.PageCount(), 3);
  // A handler that now hands out nothing would give an empty document if it ran again.
  cr.count = 0;
  ASSERT_TRUE(cr.report.ExportToFilter({dir.filePath("a.pdf")}));
  // The export did not trigger OnBeforePrint again, so the three pages come from the earlier
  // Prepare.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(PdfPageSizes(dir.filePath("a.pdf")).size(), 3);
}

TEST(ReportPaginationTest, BandsFillPagesAndStartNewOnesWhenFull) {
  // A4: 1027 units inside the margins.
  struct Case {
    // `bands` bands of `height` units each, and the expected band tops per page.
    int bands, height;
    QList<QList<int>> tops;
  };
  const Case cases[] = {
      {3, 500, {{48, 548}, {48}}},       // two fit, the third starts page 2
      {2, 513, {{48, 561}}},             // 2 x 513 = 1026 fits
      {2, 514, {{48}, {48}}},            // 2 x 514 = 1028 does not
      {1, 2000, {{48}}},                 // taller than a page: shrunk, one page
      {3, 2000, {{48}, {48}, {48}}},     // each taller than a page: one page each, no loop
      {0, 100, {{}}},                    // no data: one empty page
  };
  // The body ends at 48 + 1027 = 1075. For 500-unit bands the tops are 48 and 548; a third would
  // end at 1548, so it starts page 2.
  for (const Case& c : cases) {
    CountingReport cr(c.bands, c.height);
    // A label in the band marks every place the band is printed, which BandTops reads.
    cr.detail->AddLabel("Marker");
    ASSERT_TRUE(cr.report.Prepare());
    EXPECT_EQ(BandTops(cr.report, "Marker"), c.tops) << c.bands << " x " << c.height;
  }
}

TEST(ReportPaginationTest, HeaderTitleAndFooterFollowTheirOptions) {
  TQuickRep r;
  ReportBand* header = r.CreateBand(TReportBandKind::PageHeader, "PageHeaderBand1");
  header->Height = 40;
  header->AddLabel("H");
  ReportBand* title = r.CreateBand(TReportBandKind::Title, "TitleBand1");
  title->Height = 240;
  title->AddLabel("T");
  ReportBand* footer = r.CreateBand(TReportBandKind::PageFooter, "PageFooterBand1");
  footer->Height = 24;
  footer->AddPageNumber("QRSysData2")->Caption = "Seite ";
  ReportBand* detail = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  detail->Height = 481;
  detail->AddLabel("D");
  int served = 0;
  // Three bands: served++ < 3 is true for 0, 1 and 2. This report has no before-print handler, so
  // served is reset by hand before each later run.
  r.OnNeedData = [&](TQuickRep&, bool& more) { more = served++ < 3; };

  // The 24-unit footer sits at 1075 - 24 = 1051, and that is the top the page-number element
  // reports on both pages.
  ASSERT_TRUE(r.Prepare());
  // Page 1: header 48..88, title 88..328, one detail (328..809; a second would end at 1290 >
  // 1051), page 2: header and two details (88, 569), footer at 1075 on both.
  EXPECT_EQ(BandTops(r, "H"), (QList<QList<int>>{{48}, {48}}));
  EXPECT_EQ(BandTops(r, "T"), (QList<QList<int>>{{88}, {}}));
  EXPECT_EQ(BandTops(r, "D"), (QList<QList<int>>{{328}, {88, 569}}));
  EXPECT_EQ(BandTops(r, "QRSysData2"), (QList<QList<int>>{{1051}, {1051}}));

  served = 0;
  // These options drop the header from page 1 and the footer from the last page, as the next
  // checks show.
  r.PrintFirstPageHeader = false;
  r.PrintLastPageFooter = false;
  ASSERT_TRUE(r.Prepare());
  EXPECT_EQ(BandTops(r, "H"), (QList<QList<int>>{{}, {48}}));
  EXPECT_EQ(BandTops(r, "QRSysData2"), (QList<QList<int>>{{1051}, {}}));

  // Disabled bands and elements are not printed.
  served = 0;
  // A disabled band is skipped on every page, and a disabled element is skipped inside a band that
  // still prints.
  header->Enabled = false;
  detail->FindElement("D")->Enabled = false;
  ASSERT_TRUE(r.Prepare());
  EXPECT_EQ(BandTops(r, "H"), (QList<QList<int>>{{}, {}}));
  EXPECT_EQ(BandTops(r, "D"), (QList<QList<int>>{{}, {}}));
}

TEST(ReportPaginationTest, RunawayNeedDataEndsAtTheSafetyLimits) {
  {
    CountingReport cr(1, 600);
    cr.report.OnNeedData = [](TQuickRep&, bool& more) { more = true; };
    // Bands of 600 take one page each, so a handler that never says stop would pass 50 pages;
    // Prepare then fails and keeps no pages.
    cr.report.MaxPages = 50;
    // Language 2 gives the English texts, as the print-failure cases further down show.
    cr.report.Language = 2;
    EXPECT_FALSE(cr.report.Prepare());
    EXPECT_FALSE(cr.report.IsPrepared());
    EXPECT_EQ(cr.report.PageCount(), 0);
    EXPECT_TRUE(cr.report.LastError().contains("50 pages"));
  }
  {
    // Bands of no height never fill a page: the band limit stops them.
    CountingReport cr(1, 0);
    int calls = 0;
    cr.report.OnNeedData = [&](TQuickRep&, bool& more) {
      ++calls;
      more = true;
    };
    // The first 1000 bands are accepted and the 1001st request ends the run, which is why calls
    // reaches 1001.
    cr.report.MaxDetailBands = 1000;
    EXPECT_FALSE(cr.report.Prepare());
    EXPECT_EQ(calls, 1001);
    QTemporaryDir dir;
    // Export on a report whose run failed runs it again, fails the same way and writes no file.
    EXPECT_FALSE(cr.report.ExportToFilter({dir.filePath("x.pdf")}));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
  }
}

// Without a need-data handler the detail band is printed exactly once, at the top of the printable
// area.
TEST(ReportPaginationTest, WithoutNeedDataTheDetailBandPrintsOnce) {
  TQuickRep r;
  r.CreateBand(TReportBandKind::Detail, "DetailBand1")->AddLabel("D");
  ASSERT_TRUE(r.Prepare());
  EXPECT_EQ(BandTops(r, "D"), (QList<QList<int>>{{48}}));
}

TEST(ReportRenderTest, ElementsAppearWhereTheirBandPutsThem) {
  CountingReport cr(2, 600);  // one band per page
  // Solid blue picture of 50 by 30; its centre is 25, 15 from its top-left corner.
  QImage pic(50, 30, QImage::Format_RGB32);
  pic.fill(QColor(0, 0, 255));
  auto* image = cr.detail->AddImage("QRImage1");
  auto* label = cr.detail->AddLabel("QRLabel2");
  label->Left = 200;
  label->Top = 10;
  label->Width = 120;
  label->Height = 30;
  label->Color = TColor::FromRgb(255, 0, 0);
  auto* shape = cr.detail->AddShape("QRShape1");
  shape->Shape = TReportShapeKind::HorizontalLine;
  shape->Left = 0;
  shape->Top = 100;
  shape->Width = 698;
  shape->Height = 2;
  shape->PenWidth = 2;
  shape->PenColor = TColor::FromRgb(0, 160, 0);
  // Per band: the picture moves right by 100 units.
  cr.report.OnNeedData = [&](TQuickRep&, bool& more) {
    more = cr.served < cr.count;
    if (!more) return;
    image->SetPicture(pic);
    image->Left = 20 + 100 * cr.served;
    image->Top = 40;
    ++cr.served;
  };
  ASSERT_TRUE(cr.report.Prepare());
  ASSERT_EQ(cr.report.PageCount(), 2);
  // AutoSize is left at its default here, so loading the picture set the element to the picture's
  // width.
  EXPECT_EQ(image->Width, 50);  // sized itself to its picture

  // Pages render at one pixel per report unit, so the image matches the A4 size in units.
  const QImage p1 = cr.report.RenderPage(0);
  const QImage p2 = cr.report.RenderPage(1);
  ASSERT_EQ(p1.size(), QSize(794, 1123));
  // Picture: band origin (48, 48) + (20, 40) on page 1, + (120, 40) on page 2.
  EXPECT_TRUE(IsNear(p1.pixel(48 + 20 + 25, 48 + 40 + 15), QColor(0, 0, 255)));
  // x = 128 lies beyond the picture's right edge (68 + 50 = 118 on the page), so it must be white.
  EXPECT_TRUE(IsNear(p1.pixel(48 + 20 + 60, 48 + 40 + 15), Qt::white));
  EXPECT_TRUE(IsNear(p2.pixel(48 + 120 + 25, 48 + 40 + 15), QColor(0, 0, 255)));
  // Page 2 has nothing where page 1's picture was, which shows each page kept its own position.
  EXPECT_TRUE(IsNear(p2.pixel(48 + 20 + 25, 48 + 40 + 15), Qt::white));
  // Opaque label: its red background in its rectangle.
  EXPECT_TRUE(IsNear(p1.pixel(48 + 200 + 110, 48 + 10 + 25), QColor(255, 0, 0)));
  EXPECT_TRUE(IsNear(p1.pixel(48 + 200 + 125, 48 + 10 + 25), Qt::white));
  // Line through the middle of its element.
  EXPECT_TRUE(IsNear(p1.pixel(48 + 300, 48 + 101), QColor(0, 160, 0)));
  // Nothing outside the margins.
  EXPECT_TRUE(IsNear(p1.pixel(20, 20), Qt::white));
}

// The exported file itself, drawn by an outside PDF renderer at 96 dots per inch: one report unit
// is one pixel, so the elements must sit where their band puts them.
TEST(ReportRenderTest, ExportedPdfShowsTheElementsWhereTheirBandPutsThem) {
  // The test needs an outside PDF rasteriser and skips itself where none is installed.
  const QString renderer = QStandardPaths::findExecutable("pdftoppm");
  if (renderer.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  TQuickRep r;
  ReportBand* detail = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  detail->Height = 300;
  QImage pic(50, 30, QImage::Format_RGB32);
  pic.fill(QColor(0, 0, 255));
  auto* image = detail->AddImage("QRImage1");
  image->SetPicture(pic);
  image->Left = 20;
  image->Top = 40;
  auto* label = detail->AddLabel("QRLabel1");
  label->Caption = "HHHH";
  label->Left = 200;
  label->Top = 10;
  label->Width = 200;
  label->Height = 40;
  label->Color = TColor::FromRgb(255, 255, 0);
  label->FontColor = TColor::FromRgb(0, 0, 0);
  label->Font.setPointSize(18);
  label->Font.setBold(true);

  QTemporaryDir dir;
  const QString pdf = dir.filePath("page.pdf");
  ASSERT_TRUE(r.ExportToFilter({pdf})) << r.LastError().toStdString();
  QProcess render;
  // Rendering at 96 dpi makes one PDF pixel equal one report unit, so positions can be checked the
  // same way as with RenderPage.
  render.start(renderer, {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")});
  // Waits at most 60 seconds for the renderer before failing.
  ASSERT_TRUE(render.waitForFinished(60000));
  ASSERT_EQ(render.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  const QImage page(dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());
  // Rounding in the renderer may add or drop one pixel at the page edge.
  EXPECT_LE(std::abs(page.width() - 794), 1);
  EXPECT_LE(std::abs(page.height() - 1123), 1);

  // The band starts at the margins (48, 48).
  const QPoint band(48, 48);
  // The centre and two points just inside opposite corners must be blue; points 5 units past the
  // right and bottom edges must be white.
  EXPECT_TRUE(IsNear(page.pixel(band + QPoint(20 + 25, 40 + 15)), QColor(0, 0, 255)));
  EXPECT_TRUE(IsNear(page.pixel(band + QPoint(20 + 2, 40 + 2)), QColor(0, 0, 255)));
  EXPECT_TRUE(IsNear(page.pixel(band + QPoint(20 + 47, 40 + 27)), QColor(0, 0, 255)));
  EXPECT_TRUE(IsNear(page.pixel(band + QPoint(20 + 55, 40 + 15)), Qt::white));
  EXPECT_TRUE(IsNear(page.pixel(band + QPoint(20 + 25, 40 + 35)), Qt::white));
  // The label: its yellow box, and its dark text only inside the box.
  const QRect box(band + QPoint(200, 10), QSize(200, 40));
  EXPECT_TRUE(IsNear(page.pixel(box.topLeft() + QPoint(2, 2)), QColor(255, 255, 0)));
  EXPECT_TRUE(IsNear(page.pixel(box.bottomRight() - QPoint(2, 2)), QColor(255, 255, 0)));
  EXPECT_TRUE(IsNear(page.pixel(box.topRight() + QPoint(5, 5)), Qt::white));
  EXPECT_TRUE(IsNear(page.pixel(box.bottomLeft() + QPoint(5, 5)), Qt::white));
  // Every dark pixel within 20 units around the box goes into one bounding rectangle, which must
  // then lie inside the box.
  QRect text;
  for (int y = box.top() - 20; y <= box.bottom() + 20; ++y)
    for (int x = box.left() - 20; x <= box.right() + 20; ++x)
      if (IsNear(page.pixel(x, y), Qt::black, 90)) text |= QRect(x, y, 1, 1);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(box.contains(text)) << text.x() << "," << text.y() << " " << text.width() << "x"
                                  << text.height();
  EXPECT_LE(text.left() - box.left(), 10);  // left-aligned
  EXPECT_GE(text.width(), 40);              // four bold capitals of 18 points
  EXPECT_GE(text.height(), 12);
}

// The 100-unit footer leaves the detail band the rows from 48 to 975; the 2000-unit black block
// must not show in the footer area.
TEST(ReportRenderTest, BandCutAtThePageEndDrawsNothingBelowIt) {
  TQuickRep r;
  ReportBand* footer = r.CreateBand(TReportBandKind::PageFooter, "PageFooterBand1");
  footer->Height = 100;
  ReportBand* detail = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  detail->Height = 2000;
  auto* shape = detail->AddShape("Block");
  shape->Width = 698;
  shape->Height = 2000;
  shape->PenWidth = 0;
  shape->BrushColor = TColor::FromRgb(0, 0, 0);
  ASSERT_TRUE(r.Prepare());
  ASSERT_EQ(r.PageCount(), 1);
  const QImage page = r.RenderPage(0);
  // The band may use 48 .. 975 (footer from 975 to 1075).
  EXPECT_TRUE(IsNear(page.pixel(300, 970), Qt::black));
  EXPECT_TRUE(IsNear(page.pixel(300, 980), Qt::white));
}

// With AutoSize and left alignment the label keeps its Left of 100 and narrows to its text, which
// is narrower than 300 at 20 points.
TEST(ReportLabelTest, AutoSizeFollowsTheTextAndRightAlignedLabelsKeepTheirRightEdge) {
  ReportLabel l("L");
  l.Left = 100;
  l.Width = 300;
  l.Caption = "Januar 2025";
  l.Font.setPointSize(20);
  l.AutoSize = true;
  const QRect small = l.BoundsRect();
  EXPECT_EQ(small.left(), 100);
  EXPECT_GT(small.width(), 50);
  EXPECT_LT(small.width(), 300);
  l.Font.setPointSize(40);
  EXPECT_GT(l.BoundsRect().width(), small.width());
  // Right alignment keeps the right edge at 100 + 300 - 1 = 399 while the width follows the text.
  l.Alignment = TReportAlignment::Right;
  EXPECT_EQ(l.BoundsRect().right(), QRect(100, 0, 300, 1).right());

  // Outside a run the page-number element takes the size of its caption plus page 1, matching a
  // plain label reading "Seite 1".
  ReportPageNumber n("QRSysData2");
  n.Caption = "Seite ";
  n.AutoSize = true;
  n.Font.setPointSize(10);
  ReportLabel same("X");
  same.Caption = "Seite 1";
  same.AutoSize = true;
  same.Font.setPointSize(10);
  EXPECT_EQ(n.BoundsRect().size(), same.BoundsRect().size());
}

TEST(ReportImageTest, UnreadablePictureFileLeavesAnEmptyImage) {
  QTemporaryDir dir;
  const QString bad = dir.filePath("_PRINT_x.jpg");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A few leading bytes followed by text: the name and start look like a picture, but the content
  // cannot be decoded.
  f.write("\xFF\xD8\xFF\xE0 not really a picture");
  f.close();
  ReportImage img("QRImage1");
  // A picture is set first so the test can show that a failed load clears it.
  img.SetPicture(QImage(10, 10, QImage::Format_RGB32));
  EXPECT_FALSE(img.LoadFromFile(bad));
  EXPECT_TRUE(img.Picture().isNull());
  // A missing file also fails.
  EXPECT_FALSE(img.LoadFromFile(dir.filePath("missing.jpg")));

  QImage good(64, 48, QImage::Format_RGB32);
  good.fill(Qt::green);
  // Saved as PNG under a JPEG name: read by its content.
  ASSERT_TRUE(good.save(dir.filePath("good.jpg"), "PNG"));
  EXPECT_TRUE(img.LoadFromFile(dir.filePath("good.jpg")));
  EXPECT_EQ(QSize(img.Width, img.Height), QSize(64, 48));

  // A good picture with a (sparse) tail beyond the decoder's file limit is refused unread, the
  // same way the program's picture loading refuses it.
  const QString huge = dir.filePath("huge.png");
  ASSERT_TRUE(good.save(huge, "PNG"));
  {
    QFile tail(huge);
    // Growing the file by one byte past kMaxImageFileBytes puts it over the size limit without
    // writing that data.
    ASSERT_TRUE(tail.resize(kMaxImageFileBytes + 1));
  }
  // The shared picture loader and the element's loader both refuse the file, and the element is
  // left without a picture.
  EXPECT_FALSE(LoadImageFile(huge).ok());
  EXPECT_FALSE(img.LoadFromFile(huge));
  EXPECT_TRUE(img.Picture().isNull());
}

// Pages 2 to 3 of four are printed, so the PDF has two pages, both A4 in points.
TEST(ReportPrintTest, PrintsTheChosenPageRange) {
  QTemporaryDir dir;
  CountingReport cr(4, 600);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 3);
  ASSERT_TRUE(cr.report.Print(printer));
  const QList<QSizeF> sizes = PdfPageSizes(dir.filePath("printed.pdf"));
  ASSERT_EQ(sizes.size(), 2);
  EXPECT_NEAR(sizes[0].width(), 595, 0.6);
  EXPECT_NEAR(sizes[0].height(), 842, 0.6);
}

// The report has four pages, so 5 to 7 lies outside it; Print fails before opening the output, and
// the message names both the range and the page count.
TEST(ReportPrintTest, ARangeOutsideTheReportStartsNoJob) {
  QTemporaryDir dir;
  CountingReport cr(4, 600);
  cr.report.Language = 2;
  ASSERT_TRUE(cr.report.Prepare());
  ASSERT_EQ(cr.report.PageCount(), 4);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(5, 7);
  EXPECT_FALSE(cr.report.Print(printer));
  EXPECT_FALSE(QFile::exists(dir.filePath("printed.pdf")));  // the job never began
  EXPECT_TRUE(cr.report.LastError().contains("5 to 7")) << cr.report.LastError().toStdString();
  EXPECT_TRUE(cr.report.LastError().contains("4 page")) << cr.report.LastError().toStdString();
  // The last page alone is still in range.
  printer.setFromTo(4, 9);
  EXPECT_TRUE(cr.report.Print(printer));
  EXPECT_EQ(PdfPageSizes(dir.filePath("printed.pdf")).size(), 1);
}

// A printer system that starts a job, takes the pages and then cannot finish the job, without
// telling why (as a print server that drops the job does); or one that cannot start a job.
class FailingPrintEngine : public QPrintEngine, public QPaintEngine {
 public:
  // `starts` decides whether a job can begin; end() always reports failure and gives no reason.
  explicit FailingPrintEngine(bool starts) : starts_(starts) {}
  // QPrintEngine
  void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { properties_[key] = value; }
  QVariant property(PrintEnginePropertyKey key) const override {
    if (key == PPK_Resolution) return 300;
    return properties_.value(key);
  }
  bool newPage() override { return true; }
  bool abort() override { return true; }
  // Answers like an A4 page at 300 dpi: 2480 by 3508 device pixels, 210 by 297 mm.
  int metric(QPaintDevice::PaintDeviceMetric m) const override {
    switch (m) {
      case QPaintDevice::PdmWidth: return 2480;
      case QPaintDevice::PdmHeight: return 3508;
      case QPaintDevice::PdmDpiX:
      case QPaintDevice::PdmDpiY:
      case QPaintDevice::PdmPhysicalDpiX:
      case QPaintDevice::PdmPhysicalDpiY: return 300;
      case QPaintDevice::PdmWidthMM: return 210;
      case QPaintDevice::PdmHeightMM: return 297;
      case QPaintDevice::PdmDepth: return 32;
      case QPaintDevice::PdmNumColors: return INT_MAX;
      case QPaintDevice::PdmDevicePixelRatio: return 1;
      case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    // Any metric not listed above reads as 0.
    return 0;
  }
  QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
  // QPaintEngine
  bool begin(QPaintDevice*) override { return starts_; }
  // Always false, so a print that got through every page still fails at the end.
  bool end() override { return false; }
  void updateState(const QPaintEngineState&) override {}
  // Drawing does nothing; only whether begin and end succeed matters to the tests.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }

 private:
  bool starts_;
  QHash<int, QVariant> properties_;
};

class FailingPrinter : public QPrinter {
 public:
  // One member object serves as both the print engine and the paint engine of this printer.
  explicit FailingPrinter(bool starts) : engine_(starts) { setEngines(&engine_, &engine_); }

 private:
  FailingPrintEngine engine_;
};

// A print that fails says so in the report's language, also when the printer system gives no
// reason: never an empty message, never empty brackets where the reason would stand.
TEST(ReportPrintTest, AFailedPrintAlwaysSaysWhatFailed) {
  // Each case gives a language number, whether the job starts, and the exact message expected.
  const struct {
    int language;
    bool starts;
    const char* message;
  } cases[] = {
      {2, true, "The print job could not be finished."},
      {1, true, "Der Druckauftrag konnte nicht abgeschlossen werden."},
      {5, true, "Le travail d'impression n'a pas pu \u00eatre termin\u00e9."},
      {2, false, "The printer could not be started."},
      {3, false, "No se pudo iniciar la impresora."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A fresh report per case, so no error from an earlier case can carry over.
    CountingReport cr(2, 600);
    cr.report.Language = c.language;
    FailingPrinter printer(c.starts);
    EXPECT_FALSE(cr.report.Print(printer));
    EXPECT_EQ(cr.report.LastError(), QString::fromUtf8(c.message));
  }
}

// A title of height 0 does not place its label. A header element may still reach past its band's
// edges.
TEST(ReportPaginationTest, BandOfNoHeightShowsNothingButElementsMayReachOutsideOthers) {
  TQuickRep r;
  ReportBand* title = r.CreateBand(TReportBandKind::Title, "TitleBand1");
  title->Height = 0;
  title->AddLabel("HeaderQRLabel")->Caption = "no title";
  ReportBand* header = r.CreateBand(TReportBandKind::PageHeader, "PageHeaderBand1");
  header->Height = 40;
  // Offset by -30 from the band origin (48, 48), the shape covers 18..776 across and 18..1103
  // down. That takes in (20, 20) and (400, 1100) but not (10, 10).
  auto* background = header->AddShape("QRImageBackground");
  background->Left = -30;
  background->Top = -30;
  background->Width = 698 + 60;
  background->Height = 1085;
  background->PenWidth = 0;
  background->BrushColor = TColor::FromRgb(200, 200, 200);
  // One detail band of 481 units, so the run has a body below the header.
  r.CreateBand(TReportBandKind::Detail, "DetailBand1")->Height = 481;
  ASSERT_TRUE(r.Prepare());
  EXPECT_EQ(BandTops(r, "HeaderQRLabel"), (QList<QList<int>>{{}}));
  const QImage page = r.RenderPage(0);
  EXPECT_TRUE(IsNear(page.pixel(20, 20), QColor(200, 200, 200), 5));      // above the header band
  EXPECT_TRUE(IsNear(page.pixel(400, 1100), QColor(200, 200, 200), 5));   // below the page's body
  EXPECT_TRUE(IsNear(page.pixel(10, 10), Qt::white, 5));
}

// A callback ends the run with a reason (Abort) or by throwing: either way the run keeps no
// pages, nothing escapes, and the reason is what the user reads.
TEST(ReportPaginationTest, AFailingCallbackEndsTheRunWithItsReason) {
  CountingReport cr(3, 600);
  cr.report.Language = 2;
  // A successful first run shows that a later failed run also discards pages that already existed.
  ASSERT_TRUE(cr.report.Prepare());
  cr.report.OnNeedData = [](TQuickRep&, bool&) { throw std::runtime_error("missing month table"); };
  EXPECT_FALSE(cr.report.Prepare());
  EXPECT_FALSE(cr.report.IsPrepared());
  EXPECT_EQ(cr.report.PageCount(), 0);
  EXPECT_EQ(cr.report.LastError(), "The report was stopped by an error: missing month table");

  int calls = 0;
  // Abort on the second call stops the run at once. A second Abort does not replace the first
  // reason.
  cr.report.OnNeedData = [&](TQuickRep& r, bool& more) {
    more = true;
    if (++calls == 2) {
      r.Abort("File not found: /w/KAL_02.txt");
      r.Abort("a second reason is not kept");
    }
  };
  EXPECT_FALSE(cr.report.Prepare());
  EXPECT_EQ(calls, 2);  // the run ends at once, no further band is asked for
  EXPECT_EQ(cr.report.PageCount(), 0);
  // Abort ends the run with an error, not as a cancel.
  EXPECT_FALSE(cr.report.Cancelled());
  EXPECT_EQ(cr.report.LastError(), "File not found: /w/KAL_02.txt");

  // Ended before any band: in the before-print event.
  cr.report.OnBeforePrint = [](TQuickRep& r) { r.Abort("no layout"); };
  // Abort in the before-print handler ends the run before any band is requested, so calls stays 0.
  calls = 0;
  EXPECT_FALSE(cr.report.Prepare());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(cr.report.LastError(), "no layout");

  // The next run starts clean.
  cr.report.OnBeforePrint = nullptr;
  // With no before-print handler served is never reset, so this handler counts with calls: two
  // bands of 600, one per page.
  cr.report.OnNeedData = [&](TQuickRep&, bool& more) { more = calls++ < 2; };
  calls = 0;
  EXPECT_TRUE(cr.report.Prepare());
  EXPECT_EQ(cr.report.PageCount(), 2);
}

TEST(ReportImageTest, PagesKeepFilePicturesAsTheirFileAndDrawThemLater) {
  QTemporaryDir dir;
  // Two 40 by 30 pictures of different colour, so each page can show which one it kept.
  QImage red(40, 30, QImage::Format_RGB32), blue(40, 30, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  blue.fill(QColor(0, 0, 255));
  // The red picture is saved to a file, and the first band loads it from there.
  const QString path = dir.filePath("_PRINT_a.png");
  ASSERT_TRUE(red.save(path, "PNG"));

  CountingReport cr(2, 600);
  auto* image = cr.detail->AddImage("QRImage1");
  cr.report.OnNeedData = [&](TQuickRep&, bool& more) {
    more = cr.served < cr.count;
    if (!more) return;
    // The first band's picture comes from the file, the second is set directly.
    if (cr.served == 0) ASSERT_TRUE(image->LoadFromFile(path));
    else image->SetPicture(blue);
    ++cr.served;
  };
  ASSERT_TRUE(cr.report.Prepare());
  // The image is the band's only element, so it is the first element placed on page 1.
  const auto* kept = dynamic_cast<const ReportImage*>(cr.report.Pages()[0].elements[0].element.get());
  ASSERT_NE(kept, nullptr);
  // A page keeps a picture loaded from file without its decoded image, but still with its size.
  EXPECT_TRUE(kept->Picture().isNull());  // not held decoded
  EXPECT_EQ(QSize(kept->Width, kept->Height), QSize(40, 30));
  // Overwriting the file after the run does not change the page.
  ASSERT_TRUE(blue.save(path, "PNG"));
  // Point (68, 63) lies inside the 40 by 30 picture placed at the band origin (48, 48).
  EXPECT_TRUE(IsNear(cr.report.RenderPage(0).pixel(48 + 20, 48 + 15), QColor(255, 0, 0), 5));
  EXPECT_TRUE(IsNear(cr.report.RenderPage(1).pixel(48 + 20, 48 + 15), QColor(0, 0, 255), 5));
}
