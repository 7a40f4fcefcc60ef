#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "support/ReportTestSupport.h"
#include "platform/os/MailClient.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportPage.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/PictureListBox.h"
#include "printing/fPrintModul.h"
#include "printing/fSelectPrintMode.h"
#include "printing/fStarSchnitt.h"
#include "printing/calendar/fKalenderModulForm.h"
#include <QRegularExpression>

namespace {

// What the print roads showed and did during one command.
struct PrintRun {
  int modules = 0;
  int roadsOffered = 0;
  QStringList pdfs;
  QStringList gridNames;
  bool posterEnabled = true;
};

}  // namespace

class PrintCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor->OpenPicture(WritePicture("p0.jpg", TestPicture(480, 320)));
    AppendRow("p1.jpg", TestPicture(480, 320));
    AppendRow("p2.jpg", TestPicture(300, 420));
    editor->Dialogs.AskInchMode = [this](int& mode) {
      inchAsked++;
      mode = 0;
    };
    languageBefore = AppContext().LanguageIndex;
    AppContext().LanguageIndex = 2;
  }
  void TearDown() override {
    AppContext().LanguageIndex = languageBefore;
    EditorTest::TearDown();
  }

  // The chooser picks `road`; the print module ticks the first two rows and runs `inModule`.
  void Answer(int road, const std::function<void(TPrintModulForm*)>& inModule) {
    editor->Dialogs.Exec = [this, road, inModule](QDialog* d) {
      if (auto* chooser = qobject_cast<TSelectPrintModeForm*>(d)) {
        run.roadsOffered++;
        run.posterEnabled = chooser->StarschnittCheckBox->isEnabled();
        if (road == 0) chooser->ImageENDruckCheckBoxClick();
        if (road == 1) chooser->NormalCheckBoxClick();
        if (road == 4) chooser->EmailCheckBoxClick();
        return chooser->ModeChosen ? 1 : 2;
      }
      auto* module = qobject_cast<TPrintModulForm*>(d);
      EXPECT_NE(module, nullptr);
      if (!module) return 2;
      run.modules++;
      for (int r = 0; r < module->GalleryNextGrid->rowCount(); ++r) run.gridNames << module->GalleryNextGrid->Name(r);
      module->AskOutput = [](int) { return QStringLiteral("PDF"); };
      module->Delivery.PdfHandlerKnown = [] { return true; };
      module->Delivery.OpenFile = [this](const QString& f) {
        run.pdfs << f;
        return true;
      };
      module->GalleryNextGrid->SetTicked(0, true);
      module->GalleryNextGrid->SetTicked(1, true);
      inModule(module);
      return module->result();
    };
  }

  PrintRun run;
  int inchAsked = 0;
  int languageBefore = 1;
};

// The ribbon's print button and the classic print button (road 1) open the module with the
// list's pictures; a PDF run prints the two ticked pictures on one page and changes nothing of
// the list, the undo ring or the modified flag.
TEST_F(PrintCommandTest, PrintButtonsOpenTheModuleAndPrintTheTickedPictures) {
  ASSERT_NE(editor->RibbonButton("dxBarLargeButtonPrintNormal"), nullptr);
  QAction* classic = editor->findChild<QAction*>("MainMenuBilderdrucken1");
  ASSERT_NE(classic, nullptr);
  EXPECT_TRUE(classic->isEnabled());
  EXPECT_TRUE(editor->RibbonButton("dxBarLargeButtonPrintNormal")->isEnabled());
  const int rows = editor->FileListBox->Count();

  Answer(1, [](TPrintModulForm* m) { m->PrintBitBtnClick(); });
  editor->RibbonButton("dxBarLargeButtonPrintNormal")->click();
  classic->trigger();
  EXPECT_EQ(run.roadsOffered, 1);
  EXPECT_TRUE(run.posterEnabled);
  EXPECT_EQ(run.modules, 2);
  EXPECT_EQ(inchAsked, 2);  // English asks for the unit
  EXPECT_EQ(run.gridNames.mid(0, 3), (QStringList{"p0.jpg", "p1.jpg", "p2.jpg"}));
  ASSERT_EQ(run.pdfs.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(run.pdfs[0]));
  EXPECT_TRUE(QDir(editor->Session().WorkDir()).entryList({"_PRINT_*"}, QDir::Files).isEmpty());
  EXPECT_EQ(editor->FileListBox->Count(), rows);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
}

// English asks for the unit before the module opens: the module shows the sizes of the answer
// (the inch box with "2 x 3" checked after "Inch", the metric box with "9 x 13" after "Metric",
// never the other unit's box) and prints on US Letter or DIN A4 accordingly.
TEST_F(PrintCommandTest, PrintModuleOffersTheSizesOfTheUnitAsked) {
  int unit = 1;
  editor->Dialogs.AskInchMode = [&](int& mode) { mode = unit; };
  struct Shown {
    bool inchBox, metricBox, inchChecked, metricChecked;
  };
  QList<Shown> shown;
  Answer(1, [&](TPrintModulForm* m) {
    m->show();
    QApplication::processEvents();
    shown << Shown{m->FormatAnpassungGroupBox_INCH->isVisible(), m->FormatAnpassungGroupBox_METRIC->isVisible(),
                   m->RadioButton2_3->isChecked(), m->RadioButton9_13->isChecked()};
    m->PrintBitBtnClick();
    m->hide();
  });
  Trigger("dxBarLargeButtonPrintNormal");
  unit = 0;
  Trigger("dxBarLargeButtonPrintNormal");
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].inchBox && shown[0].inchChecked);
  EXPECT_FALSE(shown[0].metricBox);
  EXPECT_TRUE(shown[1].metricBox && shown[1].metricChecked);
  EXPECT_FALSE(shown[1].inchBox);
  ASSERT_EQ(run.pdfs.size(), 2);
  const QList<QSizeF> letter = PdfPageSizes(run.pdfs[0]);
  const QList<QSizeF> a4 = PdfPageSizes(run.pdfs[1]);
  ASSERT_FALSE(letter.isEmpty());
  ASSERT_FALSE(a4.isEmpty());
  EXPECT_NEAR(letter[0].width(), 612, 1);
  EXPECT_NEAR(letter[0].height(), 792, 1);
  EXPECT_NEAR(a4[0].width(), 595, 1);
  EXPECT_NEAR(a4[0].height(), 842, 1);
}

// The album button opens the module in album mode; in German the metric formats are used
// without a question.
TEST_F(PrintCommandTest, AlbumButtonPrintsAnAlbum) {
  AppContext().LanguageIndex = 1;
  int kind = -1;
  Answer(2, [&](TPrintModulForm* m) {
    kind = m->PrintKind;
    m->PrintBitBtnClick();
  });
  editor->RibbonButton("dxBarLargeButtonPrintFotoalbum")->click();
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(run.pdfs.size(), 1);
  EXPECT_EQ(inchAsked, 0);
}

// The mail button hands the two ticked pictures to the mail client; leaving the module without
// sending hands nothing over.
TEST_F(PrintCommandTest, MailHandsTheTickedPicturesToTheMailClient) {
  QStringList args;
  int handOvers = 0;
  const MailRunner old = SetMailRunner([&](const QString&, const QStringList& a) {
    args = a;
    handOvers++;
    return 0;
  });
  Answer(4, [](TPrintModulForm* m) { m->AbortBitBtnClick(); });
  editor->RibbonButton("dxBarLargeButtonEmails")->click();
  EXPECT_EQ(handOvers, 0);
  Answer(4, [](TPrintModulForm* m) {
    m->EmailEdit->setText("anna@example.org");
    m->PrintBitBtnClick();
  });
  editor->findChild<QAction*>("BilderperEMailversenden1")->trigger();
  SetMailRunner(old);
  EXPECT_EQ(handOvers, 1);
  EXPECT_EQ(args.count("--attach"), 2);
  EXPECT_EQ(args.last(), "anna@example.org");
  EXPECT_EQ(inchAsked, 0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

// A mail the client does not take says why and where the prepared pictures are, after the
// program's own "Error sending mail", in the interface language; the pictures are there.
TEST_F(PrintCommandTest, AFailedMailHandOffTellsWhyAndWhereThePicturesAre) {
  const struct {
    int exitCode;
    const char* why;
  } cases[] = {
      {-1, "No mail program could be started on this system."},
      {3, "No mail program could be started on this system."},
      {2, "The mail program could not find or read an attachment."},
      {4, "The mail program reported an error (code 4)."},
  };
  const QString folder = AppContext().SettingsDir + "sendmails/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    const MailRunner old = SetMailRunner([&](const QString&, const QStringList&) { return c.exitCode; });
    Answer(4, [](TPrintModulForm* m) {
      m->EmailEdit->setText("anna@example.org");
      m->PrintBitBtnClick();
    });
    messages.clear();
    editor->findChild<QAction*>("BilderperEMailversenden1")->trigger();
    SetMailRunner(old);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Error sending mail: ") + c.why +
                               "\nThe pictures for the mail are in the folder:\n" + folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
  }
}

// Road 0 prints the picture on show as one landscape page for a landscape picture.
TEST_F(PrintCommandTest, DirectPrintMakesOnePageTurnedLikeThePicture) {
  int pages = 0;
  TReportOrientation orientation = TReportOrientation::Portrait;
  editor->Dialogs.ShowReport = [&](TQuickRep& report) {
    ASSERT_TRUE(report.Prepare());
    pages = report.PageCount();
    orientation = report.Page.Orientation;
  };
  Answer(0, [](TPrintModulForm*) {});
  editor->findChild<QAction*>("MainMenuBilderdrucken1")->trigger();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(orientation, TReportOrientation::Landscape);
  EXPECT_TRUE(QFileInfo::exists(editor->Session().WorkDir() + "PrintImageEn.jpg"));
  EXPECT_EQ(editor->UndoCount(), 0);
}

// The ribbon's poster button and print road 3 open the poster dialog on the picture on show;
// "Print" cuts the tiles and the preview gets one page per tile, in the unit asked for. The view,
// the list and the undo ring stay as they were.
TEST_F(PrintCommandTest, PosterButtonAndRoadPrintTheTilesOfThePictureOnShow) {
  editor->OpenPicture(WritePicture("wide.jpg", TestPicture(3000, 2000)));
  const int rows = editor->FileListBox->Count();
  const QImage shown = editor->ViewLEADImage->Bitmap();
  ASSERT_EQ(shown.size(), QSize(3000, 2000));
  QList<int> pages;
  QList<QSize> paper;
  editor->Dialogs.ShowReport = [&](TQuickRep& report) {
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    pages << report.PageCount();
    paper << report.Page.PaperSizeUnits();
    EXPECT_EQ(report.Language, 2);
  };
  QSize dialogPicture;
  int inchMode = 0;
  editor->Dialogs.AskInchMode = [&](int& mode) {
    inchAsked++;
    mode = inchMode;
  };
  editor->Dialogs.Exec = [&](QDialog* d) {
    if (auto* chooser = qobject_cast<TSelectPrintModeForm*>(d)) {
      run.roadsOffered++;
      chooser->StarschnittCheckBoxClick();
      return chooser->ModeChosen ? 1 : 2;
    }
    auto* poster = qobject_cast<TStarschnittForm*>(d);
    EXPECT_NE(poster, nullptr);
    if (!poster) return 2;
    poster->show();
    QApplication::processEvents();
    dialogPicture = poster->ViewLEADImage->Bitmap().size();
    poster->PrintBitBtnClick();
    return poster->result();
  };
  Trigger("dxBarLargeButtonStartschitt");
  inchMode = 1;
  Trigger("MainMenuBilderdrucken1");
  EXPECT_EQ(run.roadsOffered, 1);
  EXPECT_EQ(inchAsked, 2);
  EXPECT_EQ(dialogPicture, QSize(3000, 2000));
  EXPECT_EQ(pages, (QList<int>{72, 72}));
  EXPECT_EQ(paper, (QList<QSize>{QSize(794, 1123), QSize(816, 1056)}));
  EXPECT_EQ(QDir(SettingsDir() + "starschnitt/").entryList(QDir::Files).size(), 72);
  EXPECT_EQ(editor->FileListBox->Count(), rows);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), shown);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

// With 11 pictures the calendar asks for a series of twelve; with 12 the ribbon's calendar button
// and print road 5 open the calendar module on the list's pictures. Twelve ticked pictures on
// "PDF" give a twelve-page calendar; the month tables and print pictures are gone afterwards, the
// list and the undo ring are unchanged, and closing writes the two picture lists.
TEST_F(PrintCommandTest, CalendarNeedsTwelvePicturesAndPrintsTwelveMonths) {
  for (int i = 3; i < 11; ++i) AppendRow(QStringLiteral("p%1.jpg").arg(i), TestPicture(480, 320));
  ASSERT_EQ(editor->FileListBox->Count(), 11);
  AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");  // the layouts beside the program
  int modules = 0;
  QStringList pdfs;
  QString headline;
  editor->Dialogs.Exec = [&](QDialog* d) {
    if (auto* chooser = qobject_cast<TSelectPrintModeForm*>(d)) {
      run.roadsOffered++;
      EXPECT_TRUE(chooser->KalenderCheckBox->isEnabled());
      chooser->KalenderCheckBoxClick();
      return chooser->ModeChosen ? 1 : 2;
    }
    auto* calendar = qobject_cast<TKalenderModulForm*>(d);
    EXPECT_NE(calendar, nullptr);
    if (!calendar) return 2;
    modules++;
    calendar->show();
    headline = calendar->HeadlineLabel->text();
    EXPECT_EQ(calendar->GalleryNextGrid->rowCount(), 12);
    calendar->AskOutput = [](int) { return QStringLiteral("PDF"); };
    calendar->Delivery.PdfHandlerKnown = [] { return true; };
    calendar->Delivery.OpenFile = [&](const QString& f) {
      pdfs << f;
      return true;
    };
    calendar->GalleryNextGrid->SetAllTicked(true);
    calendar->PrintBitBtnClick();
    calendar->AbortBitBtnClick();
    return calendar->result();
  };
  Trigger("dxBarLargeButtonKalender");
  EXPECT_EQ(modules, 0);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], editor->EditorIds(118));
  messages.clear();

  AppendRow("p11.jpg", TestPicture(480, 320));
  const int rows = editor->FileListBox->Count();
  Trigger("dxBarLargeButtonKalender");
  Trigger("MainMenuBilderdrucken1");
  EXPECT_EQ(modules, 2);
  EXPECT_EQ(run.roadsOffered, 1);
  EXPECT_EQ(inchAsked, 3);  // English asks for the unit before the count is checked
  EXPECT_EQ(headline, editor->EditorIds(42));
  ASSERT_EQ(pdfs.size(), 2);
  QFile pdf(pdfs[0]);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 12);
  EXPECT_TRUE(QDir(editor->Session().WorkDir()).entryList({"KAL_*", "_PRINT_*"}, QDir::Files).isEmpty());
  EXPECT_EQ(editor->FileListBox->Count(), rows);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_TRUE(QFileInfo::exists(SettingsDir() + "calenderpics.ini"));
  EXPECT_TRUE(QFileInfo::exists(SettingsDir() + "calenderpicstotal.ini"));
  // The one portrait picture does not suit the landscape layout: told, and printed all the same.
  EXPECT_EQ(messages.size(), 2) << messages.join("\n").toStdString();
  EXPECT_EQ(messages.filter("Landscape").size(), 2) << messages.join("\n").toStdString();
}
