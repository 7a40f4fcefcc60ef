#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PrintTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/TextFiles.h"
#include "printing/fQRBildMFormA4.h"
#include "printing/fQRBildMFormA5.h"
#include "printing/fQRBildMFormCard9x13.h"
#include "printing/fQRBildMFormLetterUS.h"
#include "printing/fQRBildMFormThumbnails.h"
#include "printing/fQRBildMFormThumbnailsLetterUS.h"

namespace {

// A work folder with working copies drawn by the test.
struct WorkFolder : PrintWorkFolder {
  // Working copies "Photo<n>.jpg" of the given sizes; entries "Photo<n>.jpg|Text <n>".
  QStringList AddPictures(const QList<QSize>& sizes) {
    QStringList entries;
    for (int i = 0; i < sizes.size(); ++i) {
      const QString name = QStringLiteral("Photo%1.jpg").arg(i + 1);
      EXPECT_TRUE(WriteWorkingCopy(path + name, sizes[i].width(), sizes[i].height(), i));
      entries << name + QStringLiteral("|Text %1").arg(i + 1);
    }
    return entries;
  }
};

// The page numbers (from 1) the detail bands were printed on.
QList<int> PagesOfBands(const TQuickRep& r, const QString& marker = "QRImage1") {
  QList<int> pages;
  for (const TReportPage& p : r.Pages())
    for (const TPlacedElement& e : p.elements)
      if (e.element->Name == marker) pages << p.number;
  return pages;
}

// The elements a page shows, by name, in their printed state.
template <class T>
QList<const T*> Printed(const TQuickRep& r, int page, const QString& name) {
  QList<const T*> found;
  for (const TPlacedElement& e : r.Pages()[size_t(page)].elements)
    if (e.element->Name == name) found << dynamic_cast<const T*>(e.element.get());
  return found;
}

int PdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(f.readAll().count("/Type /Page\n"));
}

}  // namespace

// --- sizes ---

TEST(PictureListPlanTest, ListAndAlbumPicturesOnA4) {
  struct Case {
    const char* what;
    QSize source;
    int size;
    bool fit, album, texts;
    QSize resize;
    bool turn;
    QSize picture;
    int left, top, band, label2Top, nextSize;
  };
  const Case cases[] = {
      {"list 9 x 13 with texts", {3000, 2000}, 495, false, false, true, {495, 330}, false, {495, 330}, 0, 18, 380, 350, 495},
      {"list 9 x 13 without texts", {3000, 2000}, 495, false, false, false, {495, 330}, false, {495, 330}, 0, 18, 350, 350, 495},
      {"DIN A4 fit, texts off", {3000, 2000}, 982, true, false, false, {982, 655}, true, {655, 982}, 0, 22, 1002, 1002, 982},
      {"DIN A4 fit, texts on: made to fit above the footer", {3000, 2000}, 982, true, false, true, {953, 635}, true, {635, 953}, 0, 22, 1003, 973, 975},
      {"DIN A4 fit, the following entries", {3000, 2000}, 975, true, false, false, {975, 650}, true, {650, 975}, 0, 20, 995, 995, 975},
      {"fit 3 : 4 portrait: no wider than the band", {2250, 3000}, 982, true, false, false, {698, 931}, false, {698, 931}, 0, 22, 951, 951, 982},
      {"fit portrait that fits", {2000, 3000}, 982, true, false, false, {655, 982}, false, {655, 982}, 0, 22, 1002, 1002, 982},
      {"custom 19 cm: no wider than the band", {3000, 2000}, 723, false, false, false, {698, 465}, false, {698, 465}, 0, 18, 485, 485, 723},
      {"album landscape", {3000, 2000}, 445, false, true, true, {550, 367}, false, {550, 367}, 74, 57, 481, 424, 445},
      {"album portrait", {2000, 3000}, 445, false, true, true, {290, 435}, false, {290, 435}, 204, 23, 481, 458, 445},
      {"album square: no taller than the band allows", {1000, 1000}, 445, false, true, true, {435, 435}, false, {435, 435}, 131, 23, 481, 458, 445},
  };
  for (const Case& c : cases) {
    TPrintPictureRequest q;
    q.Source = c.source;
    q.Size = c.size;
    q.Fit = c.fit;
    q.Album = c.album;
    q.PrintTexts = c.texts;
    q.FreeHeight = 1003;  // A4 less the footer
    const TPrintPicturePlan p = PlanPrintPicture(LayoutA4(), q);
    EXPECT_EQ(p.Resize, c.resize) << c.what;
    EXPECT_EQ(p.Turn, c.turn) << c.what;
    EXPECT_EQ(p.Picture, c.picture) << c.what;
    EXPECT_EQ(p.PictureLeft, c.left) << c.what;
    EXPECT_EQ(p.PictureTop, c.top) << c.what;
    EXPECT_EQ(p.BandHeight, c.band) << c.what;
    EXPECT_EQ(p.Label2Top, c.label2Top) << c.what;
    EXPECT_EQ(p.NextSize, c.nextSize) << c.what;
  }
  const auto plan = [](bool album, bool centre) {
    TPrintPictureRequest q;
    q.Source = {3000, 2000};
    q.Size = album ? 445 : 495;
    q.Album = album;
    q.Centre = centre;
    return PlanPrintPicture(LayoutA4(), q);
  };
  // The album's file-name label stands 20 above the picture, the text under it spans it.
  const TPrintPicturePlan a = plan(true, false);
  EXPECT_EQ(a.Label3Top, 37);
  EXPECT_EQ(a.Label2Left, 74);
  EXPECT_EQ(a.Label2Width, 550);
  EXPECT_TRUE(a.Label2Centred);
  // Centred lists centre the picture and the name above it.
  const TPrintPicturePlan c = plan(false, true);
  EXPECT_EQ(c.PictureLeft, 101);
  EXPECT_EQ(c.Label3Left, 101);
  EXPECT_EQ(c.Label3Width, 495);
  EXPECT_TRUE(c.Label3Centred);
  EXPECT_FALSE(c.Label2Centred);
}

TEST(PictureListPlanTest, LetterA5ThumbnailsAndCards) {
  EXPECT_EQ(LayoutA4().AlbumBandHeight(), 481);
  EXPECT_EQ(LayoutLetterUS().AlbumBandHeight(), 448);

  TPrintPictureRequest q;
  q.Source = {3000, 2000};
  q.Size = 890;
  q.Fit = true;
  q.PrintTexts = true;
  q.FreeHeight = 936;  // Letter less the footer
  TPrintPicturePlan p = PlanPrintPicture(LayoutLetterUS(), q);
  EXPECT_EQ(p.Picture, QSize(593, 890));
  EXPECT_EQ(p.PictureTop, 30);
  EXPECT_EQ(p.BandHeight, 935);
  EXPECT_EQ(p.Label2Top, 930);
  EXPECT_EQ(p.NextSize, 870);
  q.Fit = false;
  q.Album = true;
  q.Source = {1000, 1000};
  p = PlanPrintPicture(LayoutLetterUS(), q);
  EXPECT_EQ(p.Picture, QSize(402, 402));
  EXPECT_EQ(p.BandHeight, 448);

  // DIN A5: every picture fitted to the size, landscape turned.
  TPrintPictureRequest a5;
  a5.Source = {3000, 2000};
  a5.Size = 600;
  a5.PrintTexts = true;
  a5.FreeHeight = 674;
  p = PlanPrintPicture(LayoutA5(), a5);
  EXPECT_TRUE(p.Turn);
  EXPECT_EQ(p.Picture, QSize(400, 600));
  EXPECT_EQ(p.PictureTop, 18);
  EXPECT_EQ(p.BandHeight, 650);
  EXPECT_EQ(p.NextSize, 600);

  EXPECT_EQ(PlanThumbnail({3000, 2000}, {140, 125}), QSize(140, 93));
  EXPECT_EQ(PlanThumbnail({2000, 3000}, {140, 125}), QSize(83, 125));

  struct Card {
    QSize source;
    QSize picture;
    bool turn;
    int left, top;
  };
  const Card cards[] = {{{3000, 2000}, {326, 489}, true, 7, 0},
                        {{1000, 1000}, {340, 340}, true, 0, 74},
                        {{2000, 3000}, {326, 489}, false, 7, 0}};
  for (const Card& c : cards) {
    const TPrintPicturePlan cp = PlanCardPicture(c.source, {340, 489});
    EXPECT_EQ(cp.Picture, c.picture) << c.source.width();
    EXPECT_EQ(cp.Turn, c.turn) << c.source.width();
    EXPECT_EQ(cp.PictureLeft, c.left) << c.source.width();
    EXPECT_EQ(cp.PictureTop, c.top) << c.source.width();
  }
}

// --- entries and names ---

TEST(PictureListEntriesTest, NamesTextsAndWorkingCopies) {
  TPrintEntry e = ReadPrintEntry(" Beach.PNG | Sun | sea ", QString(), "/w/");
  EXPECT_EQ(e.DisplayName, "Beach.PNG");
  EXPECT_EQ(e.Text, "Sun | sea");
  EXPECT_EQ(e.Path, "/w/Beach_png_ff.jpg");
  EXPECT_EQ(DisplayNameFromWorkCopy(e.Path), "Beach.png");
  // The row's own working name wins over the mapping.
  e = ReadPrintEntry("Beach.JPG|", "Beach.jpg", "/w/");
  EXPECT_EQ(e.Path, "/w/Beach.jpg");
  EXPECT_EQ(e.Text, "");
  e = ReadPrintEntry("Holiday.jpeg", QString(), "/w/");
  EXPECT_EQ(e.Path, "/w/Holiday_jpeg_ff.jpg");
  EXPECT_EQ(DisplayNameFromWorkCopy("/w/Scan_tiff_ff.jpg"), "Scan.tiff");
  EXPECT_EQ(DisplayNameFromWorkCopy("/w/Plain.jpg"), "Plain.jpg");
  EXPECT_EQ(PrintPicturePath("/w/", "Beach.jpg"), "/w/_PRINT_Beach.jpg");
}

// --- runs ---

// Every member writes its pages as a PDF through the delivery and cleans its print pictures.
TEST(PictureListTemplatesTest, EveryMemberWritesItsPagesAsPdf) {
  WorkFolder work;
  const QStringList entries = work.AddPictures({{1200, 800}, {800, 1200}, {900, 900}, {1500, 1000}, {1000, 1500}});
  struct Case {
    std::unique_ptr<TPictureListTemplate> form;
    QString report;
    int pages;
  };
  std::vector<Case> cases;
  auto list = std::make_unique<TQRListA4Form>();
  list->Inputs.Size = 495;
  list->Inputs.PrintTexts = list->Inputs.PrintFileNames = true;
  cases.push_back({std::move(list), "QuickRepA4", 3});  // bands of 380 and 545: 2 + 2 + 1
  auto letter = std::make_unique<TQRListLetterUSForm>();
  letter->Inputs.Size = 445;
  letter->Inputs.Album = letter->Inputs.Shadow = true;
  letter->Inputs.Title = "Summer";
  cases.push_back({std::move(letter), "QuickRepLetterUS", 3});  // 1 + 2 + 2
  auto a5 = std::make_unique<TQRListA5Form>();
  a5->Inputs.Size = 600;
  cases.push_back({std::move(a5), "QuickRepA5", 5});
  cases.push_back({std::make_unique<TQRThumbnailForm>(), "QuickRepThumbnails", 1});
  cases.push_back({std::make_unique<TQRThumbnailFormLetterUS>(), "QuickRepThumbnailsLetterUS", 1});
  auto cards = std::make_unique<TQRBildMFormCard9x13>();
  cards->Inputs.CardWidth = 340;
  cards->Inputs.CardHeight = 489;
  cases.push_back({std::move(cards), "QuickRepFotoCard", 5});
  for (Case& c : cases) {
    TPictureListTemplate& t = *c.form;
    t.Inputs.Entries = entries;
    t.Inputs.WorkDir = work.path;
    t.Inputs.FooterText = "Brivona Studio";
    EXPECT_EQ(t.Report.Name, c.report);
    const QString pdf = work.Deliver(t.Report);
    ASSERT_FALSE(pdf.isEmpty()) << c.report.toStdString() << ": " << work.messages.join('\n').toStdString();
    EXPECT_EQ(t.Report.PageCount(), c.pages) << c.report.toStdString();
    EXPECT_EQ(PdfPages(pdf), c.pages) << c.report.toStdString();
    EXPECT_FALSE(work.Files("_PRINT_*").isEmpty());
    t.DeletePrintFiles();
    EXPECT_TRUE(work.Files("_PRINT_*").isEmpty()) << c.report.toStdString();
    EXPECT_EQ(work.Files("Photo*").size(), 5);  // the working copies stay
    QFile::remove(pdf);
  }
  EXPECT_TRUE(work.messages.isEmpty()) << work.messages.join('\n').toStdString();
}

// An album of three: two on the first page without a title, one below a title. The footer shows
// the product and the date and the page number in the report's language.
TEST(PictureListTemplatesTest, AlbumPagesTitleAndFooter) {
  WorkFolder work;
  TQRListA4Form album;
  album.Inputs.Entries = work.AddPictures({{3000, 2000}, {2000, 3000}, {1000, 1000}});
  album.Inputs.WorkDir = work.path;
  album.Inputs.FooterText = "Brivona Studio";
  album.Inputs.Album = true;
  album.Inputs.Size = 445;
  album.Inputs.PrintTexts = true;
  album.Report.Language = 3;
  ASSERT_TRUE(album.Report.Prepare()) << album.Report.LastError().toStdString();
  EXPECT_EQ(PagesOfBands(album.Report), (QList<int>{1, 1, 2}));
  const auto numbers = Printed<ReportPageNumber>(album.Report, 0, "QRSysData2");
  ASSERT_EQ(numbers.size(), 1);
  EXPECT_EQ(numbers[0]->Caption, "Página ");
  const auto footer = Printed<ReportLabel>(album.Report, 0, "QRLabel1");
  ASSERT_EQ(footer.size(), 1);
  EXPECT_EQ(footer[0]->Caption, "Brivona Studio: " + FooterDateText(QDate::currentDate()));
  // The pictures stand centred in their bands with the text under them.
  const auto images = Printed<ReportImage>(album.Report, 0, "QRImage1");
  ASSERT_EQ(images.size(), 2);
  EXPECT_EQ(QRect(images[0]->Left, images[0]->Top, images[0]->Width, images[0]->Height), QRect(74, 57, 550, 367));
  EXPECT_EQ(QRect(images[1]->Left, images[1]->Top, images[1]->Width, images[1]->Height), QRect(204, 23, 290, 435));
  const auto texts = Printed<ReportLabel>(album.Report, 0, "QRLabel2");
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0]->Caption, "Text 1");
  EXPECT_EQ(texts[0]->Top, 424);

  album.Inputs.Title = "Our summer";
  album.Inputs.Footer = false;
  ASSERT_TRUE(album.Report.Prepare());
  EXPECT_EQ(PagesOfBands(album.Report), (QList<int>{1, 2, 2}));
  EXPECT_EQ(Printed<ReportLabel>(album.Report, 0, "HeaderQRLabel")[0]->Caption, "Our summer");
  EXPECT_EQ(Printed<ReportLabel>(album.Report, 0, "QRLabel1")[0]->Caption, "");
  const auto hidden = Printed<ReportPageNumber>(album.Report, 0, "QRSysData2")[0];
  EXPECT_EQ(hidden->FontColor, clWhite);
  EXPECT_EQ(hidden->Font.pointSize(), 1);
}

// Fitted pictures with texts: the first is prepared for 982, the following ones for 975, and
// each band fits above the footer, so no text under a picture is cut.
TEST(PictureListTemplatesTest, FittedListKeepsEveryBandOnItsPage) {
  WorkFolder work;
  TQRListA4Form list;
  list.Inputs.Entries = work.AddPictures({{3000, 2000}, {3000, 2000}, {2000, 3000}});
  list.Inputs.WorkDir = work.path;
  list.Inputs.Fit = true;
  list.Inputs.Size = 982;
  list.Inputs.PrintTexts = true;
  ASSERT_TRUE(list.Report.Prepare());
  EXPECT_EQ(PagesOfBands(list.Report), (QList<int>{1, 2, 3}));
  const QList<QSize> expected = {{635, 953}, {635, 953}, {635, 953}};
  for (int page = 0; page < 3; ++page) {
    const auto image = Printed<ReportImage>(list.Report, page, "QRImage1")[0];
    EXPECT_EQ(QSize(image->Width, image->Height), expected[page]) << page;
    for (const TPlacedElement& e : list.Report.Pages()[size_t(page)].elements) EXPECT_EQ(e.scale, 1.0);
    const auto text = Printed<ReportLabel>(list.Report, page, "QRLabel2")[0];
    EXPECT_LE(48 + text->Top + 17, 1051) << page;  // above the footer
  }
  // The turned landscape picture stands with its long side down the page.
  const QImage page = list.Report.RenderPage(0);
  EXPECT_NE(page.pixel(48 + 300, 48 + 22 + 900), qRgb(255, 255, 255));
}

// "printprogress.ini" after each band and at the end; the report's Progress alike.
TEST(PictureListTemplatesTest, ProgressFileAfterEveryBand) {
  WorkFolder work;
  TQRListA4Form list;
  list.Inputs.Entries = work.AddPictures({{300, 200}, {300, 200}, {300, 200}, {300, 200}});
  list.Inputs.WorkDir = work.path;
  QStringList seen;
  QList<int> reported;
  list.Report.OnProgress = [&](TQuickRep& r, const TReportRunState&) {
    seen << ReadOneLineFile(work.path + "printprogress.ini", "?");
    reported << r.Progress;
    return true;
  };
  ASSERT_TRUE(list.Report.Prepare());
  seen << ReadOneLineFile(work.path + "printprogress.ini", "?");
  reported << list.Report.Progress;
  EXPECT_EQ(seen, (QStringList{"0", "25", "50", "75", "100"}));
  EXPECT_EQ(reported, (QList<int>{0, 25, 50, 75, 100}));

  // The thumbnail sheet writes after every band and 100 at the end too.
  TQRThumbnailForm sheet;
  sheet.Inputs.Entries = work.AddPictures({{300, 200}, {300, 200}, {300, 200}, {300, 200}, {300, 200}});
  sheet.Inputs.WorkDir = work.path;
  seen.clear();
  sheet.Report.OnProgress = [&](TQuickRep&, const TReportRunState&) {
    seen << ReadOneLineFile(work.path + "printprogress.ini", "?");
    return true;
  };
  ASSERT_TRUE(sheet.Report.Prepare());
  seen << ReadOneLineFile(work.path + "printprogress.ini", "?");
  EXPECT_EQ(seen, (QStringList{"0", "80", "100"}));
}

// Five pictures on a thumbnail sheet: two bands, the second with one picture and three empty
// slots; each thumbnail 140 on its long side, named above when file names are printed.
TEST(PictureListTemplatesTest, ThumbnailSheetFillsFourSlotsABand) {
  WorkFolder work;
  TQRThumbnailFormLetterUS sheet;
  sheet.Inputs.Entries = work.AddPictures({{3000, 2000}, {2000, 3000}, {900, 900}, {1200, 800}, {1600, 1200}});
  sheet.Inputs.Entries[4] = "Beach.PNG|a text";
  ASSERT_TRUE(WriteWorkingCopy(work.path + "Beach_png_ff.jpg", 1600, 1200, 3));
  sheet.Inputs.WorkDir = work.path;
  sheet.Inputs.PrintFileNames = true;
  sheet.Report.Language = 2;
  ASSERT_TRUE(sheet.Report.Prepare()) << sheet.Report.LastError().toStdString();
  ASSERT_EQ(sheet.Report.PageCount(), 1);
  EXPECT_EQ(PagesOfBands(sheet.Report), (QList<int>{1, 1}));
  const auto first = Printed<ReportImage>(sheet.Report, 0, "QRImage1");
  EXPECT_EQ(QRect(first[0]->Left, first[0]->Top, first[0]->Width, first[0]->Height), QRect(24, 28, 140, 93));
  EXPECT_EQ(QSize(first[1]->Width, first[1]->Height), QSize(140, 105));
  const auto second = Printed<ReportImage>(sheet.Report, 0, "QRImage2");
  EXPECT_EQ(QSize(second[0]->Width, second[0]->Height), QSize(83, 125));
  EXPECT_EQ(second[0]->Left, 200);
  EXPECT_TRUE(second[1]->Picture().isNull() && second[1]->EncodedBytes().isEmpty());
  EXPECT_EQ(Printed<ReportLabel>(sheet.Report, 0, "QRLabel3")[1]->Caption, "Beach.png");
  for (const char* empty : {"QRLabel4", "QRLabel5", "QRLabel6"})
    EXPECT_EQ(Printed<ReportLabel>(sheet.Report, 0, empty)[1]->Caption, "") << empty;
  EXPECT_EQ(Printed<ReportLabel>(sheet.Report, 0, "QRLabel4")[0]->Caption, "Photo2.jpg");
  EXPECT_EQ(Printed<ReportPageNumber>(sheet.Report, 0, "QRSysData2")[0]->Caption, "Page ");
}

// Pictures of every shape on both thumbnail sheets: each is as large as its slot lets it be,
// lies within its own band and covers no file name, neither its own nor the one of the picture
// below it in the next band.
TEST(PictureListTemplatesTest, ThumbnailsStayInTheirBandsAndOffTheLabels) {
  struct Shape {
    const char* what;
    QSize source;
    QSize thumbnail;
  };
  const Shape shapes[] = {{"portrait", {2000, 3000}, {83, 125}},  {"landscape", {3000, 2000}, {140, 93}},
                          {"square", {900, 900}, {125, 125}},     {"very tall", {200, 3000}, {8, 125}},
                          {"very wide", {3000, 100}, {140, 5}}};
  // Twice the shapes: ten pictures in three bands, each shape once above another picture.
  QList<QSize> sources;
  for (int round = 0; round < 2; ++round)
    for (const Shape& s : shapes) sources << s.source;

  std::unique_ptr<TPictureListTemplate> sheets[] = {std::make_unique<TQRThumbnailForm>(),
                                                    std::make_unique<TQRThumbnailFormLetterUS>()};
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet->Layout().ReportName.toStdString());
    WorkFolder work;
    sheet->Inputs.Entries = work.AddPictures(sources);
    sheet->Inputs.WorkDir = work.path;
    sheet->Inputs.PrintFileNames = true;
    ASSERT_TRUE(sheet->Report.Prepare()) << sheet->Report.LastError().toStdString();
    const QSize band(sheet->DetailBand1->Width(), sheet->DetailBand1->Height);
    int pictures = 0;
    for (const TReportPage& page : sheet->Report.Pages()) {
      QList<QRect> labels;
      for (const TPlacedElement& e : page.elements)
        if (dynamic_cast<const ReportLabel*>(e.element.get()))
          labels << e.element->BoundsRect().translated(e.bandOrigin);
      for (const TPlacedElement& e : page.elements) {
        const auto* image = dynamic_cast<const ReportImage*>(e.element.get());
        if (!image || (image->Picture().isNull() && image->EncodedBytes().isEmpty())) continue;
        const int index = pictures++;
        const Shape& shape = shapes[index % 5];
        SCOPED_TRACE(shape.what);
        EXPECT_EQ(e.scale, 1.0);
        EXPECT_EQ(QSize(image->Width, image->Height), shape.thumbnail);
        const QRect placed = image->BoundsRect().translated(e.bandOrigin);
        EXPECT_TRUE(QRect(e.bandOrigin, band).contains(placed)) << placed.bottom() << " in band ending at "
                                                                << e.bandOrigin.y() + band.height() - 1;
        for (const QRect& label : labels)
          EXPECT_FALSE(placed.intersects(label)) << "label at " << label.x() << "," << label.y();
      }
    }
    EXPECT_EQ(pictures, 10);
  }
}

// Frame and shadow on the album's pictures: the shadow at the bottom right, the two corner
// squares white on a plain page and grey on a background picture.
TEST(PictureListTemplatesTest, ShadowCornersFollowTheBackground) {
  WorkFolder work;
  ASSERT_TRUE(WriteWorkingCopy(work.path + "bg.jpg", 400, 600, 1));
  for (const bool background : {false, true}) {
    TQRListA4Form album;
    album.Inputs.Entries = work.AddPictures({{1500, 1000}});
    album.Inputs.WorkDir = work.path;
    album.Inputs.Album = album.Inputs.Shadow = true;
    album.Inputs.Size = 445;
    album.Inputs.Background = background ? work.path + "bg.jpg" : QString();
    ASSERT_TRUE(album.Report.Prepare()) << album.Report.LastError().toStdString();
    const DecodedImage print = LoadImageFile(work.path + "_PRINT_Photo1.jpg");
    ASSERT_TRUE(print.ok());
    const QImage& img = print.image;
    ASSERT_EQ(img.size(), QSize(550, 367));
    const int corner = background ? 128 : 255;
    for (const QPoint pt : {QPoint(0, 366), QPoint(1, 365), QPoint(548, 0), QPoint(549, 1)})
      EXPECT_NEAR(qGray(img.pixel(pt)), corner, 12) << background << " " << pt.x() << "," << pt.y();
    EXPECT_NEAR(qGray(img.pixel(549, 200)), 128, 12);  // the shadow at the right
    EXPECT_NEAR(qGray(img.pixel(300, 366)), 128, 12);  // and at the bottom
    EXPECT_NEAR(qGray(img.pixel(200, 0)), 192, 12);    // the silver border
    // The background picture stands behind the page when it exists.
    const auto behind = Printed<ReportImage>(album.Report, 0, "QRImageBackground");
    ASSERT_EQ(behind.size(), 1);
    EXPECT_EQ(!behind[0]->EncodedBytes().isEmpty(), background);
    album.DeletePrintFiles();
  }
}

// A working copy that cannot be read ends the run with its name: no PDF, no print pictures left.
TEST(PictureListTemplatesTest, AnUnreadableWorkingCopyEndsTheRunWithItsName) {
  WorkFolder work;
  TQRListA4Form list;
  list.Inputs.Entries = work.AddPictures({{600, 400}, {600, 400}, {600, 400}});
  list.Inputs.Entries[1] = "Broken.jpg|";
  {
    QFile f(work.path + "Broken.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no picture");
  }
  list.Inputs.WorkDir = work.path;
  list.Report.Language = 2;
  EXPECT_TRUE(work.Deliver(list.Report).isEmpty());
  ASSERT_EQ(work.messages.size(), 1);
  EXPECT_EQ(work.messages[0], "The picture \"Broken.jpg\" could not be read. Nothing was printed.");
  EXPECT_TRUE(work.Files("*.pdf").isEmpty());
  EXPECT_TRUE(work.Files("_PRINT_*").isEmpty());

  // A missing working copy is told the same way.
  work.messages.clear();
  list.Inputs.Entries[1] = "Gone.png|";
  list.Report.Language = 1;
  EXPECT_FALSE(list.Report.Prepare());
  EXPECT_EQ(list.Report.LastError(), "Das Bild \"Gone.png\" konnte nicht gelesen werden. Es wurde nichts gedruckt.");
}
