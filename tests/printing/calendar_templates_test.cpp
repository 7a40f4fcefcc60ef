/*
 * Tests the six calendar report templates, A4 and US Letter for day-row, month-grid and day-strip
 * layouts, in a CalendarRun work folder. That folder already holds German month tables for 2025
 * and test photographs as working copies. It checks how photos are resized and cut per kind, where
 * the band's labels and lines are placed from a layout file or from defaults, and how the month
 * tables fill day and weekday captions. Each template is then run through Deliver to a PDF,
 * including with missing files. The last test reads every shipped layout on both papers and checks
 * that its elements fit the band and the printable area, and that its preview picture and label
 * match.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <cmath>

#include "PrintTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/IniFile.h"
#include "printing/calendar/tables/fKalenderModul.h"
#include "printing/calendar/fQRBildMFormKAL_Horizontal.h"
#include "printing/calendar/fQRBildMFormKAL_HorizontalLetterUS.h"
#include "printing/calendar/fQRBildMFormKAL_Vertical.h"
#include "printing/calendar/fQRBildMFormKAL_VerticalBig.h"
#include "printing/calendar/fQRBildMFormKAL_VerticalBigLetterUS.h"
#include "printing/calendar/fQRBildMFormKAL_VerticalLetterUS.h"

namespace {

// A calendar run's work folder: the month tables of 2025 in German and working copies drawn by
// the test.
struct CalendarRun : PrintWorkFolder {
  CalendarRun() {
    TKalenderForm tables;
    tables.TargetFolder = path;
    // Language 1 writes the German tables that the band checks expect, such as "Februar 2025".
    EXPECT_TRUE(tables.WriteYearFiles(2025, 1));
  }

  QStringList AddPhotos(int count, QSize size) {
    QStringList entries;
    for (int i = 0; i < count; ++i) {
      const QString name = QStringLiteral("Month%1.jpg").arg(i + 1);
      EXPECT_TRUE(WriteWorkingCopy(path + name, size.width(), size.height(), i));
      // Each entry pairs the working copy's name with the German month name; index i gives month i
      // + 1.
      entries << name + "|" + MonthName(1, i + 1);
    }
    return entries;
  }
};

QString LayoutsFolder() { return QStringLiteral(BRIVONA_BIN_DIR "/calender/"); }

// The element's bounds as they are laid out, used for overlap checks.
QRect Rect(const ReportElement* e) { return e->BoundsRect(); }

}  // namespace

// --- photos ---

TEST(CalendarPhotoTest, ResizeAndCutByKind) {
  struct Case {
    const char* what;
    TCalendarKind kind;
    QSize source, frame, resize;
    QRect cut;
  };
  const Case cases[] = {
      {"day row, portrait photo", TCalendarKind::Vertical, {3000, 4000}, {697, 940}, {802, 1068}, {52, 64, 697, 940}},
      {"day row, landscape photo on white", TCalendarKind::Vertical, {3000, 2000}, {697, 940}, {802, 535}, {52, -202, 697, 940}},
      {"month grid, not cut", TCalendarKind::VerticalBig, {3000, 4000}, {697, 940}, {697, 929}, {0, 0, 697, 929}},
      {"month grid, cut to the frame", TCalendarKind::VerticalBig, {2000, 4000}, {697, 700}, {697, 1394}, {0, 347, 697, 700}},
      {"day strip, cut to the frame", TCalendarKind::Horizontal, {3000, 2000}, {940, 697}, {1046, 697}, {53, 0, 940, 697}},
      {"day strip, not cut", TCalendarKind::Horizontal, {2000, 2000}, {940, 697}, {697, 697}, {0, 0, 697, 697}},
  };
  for (const Case& c : cases) {
    const TCalendarPhotoPlan p = PlanCalendarPhoto(c.kind, c.source, c.frame);
    EXPECT_EQ(p.Resize, c.resize) << c.what;
    EXPECT_EQ(p.Cut, c.cut) << c.what;
  }
}

// A landscape photo in a day-row layout: enlarged, cut to the frame, the rows it does not reach
// white; in a day strip it stands centred before the strip.
TEST(CalendarPhotoTest, PrintPicturesOnWhiteAndPlaced) {
  CalendarRun run;
  TQRListKAL_Vertical_Form vertical;
  vertical.Inputs.Entries = run.AddPhotos(1, {3000, 2000});
  vertical.Inputs.WorkDir = run.path;
  // A layout file that does not exist makes the template use its defaults.
  vertical.Inputs.LayoutFile = run.path + "none.ini";
  ASSERT_TRUE(vertical.Report.Prepare()) << vertical.Report.LastError().toStdString();
  // Preparing the report writes the print picture next to the working copy, with a _PRINT_ prefix.
  const DecodedImage print = LoadImageFile(run.path + "_PRINT_Month1.jpg");
  ASSERT_TRUE(print.ok());
  ASSERT_EQ(print.image.size(), QSize(697, 940));
  // A row is white only if it is white at both sampled columns.
  const auto white = [&](int y) { return qGray(print.image.pixel(300, y)) > 250 && qGray(print.image.pixel(20, y)) > 250; };
  EXPECT_TRUE(white(0));
  // With a cut of −202, the photo covers roughly rows 202 to 737 of 940, so the tested rows
  // straddle both edges.
  EXPECT_TRUE(white(194));
  EXPECT_FALSE(white(204));
  EXPECT_FALSE(white(734));
  EXPECT_TRUE(white(745));
  EXPECT_TRUE(white(939));
  EXPECT_EQ(vertical.QRImage1->Top, 0);  // (1025 - 940 - 85) div 2
  EXPECT_EQ(vertical.BKColorQRLabel->Width, 697);

  TQRListKAL_Horizontal_Form horizontal;
  horizontal.Inputs.Entries = vertical.Inputs.Entries;
  horizontal.Inputs.WorkDir = run.path;
  horizontal.Inputs.LayoutFile = run.path + "none.ini";
  ASSERT_TRUE(horizontal.Report.Prepare());
  EXPECT_EQ(QSize(horizontal.QRImage1->Width, horizontal.QRImage1->Height), QSize(940, 697));
  // The strip form shows the photo in its 940 × 697 frame, one unit from the left.
  EXPECT_EQ(horizontal.QRImage1->Left, 1);
}

// --- layout of the band ---

TEST(CalendarBandTest, DayCellsRowsAndMonthLabel) {
  CalendarRun run;
  TQRListKAL_Vertical_Form v;
  v.Inputs.LayoutFile = run.path + "missing.ini";
  v.ReadCalendarLayout();
  // The missing layout is reported exactly once, and the defaults are used.
  ASSERT_EQ(run.messages, QStringList{"File not found: " + run.path + "missing.ini"});
  struct Cells {
    TColor background;
    int d1Left, d1Width, d31Left;
  };
  // On white, day cells start at 0 and are 23 wide. A coloured background insets them by 5 and
  // narrows them to 22, which moves day 31 from 675 to 671.
  for (const Cells& c : {Cells{clWhite, 0, 23, 675}, Cells{TColor::FromRgb(255, 255, 200), 5, 22, 671}}) {
    v.Inputs.BackgroundColor = c.background;
    v.LayoutCalendarBand();
    EXPECT_EQ(v.D[0]->Left, c.d1Left);
    EXPECT_EQ(v.D[0]->Width, c.d1Width);
    EXPECT_EQ(v.D[30]->Left, c.d31Left);
    EXPECT_EQ(v.T[30]->Left, c.d31Left);
    // The weekday row lies 20 above the day row, both below the photo, inside the 85-high
    // background strip from 940.
    EXPECT_EQ(v.D[0]->Top, 1005);
    EXPECT_EQ(v.T[0]->Top, 985);
  }
  EXPECT_EQ(v.DetailBand1->Height, 1025);
  EXPECT_EQ(v.BKColorQRLabel->Top, 940);
  EXPECT_EQ(v.BKColorQRLabel->Height, 85);

  // The month label sits half its size above its top; its shadow a fifteenth of it further.
  struct Month {
    int size, top, offset;
  };
  // Top is 950 minus half the point size: 36 gives 932. The shadow offset is the size divided by
  // 15, rounded, so 28 gives about 1.9, which is 2.
  for (const Month& m : {Month{36, 932, 2}, Month{16, 942, 1}, Month{28, 936, 2}}) {
    v.Inputs.MonthFont.setPointSize(m.size);
    v.LayoutCalendarBand();
    EXPECT_EQ(v.MonthQRLabel->Top, m.top) << m.size;
    EXPECT_EQ(v.MonthShadowQRLabel->Top - v.MonthQRLabel->Top, m.offset) << m.size;
    EXPECT_EQ(v.MonthShadowQRLabel->Left - v.MonthQRLabel->Left, m.offset) << m.size;
  }
  v.Inputs.MonthShadow = false;
  v.LayoutCalendarBand();
  // Without shadow, the shadow label is disabled rather than moved.
  EXPECT_FALSE(v.MonthShadowQRLabel->Enabled);

  // A centred month label stands in the middle of its place whatever the text's width.
  {
    // Writes a layout file of its own, so the shipped ones stay untouched.
    IniFile ini(run.path + "Vertical-7.ini");
    ini.WriteInteger("MONTHLABEL", "Left", 0);
    ini.WriteInteger("MONTHLABEL", "Width", 697);
    ini.WriteString("MONTHLABEL", "Align", "center");
  }
  v.Inputs.LayoutFile = run.path + "Vertical-7.ini";
  v.ReadCalendarLayout();
  v.LayoutCalendarBand();
  for (const char* text : {"Mai 2025", "Septiembre 2025"}) {
    v.MonthQRLabel->Caption = text;
    // 697 wide from 0, so the centre is at 348 for short and long names alike.
    EXPECT_NEAR(v.MonthQRLabel->BoundsRect().center().x(), 348, 1) << text;
  }

  // The day strip: 31 rows over the photo's height, its lines of no size unless asked for.
  TQRListKAL_Horizontal_Form h;
  h.Inputs.LayoutFile = run.path + "missing.ini";
  h.ReadCalendarLayout();
  h.LayoutCalendarBand();
  // In the strip, the 31 day rows are spread over the photo's 697 height: day 31 at 675 and the
  // closing line at 697.
  EXPECT_EQ(h.D[30]->Top, 675);
  EXPECT_EQ(h.QRShape[31]->Top, 697);
  EXPECT_EQ(h.QRShape.size(), 32u);
  // All 32 lines are sized to nothing unless the layout sets LineVisible.
  for (const ReportShape* line : h.QRShape) EXPECT_EQ(QSize(line->Width, line->Height), QSize(0, 0));
  EXPECT_EQ(h.D[0]->Left, 1005);
  EXPECT_EQ(h.T[0]->Left, 985);
  EXPECT_EQ(h.BKColorQRLabel->Left, 940);
  {
    IniFile ini(run.path + "Horizontal-9.ini");
    ini.WriteBool("KALENDER", "LineVisible", true);
  }
  h.Inputs.LayoutFile = run.path + "Horizontal-9.ini";
  h.ReadCalendarLayout();
  h.LayoutCalendarBand();
  // Once visible, a line is as wide as the strip's 85 and 2 high.
  EXPECT_EQ(QSize(h.QRShape[0]->Width, h.QRShape[0]->Height), QSize(85, 2));
}

// US Letter scales the DIN A4 values; the defaults' band is kept inside the printable area.
TEST(CalendarBandTest, LetterScalingAndTheDefaultsKeptOnThePage) {
  CalendarRun run;
  const QString missing = run.path + "missing.ini";
  TQRListKAL_Vertical_FormLetterUS v;
  v.Inputs.LayoutFile = missing;
  v.ReadCalendarLayout();
  // Letter heights are the A4 values times 0.94, rounded: 940 gives 884 and 1005 gives 945.
  EXPECT_EQ(v.Layout().FotoWidth, 714);
  EXPECT_EQ(v.Layout().FotoHeight, 884);
  EXPECT_EQ(v.Layout().DayTop, 945);
  // The default band height is held to 960 so it fits the Letter printable area.
  EXPECT_EQ(v.Layout().DetailBandHeight, 960);  // 1025 x 0.94 = 964 would not fit
  TQRListKAL_Horizontal_FormLetterUS h;
  h.Inputs.LayoutFile = missing;
  h.ReadCalendarLayout();
  EXPECT_EQ(h.Layout().DetailBandWidth, 960);
  EXPECT_EQ(h.Layout().FotoWidth, 884);
  EXPECT_EQ(h.Layout().FotoHeight, 714);
  // The day strip swaps the roles: its band width is limited to 960, and its photo is 884 × 714.
  EXPECT_EQ(h.Layout().MonthTop, 973);

  // A layout file's values are scaled, not clamped.
  {
    IniFile ini(run.path + "Vertical-1.ini");
    ini.WriteInteger("GENERAL", "DetailBandHeight", 1000);
    ini.WriteInteger("MONTHLABEL", "Left", 100);
    ini.WriteString("MONTHLABEL", "Align", "right");
  }
  v.Inputs.LayoutFile = run.path + "Vertical-1.ini";
  v.ReadCalendarLayout();
  // A file's 1000 is scaled to 940 without the 960 limit, and its alignment is taken as written.
  EXPECT_EQ(v.Layout().DetailBandHeight, 940);
  EXPECT_EQ(v.Layout().MonthLeft, 102);
  EXPECT_EQ(v.MonthQRLabel->Alignment, TReportAlignment::Right);
}

// --- filling ---

TEST(CalendarFillTest, MonthTablesFillTheDays) {
  CalendarRun run;
  TQRListKAL_Vertical_Form v;
  v.Inputs.WorkDir = run.path;
  v.Inputs.SundayColor = TColor::FromRgb(200, 0, 0);
  v.Inputs.WeekDayColor = TColor::FromRgb(0, 0, 90);
  // The argument counts months from 0, so 1 reads KAL_02.txt.
  ASSERT_TRUE(v.FillMonthLabels(1));  // February 2025
  EXPECT_EQ(v.D[0]->Caption, "1");
  // 1 February 2025 is a Saturday, so day 2 is a Sunday and takes SundayColor, and day 3 takes
  // WeekDayColor.
  EXPECT_EQ(v.T[0]->Caption, "Sa");
  EXPECT_EQ(v.D[27]->Caption, "28");
  // February has 28 days, so cells 29 to 31 are cleared.
  for (int n = 28; n < 31; ++n) {
    EXPECT_EQ(v.D[size_t(n)]->Caption, "") << n + 1;
    EXPECT_EQ(v.T[size_t(n)]->Caption, "") << n + 1;
  }
  EXPECT_EQ(v.T[1]->Caption, "So");
  EXPECT_EQ(v.D[1]->FontColor, v.Inputs.SundayColor);
  EXPECT_EQ(v.T[1]->FontColor, v.Inputs.SundayColor);
  EXPECT_EQ(v.D[2]->FontColor, v.Inputs.WeekDayColor);
  EXPECT_EQ(v.MonthQRLabel->Caption, "Februar 2025");
  EXPECT_EQ(v.MonthShadowQRLabel->Caption, "Februar 2025");

  TQRListKAL_VerticalBig_Form grid;
  grid.Inputs.WorkDir = run.path;
  ASSERT_TRUE(grid.FillMonthLabels(2));  // March 2025 starts on a Saturday
  // In the grid, cells follow the Monday-first table: March 2025 leaves five cells before day 1,
  // so day 31 lands in cell 35.
  for (int n = 0; n < 5; ++n) EXPECT_EQ(grid.D[size_t(n)]->Caption, "") << n + 1;
  EXPECT_EQ(grid.D[5]->Caption, "1");
  EXPECT_EQ(grid.D[35]->Caption, "31");
  EXPECT_EQ(grid.D[36]->Caption, "");
  QStringList headers;
  for (const ReportLabel* t : grid.T) headers << t->Caption;
  // The grid's weekday headers are fixed, Monday to Sunday, and the last takes the Sunday colour.
  EXPECT_EQ(headers, (QStringList{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
  EXPECT_EQ(grid.T[6]->FontColor, grid.Inputs.SundayColor);
}

// --- runs ---

TEST(CalendarRunTest, OnePagePerEntryOnEveryMember) {
  CalendarRun run;
  struct Case {
    std::unique_ptr<TCalendarTemplate> form;
    const char* layout;
    QSize photo;
    QSizeF points;
  };
  std::vector<Case> cases;
  // Each case pairs a template with one of its shipped layouts and a photo in the page's
  // orientation.
  cases.push_back({std::make_unique<TQRListKAL_Vertical_Form>(), "Vertical-3", {2400, 3200}, {595, 842}});
  cases.push_back({std::make_unique<TQRListKAL_VerticalBig_Form>(), "VerticalBig-2", {2400, 3200}, {595, 842}});
  cases.push_back({std::make_unique<TQRListKAL_Horizontal_Form>(), "Horizontal-5", {3000, 2000}, {842, 595}});
  cases.push_back({std::make_unique<TQRListKAL_Vertical_FormLetterUS>(), "Vertical-5", {2400, 3200}, {612, 792}});
  cases.push_back({std::make_unique<TQRListKAL_VerticalBig_FormLetterUS>(), "VerticalBig-7", {2400, 3200}, {612, 792}});
  cases.push_back({std::make_unique<TQRListKAL_Horizontal_FormLetterUS>(), "Horizontal-8", {3000, 2000}, {792, 612}});
  for (Case& c : cases) {
    TCalendarTemplate& t = *c.form;
    t.Inputs.Entries = run.AddPhotos(5, c.photo);
    t.Inputs.WorkDir = run.path;
    t.Inputs.LayoutFile = LayoutsFolder() + c.layout + ".ini";
    // Sizes match CalendarDayFontSize for a language other than English.
    t.Inputs.DayFont.setPointSize(t.Kind() == TCalendarKind::VerticalBig ? 16 : t.Kind() == TCalendarKind::Horizontal ? 14 : 10);
    const QString pdf = run.Deliver(t.Report);
    ASSERT_FALSE(pdf.isEmpty()) << c.layout << ": " << run.messages.join('\n').toStdString();
    // Five entries give five pages on every template.
    EXPECT_EQ(t.Report.PageCount(), 5) << c.layout;
    const QString name = t.Report.Name;
    EXPECT_TRUE(name.startsWith("QuickRepKAL_")) << name.toStdString();
    // Clears the print pictures, and the PDF is removed too, so each case starts with an empty
    // folder except for tables and photos.
    t.DeletePrintFiles();
    EXPECT_TRUE(run.Files("_PRINT_*").isEmpty());
    QFile::remove(pdf);
  }
  EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('\n').toStdString();
}

// A missing layout is told once and the pages are built with the defaults; a missing month
// table or working copy ends the run with the file's name and leaves neither PDF nor print
// pictures. Entries carry their working copy's own name.
TEST(CalendarRunTest, MissingFilesAreNamed) {
  CalendarRun run;
  TQRListKAL_Vertical_Form v;
  v.Inputs.Entries = run.AddPhotos(3, {1200, 1600});
  v.Inputs.WorkDir = run.path;
  // Layout 99 does not exist: one message, and the three pages are built from defaults.
  v.Inputs.LayoutFile = run.path + "Vertical-99.ini";
  const QString pdf = run.Deliver(v.Report);
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(run.messages, QStringList{"File not found: " + run.path + "Vertical-99.ini"});
  EXPECT_EQ(v.Report.PageCount(), 3);
  QFile::remove(pdf);

  run.messages.clear();
  v.Inputs.LayoutFile = LayoutsFolder() + "Vertical-1.ini";
  // The second entry needs February's table, so the run stops and names it. No PDF or print
  // picture remains.
  ASSERT_TRUE(QFile::remove(run.path + "KAL_02.txt"));
  EXPECT_TRUE(run.Deliver(v.Report).isEmpty());
  EXPECT_EQ(run.messages, QStringList{"File not found: " + run.path + "KAL_02.txt"});
  EXPECT_TRUE(run.Files("*.pdf").isEmpty());
  EXPECT_TRUE(run.Files("_PRINT_*").isEmpty());

  run.messages.clear();
  TKalenderForm tables;
  tables.TargetFolder = run.path;
  // English tables replace the missing one. All twelve are rewritten.
  ASSERT_TRUE(tables.WriteYearFiles(2025, 2));
  // The file name is taken exactly as written in the entry, so the message names Beach.JPG.
  v.Inputs.Entries[2] = "Beach.JPG|March";
  EXPECT_TRUE(run.Deliver(v.Report).isEmpty());
  EXPECT_EQ(run.messages, QStringList{"File not found: " + run.path + "Beach.JPG"});
  EXPECT_TRUE(run.Files("_PRINT_*").isEmpty());

  run.messages.clear();
  ASSERT_TRUE(WriteWorkingCopy(run.path + "Beach.jpg", 1200, 1600, 2));
  // A non-empty working name overrides the entry's own name for that index. Empty ones keep the
  // entry's name.
  v.Inputs.WorkingNames = QStringList{QString(), QString(), "Beach.jpg"};
  ASSERT_FALSE(run.Deliver(v.Report).isEmpty()) << run.messages.join('\n').toStdString();
  EXPECT_TRUE(run.messages.isEmpty());
  // The third entry is March, now from the English tables.
  EXPECT_EQ(v.MonthQRLabel->Caption, "March 2025");
}

// --- the shipped layouts ---

// Every layout file beside the program: read with its own values, every element of its page
// inside the band and the band inside the printable area, on DIN A4 and on US Letter, with the
// largest month font and the longest month name; the month label clear of the days; the
// preview picture beside it in the page's orientation, its month label where the page's stands.
TEST(CalendarLayoutDataTest, ShippedLayoutsFitBothPapers) {
  QStringList bases;
  for (int i = 1; i <= 9; ++i) bases << QStringLiteral("Vertical-%1").arg(i) << QStringLiteral("VerticalBig-%1").arg(i);
  for (int i = 1; i <= 12; ++i) bases << QStringLiteral("Horizontal-%1").arg(i);
  // 9 + 9 + 12 = 30 layouts, matching layout numbers 1 to 30.
  ASSERT_EQ(bases.size(), 30);
  CalendarRun run;
  for (const QString& base : bases) {
    const QString file = LayoutsFolder() + base + ".ini";
    // The file's name decides the kind, and so which template pair is built.
    const TCalendarKind kind = CalendarKindOfPath(file);
    for (const bool letter : {false, true}) {
      std::unique_ptr<TCalendarTemplate> t;
      switch (kind) {
        case TCalendarKind::Vertical:
          t = letter ? std::unique_ptr<TCalendarTemplate>(new TQRListKAL_Vertical_FormLetterUS) : std::make_unique<TQRListKAL_Vertical_Form>();
          break;
        case TCalendarKind::VerticalBig:
          t = letter ? std::unique_ptr<TCalendarTemplate>(new TQRListKAL_VerticalBig_FormLetterUS) : std::make_unique<TQRListKAL_VerticalBig_Form>();
          break;
        case TCalendarKind::Horizontal:
          t = letter ? std::unique_ptr<TCalendarTemplate>(new TQRListKAL_Horizontal_FormLetterUS) : std::make_unique<TQRListKAL_Horizontal_Form>();
          break;
      }
      const std::string what = base.toStdString() + (letter ? " Letter" : " A4");
      t->Inputs.LayoutFile = file;
      t->Inputs.DayFont.setPointSize(kind == TCalendarKind::VerticalBig ? 16 : kind == TCalendarKind::Horizontal ? 14 : 10);
      // The largest month font, with the longest month name, day and weekday captions set below,
      // gives the worst case for fitting.
      t->Inputs.MonthFont = QFont("Arial Black", 36);
      t->ReadCalendarLayout();
      t->LayoutCalendarBand();
      ASSERT_TRUE(run.messages.isEmpty()) << what;
      for (ReportLabel* m : {t->MonthQRLabel, t->MonthShadowQRLabel}) m->Caption = "Septiembre 2025";
      for (ReportLabel* d : t->D) d->Caption = "31";
      for (ReportLabel* w : t->T) w->Caption = "Mon";

      const QRect printable = t->Report.Page.PrintableRect();
      const QRect band(0, 0, t->DetailBand1->Width(), t->DetailBand1->Height);
      EXPECT_LE(band.width(), printable.width()) << what;
      EXPECT_LE(band.height(), printable.height()) << what;
      for (const auto& e : t->DetailBand1->Elements()) {
        const QRect r = e->BoundsRect();
        // Lines shrunk to nothing; the strip's closing line lies on the band's lower edge.
        if (r.isEmpty() || e->Name == "QRShape32") continue;
        EXPECT_TRUE(band.contains(r)) << what << " " << e->Name.toStdString() << " " << r.x() << "," << r.y() << " "
                                      << r.width() << "x" << r.height();
      }
      // The month label and its shadow together must not touch any day or weekday label.
      const QRect month = Rect(t->MonthShadowQRLabel).united(Rect(t->MonthQRLabel));
      for (const auto* labels : {&t->D, &t->T})
        for (const ReportLabel* l : *labels)
          EXPECT_FALSE(month.intersects(Rect(l))) << what << " month over " << l->Name.toStdString();
      const TCalendarLayout& l = t->Layout();
      if (kind == TCalendarKind::Horizontal) {
        EXPECT_LE(l.FotoWidth + l.KalenderWidth, l.DetailBandWidth) << what;
        EXPECT_LE(Rect(t->T[0]).right(), t->D[0]->Left) << what;
      } else {
        EXPECT_LE(l.FotoHeight + l.KalenderHeight, l.DetailBandHeight) << what;
        EXPECT_LE(Rect(t->T[0]).bottom(), t->D[0]->Top) << what;
      }
      if (kind == TCalendarKind::VerticalBig) {
        // The test assumes grid rows 26 apart and 22 high, so the sixth row must end inside the
        // band.
        EXPECT_LE(l.DayTop + 5 * 26 + 22, l.DetailBandHeight) << what;
      }
    }

    // The preview and its month label.
    const TCalendarLayout a4 = ReadCalendarLayoutFile(file, kind, false);
    const QImage preview(LayoutsFolder() + base + ".jpg");
    ASSERT_FALSE(preview.isNull()) << base.toStdString();
    EXPECT_EQ(preview.size(), kind == TCalendarKind::Horizontal ? QSize(300, 212) : QSize(212, 300)) << base.toStdString();
    // Maps page units to preview pixels: the preview's 300-pixel long side stands for 1123. The 48
    // added below is the offset of the page position within that scale.
    const double s = 300.0 / 1123;
    EXPECT_NEAR(a4.ImageLabelLeft, (48 + a4.MonthLeft) * s, 2) << base.toStdString();
    EXPECT_NEAR(a4.ImageLabelTop, (48 + a4.MonthTop - 14) * s, 2) << base.toStdString();
    EXPECT_GT(a4.ImageLabelFontSize, 0) << base.toStdString();
    // The preview label is w over the photo and b otherwise. Horizontal layouts always count as
    // over the photo.
    const bool overPhoto = kind == TCalendarKind::Horizontal || a4.MonthTop < a4.FotoHeight;
    EXPECT_EQ(a4.ImageLabelColor, overPhoto ? "w" : "b") << base.toStdString();
    EXPECT_EQ(a4.ImageLabelAlign, a4.MonthAlign) << base.toStdString();
  }
}
