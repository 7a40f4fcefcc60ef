/*
 * Tests of the print module, in three parts: its plain rules (custom picture sizes, list entry
 * lines, the album texts file, the settings files, the mail text, and resizing, copying and
 * handing pictures to the mail client), then the picture grid on its own, then the dialog driven
 * through its buttons. The dialog fixture writes three pictures and their thumbnails into a work
 * folder and builds "thumbnail|name" entries. Make wires the form's hooks so that a print run
 * records the opened file instead of showing it, and counts each request for an output.
 * work.messages gathers the messages shown; many tests expect it to stay empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "PrintTestSupport.h"
#include "support/ReportTestSupport.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/IniFile.h"
#include "platform/os/MailClient.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/PrintModul.h"
#include "printing/fPrintModul.h"

namespace {

// ---- Plain rules ----

TEST(PrintModulRules, CustomSizes) {
  // One typed size: the text as entered, whether the inch unit is used, and the size the function
  // must return.
  struct Case {
    const char* text;
    bool inch;
    int size;
  };
  // Metric text takes a comma as its decimal mark and inch text a dot. Past an upper bound the
  // size stops growing: 19 and 19,5 cm both give 723, and 7 and 8 inches both give 677. Unreadable
  // or empty text gives 495, the same size the dialog starts with in SizeButtonsAndCustomSize.
  const Case cases[] = {{"10", false, 381}, {"19", false, 723}, {"19,5", false, 723}, {"2,5", false, 95},
                        {"0,5", false, 38}, {"abc", false, 495}, {"", false, 495},     {"5", true, 484},
                        {"7", true, 677},   {"8", true, 677},    {"0.2", true, 97}};
  // The text goes into the message so a failing case names its input.
  for (const Case& c : cases) EXPECT_EQ(CustomPictureSize(QString::fromUtf8(c.text), c.inch), c.size) << c.text;
}

// Fields are trimmed of spaces, and everything after the second bar is the text, so bars inside
// the text survive; a line with one bar has an empty text.
TEST(PrintModulRules, EntryLineKeepsBarsOfItsText) {
  const TPrintListEntry e = ReadPrintListEntry(" /t/thumb 1.jpg | Beach.png | a|b ");
  EXPECT_EQ(e.Thumbnail, "/t/thumb 1.jpg");
  EXPECT_EQ(e.DisplayName, "Beach.png");
  EXPECT_EQ(e.Text, "a|b");
  EXPECT_EQ(ReadPrintListEntry("x|y").Text, "");
}

// The texts file holds one "path|text" line per picture and may hold lines for paths of other
// runs.
TEST(PrintModulRules, AlbumTextsReplaceAppendAndKeepOtherLines) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/photoalbum-texts.ini";
  ASSERT_TRUE(WriteLineList(path, {"/old/run/a.jpg|from an earlier run", "/w/a.jpg|first", "/w/a.jpg|second"}));
  TAlbumTexts texts(path);
  texts.Load();
  // With several lines for one path the lookup returns the last one; an unknown path returns the
  // given default.
  EXPECT_EQ(texts.LookupAlbumText("def", "/w/a.jpg"), "second");  // the last match
  EXPECT_EQ(texts.LookupAlbumText("def", "/w/b.jpg"), "def");
  // Storing rewrites every line of that path, so both lines for /w/a.jpg change. A path without a
  // line is appended, and lines of other paths stay in place.
  ASSERT_TRUE(texts.StoreAlbumText("new|with bar", "/w/a.jpg"));
  ASSERT_TRUE(texts.StoreAlbumText("bee", "/w/b.jpg"));
  EXPECT_EQ(*ReadLineList(path), (QStringList{"/old/run/a.jpg|from an earlier run", "/w/a.jpg|new|with bar",
                                              "/w/a.jpg|new|with bar", "/w/b.jpg|bee"}));
  // A fresh reader of the same file sees the stored text; the bar in it does not cut it, because
  // the path ends at the first bar.
  TAlbumTexts again(path);
  again.Load();
  EXPECT_EQ(again.LookupAlbumText("", "/w/a.jpg"), "new|with bar");
}

// Load reports false for an absent file. Fields not set keep their defaults across the round trip:
// BigPic stays false and PrintText true.
TEST(PrintModulRules, SettingsRoundTripAndReadOnlyWhenPresent) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/printmodul.ini";
  TPrintModuleSettings s;
  EXPECT_FALSE(s.Load(path));
  s.SmallPic = true;
  s.Email = "anna@example.org";
  s.PrintFileName = false;
  s.CenterImages = true;
  s.PrintFooter = false;
  s.Shadow = true;
  ASSERT_TRUE(s.Save(path));
  TPrintModuleSettings r;
  ASSERT_TRUE(r.Load(path));
  EXPECT_TRUE(r.SmallPic);
  EXPECT_FALSE(r.BigPic);
  EXPECT_EQ(r.Email, "anna@example.org");
  EXPECT_FALSE(r.PrintFileName);
  EXPECT_TRUE(r.CenterImages);
  EXPECT_FALSE(r.PrintFooter);
  EXPECT_TRUE(r.PrintText);
  EXPECT_TRUE(r.Shadow);
  // With SmallPic set the long side of mailed pictures is 150; the dialog tests show 600 for the
  // big choice.
  EXPECT_EQ(r.MailLongSide(), 150);
}

// Empty values in the file fall back to the built-in font, colour and sizes, and a background that
// names an absent file is dropped.
TEST(PrintModulRules, AlbumSettingsDefaultsAndMissingBackground) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/photoalbum.ini";
  IniFile ini(path);
  ini.WriteString("Text", "FontName", "");
  ini.WriteString("Text2", "FontColor", "");
  ini.WriteString("SETTINGS", "BKGImage", dir.path() + "/gone.jpg");
  TAlbumSettings a;
  a.Load(path);
  EXPECT_EQ(a.TitleFontName, "Arial Black");
  EXPECT_EQ(a.TextColor, TColor(0));
  EXPECT_EQ(a.TitleSize, 14);
  EXPECT_EQ(a.TextSize, 12);
  EXPECT_TRUE(a.Background.isEmpty());
}

// The size line divides the bytes by one million and shows two decimals with the given separator,
// so 520000 gives "0,52". The warning line is added only above 2000000 bytes: exactly that many
// gives three lines, one more gives four.
TEST(PrintModulRules, MailTextWarnsAboveTwoMillionBytes) {
  TMailTexts t{"Pictures of ", "E-Mail size: ", " MB", "too big", QLatin1Char(',')};
  const QStringList at = BuildMailText(t, "12.12.2026", 2000000);
  const QStringList above = BuildMailText(t, "12.12.2026", 2000001);
  EXPECT_EQ(at, (QStringList{"Pictures of 12.12.2026", " ", "E-Mail size: 2,00 MB"}));
  EXPECT_EQ(above.size(), 4);
  EXPECT_EQ(above.last(), "too big");
  EXPECT_EQ(BuildMailText(t, "d", 520000)[2], "E-Mail size: 0,52 MB");
}

// The long side becomes the given side and the other side keeps the ratio: 3000 x 2000 at 600
// gives 600 x 400, and 300 x 200 at 400 is enlarged to 400 x 267, since 266.67 is rounded.
TEST(PrintModulRules, ResizeForMailKeepsTheRatioAndLeavesBrokenFilesAlone) {
  PrintWorkFolder work;
  struct Case {
    int w, h, side, ew, eh;
  };
  for (const Case& c : {Case{3000, 2000, 600, 600, 400}, Case{2000, 3000, 600, 400, 600}, Case{300, 200, 400, 400, 267}}) {
    const QString f = work.path + "p.jpg";
    ASSERT_TRUE(WriteWorkingCopy(f, c.w, c.h));
    ASSERT_TRUE(ResizeForMail(f, c.side));
    const QImage img = LoadImageFile(f).image;
    EXPECT_EQ(img.size(), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
  }
  // "not a picture" is 13 bytes; a file that cannot be read returns false and keeps its size.
  const QString broken = work.path + "broken.jpg";
  QFile b(broken);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("not a picture");
  b.close();
  EXPECT_FALSE(ResizeForMail(broken, 400));
  EXPECT_EQ(QFileInfo(broken).size(), 13);
}

// Only the listed names are copied, so c.jpg never reaches the mail folder.
TEST(PrintModulRules, MailCopiesOnlyTheTickedPicturesAndOriginalKeepsTheBytes) {
  PrintWorkFolder work;
  ASSERT_TRUE(WriteWorkingCopy(work.path + "a.jpg", 3000, 2000));
  ASSERT_TRUE(WriteWorkingCopy(work.path + "b_png_ff.jpg", 800, 600, 1));
  ASSERT_TRUE(WriteWorkingCopy(work.path + "c.jpg", 800, 600, 2));
  QDir().mkpath(work.path + "mail");
  const QString mail = work.path + "mail/";
  QList<int> progress;
  // Listing "b.png" copies the working copy b_png_ff.jpg; kMailUnchanged copies bytes as they are.
  // The progress callback gets 0 before the first file and then a share for each file, 50 and 100
  // for two.
  const TMailAttachments same = PrepareMailAttachments({"a.jpg", "b.png"}, {"", ""}, work.path, mail, kMailUnchanged,
                                                       [&](int p) { progress << p; });
  ASSERT_TRUE(same.Ok());
  EXPECT_EQ(same.Files, (QStringList{mail + "a.jpg", mail + "b_png_ff.jpg"}));
  QFile a(work.path + "a.jpg"), ma(mail + "a.jpg");
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && ma.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), ma.readAll());
  EXPECT_EQ(same.TotalBytes, QFileInfo(work.path + "a.jpg").size() + QFileInfo(work.path + "b_png_ff.jpg").size());
  EXPECT_EQ(progress, (QList<int>{0, 50, 100}));
  EXPECT_FALSE(QFileInfo::exists(mail + "c.jpg"));

  // The second argument may be shorter than the names; with a side of 600 the 3000 x 2000 copy
  // becomes 600 x 400.
  const TMailAttachments big = PrepareMailAttachments({"a.jpg"}, {}, work.path, mail, 600);
  ASSERT_TRUE(big.Ok());
  EXPECT_EQ(LoadImageFile(mail + "a.jpg").image.size(), QSize(600, 400));
  // A name without a working copy is reported in FailedPicture.
  const TMailAttachments missing = PrepareMailAttachments({"zz.jpg"}, {}, work.path, mail, 600);
  EXPECT_EQ(missing.FailedPicture, "zz.jpg");
}

// SetMailRunner returns the runner it replaced, and the test puts it back at the end so later
// tests use the real one.
TEST(MailClientTest, RunnerGetsTheExactArgumentListAndFailuresAreTold) {
  PrintWorkFolder work;
  QString program;
  QStringList args;
  int exitCode = 0;
  const MailRunner old = SetMailRunner([&](const QString& p, const QStringList& a) {
    program = p;
    args = a;
    return exitCode;
  });
  TMailRecord m;
  m.ToEmail = {"anna@example.org"};
  m.Subject = "Pictures of 12.12.2026";
  m.TextToSend = {"line 1", "line \"2\""};
  m.FileNames = {"/s/my \"best\" picture.jpg", "/s/b.jpg"};
  EXPECT_TRUE(SendMail(m).ok());
  EXPECT_EQ(program, "xdg-email");
  // The body is the text lines joined with line feeds; each file gets its own --attach; the
  // recipient comes last. Quotes in texts and paths are passed as they are.
  EXPECT_EQ(args, (QStringList{"--subject", "Pictures of 12.12.2026", "--body", "line 1\nline \"2\"", "--attach",
                               "/s/my \"best\" picture.jpg", "--attach", "/s/b.jpg", "anna@example.org"}));
  // The client's exit codes tell why it failed; the hand-off itself shows nothing.
  const struct {
    int code;
    MailOutcome outcome;
  } codes[] = {{-1, MailOutcome::NoClient}, {3, MailOutcome::NoClient}, {2, MailOutcome::AttachmentMissing},
               {5, MailOutcome::AttachmentMissing}, {1, MailOutcome::ClientFailed}, {4, MailOutcome::ClientFailed}};
  for (const auto& c : codes) {
    exitCode = c.code;
    const MailResult sent = SendMail(m);
    EXPECT_EQ(sent.outcome, c.outcome) << c.code;
    EXPECT_EQ(sent.exitCode, c.code);
  }
  EXPECT_TRUE(work.messages.isEmpty());
  // A recipient of blanks is refused before the runner is called, so args stays empty.
  m.ToEmail = {" "};
  args.clear();
  EXPECT_EQ(SendMail(m).outcome, MailOutcome::NoRecipient);
  EXPECT_TRUE(args.isEmpty());
  SetMailRunner(old);
}

// ---- The grid ----

TEST(GalleryGridTest, RowsTicksTextsAndMoves) {
  // The grid gets three rows with only the middle one ticked; the text limit of 5 cuts "long text"
  // to "long ".
  TGalleryGrid grid;
  grid.SetTextEditable(true);
  grid.SetTextLimit(5);
  QImage thumb(40, 30, QImage::Format_RGB32);
  thumb.fill(Qt::red);
  for (int i = 0; i < 3; ++i) grid.AddRow(thumb, i == 1, QString("p%1").arg(i), "long text", QString("n%1").arg(i), "x");
  EXPECT_EQ(grid.TickedRows(), QList<int>{1});
  EXPECT_EQ(grid.Text(0), "long ");
  EXPECT_EQ(grid.Extra(2), "x");
  EXPECT_TRUE(grid.isColumnHidden(TGalleryGrid::PathColumn));
  // Moving row 0 to the end carries its name, path and tick along, and the selection follows the
  // moved row to index 2.
  grid.MoveRow(0, 2);
  EXPECT_EQ(grid.Name(2), "n0");
  EXPECT_EQ(grid.Path(2), "p0");
  EXPECT_EQ(grid.Name(0), "n1");
  EXPECT_TRUE(grid.Ticked(0));
  EXPECT_EQ(grid.SelectedRow(), 2);
  QList<std::pair<int, QString>> edits;
  QObject::connect(&grid, &TGalleryGrid::AfterEdit, [&](int r, const QString& t) { edits.append({r, t}); });
  // Setting a cell's text in code emits AfterEdit with the row and the new text.
  grid.item(1, TGalleryGrid::TextColumn)->setText("typed");
  EXPECT_EQ(edits, (QList<std::pair<int, QString>>{{1, "typed"}}));
  // Turning editing off hides the text column and removes the editable flag from its cells.
  grid.SetTextEditable(false);
  EXPECT_TRUE(grid.isColumnHidden(TGalleryGrid::TextColumn));
  EXPECT_FALSE(grid.item(0, TGalleryGrid::TextColumn)->flags() & Qt::ItemIsEditable);
}

// ---- The dialog ----

class PrintModulFormTest : public ::testing::Test {
 protected:
  // pic1 is portrait (600 x 900) and the others landscape, each drawn in its own variant, so a
  // page shows both shapes.
  void SetUp() override {
    settings = work.path + "settings/";
    QDir().mkpath(settings);
    for (int i = 0; i < 3; ++i) {
      const QString name = QString("pic%1.jpg").arg(i);
      ASSERT_TRUE(WriteWorkingCopy(work.path + name, i == 1 ? 600 : 900, i == 1 ? 900 : 600, i));
      ASSERT_TRUE(WriteWorkingCopy(work.path + "thumb" + QString::number(i) + ".jpg", 120, 80, i));
      entries << work.path + "thumb" + QString::number(i) + ".jpg|" + name;
    }
  }

  // Mode 0 prints, 1 makes the photo album and 2 prepares mail, as the tests below show. count
  // keeps only the first entries of the list.
  std::unique_ptr<TPrintModulForm> Make(int mode, int count = 3) {
    auto f = std::make_unique<TPrintModulForm>();
    f->SettingsDir = settings;
    f->EntryList = entries.mid(0, count);
    f->AskOutput = [this](int) { asked++; return output; };
    f->Delivery.PdfHandlerKnown = [] { return true; };
    f->Delivery.OpenFile = [this](const QString& file) { opened << file; return true; };
    f->SetUpModule(uint8_t(mode), mode != 2, work.path, "Brivona Studio", true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), 2);
    return f;
  }

  PrintWorkFolder work;
  QString settings;
  QStringList entries;
  QString output = "PDF";
  int asked = 0;
  QStringList opened;
};

// A single entry arrives ticked; with two or more nothing is ticked and the user must choose.
TEST_F(PrintModulFormTest, OneEntryArrivesTickedSeveralUnticked) {
  EXPECT_EQ(Make(0, 1)->GalleryNextGrid->TickedRows(), QList<int>{0});
  auto f = Make(0, 2);
  EXPECT_EQ(f->GalleryNextGrid->rowCount(), 2);
  EXPECT_TRUE(f->GalleryNextGrid->TickedRows().isEmpty());
  EXPECT_EQ(f->GalleryNextGrid->Name(1), "pic1.jpg");
}

// With nothing ticked the dialog stops before asking for an output. An empty output answer stops
// after the question, so no PDF is written and nothing opened.
TEST_F(PrintModulFormTest, NothingTickedOrNoOutputPrintsNothing) {
  auto f = Make(0);
  f->PrintBitBtnClick();
  EXPECT_EQ(work.messages, QStringList{"Please select the pictures you want to print!"});
  EXPECT_EQ(asked, 0);
  f->GalleryNextGrid->SetTicked(0, true);
  output.clear();
  f->PrintBitBtnClick();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(work.Files("*.pdf").isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

// The temporary _PRINT_ files are gone after the run and the progress bar is hidden again.
TEST_F(PrintModulFormTest, TwoTickedPicturesBecomeOnePdfAndThePrintPicturesGo) {
  auto f = Make(0);
  f->GalleryNextGrid->SetTicked(0, true);
  f->GalleryNextGrid->SetTicked(2, true);
  f->PrintBitBtnClick();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(opened[0]));
  EXPECT_TRUE(work.Files("_PRINT_*").isEmpty());
  EXPECT_TRUE(f->ProgressBar1->isHidden());
  // a second run in the same second writes a second file
  f->PrintBitBtnClick();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_TRUE(work.messages.isEmpty()) << work.messages.join("\n").toStdString();
}

// Each road picks a kind through its radio buttons and prints once; PrintKind must match it and
// one more file must be opened.
TEST_F(PrintModulFormTest, EveryKindPrints) {
  auto f = Make(0);
  f->BitBtn1Click();
  struct Road {
    std::function<void()> pick;
    int kind;
  };
  const Road roads[] = {{[&] { f->DINA5RadioButton->click(); }, 1},
                        {[&] { f->ThumbRadioButton->click(); }, 2},
                        {[&] { f->FotocardsRadioButton->click(); f->RadioButtonMETRIC2->click(); }, 5},
                        {[&] { f->AlleRadioButton->click(); f->DINA4RadioButton->click(); }, 0}};
  for (const Road& r : roads) {
    r.pick();
    EXPECT_EQ(f->PrintKind, r.kind);
    const int before = int(opened.size());
    f->PrintBitBtnClick();
    EXPECT_EQ(int(opened.size()), before + 1) << r.kind;
  }
  // The metric card choice sets a card width of 378.
  EXPECT_EQ(f->CardWidth, 378);
  EXPECT_TRUE(work.messages.isEmpty()) << work.messages.join("\n").toStdString();
  // The album form prints as kind 3; with the four earlier runs that makes five opened files.
  auto album = Make(1);
  album->BitBtn1Click();
  album->TitleEdit->setText("Summer");
  album->PrintBitBtnClick();
  EXPECT_EQ(album->PrintKind, 3);
  EXPECT_EQ(opened.size(), 5);
}

// The size buttons set PictureSize directly: 495 at start, 686 for 13 x 18 and 571 for 10 x 15.
// DIN A4 turns on FitToPage.
TEST_F(PrintModulFormTest, SizeButtonsAndCustomSize) {
  auto f = Make(0);
  EXPECT_EQ(f->PictureSize, 495);
  f->RadioButton13_18->click();
  EXPECT_EQ(f->PictureSize, 686);
  f->DINA4RadioButton->click();
  EXPECT_TRUE(f->FitToPage);
  // The free size shows its box; typed text gives the same size as the rules table (19,5 gives
  // 723) and turns FitToPage off. Any fixed size hides the box again.
  f->RadioButton_Frei->click();
  EXPECT_FALSE(f->IndividualGroupBox_METRIC->isHidden());
  f->EditIndivdual_METRIC->setText("19,5");
  EXPECT_EQ(f->PictureSize, 723);
  EXPECT_FALSE(f->FitToPage);
  f->RadioButton10_15->click();
  EXPECT_TRUE(f->IndividualGroupBox_METRIC->isHidden());
  EXPECT_EQ(f->PictureSize, 571);
  // A form set up in inches starts with 2 x 3 checked and a size of 290; 8 inches clamps to 677,
  // as in the rules table.
  auto inch = std::make_unique<TPrintModulForm>();
  inch->SettingsDir = settings;
  inch->InchMode = 1;
  inch->SetUpModule(0, true, work.path, "B", true, clWhite, clWhite, 2);
  EXPECT_TRUE(inch->RadioButton2_3->isChecked());
  EXPECT_EQ(inch->PictureSize, 290);
  inch->RadioButtonOtherSize->click();
  inch->EditIndivdual_INCH->setText("8");
  EXPECT_EQ(inch->PictureSize, 677);
}

// The launcher creates the form before it gives it the unit. The picture list then offers the
// sizes of that unit (its box shows, its first size is checked, the other unit's box is hidden)
// and prints on its paper; one form set up again in the other unit follows it, and so does a unit
// given after the set-up, when the dialog shows.
TEST_F(PrintModulFormTest, SizeOptionsFollowTheUnitOfTheRun) {
  // The unit of one run, and whether it is given only after SetUpModule.
  struct Run {
    int inch;
    bool unitAfterSetUp;
  };
  auto f = std::make_unique<TPrintModulForm>();  // made in metric, as the launcher does
  f->SettingsDir = settings;
  f->EntryList = entries;
  f->AskOutput = [](int) { return QStringLiteral("PDF"); };
  f->Delivery.PdfHandlerKnown = [] { return true; };
  f->Delivery.OpenFile = [this](const QString& file) { opened << file; return true; };
  for (const Run& run : {Run{1, false}, Run{0, false}, Run{1, true}, Run{0, true}}) {
    SCOPED_TRACE(testing::Message() << "inch " << run.inch << (run.unitAfterSetUp ? ", given after the set-up" : ""));
    const bool inch = run.inch == 1;
    // For a unit given after the set-up, SetUpModule first sees the other unit, and the right one
    // is set only before show, so showing the dialog must apply it.
    f->InchMode = run.unitAfterSetUp ? 1 - run.inch : run.inch;
    f->SetUpModule(0, true, work.path, "Brivona Studio", true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), 2);
    f->InchMode = run.inch;
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->FormatAnpassungGroupBox_INCH->isVisible(), inch);
    EXPECT_EQ(f->FormatAnpassungGroupBox_METRIC->isVisible(), !inch);
    EXPECT_TRUE((inch ? f->RadioButton2_3 : f->RadioButton9_13)->isChecked());
    EXPECT_EQ(f->PictureSize, inch ? 290 : 495);
    EXPECT_FALSE(f->IndividualGroupBox_INCH->isVisible());
    EXPECT_FALSE(f->IndividualGroupBox_METRIC->isVisible());
    // The other sizes and the photo cards of the unit.
    (inch ? f->RadioButtonOtherSize : f->RadioButton_Frei)->click();
    EXPECT_EQ(f->IndividualGroupBox_INCH->isVisible(), inch);
    EXPECT_EQ(f->IndividualGroupBox_METRIC->isVisible(), !inch);
    f->FotocardsRadioButton->click();
    EXPECT_EQ(f->FotocardsGroupBox_INCH->isVisible(), inch);
    EXPECT_EQ(f->FotocardsGroupBox_METRIC->isVisible(), !inch);
    f->AlleRadioButton->click();
    (inch ? f->RadioButton2_3 : f->RadioButton9_13)->click();
    // Printed on US Letter (612 x 792 points) or DIN A4 (595 x 842).
    f->GalleryNextGrid->SetTicked(1, true);
    opened.clear();
    f->PrintBitBtnClick();
    ASSERT_EQ(opened.size(), 1);
    // One ticked picture gives one page, whose size proves the paper of the unit.
    const QList<QSizeF> pages = PdfPageSizes(opened[0]);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width(), inch ? 612 : 595, 1);
    EXPECT_NEAR(pages[0].height(), inch ? 792 : 842, 1);
    f->hide();
  }
  EXPECT_TRUE(work.messages.isEmpty()) << work.messages.join("\n").toStdString();
}

// Moving without a selection only shows a message. Up from the first row wraps to the last, Down
// from the last wraps to the first, and the selection follows the picture.
TEST_F(PrintModulFormTest, RowMovesWrapAndNeedASelection) {
  auto f = Make(0);
  f->UpGalleryBitBtnClick();
  EXPECT_EQ(work.messages, QStringList{"Please select first the picture you want to move!"});
  f->GalleryNextGrid->selectRow(0);
  f->UpGalleryBitBtnClick();
  EXPECT_EQ(f->GalleryNextGrid->Name(2), "pic0.jpg");
  f->DownGalleryBitBtnClick();
  EXPECT_EQ(f->GalleryNextGrid->Name(0), "pic0.jpg");
  EXPECT_EQ(f->GalleryNextGrid->SelectedRow(), 0);
}

// The inner scope destroys the first form; a second album form reads the typed text from the texts
// file, and other rows stay empty.
TEST_F(PrintModulFormTest, TypedTextsAreStoredAndShownNextTime) {
  {
    auto f = Make(1);
    f->GalleryNextGrid->item(1, TGalleryGrid::TextColumn)->setText("At the lake");
  }
  auto again = Make(1);
  EXPECT_EQ(again->GalleryNextGrid->Text(1), "At the lake");
  EXPECT_EQ(again->GalleryNextGrid->Text(0), "");
}

// Abort saves the settings. The file is changed afterwards, and the next form reads PrintFooter
// from it into both footer boxes; the big mail choice comes back as a long side of 600.
TEST_F(PrintModulFormTest, ClosingSavesTheSettingsAndFooterSetsBothBoxes) {
  {
    auto f = Make(2);
    f->BigRadioButton->click();
    f->EmailEdit->setText("anna@example.org");
    f->AbortBitBtnClick();
  }
  IniFile ini(settings + "printmodul.ini");
  ini.WriteBool("SETTINGS", "PrintFooter", false);
  auto f = Make(0);
  EXPECT_EQ(f->MailLongSide, 600);
  EXPECT_EQ(f->EmailEdit->text(), "anna@example.org");
  EXPECT_FALSE(f->FusszeileCheckBox->isChecked());
  EXPECT_FALSE(f->FusszeilePhotoalbumCheckBox->isChecked());
  EXPECT_FALSE(f->PrintFooter);
  EXPECT_TRUE(QFileInfo::exists(settings + "photoalbum.ini"));
}

// Opening the mail form empties the sendmails folder and hides the text column.
TEST_F(PrintModulFormTest, MailPreparesTheTickedCopiesAndTheRecord) {
  QDir().mkpath(settings + "sendmails");
  ASSERT_TRUE(WriteOneLineFile(settings + "sendmails/stale.jpg", "x"));
  auto f = Make(2);
  EXPECT_FALSE(QFileInfo::exists(settings + "sendmails/stale.jpg"));
  EXPECT_TRUE(f->GalleryNextGrid->isColumnHidden(TGalleryGrid::TextColumn));
  f->GalleryNextGrid->SetTicked(0, true);
  f->GalleryNextGrid->SetTicked(1, true);
  f->EmailEdit->setText("not an address");
  // A recipient that is not an address shows a message and prepares nothing.
  f->PrintBitBtnClick();
  EXPECT_EQ(work.messages, QStringList{"Please enter a valid e-mail address of recipient!"});
  EXPECT_FALSE(f->MailPrepared);
  // The address is trimmed back into the edit. With the big choice pic1 (600 x 900) becomes 400 x
  // 600; only ticked pictures are copied, and under 2 MB the text has three lines.
  f->EmailEdit->setText("  anna@example.org ");
  f->BigRadioButton->click();
  f->PrintBitBtnClick();
  ASSERT_TRUE(f->MailPrepared);
  EXPECT_EQ(f->EmailEdit->text(), "anna@example.org");
  EXPECT_EQ(f->AFQuickMail2.FileNames, (QStringList{settings + "sendmails/pic0.jpg", settings + "sendmails/pic1.jpg"}));
  EXPECT_EQ(LoadImageFile(settings + "sendmails/pic1.jpg").image.size(), QSize(400, 600));
  EXPECT_EQ(f->AFQuickMail2.ToEmail, QStringList{"anna@example.org"});
  EXPECT_TRUE(f->AFQuickMail2.Subject.startsWith("Pictures of "));
  ASSERT_EQ(f->AFQuickMail2.TextToSend.size(), 3);
  EXPECT_TRUE(f->AFQuickMail2.TextToSend[2].startsWith("E-Mail size: ")) << f->AFQuickMail2.TextToSend[2].toStdString();
  EXPECT_TRUE(f->AFQuickMail2.TextToSend[2].endsWith(" MB"));
  EXPECT_FALSE(QFileInfo::exists(settings + "sendmails/pic2.jpg"));
}

// The picture grid is one stop of the Tab walk: the arrows move in it, Tab and Shift+Tab leave it
// for the dialog's next and previous controls, also from a text cell open for typing, and the
// walk reaches every button of the dialog and comes back to the grid.
TEST_F(PrintModulFormTest, TabLeavesThePictureGridAndTheArrowsMoveInIt) {
  // The album form is used because its text cells take typing.
  auto f = Make(1);  // the album: its text cells take typing
  f->show();
  QApplication::setActiveWindow(f.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  TGalleryGrid* grid = f->GalleryNextGrid;
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentCell(0, TGalleryGrid::NameColumn);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(grid->currentRow(), 1);
  ASSERT_EQ(QApplication::focusWidget(), grid);

  QList<QWidget*> walk;
  // The walk stops after 80 steps so that a cycle which never returns to the grid ends the loop.
  for (int step = 0; step < 80; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == grid) break;
    walk << QApplication::focusWidget();
  }
  ASSERT_EQ(QApplication::focusWidget(), grid) << "Tab never came back to the grid";
  ASSERT_FALSE(walk.isEmpty()) << "Tab stayed in the grid";
  for (QWidget* button : {static_cast<QWidget*>(f->BitBtn1), static_cast<QWidget*>(f->BitBtn2),
                          static_cast<QWidget*>(f->PrintBitBtn), static_cast<QWidget*>(f->AbortBitBtn)}) {
    EXPECT_TRUE(walk.contains(button)) << button->objectName().toStdString();
  }
  // Leaving by Tab keeps the current row, and Shift+Tab from the grid reaches the last control of
  // the walk.
  EXPECT_EQ(grid->currentRow(), 1);  // Tab left the current picture as it was
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), walk.last());
  QTest::keyClick(walk.last(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid);

  // A text cell open for typing keeps what was typed; Tab goes on to the next control.
  grid->setCurrentCell(0, TGalleryGrid::TextColumn);
  grid->editItem(grid->item(0, TGalleryGrid::TextColumn));
  ASSERT_TRUE(grid->Editing());
  QTest::keyClicks(QApplication::focusWidget(), "Lake");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_FALSE(grid->Editing());
  EXPECT_EQ(grid->Text(0), "Lake");
  EXPECT_EQ(QApplication::focusWidget(), walk.first());
  f->hide();
}

// OK while a text cell is open only ends the edit, so no output is asked for.
TEST_F(PrintModulFormTest, EnterInATextCellEndsTheEditOnly) {
  auto f = Make(0);
  f->show();
  f->GalleryNextGrid->SetTicked(0, true);
  f->GalleryNextGrid->setCurrentCell(0, TGalleryGrid::TextColumn);
  f->GalleryNextGrid->editItem(f->GalleryNextGrid->item(0, TGalleryGrid::TextColumn));
  ASSERT_TRUE(f->GalleryNextGrid->Editing());
  f->OkClick();
  EXPECT_EQ(asked, 0);
  f->hide();
}

}  // namespace
