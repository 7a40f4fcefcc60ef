/*
 * Tests the calendar module: layout numbering, day font sizes, the settings file, and the ordering
 * of the earlier picture list without a window. It then drives the dialog TKalenderModulForm with
 * pictures drawn into a PrintWorkFolder. The fixture fixes today's date, answers the output
 * question with PDF, and records PDFs instead of opening them. It then calls SetUpModule, which
 * must come after these hooks are set. The dialog tests cover defaults, layout wrapping, month
 * numbering by tick and grid order, run questions, clean-up of run files, paper size by unit,
 * restoring the last picture lists, sizing, text-table keys, and colour choice.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "PrintTestSupport.h"
#include "support/ReportTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/calendar/CalendarModule.h"
#include "printing/calendar/fKalenderModulForm.h"

namespace {

// A Monday in January, so the default calendar year is the next one, 2026.
const QDate kToday(2025, 1, 6);

// The pages of a PDF file as its page objects tell.
int PdfPageCount(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(f.readAll());
  // The [^s] excludes the /Pages tree node, so only leaf page objects are counted.
  return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

// --- without a window ---

TEST(CalendarModuleTest, LayoutNumbersNamesAndKinds) {
  struct Case {
    int number;
    const char* base;
    TCalendarKind kind;
  };
  // Layouts 1 to 9 are Vertical, 10 to 18 VerticalBig and 19 to 30 Horizontal. 31 wraps to 1, and
  // 0 or below is treated as 30.
  const Case cases[] = {
      {1, "Vertical-1", TCalendarKind::Vertical},         {9, "Vertical-9", TCalendarKind::Vertical},
      {10, "VerticalBig-1", TCalendarKind::VerticalBig},  {18, "VerticalBig-9", TCalendarKind::VerticalBig},
      {19, "Horizontal-1", TCalendarKind::Horizontal},    {30, "Horizontal-12", TCalendarKind::Horizontal},
      {31, "Vertical-1", TCalendarKind::Vertical},        {0, "Horizontal-12", TCalendarKind::Horizontal},
      {-4, "Horizontal-12", TCalendarKind::Horizontal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutBaseName(c.number), c.base) << c.number;
    EXPECT_EQ(LayoutKind(c.number), c.kind) << c.number;
  }
  EXPECT_EQ(WrapLayoutNumber(31), 1);
  EXPECT_EQ(WrapLayoutNumber(0), 30);
  EXPECT_EQ(WrapLayoutNumber(17), 17);
}

TEST(CalendarModuleTest, DayFontSizeByKindAndLanguage) {
  for (int language = 1; language <= 5; ++language) {
    const bool english = language == 2;
    // The big grid keeps 16 in every language, while English (language 2) uses 2 points less in
    // the day row and the day strip.
    EXPECT_EQ(CalendarDayFontSize(TCalendarKind::VerticalBig, language), 16);
    EXPECT_EQ(CalendarDayFontSize(TCalendarKind::Vertical, language), english ? 8 : 10);
    EXPECT_EQ(CalendarDayFontSize(TCalendarKind::Horizontal, language), english ? 12 : 14);
  }
  EXPECT_EQ(DefaultCalendarYear(kToday), 2026);
  // Even the last day of a year gives the following year.
  EXPECT_EQ(DefaultCalendarYear(QDate(2025, 12, 31)), 2026);
}

TEST(CalendarModuleTest, SettingsDefaultsRoundTripAndBadValues) {
  PrintWorkFolder run;
  const QString path = run.path + "calendermodul.ini";
  TCalendarSettings s;
  // The file does not exist yet, so every field takes its default and the year comes from the
  // second argument.
  s.Load(path, 2026);
  EXPECT_EQ(WrapLayoutNumber(s.Layout), 30);
  EXPECT_EQ(s.Year, 2026);
  EXPECT_EQ(s.DayFont, 0);
  EXPECT_EQ(s.MonthFont, "Arial Black");
  EXPECT_EQ(s.MonthFontSize, 6);
  // MonthFontSize is an index into the size list, not a point size: index 6 gives 28.
  EXPECT_EQ(CalendarMonthFontSizes()[s.MonthFontSize], "28");
  EXPECT_EQ(s.WeekDayColor.value, TColor::FromRgb(0, 0, 0).value);
  EXPECT_EQ(s.SundayColor.value, TColor::FromRgb(255, 0, 0).value);
  EXPECT_EQ(s.BKGColor.value, TColor::FromRgb(255, 255, 255).value);
  EXPECT_EQ(s.MonthShadowColor.value, TColor::FromRgb(255, 255, 255).value);
  EXPECT_TRUE(s.MonthShadow);

  TCalendarSettings w;
  w.Layout = 12;
  w.Year = 2031;
  w.DayFont = 4;
  w.DayBold = true;
  w.DayItalic = true;
  w.WeekDayColor = TColor::FromRgb(1, 2, 3);
  w.SundayColor = TColor::FromRgb(200, 10, 20);
  w.BKGColor = TColor::FromRgb(250, 240, 230);
  w.MonthFont = "Liberation Serif";
  w.MonthFontSize = 7;
  w.MonthBold = true;
  w.MonthItalic = true;
  w.MonthColor = TColor::FromRgb(10, 20, 200);
  w.MonthShadowColor = TColor::FromRgb(90, 90, 90);
  w.MonthShadow = false;
  ASSERT_TRUE(w.Save(path));
  // Colours are stored as RRGGBB hex, so (200, 10, 20) becomes C80A14.
  EXPECT_EQ(IniFile(path).ReadString("Settings", "SundayColor", ""), "C80A14");
  TCalendarSettings r;
  r.Load(path, 2026);
  EXPECT_EQ(r.Layout, 12);
  EXPECT_EQ(r.Year, 2031);
  EXPECT_EQ(r.DayFont, 4);
  EXPECT_TRUE(r.DayBold && r.DayItalic && r.MonthBold && r.MonthItalic);
  EXPECT_EQ(r.WeekDayColor.value, w.WeekDayColor.value);
  EXPECT_EQ(r.SundayColor.value, w.SundayColor.value);
  EXPECT_EQ(r.BKGColor.value, w.BKGColor.value);
  EXPECT_EQ(r.MonthFont, "Liberation Serif");
  EXPECT_EQ(r.MonthFontSize, 7);
  EXPECT_EQ(r.MonthColor.value, w.MonthColor.value);
  EXPECT_EQ(r.MonthShadowColor.value, w.MonthShadowColor.value);
  EXPECT_FALSE(r.MonthShadow);

  // Out-of-range values are replaced by defaults on load: size index 12, font −1, year 0 (which
  // falls back to the given 2026), and an empty month font name.
  IniFile bad(path);
  bad.WriteInteger("Settings", "MonthFontSize", 12);
  bad.WriteInteger("Settings", "DayFont", -1);
  bad.WriteInteger("Settings", "Year", 0);
  bad.WriteString("Settings", "MonthFont", "");
  r.Load(path, 2026);
  EXPECT_EQ(r.MonthFontSize, 6);
  EXPECT_EQ(r.DayFont, 0);
  EXPECT_EQ(r.Year, 2026);
  EXPECT_EQ(r.MonthFont, "Arial Black");
}

// The grid's earlier order: a line matches a picture only by its exact name, lines of pictures
// that left the list are dropped, pictures added since come last.
TEST(CalendarModuleTest, EarlierOrderMatchesExactNames) {
  // Each entry is "thumbnail|name", paired with its working name.
  const QList<TCalendarPicture> pictures =
      ReadCalendarPictures({"/t/_THUMB_1banana.jpg|banana.jpg", "/t/_THUMB_2a.jpg|a.jpg", "/t/_THUMB_3new.jpg|new.jpg"},
                           {"banana.jpg", "a.jpg", "new.jpg"});
  // "banana.jpg" ends with "a.jpg", so only an exact name match keeps a.jpg from taking banana's
  // thumbnail. gone.jpg is no longer listed and is dropped, and new.jpg is appended.
  const QList<TCalendarPicture> ordered = OrderCalendarPictures(
      pictures, {"/old/_THUMB_9a.jpg|a.jpg", "/old/_THUMB_8gone.jpg|gone.jpg", "/old/_THUMB_7banana.jpg|banana.jpg"});
  ASSERT_EQ(ordered.size(), 3);
  EXPECT_EQ(ordered[0].DisplayName, "a.jpg");
  EXPECT_EQ(ordered[0].Thumbnail, "/t/_THUMB_2a.jpg");
  EXPECT_EQ(ordered[1].DisplayName, "banana.jpg");
  EXPECT_EQ(ordered[1].Thumbnail, "/t/_THUMB_1banana.jpg");
  EXPECT_EQ(ordered[2].DisplayName, "new.jpg");
  EXPECT_EQ(ordered[2].WorkingName, "new.jpg");
}

// --- the dialog ---

class CalendarDialogTest : public ::testing::Test {
 protected:
  // Index 2 makes the dialog English. TearDown returns to index 1 so later tests start from it.
  void SetUp() override { LanguageDispatcher::Instance().SetLanguageIndex(2); }
  void TearDown() override { LanguageDispatcher::Instance().SetLanguageIndex(1); }

  // `count` pictures, every `landscapeEvery`-th landscape (0: all portrait), as the editor
  // hands them over: list thumbnails and working copies in the work folder.
  void AddPictures(int count, int landscapeEvery = 0) {
    for (int i = 0; i < count; ++i) {
      // With landscapeEvery 3, pictures 0, 3, 6 and 9 are landscape. With 1, all of them are.
      const bool landscape = landscapeEvery > 0 && i % landscapeEvery == 0;
      const QString name = QStringLiteral("Photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
      // The index between the prefix and the name keeps thumbnail paths distinct from the working
      // copies.
      const QString thumb = run.path + QStringLiteral("_THUMB_%1").arg(i) + name;
      EXPECT_TRUE(SaveImageFile(DrawTestPhoto(landscape ? 120 : 80, landscape ? 80 : 120, i), thumb, 23, 24, 4) == 1);
      EXPECT_TRUE(WriteWorkingCopy(run.path + name, landscape ? 600 : 400, landscape ? 400 : 600, i));
      entries << thumb + "|" + name;
      working << name;
    }
  }

  std::unique_ptr<TKalenderModulForm> Form(int language = 2) {
    auto f = std::make_unique<TKalenderModulForm>();
    f->SettingsDir = run.path;
    // The layouts folder holds the shipped .ini files and their preview pictures.
    f->LayoutsFolder = QStringLiteral(BRIVONA_BIN_DIR "/calender/");
    f->Today = [] { return kToday; };
    f->EntryList = entries;
    f->EntryWorkingNames = working;
    // Counts the output questions, so a test can show that a run stopped before reaching output.
    f->AskOutput = [this](int) {
      outputsAsked++;
      return QStringLiteral("PDF");
    };
    f->Delivery.PdfHandlerKnown = [] { return true; };
    f->Delivery.OpenFile = [this](const QString& file) {
      pdfs << file;
      return true;
    };
    // Set before SetUpModule; the first dialog test expects the window title to equal this text.
    f->HeadlineLabel->setText("Print Calender");
    f->SetUpModule(run.path, "Brivona Studio", true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), language);
    return f;
  }

  // The grid's text column holds the month assigned to each row, or an empty string.
  static QStringList Months(const TKalenderModulForm& f) {
    QStringList m;
    for (int r = 0; r < f.GalleryNextGrid->rowCount(); ++r) m << f.GalleryNextGrid->Text(r);
    return m;
  }

  PrintWorkFolder run;
  QStringList entries, working, pdfs;
  int outputsAsked = 0;
};

TEST_F(CalendarDialogTest, WithoutSettingsTheDefaultsStand) {
  AddPictures(12);
  auto f = Form();
  f->show();
  // No settings file, so the layout is 30 (Horizontal-12) and landscape.
  EXPECT_EQ(f->LayoutSpinEdit->value(), 30);
  EXPECT_TRUE(f->LayoutFile.endsWith("/calender/Horizontal-12.ini")) << f->LayoutFile.toStdString();
  EXPECT_FALSE(f->LayoutImage->Picture().isNull());
  EXPECT_FALSE(f->PortraitLayout);
  EXPECT_EQ(f->YearSpinEdit->value(), 2026);
  EXPECT_EQ(f->DaysFontComboBox->currentText(), "Arial");
  EXPECT_EQ(f->NxFontComboBox1->FontName(), "Arial Black");
  EXPECT_EQ(f->MonthFontSizeComboBox->currentIndex(), 6);
  EXPECT_EQ(f->MonthFontSize, 28);
  EXPECT_EQ(f->ColorPanel1->text(), "000000");
  EXPECT_EQ(f->ColorPanel2->text(), "000000");
  EXPECT_EQ(f->ColorPanel3->text(), "FF0000");
  EXPECT_EQ(f->ColorPanel4->text(), "FFFFFF");
  EXPECT_EQ(f->ColorPanel5->text(), "FFFFFF");
  EXPECT_TRUE(f->ShadowCheckBox->isChecked());
  // 12 is the English size for Horizontal layouts.
  EXPECT_EQ(f->DayFontSize, 12);  // a day strip in English
  EXPECT_EQ(f->Tip1Label->text(), f->ModuleText(112));
  EXPECT_EQ(f->windowTitle(), "Print Calender");
  EXPECT_EQ(f->GalleryNextGrid->rowCount(), 12);
  // The preview's month label: January of the default year, over the preview picture.
  EXPECT_EQ(f->ImageLabel->text(), "January 2026");
  EXPECT_TRUE(f->LayoutImage->geometry().contains(f->ImageLabel->geometry().topLeft()));
  // The shadow label sits one pixel right of and below the month label.
  EXPECT_EQ(f->ImageShadLabel->pos(), f->ImageLabel->pos() + QPoint(1, 1));
}

TEST_F(CalendarDialogTest, LayoutSpinWrapsAndSetsTheDayFontAndTips) {
  AddPictures(12);
  auto f = Form(1);
  f->show();
  // 31 wraps to 1, a Vertical portrait layout with German day size 10.
  f->LayoutSpinEdit->setValue(31);
  EXPECT_EQ(f->LayoutSpinEdit->value(), 1);
  EXPECT_TRUE(f->PortraitLayout);
  EXPECT_EQ(f->DayFontSize, 10);
  EXPECT_EQ(f->Tip1Label->text(), f->ModuleText(109));
  EXPECT_EQ(f->Tip2Label->text(), f->ModuleText(110));
  EXPECT_EQ(f->Tip3Label->text(), f->ModuleText(114));
  // 0 wraps to 30, which is Horizontal, so German size 14.
  f->LayoutSpinEdit->setValue(0);
  EXPECT_EQ(f->LayoutSpinEdit->value(), 30);
  EXPECT_EQ(f->DayFontSize, 14);
  // A click on the preview moves to the next layout, wrapping 30 to 1.
  QTest::mouseClick(f->LayoutImage, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(f->LayoutSpinEdit->value(), 1);
  EXPECT_TRUE(f->LayoutFile.endsWith("Vertical-1.ini"));
  f->LayoutSpinEdit->setValue(10);
  EXPECT_EQ(f->DayFontSize, 16);
  // Layout 10 is VerticalBig, so 16.
  EXPECT_EQ(f->ImageLabel->text(), "Januar 2026 ");  // only a centred label is trimmed
}

TEST_F(CalendarDialogTest, TicksGiveMonthsInGridOrderAndAThirteenthIsUndone) {
  AddPictures(14);
  auto f = Form();
  f->show();
  // After thirteen ticks, twelve remain. The expectations require rows 1 to 12 ticked and row 13
  // unticked.
  for (int r = 13; r >= 1; --r) f->GalleryNextGrid->SetTicked(r, true);
  EXPECT_EQ(f->GalleryNextGrid->TickedRows().size(), 12);
  EXPECT_FALSE(f->GalleryNextGrid->Ticked(13));
  const QStringList months = Months(*f);
  // Months follow grid order among ticked rows, not the order of ticking: unticked row 0 has none.
  EXPECT_EQ(months[0], "");
  EXPECT_EQ(months[1], "January");
  EXPECT_EQ(months[12], "December");
  EXPECT_EQ(months[13], "");

  // Moving a row renumbers at once; dragging one renumbers when the drag has ended.
  f->GalleryNextGrid->selectRow(0);
  // Unticked row 0 moves below row 1, so the ticked former row 1 becomes January at row 0.
  f->DownGalleryBitBtnClick();
  EXPECT_EQ(f->GalleryNextGrid->Text(0), "January");
  EXPECT_EQ(f->GalleryNextGrid->Text(1), "");
  const QString december = f->GalleryNextGrid->Name(12);
  // December's row goes to the top. The renumbering is left to SetMonthTimer, so the text stays
  // "December" at first.
  f->GalleryNextGrid->MoveRow(12, 0);
  emit f->GalleryNextGrid->RowDragged(12, 0);
  EXPECT_EQ(f->GalleryNextGrid->Text(0), "December");  // until the timer has run
  EXPECT_TRUE(f->SetMonthTimer->isActive());
  // Waits at most about a second (500 × 2 ms) for the timer.
  for (int i = 0; i < 500 && f->SetMonthTimer->isActive(); ++i) {
    QTest::qSleep(2);
    QApplication::processEvents();
  }
  EXPECT_FALSE(f->SetMonthTimer->isActive());
  EXPECT_EQ(f->GalleryNextGrid->Name(0), december);
  EXPECT_TRUE(f->GalleryNextGrid->Ticked(0));
  // The rows are now the former rows 12, 1 and 0, then 2 to 11. The unticked one is row 2, so rows
  // 3 to 12 are March to December.
  EXPECT_EQ(f->GalleryNextGrid->Text(0), "January");
  EXPECT_EQ(f->GalleryNextGrid->Text(1), "February");
  EXPECT_EQ(f->GalleryNextGrid->Text(2), "");
  EXPECT_EQ(f->GalleryNextGrid->Text(12), "December");

  f->GalleryNextGrid->clearSelection();
  // Moving with no row selected shows text 44 and changes nothing.
  f->DownGalleryBitBtnClick();
  ASSERT_EQ(run.messages.size(), 1);
  EXPECT_EQ(run.messages[0], f->ModuleText(44));
}

// The questions of a run: nothing ticked, a picture of the wrong orientation (the run goes on),
// fewer than twelve (Yes prints as many months, No nothing).
TEST_F(CalendarDialogTest, RunQuestionsAndFewerThanTwelveMonths) {
  AddPictures(12, 3);
  auto f = Form();
  f->show();
  // Nothing ticked shows text 38 and stops before the output question.
  f->PrintBitBtnClick();
  EXPECT_EQ(run.messages, QStringList{f->ModuleText(38)});
  EXPECT_EQ(outputsAsked, 0);

  f->LayoutSpinEdit->setValue(1);  // portrait
  // Rows 0 to 9 include the landscape pictures 0, 3, 6 and 9 in a portrait layout.
  for (int r = 0; r < 10; ++r) f->GalleryNextGrid->SetTicked(r, true);
  QStringList asked;
  // Replaces the folder's responder: questions offering Yes are answered No, and everything else
  // OK.
  SetMessageDialogResponder([&](const MessageDialogRequest& m) {
    asked << m.message;
    if (m.buttons.contains(TMsgDlgBtn::mbYes)) {
      EXPECT_EQ(m.type, TMsgDlgType::mtCustom);
      return int(mrNo);
    }
    return int(mrOk);
  });
  f->PrintBitBtnClick();
  // Text 34 is the orientation notice, answered OK, and the run continues. Text 70 asks about
  // fewer than twelve months, and No stops the run.
  EXPECT_EQ(asked, (QStringList{f->ModuleText(34), f->ModuleText(70)}));
  EXPECT_EQ(outputsAsked, 0);
  EXPECT_TRUE(pdfs.isEmpty());

  asked.clear();
  // This time Yes, so the ten ticked pictures become a ten-page PDF ending with October.
  SetMessageDialogResponder([&](const MessageDialogRequest& m) {
    asked << m.message;
    return m.buttons.contains(TMsgDlgBtn::mbYes) ? int(mrYes) : int(mrOk);
  });
  f->PrintBitBtnClick();
  EXPECT_EQ(asked, (QStringList{f->ModuleText(34), f->ModuleText(70)}));
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_EQ(PdfPageCount(pdfs[0]), 10);
  EXPECT_EQ(Months(*f).mid(0, 10).last(), "October");
}

// Twelve ticked pictures on "PDF": a twelve-page calendar; the month tables and print pictures
// are gone afterwards, on a failed run as well; closing writes both picture lists.
TEST_F(CalendarDialogTest, TwelveMonthsToPdfLeaveNothingBehind) {
  // All 13 are landscape and the default layout is Horizontal, so no orientation notice appears.
  AddPictures(13, 1);
  auto f = Form();
  f->show();
  // Row 0 stays unticked, so the calendar starts with Photo02.
  for (int r = 1; r <= 12; ++r) f->GalleryNextGrid->SetTicked(r, true);
  f->PrintBitBtnClick();
  ASSERT_EQ(pdfs.size(), 1) << run.messages.join("\n").toStdString();
  EXPECT_EQ(PdfPageCount(pdfs[0]), 12);
  EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join("\n").toStdString();
  // The month tables and print pictures of the run are deleted after delivery. The working copies
  // stay.
  EXPECT_TRUE(run.Files("KAL_*").isEmpty());
  EXPECT_TRUE(run.Files("_PRINT_*").isEmpty());
  EXPECT_EQ(run.Files("Photo*.jpg").size(), 13);

  // A working copy that went missing ends the run with a message; the run's files still go.
  QFile::remove(run.path + "Photo05.jpg");
  f->PrintBitBtnClick();
  // No second PDF; the message names the missing file.
  EXPECT_EQ(pdfs.size(), 1);
  ASSERT_FALSE(run.messages.isEmpty());
  EXPECT_TRUE(run.messages.last().contains("Photo05.jpg")) << run.messages.last().toStdString();
  EXPECT_TRUE(run.Files("KAL_*").isEmpty());
  EXPECT_TRUE(run.Files("_PRINT_*").isEmpty());

  f->YearSpinEdit->setValue(2030);
  f->AbortBitBtnClick();
  // Closing with Abort gives result 3 and writes both picture lists and the settings.
  EXPECT_EQ(f->result(), 3);
  const std::optional<QStringList> ticked = ReadLineList(run.path + "calenderpics.ini");
  ASSERT_TRUE(ticked);
  EXPECT_EQ(ticked->size(), 12);
  // The ticked list holds working names in grid order.
  EXPECT_EQ(ticked->first(), "Photo02.jpg");
  const std::optional<QStringList> total = ReadLineList(run.path + "calenderpicstotal.ini");
  ASSERT_TRUE(total);
  // The total list holds all 13 full "thumbnail|name" entries.
  EXPECT_EQ(total->size(), 13);
  EXPECT_EQ(total->first(), entries.first());
  EXPECT_EQ(IniFile(run.path + "calendermodul.ini").ReadInteger("Settings", "Year", 0), 2030);
}

// The launcher gives the unit after making the form: one form prints on US Letter after "Inch"
// and on DIN A4 after "Metric".
TEST_F(CalendarDialogTest, PaperFollowsTheUnitGivenAfterCreation) {
  AddPictures(12);
  auto f = Form();
  f->show();
  f->GalleryNextGrid->SetAllTicked(true);
  // InchMode is read on each run, so one form prints first on Letter, then on A4.
  for (const int inch : {1, 0}) {
    f->InchMode = inch;
    f->PrintBitBtnClick();
  }
  ASSERT_EQ(pdfs.size(), 2) << run.messages.join("\n").toStdString();
  const QList<QSizeF> letter = PdfPageSizes(pdfs[0]);
  const QList<QSizeF> a4 = PdfPageSizes(pdfs[1]);
  ASSERT_EQ(letter.size(), 12);
  ASSERT_EQ(a4.size(), 12);
  // Width plus height is compared, so it holds for portrait and landscape pages alike: Letter is
  // 612 × 792 points and A4 595 × 842.
  for (const QSizeF& page : letter) EXPECT_NEAR(page.width() + page.height(), 612 + 792, 1);
  for (const QSizeF& page : a4) EXPECT_NEAR(page.width() + page.height(), 595 + 842, 1);
}

// A second showing takes up the order and ticks of the first: by exact names, with pictures that
// left the list dropped and new ones added.
TEST_F(CalendarDialogTest, PictureListsOfTheLastShowingAreTakenUp) {
  AddPictures(12);
  {
    auto f = Form();
    f->show();
    // Photo12 goes to the top. Row 5 then holds Photo05, so Photo12 and Photo05 are ticked.
    f->GalleryNextGrid->MoveRow(11, 0);
    f->GalleryNextGrid->SetTicked(0, true);
    f->GalleryNextGrid->SetTicked(5, true);
    f->AbortBitBtnClick();
  }
  // "a.jpg" must not take the thumbnail of "banana.jpg"; Photo03 left the list.
  entries.removeAt(2);
  working.removeAt(2);
  const QString bananaThumb = run.path + "_THUMB_20banana.jpg";
  const QString aThumb = run.path + "_THUMB_21a.jpg";
  ASSERT_EQ(SaveImageFile(DrawTestPhoto(120, 80), bananaThumb, 23, 24, 4), 1);
  ASSERT_EQ(SaveImageFile(DrawTestPhoto(80, 120), aThumb, 23, 24, 4), 1);
  entries << bananaThumb + "|banana.jpg" << aThumb + "|a.jpg";
  working << "banana.jpg" << "a.jpg";
  auto f = Form();
  f->show();
  // 12 − 1 + 2 = 13 rows.
  ASSERT_EQ(f->GalleryNextGrid->rowCount(), 13);
  EXPECT_EQ(f->GalleryNextGrid->Name(0), "Photo12.jpg");
  EXPECT_EQ(f->GalleryNextGrid->Name(1), "Photo01.jpg");
  EXPECT_EQ(f->GalleryNextGrid->Name(11), "banana.jpg");
  EXPECT_EQ(f->GalleryNextGrid->Name(12), "a.jpg");
  EXPECT_EQ(f->GalleryNextGrid->Path(11), bananaThumb);
  EXPECT_EQ(f->GalleryNextGrid->Path(12), aThumb);
  // The orientation mark comes from the thumbnail: 120 × 80 gives H, 80 × 120 gives V.
  EXPECT_EQ(f->GalleryNextGrid->Extra(11), "H");
  EXPECT_EQ(f->GalleryNextGrid->Extra(12), "V");
  // Photo12 and Photo05 were ticked; Photo05 moved up one row with Photo03 gone.
  EXPECT_EQ(f->GalleryNextGrid->Name(4), "Photo05.jpg");
  EXPECT_EQ(f->GalleryNextGrid->TickedRows(), (QList<int>{0, 4}));
  EXPECT_EQ(f->GalleryNextGrid->Text(0), "January");
  EXPECT_EQ(f->GalleryNextGrid->Text(4), "February");
}

TEST_F(CalendarDialogTest, GridKeepsAUsableSizeInSmallWindows) {
  AddPictures(12);
  auto f = Form();
  f->show();
  EXPECT_GT(f->GalleryNextGrid->width(), 400);
  // The fonts panel starts 15 pixels right of the grid, and the print button lines up with it.
  EXPECT_EQ(f->FontsPanel->x(), f->GalleryNextGrid->geometry().right() + 1 + 15);
  EXPECT_EQ(f->PrintBitBtn->x(), f->FontsPanel->x());
  // A window too small for the layout must still leave the grid at least 200 pixels each way.
  f->resize(500, 150);
  QApplication::processEvents();
  EXPECT_GE(f->GalleryNextGrid->width(), 200);
  EXPECT_GE(f->GalleryNextGrid->height(), 200);
}

TEST_F(CalendarDialogTest, KeysOfTheTextTableNameComponents) {
  // No pictures are needed; only the component names are checked.
  auto f = Form();
  const TextTable& t = TextTable::Get("fKalenderModulForm");
  ASSERT_FALSE(t.IsEmpty());
  for (const TextTable::Row& row : t.Rows()) {
    // Other keys name a component by the part before the first dot.
    if (row.key == "Caption" || row.key.startsWith("IDS_")) continue;
    const QString component = row.key.section('.', 0, 0);
    EXPECT_NE(f->findChild<QObject*>(component), nullptr) << row.key.toStdString();
  }
  for (const char* name : {"ColorDialog1", "ColorDialog5", "SetMonthTimer", "LayoutPanel", "FontsPanel", "TipGroupBox"})
    EXPECT_NE(f->findChild<QObject*>(name), nullptr) << name;
  // Each listed text id is checked in all five languages.
  for (int id : {34, 35, 38, 44, 70, 109, 110, 112, 113, 114})
    for (int language = 1; language <= 5; ++language) EXPECT_FALSE(t.Ids(id, language).isEmpty()) << id;
}

TEST_F(CalendarDialogTest, EscClosesWithThreeAndColoursAreTaken) {
  AddPictures(12);
  auto f = Form();
  // Stands in for the colour dialog, checking that the Sunday button uses ColorDialog3.
  f->ChooseColour = [](QColorDialog* d, QColor& c) {
    EXPECT_EQ(d->objectName(), "ColorDialog3");
    c = QColor(10, 200, 30);
    return true;
  };
  f->show();
  f->SundayColorBitBtn->click();
  // (10, 200, 30) as RRGGBB hex is 0AC81E.
  EXPECT_EQ(f->ColorPanel3->text(), "0AC81E");
  EXPECT_EQ(f->SundayColor.value, TColor::FromRgb(10, 200, 30).value);
  f->AbortBitBtnClick();
  EXPECT_EQ(IniFile(run.path + "calendermodul.ini").ReadString("Settings", "SundayColor", ""), "0AC81E");
  // Showing again reads the colour back; Esc closes with 3.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(f->ColorPanel3->text(), "0AC81E");
    QTest::keyClick(f.get(), Qt::Key_Escape);
  });
  EXPECT_EQ(f->exec(), 3);
}
