// What the print templates rely on in a run: bands of no height, bands taller than a page,
// progress and cancelling, a PDF that cannot be written completely, the resolution pictures are
// kept at, and the fonts the layouts name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <cerrno>
#include <functional>

#include "support/FileSizeLimit.h"
#include "support/ReportTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/FileReplacement.h"
#include "platform/report/QuickRep.h"

namespace {

// A list report like the picture templates build it: a title band, a detail band whose height
// each band sets, a footer of 24.
struct ListReport {
  TQuickRep report;
  ReportBand* title;
  ReportBand* detail;
  ReportBand* footer;
  ReportShape* block;
  QList<int> heights;
  int served = 0;

  explicit ListReport(QList<int> bandHeights) : heights(std::move(bandHeights)) {
    title = report.CreateBand(TReportBandKind::Title, "TitleBand1");
    title->Height = 0;
    title->AddLabel("HeaderQRLabel");
    footer = report.CreateBand(TReportBandKind::PageFooter, "PageFooterBand1");
    footer->Height = 24;
    footer->AddPageNumber("QRSysData2");
    detail = report.CreateBand(TReportBandKind::Detail, "DetailBand1");
    block = detail->AddShape("QRImage1");
    block->PenWidth = 0;
    block->BrushColor = TColor::FromRgb(0, 0, 0);
    report.OnBeforePrint = [this](TQuickRep&) { served = 0; };
    report.OnNeedData = [this](TQuickRep&, bool& more) {
      more = served < heights.size();
      if (!more) return;
      detail->Height = heights[served++];
      block->Width = 600;
      block->Height = detail->Height;
    };
  }

  QList<int> PagesOfBands() const {
    QList<int> pages;
    for (const TReportPage& p : report.Pages())
      for (const TPlacedElement& e : p.elements)
        if (e.element->Name == "QRImage1") pages << p.number;
    return pages;
  }
};

// A photograph-like picture: smooth gradients with some detail, so it does not compress to
// nothing.
QImage Photo(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = qRgb((x * 255 / w) ^ (y & 31), (y * 255 / h), ((x + y) * 7) & 255);
  }
  return img;
}

}  // namespace

// The picture templates keep a title band of no height when there is no title: it takes no
// place, so a first band taller than the rest of page 1 still starts on page 1.
TEST(ReportRunTest, ABandOfNoHeightTakesNoPlaceAndStartsNoPage) {
  // A4: 1027 units inside the margins, 1003 above the footer.
  ListReport list({1000, 1000, 400});
  ASSERT_TRUE(list.report.Prepare());
  EXPECT_EQ(list.PagesOfBands(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(list.report.PageCount(), 3);
  const TReportPage& first = list.report.Pages()[0];
  for (const TPlacedElement& e : first.elements)
    if (e.element->Name == "QRImage1") {
      EXPECT_EQ(e.bandOrigin.y(), 48);
    }

  // With a title of some height the same band moves to page 2 below a page with the title.
  list.title->Height = 240;
  ASSERT_TRUE(list.report.Prepare());
  EXPECT_EQ(list.PagesOfBands(), (QList<int>{2, 3, 4}));
}

// A band taller than the free height of an empty page is printed shrunk to that height (and
// centred across the band), never cut: on the rendered page its lowest row ends above the
// footer and the footer area stays white.
TEST(ReportRunTest, ABandTallerThanAnEmptyPageIsShrunkToFit) {
  ListReport list({1032, 300});
  ASSERT_TRUE(list.report.Prepare());
  ASSERT_EQ(list.report.PageCount(), 2);
  const TPlacedElement* placed = nullptr;
  for (const TPlacedElement& e : list.report.Pages()[0].elements)
    if (e.element->Name == "QRImage1") placed = &e;
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(placed->scale, 1003.0 / 1032.0, 1e-9);
  EXPECT_TRUE(placed->clip.isNull());

  const QImage page = list.report.RenderPage(0);
  const int bandLeft = 48 + int(std::lround(698 * (1 - placed->scale) / 2));
  const int shrunkWidth = int(600 * placed->scale);
  const int x = bandLeft + shrunkWidth / 2;
  EXPECT_EQ(qGray(page.pixel(x, 48)), 0);
  EXPECT_EQ(qGray(page.pixel(x, 1049)), 0);       // the band's last row, just above the footer
  EXPECT_EQ(qGray(page.pixel(x, 1052)), 255);     // the footer's area is free
  EXPECT_EQ(qGray(page.pixel(bandLeft - 2, 500)), 255);
  EXPECT_EQ(qGray(page.pixel(bandLeft + 2, 500)), 0);
  EXPECT_EQ(qGray(page.pixel(bandLeft + shrunkWidth + 2, 500)), 255);

  // A band that fits keeps its size.
  ListReport fits({1003});
  ASSERT_TRUE(fits.report.Prepare());
  for (const TPlacedElement& e : fits.report.Pages()[0].elements) EXPECT_EQ(e.scale, 1.0);
}

// The progress callback sees every band with the pages so far; answering false ends the run
// with nothing kept and no message for the user to read.
TEST(ReportRunTest, ProgressReportsBandsAndPagesAndCanCancel) {
  ListReport list({600, 600, 600, 600, 600});
  QList<QPair<int, int>> seen;
  list.report.OnProgress = [&](TQuickRep&, const TReportRunState& s) {
    seen << qMakePair(s.DetailBands, s.Pages);
    return true;
  };
  ASSERT_TRUE(list.report.Prepare());
  EXPECT_EQ(seen, (QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));

  seen.clear();
  list.report.Language = 2;
  list.report.OnProgress = [&](TQuickRep&, const TReportRunState& s) {
    seen << qMakePair(s.DetailBands, s.Pages);
    return s.DetailBands < 3;
  };
  EXPECT_FALSE(list.report.Prepare());
  EXPECT_EQ(seen.size(), 3);
  EXPECT_EQ(list.served, 3);  // no band is asked for after the cancel
  EXPECT_TRUE(list.report.Cancelled());
  EXPECT_EQ(list.report.PageCount(), 0);
  EXPECT_EQ(list.report.LastError(), "The report was cancelled.");
}

// A file system that takes only part of the document, on both roads that write a PDF file: the
// export, and a print to a PDF file that the printer options chose. Each says so in the report's
// language with the system's reason, the old file keeps its bytes and no temporary file is left
// behind; with room, the same road replaces the file with the whole document.
TEST(ReportRunTest, APdfThatCannotBeWrittenCompletelyKeepsTheOldFile) {
  const struct {
    const char* road;
    std::function<bool(TQuickRep&, const QString&)> write;
    int pages;  // the pages the whole document has
  } roads[] = {
      {"export", [](TQuickRep& report, const QString& target) { return report.ExportToFilter({target}); }, 2},
      {"print to a PDF file",
       [](TQuickRep& report, const QString& target) {
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(target);
         return report.Print(printer);
       },
       2},
      {"print of one page to a PDF file",
       [](TQuickRep& report, const QString& target) {
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(target);
         printer.setPrintRange(QPrinter::PageRange);
         printer.setFromTo(2, 2);
         return report.Print(printer);
       },
       1},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    QTemporaryDir dir;
    const QString target = dir.filePath("album.pdf");
    const QByteArray old = "%PDF-1.4 the album of last week\n";
    {
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(old);
    }
    ListReport list({500, 500, 500, 500});
    auto* picture = list.detail->AddImage("Photo");
    picture->SetPicture(Photo(400, 300));
    list.report.Language = 1;
    ASSERT_TRUE(list.report.Prepare());
    {
      FileSizeLimit limit(16 * 1024);
      EXPECT_FALSE(road.write(list.report, target));
    }
    EXPECT_TRUE(list.report.LastError().startsWith("Die PDF-Datei " + target + " konnte nicht vollständig"))
        << list.report.LastError().toStdString();
    EXPECT_TRUE(list.report.LastError().contains("(" + SystemErrorText(EFBIG) + ")"))
        << list.report.LastError().toStdString();
    EXPECT_TRUE(list.report.LastError().endsWith("Eine vorhandene Datei dieses Namens bleibt unverändert."))
        << list.report.LastError().toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"album.pdf"});

    ASSERT_TRUE(road.write(list.report, target)) << list.report.LastError().toStdString();
    EXPECT_EQ(PdfPageSizes(target).size(), road.pages);
  }
}

// An export into a folder that does not exist writes nothing at all: in each of the five languages
// the message says the file could not be written, with the system's reason, and not that it could
// not be written completely, which is what a write that fails on the way says. Where no file of
// that name was there, no message speaks of one being left unchanged.
TEST(ReportRunTest, AnExportThatWroteNothingDoesNotSayItWasIncomplete) {
  const struct {
    int language;
    const char* nothing;     // the beginning of the message when nothing was written
    const char* completely;  // the word of the message when a write failed on the way
    const char* existing;    // the sentence about a file already there
  } cases[] = {
      {1, "Die PDF-Datei %1 konnte nicht geschrieben werden (%2).", "vollst\u00e4ndig", "vorhandene Datei"},
      {2, "The PDF file %1 could not be written (%2).", "completely", "existing file"},
      {3, "No se pudo escribir el archivo PDF %1 (%2).", "completo", "archivo existente"},
      {4, "Impossibile scrivere il file PDF %1 (%2).", "completamente", "file esistente"},
      {5, "Le fichier PDF %1 n'a pas pu \u00eatre \u00e9crit (%2).", "enti\u00e8rement", "fichier existant"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    QTemporaryDir dir;
    ListReport list({500, 500, 500, 500});
    list.detail->AddImage("Photo")->SetPicture(Photo(400, 300));
    list.report.Language = c.language;
    ASSERT_TRUE(list.report.Prepare());
    const QString missing = dir.filePath("missing/album.pdf");
    EXPECT_FALSE(list.report.ExportToFilter({missing}));
    EXPECT_EQ(list.report.LastError(), QString::fromUtf8(c.nothing).arg(missing, SystemErrorText(ENOENT)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));

    const QString target = dir.filePath("album.pdf");
    {
      FileSizeLimit limit(16 * 1024);
      EXPECT_FALSE(list.report.ExportToFilter({target}));
    }
    EXPECT_TRUE(list.report.LastError().contains(QString::fromUtf8(c.completely))) << list.report.LastError().toStdString();
    EXPECT_TRUE(list.report.LastError().contains("(" + SystemErrorText(EFBIG) + ")"));
    EXPECT_FALSE(list.report.LastError().contains(QString::fromUtf8(c.existing))) << list.report.LastError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
  }
}

// A stretched photograph is kept at 300 pixels to the inch of its printed size; a picture drawn
// one pixel to a report unit (every prepared template picture) keeps its file's bytes.
TEST(ReportRunTest, PicturesAreKeptAtTheResolutionTheyPrintAt) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big.jpg");
  const QString small = dir.filePath("_PRINT_small.jpg");
  ASSERT_EQ(SaveImageFile(Photo(4000, 3000), big, 23, 24, 4), 1);
  ASSERT_EQ(SaveImageFile(Photo(495, 330), small, 23, 24, 4), 1);

  TQuickRep r;
  ReportBand* d = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  d->Height = 700;
  auto* stretched = d->AddImage("QRImageBackground");
  stretched->AutoSize = false;
  stretched->Stretch = true;
  stretched->Width = 400;
  stretched->Height = 300;
  ASSERT_TRUE(stretched->LoadFromFile(big));
  auto* placed = d->AddImage("QRImage1");
  placed->Top = 320;
  ASSERT_TRUE(placed->LoadFromFile(small));
  EXPECT_EQ(stretched->PrintPixelSize(), QSize(1250, 938));
  EXPECT_EQ(placed->PrintPixelSize(), QSize(495, 330));

  int pages = 0;
  r.OnNeedData = [&](TQuickRep&, bool& more) { more = pages++ < 6; };
  ASSERT_TRUE(r.Prepare());
  ASSERT_EQ(r.PageCount(), 6);
  for (const TPlacedElement& e : r.Pages()[0].elements) {
    const auto* img = dynamic_cast<const ReportImage*>(e.element.get());
    ASSERT_NE(img, nullptr);
    QFile source(img->Name == "QRImage1" ? small : big);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = img->EncodedBytes();
    if (img->Name == "QRImage1") {
      EXPECT_EQ(bytes, source.readAll());
    } else {
      ImageFileInfo info;
      ASSERT_TRUE(ReadImageInfo(bytes, &info, nullptr));
      EXPECT_EQ(QSize(info.width, info.height), QSize(1250, 938));
    }
  }
  const QString pdf = dir.filePath("six.pdf");
  ASSERT_TRUE(r.ExportToFilter({pdf})) << r.LastError().toStdString();
  // Six photographs of 12 megapixels each would need far more than this.
  EXPECT_LT(QFileInfo(pdf).size(), 6 * 1024 * 1024);
  const QImage page = r.RenderPage(0);
  EXPECT_NE(page.pixel(48 + 200, 48 + 150), qRgb(255, 255, 255));  // the picture is drawn
}

// The families the layouts name are drawn with shipped families of close widths.
TEST(ReportRunTest, LayoutFontNamesMapToShippedFamilies) {
  struct Case {
    const char* asked;
    const char* family;
    bool heavy;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans", false},        {"arial", "Liberation Sans", false},
      {"Arial Black", "DejaVu Sans", true},       {"Verdana", "DejaVu Sans", false},
      {"Tahoma", "DejaVu Sans Condensed", false}, {"MS Sans Serif", "Liberation Sans", false},
      {"Microsoft San Serif", "Liberation Sans", false},
      {"Times New Roman", "Liberation Serif", false},
  };
  for (const Case& c : cases) {
    QFont asked(QString::fromLatin1(c.asked));
    asked.setPointSize(12);
    const QFont drawn = ReportFontForDrawing(asked);
    EXPECT_EQ(drawn.family(), c.family) << c.asked;
    EXPECT_EQ(drawn.weight() >= QFont::Bold, c.heavy) << c.asked;
    EXPECT_EQ(drawn.pixelSize(), 16) << c.asked;  // 12 pt at 96 units to the inch
    // The family is installed: the font the system resolves is the one asked for.
    EXPECT_EQ(QFontInfo(drawn).family(), c.family) << c.asked;
  }
  // A name without a mapping is kept; a bold Arial stays bold.
  EXPECT_EQ(ReportFontForDrawing(QFont("DejaVu Serif")).family(), "DejaVu Serif");
  QFont bold("Arial");
  bold.setBold(true);
  EXPECT_TRUE(ReportFontForDrawing(bold).bold());
  // Condensed runs narrower than the regular cut, the heavy cut wider.
  QFont verdana("Verdana"), tahoma("Tahoma"), black("Arial Black"), arial("Arial");
  const auto width = [](const QFont& f) {
    return QFontMetrics(ReportFontForDrawing(f)).horizontalAdvance("January 2025");
  };
  EXPECT_LT(width(tahoma), width(verdana));
  EXPECT_GT(width(black), width(arial));
}
