// The support dialog, the introduction videos and the expert tools' help videos.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/AppContext.h"
#include "app/fDemoVideos.h"
#include "app/fExpertDemoVideos.h"
#include "app/fSupport.h"
#include "platform/os/HDV_Execute.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ProgramDialogsFixture.h"

namespace {

class SupportDialogsTest : public ProgramDialogsTest {
 protected:
  void SetUp() override {
    ProgramDialogsTest::SetUp();
    savedDesktop_ = Desktop();
    Desktop().openUrl = [this](const QUrl& url) {
      opened.append(url.toString());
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
  void Speak(int languageIndex) {
    AppContext().LanguageIndex = languageIndex;
    LanguageDispatcher::Instance().SetLanguageIndex(languageIndex);
  }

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
  TSupportForm form;  // a fresh dialog: its first showing matters
  TSupportForm* f = &form;
  const QPoint videoPlace = f->VideoBitBtn->pos(), manualPlace = f->InstructionBitBtn->pos();
  f->show();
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
  EXPECT_EQ(opened[0], "https://www.halvard-soft.example/contact/m_ge_contact.php?gr=technik&l=4&produkt=Brivona");
  f->hide();
}

TEST_F(SupportDialogsTest, TheSecondBrandShowsNeitherVideosNorContact) {
  Speak(1);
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
  const int contact[] = {0, 1, 4, 3, 2};
  for (int language = 1; language <= 5; ++language)
    EXPECT_TRUE(TSupportForm::ContactPage(language).contains(QString("&l=%1&").arg(contact[language - 1])));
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
  f->ExecDialog = [&](QDialog* d) {
    shown = d;
    return 2;
  };
  f->show();
  ASSERT_TRUE(f->VideoBitBtn->isVisible());
  f->VideoBitBtn->click();
  EXPECT_EQ(shown, DemoVideoForm());
  f->hide();
}

TEST_F(SupportDialogsTest, ExpertVideosHideTheEnglishNoteForGermanOnly) {
  for (int language : {1, 4}) {
    SCOPED_TRACE(language);
    Speak(language);
    TExpertDemoVideoForm form;  // a fresh dialog: its first showing matters
    TExpertDemoVideoForm* f = &form;
    const int fullHeight = f->height(), panel = f->OnlyEnglishVideoPanel->height();
    f->Video1Caption = "Mask video";
    f->Video1Page = "https://www.halvard-soft-international.example/v/mask.html";
    f->Video2Caption = "Brush video";
    f->show();
    EXPECT_EQ(fullHeight - f->height(), language == 1 ? panel : 0);
    EXPECT_EQ(f->OnlyEnglishVideoPanel->isVisible(), language != 1);
    EXPECT_EQ(f->Video2BitBtn->text(), "Brush video");
    f->Video1BitBtn->click();
    f->hide();
    f->show();
    EXPECT_EQ(fullHeight - f->height(), language == 1 ? panel : 0) << "shortened once";
    f->hide();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.takeFirst(), "https://www.halvard-soft-international.example/v/mask.html");
  }
  // The entry the expert tools call sets the four texts and shows the dialog.
  QDialog* shown = nullptr;
  EXPECT_EQ(ShowExpertDemoVideos("A", "https://a.example/", "B", "https://b.example/", [&](QDialog* d) {
              shown = d;
              return 2;
            }),
            2);
  EXPECT_EQ(shown, ExpertDemoVideoForm());
  EXPECT_EQ(ExpertDemoVideoForm()->Video2Page, "https://b.example/");
}

// With no browser and no program for the page (the handler fails, no browser on PATH), every
// button that opens a page says so in the interface language and names the page; nothing else
// happens.
TEST_F(SupportDialogsTest, APageThatNothingCanOpenIsNamedInAMessage) {
  const QByteArray savedPath = qgetenv("PATH");
  QTemporaryDir emptyBin;
  qputenv("PATH", emptyBin.path().toLocal8Bit());
  Desktop().openUrl = [this](const QUrl& url) {
    opened.append(url.toString());
    return false;
  };
  AppContext().ExeName = "BrivonaStudio";
  AppContext().SecondBrand = false;
  QTemporaryDir program;
  const QString manualDir = program.path() + "/";
  const QString savedProgramDir = AppContext().ProgramDir;
  AppContext().ProgramDir = manualDir;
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
    const struct {
      QAbstractButton* button;
      QString page;
    } buttons[] = {
        {support.ContactBitBtn, TSupportForm::ContactPage(l.language)},
        {support.InstructionBitBtn, TSupportForm::ManualPath(manualDir, l.language)},
        {DemoVideoForm()->BitBtn1, TDemoVideoForm::VideoPage(1, l.language)},
        {expert.Video1BitBtn, expert.Video1Page},
    };
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.button->objectName().toStdString());
      questions.clear();
      b.button->click();
      if (b.page.isEmpty()) {  // the introduction videos have no pages in French
        EXPECT_TRUE(questions.isEmpty());
        continue;
      }
      ASSERT_EQ(questions.size(), 1);
      EXPECT_TRUE(questions[0].startsWith(l.words)) << questions[0].toStdString();
      EXPECT_TRUE(questions[0].endsWith('\n' + b.page)) << questions[0].toStdString();
    }
  }
  AppContext().ProgramDir = savedProgramDir;
  qputenv("PATH", savedPath);
}
