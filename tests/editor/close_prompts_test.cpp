// The update question and the photo-sorting product's advert at the editor's close, and the
// update question's dialog.

#include <QCheckBox>
#include <QUrl>

#include "EditorFixture.h"
#include "EditorRun.h"
#include "FakeSorter.h"
#include "app/fUpdateMail.h"
#include "app/fWerbung_Reelmoor.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const QString kMainSettings = QStringLiteral(".local/share/HALVARD-SOFT/BrivonaStudio_2/");

// Runs the program once with a date half a year old in "NoUpdateMail.ini"; returns the names of
// the dialogs the close showed.
QStringList CloseWithAnOldDate(bool mainBrand) {
  TempHome home;
  home.WriteFile(kMainSettings + "LanguageIsSet.ini", "ENGLISH\r\n");
  home.WriteFile(kMainSettings + "NoRibbonSelect.ini", "");
  QStringList shown;
  EXPECT_EQ(RunEditor({[mainBrand] {
                         if (mainBrand) NameTheMainBrand();
                         WriteOneLineFile(AppContext().SettingsDir + "NoUpdateMail.ini", "2020-01-01");
                       },
                       [&] {
                         BildModulForm()->Dialogs.Exec = [&](QDialog* d) {
                           shown << d->objectName();
                           return 7;
                         };
                       }}),
            0);
  return shown;
}

// One close of the whole program in English with the update question's coin on heads.
struct CloseCase {
  const char* name;
  bool mainBrand;
  bool advertTurnedOff;  // "NoWer.ini" in the settings folder
  bool parameter;        // started with a parameter
  bool sorterInstalled;
  QStringList expected;  // the dialogs shown, in order
};

struct CloseSeen {
  QStringList shown;
  QString markerPath, languageName;
};

CloseSeen CloseOnHeads(const CloseCase& c) {
  TempHome home;
  home.WriteFile(kMainSettings + "LanguageIsSet.ini", "ENGLISH\r\n");
  home.WriteFile(kMainSettings + "NoRibbonSelect.ini", "");
  const QString bin = home.Home() + "/bin";
  QDir().mkpath(bin);
  EXPECT_TRUE(WriteFakeSorter(bin, home.Home() + "/args.txt"));
  SearchPath path(c.sorterInstalled ? bin : home.Home() + "/empty");
  CloseSeen seen;
  EXPECT_EQ(RunEditor({[&] {
                         if (c.mainBrand) NameTheMainBrand();
                         // No date: the question depends on the coin alone.
                         QFile::remove(AppContext().SettingsDir + "NoUpdateMail.ini");
                         if (!c.advertTurnedOff) QFile::remove(AppContext().SettingsDir + "NoWer.ini");
                       },
                       [&] {
                         TBildModulForm* editor = BildModulForm();
                         editor->UpdateQuestionCoin = [] { return true; };
                         editor->HasCommandLineParameter = c.parameter;
                         editor->Dialogs.Exec = [&](QDialog* d) {
                           seen.shown << d->objectName();
                           if (auto* advert = qobject_cast<TWerbungReelmoor*>(d)) {
                             seen.markerPath = advert->MarkerPath;
                             seen.languageName = advert->LanguageName;
                           }
                           return 2;
                         };
                       }}),
            0);
  if (!seen.markerPath.isEmpty()) {
    EXPECT_EQ(seen.markerPath, home.DataHome() + "/HALVARD-SOFT/BrivonaStudio_2/NoWer.ini") << c.name;
  }
  return seen;
}

}  // namespace

TEST(ClosePrompts, TheAdvertFollowsTheUpdateQuestionOnlyWhenNothingTurnsItOff) {
  const QStringList both{"UpdateMailForm", "WerbungReelmoor"}, question{"UpdateMailForm"};
  const CloseCase cases[] = {
      {"main brand", true, false, false, false, both},
      {"other executable", false, false, false, false, {}},
      {"advert turned off", true, true, false, false, question},
      {"started with a parameter", true, false, true, false, question},
      {"sorter installed", true, false, false, true, question},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CloseSeen seen = CloseOnHeads(c);
    EXPECT_EQ(seen.shown.join(", ").toStdString(), c.expected.join(", ").toStdString());
    if (c.expected == both) {
      EXPECT_EQ(seen.languageName, "ENGLISH");
    }
  }
}

TEST(ClosePrompts, TheMainBrandAsksForTheUpdateInformationAtClose) {
  EXPECT_EQ(CloseWithAnOldDate(true), QStringList{"UpdateMailForm"});
  EXPECT_TRUE(CloseWithAnOldDate(false).isEmpty()) << "other executables are not asked";
}

TEST_F(EditorTest, TheUpdateDialogCountsAnswersAndRemembersTheTick) {
  QStringList opened;
  const DesktopLaunchers saved = Desktop();
  Desktop().openUrl = [&](const QUrl& url) {
    opened << url.toString();
    return true;
  };
  TUpdateMailForm* f = UpdateMailForm();
  const QString dir = SettingsDir();
  f->Prepare(UpdatePromptKind::Question, dir, 2);
  f->show();
  f->SaveBitBtn->click();
  EXPECT_EQ(ReadOneLineFile(dir + "NoUpdateMail_Counter.ini", ""), "1");
  EXPECT_EQ(opened, QStringList{"https://www.halvard-soft-international.example/register/update-infos.php?p=brivona"});

  // The e-mail variant is not counted.
  f->Prepare(UpdatePromptKind::MailVariant, dir, 1);
  f->show();
  EXPECT_TRUE(f->AndereEMailLabel->isVisible());
  EXPECT_FALSE(f->FensterNichtMehrAnreigenCheckBox->isVisible());
  f->AbortBitBtn->click();
  EXPECT_EQ(ReadOneLineFile(dir + "NoUpdateMail_Counter.ini", ""), "1");

  // Ticked and closed: today's date.
  f->Prepare(UpdatePromptKind::Question, dir, 1);
  f->show();
  f->FensterNichtMehrAnreigenCheckBox->setChecked(true);
  f->AbortBitBtn->click();
  EXPECT_EQ(ReadOneLineFile(dir + "NoUpdateMail.ini", ""), QDate::currentDate().toString(Qt::ISODate));
  EXPECT_EQ(ReadOneLineFile(dir + "NoUpdateMail_Counter.ini", ""), "2");
  Desktop() = saved;
}
