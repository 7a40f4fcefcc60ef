// The update question at the editor's close, and its dialog.

#include <QCheckBox>
#include <QUrl>

#include "EditorFixture.h"
#include "EditorRun.h"
#include "app/fUpdateMail.h"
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

}  // namespace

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
