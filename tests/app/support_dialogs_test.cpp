// The support dialog, the introduction videos, the expert tools' help videos, and every other
// button or link that opens a page or a file.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/UpdatePrompt.h"
#include "app/fDemoVideos.h"
#include "app/fExpertDemoVideos.h"
#include "app/fProgramNotInstalledBVST.h"
#include "app/fSupport.h"
#include "app/fUpdateMail.h"
#include "app/fWerbung_Reelmoor.h"
#include "app/SiblingProduct.h"
#include "platform/os/HDV_Execute.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ProgramDialogsFixture.h"
#include "support/NothingOpens.h"
#include "tools/compose/fPicInPicRGBALoader.h"
#include "tools/compose/fRahmen.h"
#include "tools/retouch/fFreistellen_Draw.h"

namespace {

// Records every URL the dialogs ask the desktop to open in opened instead of launching anything.
// Tests change the language, brand and program name on the shared AppContext, so SetUp saves these
// three and TearDown restores them together with the desktop launchers.
class SupportDialogsTest : public ProgramDialogsTest {
 protected:
  void SetUp() override {
    ProgramDialogsTest::SetUp();
    // The launchers are copied before openUrl is replaced, so TearDown and UseTheDesktopsOpener
    // can put the program's own opener back.
    savedDesktop_ = Desktop();
    Desktop().openUrl = [this](const QUrl& url) {
      opened.append(url.toString());
      // Returning true tells the caller the page was opened.
      return true;
    };
    saved_ = {AppContext().LanguageIndex, AppContext().SecondBrand, AppContext().ExeName};
  }
  void TearDown() override {
    Desktop() = savedDesktop_;
    AppContext().LanguageIndex = saved_.language;
    AppContext().SecondBrand = saved_.secondBrand;
    AppContext().ExeName = saved_.exe;
    ProgramDialogsTest::TearDown();
  }
  // The context's index and the dispatcher are both set, so code that reads either sees the same
  // language.
  void Speak(int languageIndex) {
    AppContext().LanguageIndex = languageIndex;
    LanguageDispatcher::Instance().SetLanguageIndex(languageIndex);
  }

  // The opener the program itself uses (xdg-open from PATH) instead of the test's record.
  void UseTheDesktopsOpener() { Desktop() = savedDesktop_; }

  QStringList opened;

 private:
  DesktopLaunchers savedDesktop_;
  struct {
    int language;
    bool secondBrand;
    QString exe;
  } saved_;
};

}  // namespace

TEST_F(SupportDialogsTest, SpanishMovesTheTwoButtonsUpOnceAndContactOpensItsPage) {
  Speak(3);
  AppContext().ExeName = "BrivonaStudio";
  // A fresh TSupportForm on the stack is needed because the rearranging happens on its first
  // showing.
  TSupportForm form;  // a fresh dialog: its first showing matters
  TSupportForm* f = &form;
  // Positions are taken before the first showing; they are where the two remaining buttons should
  // end up.
  const QPoint videoPlace = f->VideoBitBtn->pos(), manualPlace = f->InstructionBitBtn->pos();
  f->show();
  // In Spanish the video button is hidden, and manual and contact each move up one place.
  EXPECT_TRUE(f->VideoBitBtn->isHidden());
  EXPECT_EQ(f->InstructionBitBtn->pos(), videoPlace);
  EXPECT_EQ(f->ContactBitBtn->pos(), manualPlace);
  EXPECT_TRUE(f->KontaktLabel->text().startsWith("Contacto: "));
  EXPECT_TRUE(f->KontaktLabel->text().endsWith("@halvard-soft.example"));
  f->hide();
  f->show();
  EXPECT_EQ(f->InstructionBitBtn->pos(), videoPlace) << "the second showing moves nothing again";
  EXPECT_EQ(f->ContactBitBtn->pos(), manualPlace);
  ASSERT_TRUE(f->ContactBitBtn->isVisible());
  f->ContactBitBtn->click();
  ASSERT_EQ(opened.size(), 1);
  // Spanish (3) maps to l=4 in the contact page, matching the PagesByLanguage table below.
  EXPECT_EQ(opened[0], "https://www.halvard-soft.example/contact/m_ge_contact.php?gr=technik&l=4&produkt=Brivona");
  f->hide();
}

TEST_F(SupportDialogsTest, TheSecondBrandShowsNeitherVideosNorContact) {
  Speak(1);
  // The second brand hides both videos and contact, leaving only the manual.
  AppContext().SecondBrand = true;
  AppContext().ExeName = "Veltrano";
  TSupportForm form;  // a fresh dialog: its first showing matters
  TSupportForm* f = &form;
  f->show();
  EXPECT_TRUE(f->VideoBitBtn->isHidden());
  EXPECT_TRUE(f->ContactBitBtn->isHidden());
  EXPECT_TRUE(f->InstructionBitBtn->isVisible());
  EXPECT_EQ(f->HeaderLabel->text(), "Kontakt/Fragen/Support");
  f->hide();
}

TEST_F(SupportDialogsTest, PagesByLanguage) {
  // Contact codes for languages 1 to 5 in order: language 3 maps to 4 and language 5 to 2.
  const int contact[] = {0, 1, 4, 3, 2};
  for (int language = 1; language <= 5; ++language)
    EXPECT_TRUE(TSupportForm::ContactPage(language).contains(QString("&l=%1&").arg(contact[language - 1])));
  // ManualPath appends help_<code>/help.html to the folder: 4 gives IT, 1 gives GR.
  EXPECT_EQ(TSupportForm::ManualPath("/opt/b/", 4), "/opt/b/help_IT/help.html");
  EXPECT_EQ(TSupportForm::ManualPath("/opt/b/", 1), "/opt/b/help_GR/help.html");

  // The introduction videos: German and English pages, nothing for the others.
  TDemoVideoForm* videos = DemoVideoForm();
  Speak(1);
  videos->BitBtn1->click();
  Speak(2);
  videos->BitBtn1->click();
  Speak(3);
  videos->BitBtn1->click();
  // Three clicks but only two pages: in Spanish the button opens nothing.
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0], "https://www.halvard-soft.example/products/brivona/videos/bild-oeffnen.html");
  EXPECT_EQ(opened[1], "https://www.halvard-soft-international.example/products/brivonastudio/videos/open-picture.html");
}

TEST_F(SupportDialogsTest, TheVideoButtonShowsTheIntroductionVideos) {
  Speak(2);
  AppContext().SecondBrand = false;
  TSupportForm form;  // a fresh dialog: its first showing matters
  TSupportForm* f = &form;
  QDialog* shown = nullptr;
  // ExecDialog is replaced so the video dialog is not run modally; it records which dialog would
  // be shown and returns 2.
  f->ExecDialog = [&](QDialog* d) {
    shown = d;
    return 2;
  };
  f->show();
  ASSERT_TRUE(f->VideoBitBtn->isVisible());
  f->VideoBitBtn->click();
  // The button shows the shared DemoVideoForm instance.
  EXPECT_EQ(shown, DemoVideoForm());
  f->hide();
}

TEST_F(SupportDialogsTest, ExpertVideosHideTheEnglishNoteForGermanOnly) {
  for (int language : {1, 4}) {
    SCOPED_TRACE(language);
    Speak(language);
    TExpertDemoVideoForm form;  // a fresh dialog: its first showing matters
    TExpertDemoVideoForm* f = &form;
    // Heights are taken before the first showing so the shortening can be measured.
    const int fullHeight = f->height(), panel = f->OnlyEnglishVideoPanel->height();
    f->Video1Caption = "Mask video";
    f->Video1Page = "https://www.halvard-soft-international.example/v/mask.html";
    f->Video2Caption = "Brush video";
    f->show();
    // German (1) hides the English-only note and shrinks the dialog by exactly the panel's height;
    // Italian keeps both.
    EXPECT_EQ(fullHeight - f->height(), language == 1 ? panel : 0);
    EXPECT_EQ(f->OnlyEnglishVideoPanel->isVisible(), language != 1);
    EXPECT_EQ(f->Video2BitBtn->text(), "Brush video");
    f->Video1BitBtn->click();
    f->hide();
    f->show();
    // The second showing must not shorten the dialog again.
    EXPECT_EQ(fullHeight - f->height(), language == 1 ? panel : 0) << "shortened once";
    f->hide();
    ASSERT_EQ(opened.size(), 1);
    // takeFirst empties opened before the next language runs.
    EXPECT_EQ(opened.takeFirst(), "https://www.halvard-soft-international.example/v/mask.html");
  }
  // The entry the expert tools call sets the four texts and shows the dialog.
  QDialog* shown = nullptr;
  // ShowExpertDemoVideos takes two captions, two pages and a function that runs the dialog, and
  // returns that function's result, here 2.
  EXPECT_EQ(ShowExpertDemoVideos("A", "https://a.example/", "B", "https://b.example/", [&](QDialog* d) {
              shown = d;
              return 2;
            }),
            2);
  EXPECT_EQ(shown, ExpertDemoVideoForm());
  EXPECT_EQ(ExpertDemoVideoForm()->Video2Page, "https://b.example/");
}

// With no browser and no program for the page (the desktop's opener fails, no browser on PATH),
// every button and link that opens a page or a file says so in the interface language and names
// the page; nothing else happens.
TEST_F(SupportDialogsTest, APageThatNothingCanOpenIsNamedInAMessage) {
  // The program's real opener is put back; NothingOpens makes it fail and records each page it was
  // asked for.
  UseTheDesktopsOpener();
  NothingOpens nothing;
  AppContext().ExeName = "BrivonaStudio";
  AppContext().SecondBrand = false;
  // A temporary program folder holds German and French manuals, so the manual path exists and only
  // the opening fails.
  QTemporaryDir program;
  const QString manualDir = program.path() + "/";
  const QString savedProgramDir = AppContext().ProgramDir, savedHelpDir = AppContext().HelpDir;
  AppContext().ProgramDir = manualDir;
  AppContext().HelpDir = manualDir + "help_GR/";
  QDir().mkpath(manualDir + "help_GR");
  QDir().mkpath(manualDir + "help_FR");
  for (const char* folder : {"help_GR/help.html", "help_FR/help.html"}) {
    QFile f(manualDir + folder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
  }
  const struct {
    int language;
    QString words;
  } languages[] = {
      {1, "Die Seite konnte nicht geöffnet werden"},
      {5, "La page n'a pas pu être ouverte"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    Speak(l.language);
    TSupportForm support;
    TExpertDemoVideoForm expert;
    expert.Video1Page = "https://www.halvard-soft-international.example/v/mask.html";
    TFreistellen_DrawForm expertTool;
    TUpdateMailForm* update = UpdateMailForm();
    // Prepared as a Question, so SaveBitBtn is the yes answer that opens the update page.
    update->Prepare(UpdatePromptKind::Question, settingsDir, l.language);
    TWerbungReelmoor advert;  // German: its language is left unset
    TProgrammNotInstalledBVSTForm sibling;
    sibling.DownloadPage = "https://www.halvard-soft.example/products/m_ge_ordnarium.html";
    TPicInPicRGBALoaderForm pictureInPicture;
    TRahmenForm frame;
    // The advert picture and the clipart label take a real mouse click, so their window is shown
    // for it and hidden again.
    const auto clickOnShown = [](QWidget* window, QWidget* control) {
      window->show();
      QTest::mouseClick(control, Qt::LeftButton);
      window->hide();
    };
    const struct {
      const char* control;
      std::function<void()> click;
      QString page;
    } controls[] = {
        {"support: contact", [&] { support.ContactBitBtn->click(); }, TSupportForm::ContactPage(l.language)},
        {"support: manual", [&] { support.InstructionBitBtn->click(); },
         TSupportForm::ManualPath(manualDir, l.language)},
        {"introduction video", [&] { DemoVideoForm()->BitBtn1->click(); }, TDemoVideoForm::VideoPage(1, l.language)},
        {"expert video", [&] { expert.Video1BitBtn->click(); }, expert.Video1Page},
        {"expert tool: help", [&] { expertTool.HelpBitBtn->click(); },
         QUrl::fromLocalFile(AppContext().HelpDir + "help.html").toString() + "#help-copy-paste"},
        {"update question: yes", [&] { update->SaveBitBtn->click(); }, TUpdateMailForm::UpdateInfoPage(l.language)},
        {"advert: picture", [&] { clickOnShown(&advert, advert.ClickImage1); }, PhotoSorterPage(1)},
        {"sibling product: download", [&] { sibling.DownloadBitBtn->click(); }, sibling.DownloadPage},
        {"picture in picture: more on the web", [&] { pictureInPicture.BitBtn7->click(); },
         "https://" + Branding().WebHost + "/software/bildbearbeitungssoftware/package.shtml"},
        {"frame: clipart credit", [&] { clickOnShown(&frame, frame.FreeClipartLabel); }, TRahmenForm::ClipartAddress()},
    };
    for (const auto& c : controls) {
      SCOPED_TRACE(c.control);
      // Both records are cleared so each control is judged on its own message and request.
      questions.clear();
      nothing.Forget();
      c.click();
      if (c.page.isEmpty()) {  // the introduction videos have no pages in French
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_TRUE(nothing.Asked().isEmpty());
        continue;
      }
      // Exactly one request means the control tried the opener once before reporting the failure.
      EXPECT_EQ(nothing.Asked().size(), 1) << "the opener was asked, and it failed";
      ASSERT_EQ(questions.size(), 1);
      EXPECT_TRUE(questions[0].startsWith(l.words)) << questions[0].toStdString();
      // The message ends with a line break followed by the page, so the user can see the address
      // that failed.
      EXPECT_TRUE(questions[0].endsWith('\n' + c.page)) << questions[0].toStdString();
    }
  }
  // Restored by hand, because the fixture's TearDown saves only the language, brand and program
  // name.
  AppContext().ProgramDir = savedProgramDir;
  AppContext().HelpDir = savedHelpDir;
}
