// The editor's close: the question whether to save the changes on every road that ends the
// session and the save it starts, the update question and the photo-sorting product's advert, and
// the update question's dialog.

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTest>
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

// ---------------------------------------------------------------------------------------------
// The question "Save changes now?" on every road that ends the session, and the save it starts.

namespace {

// A user before the program's windows: each window that shows is answered, a moment after it
// shows, by the rule given for its name (windows without a rule are left alone).
class UserAtTheWindows : public QObject {
 public:
  using Rule = std::function<void(QWidget*)>;
  UserAtTheWindows() { QCoreApplication::instance()->installEventFilter(this); }
  ~UserAtTheWindows() override { QCoreApplication::instance()->removeEventFilter(this); }
  void On(const QString& windowName, Rule rule) { rules_[windowName] = std::move(rule); }
  int Shown(const QString& windowName) const { return shown_.value(windowName); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && w && w->isWindow() && rules_.contains(w->objectName())) {
      ++shown_[w->objectName()];
      QPointer<QWidget> window(w);
      QTimer::singleShot(0, this, [this, window] {
        if (window && window->isVisible()) rules_[window->objectName()](window);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QHash<QString, Rule> rules_;
  QHash<QString, int> shown_;
};

// Where a key pressed in `window` goes: its focused control, else the window.
void PressIn(QWidget* window, Qt::Key key) {
  QWidget* focus = window->focusWidget();
  QTest::keyClick(focus ? focus : window, key);
}

void ClickButton(QWidget* window, const char* name) {
  auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// How a user leaves a question: its Escape key, its window's close, or one of its buttons.
enum class Leave { Escape, TitleBar, CancelButton, DontSave, Save };

void LeaveQuestion(QWidget* question, Leave how) {
  switch (how) {
    case Leave::Escape: PressIn(question, Qt::Key_Escape); break;
    case Leave::TitleBar: question->close(); break;
    case Leave::CancelButton:
    case Leave::DontSave: ClickButton(question, "AbortBitBtn"); break;
    case Leave::Save: ClickButton(question, "SaveBitBtn"); break;
  }
}

const char* const kSettingsForms[] = {"ProgramScaleForm", "ProgrammColorForm", "ProgramModeForm"};

// The restart's own question is answered Yes and a settings dialog's OK is clicked; the closing
// question is left `how`. A settings dialog still showing after that is left by its Escape.
void AnswerTheRoad(UserAtTheWindows& user, Leave how) {
  user.On("MessageForm", [](QWidget* box) { ClickButton(box, "Yes"); });
  for (const char* form : kSettingsForms) user.On(form, [](QWidget* w) { ClickButton(w, "SaveBitBtn"); });
  user.On("SaveWizzard", [how, &user](QWidget* question) {
    LeaveQuestion(question, how);
    QTimer::singleShot(0, &user, [] {
      QWidget* top = QApplication::activeModalWidget();
      for (const char* form : kSettingsForms)
        if (top && top->objectName() == form) PressIn(top, Qt::Key_Escape);
    });
  });
}

// The one picture of the list, 40x30 turned right, still shown, in its working copy and marked changed.
void ExpectTheTurnedPictureKept(TBildModulForm* e, const QString& workingCopy) {
  EXPECT_TRUE(e->Session().PictureModified);
  EXPECT_EQ(e->FileListBox->Count(), 1);
  EXPECT_EQ(e->ViewLEADImage->Bitmap().size(), QSize(30, 40));
  EXPECT_EQ(QImage(workingCopy).size(), QSize(30, 40));
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Escape and the window's close on "Save changes now?" keep the program and the changed picture
// as they were, on every road that asks it; only "Don't save" ends the session without saving.
TEST(ClosingQuestion, OnlyDontSaveGivesUpTheChanges) {
  const struct {
    const char* road;
    std::function<void(TBildModulForm*)> run;
  } roads[] = {
      {"End Program", [](TBildModulForm* e) { e->RibbonButton("dxBarLargeButtonBeenden")->click(); }},
      {"the window's close", [](TBildModulForm* e) { e->close(); }},
      {"the language switch", [](TBildModulForm* e) { e->RibbonButton("dxBarLargeButtonGerman")->click(); }},
      {"the interface mode", [](TBildModulForm* e) { e->RibbonButton("dxBarLargeButtonGrundeinstellungen")->click(); }},
      {"the interface scale", [](TBildModulForm* e) { e->RibbonButton("dxBarLargeButtonProgrammScalierung")->click(); }},
      {"the colour scheme", [](TBildModulForm* e) { e->RibbonButton("dxBarLargeButtonFarben")->click(); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    TempHome home;
    PrepareEditorHome(home, true, "ENGLISH");
    const QString picture = home.Home() + "/a.jpg";
    ASSERT_EQ(SaveImageFile(TestPicture(40, 30), picture, 23, 24, 4), 1);
    const KeepLanguage keep;
    EXPECT_EQ(RunEditor({{}, [&] {
                           TBildModulForm* e = BildModulForm();
                           e->OpenPicture(picture);
                           e->BitBtnNew1Click();  // turned right: a change not saved yet
                           ASSERT_TRUE(e->Session().PictureModified);
                           const QString workingCopy = e->Session().CurrentFile();
                           for (Leave how : {Leave::Escape, Leave::TitleBar}) {
                             SCOPED_TRACE(how == Leave::Escape ? "Escape" : "the question's window closed");
                             UserAtTheWindows user;
                             AnswerTheRoad(user, how);
                             road.run(e);
                             EXPECT_EQ(user.Shown("SaveWizzard"), 1);
                             if (IsProgramEnding() || !e->isVisible()) {
                               ADD_FAILURE() << "the session ended";
                               return;
                             }
                             ExpectTheTurnedPictureKept(e, workingCopy);
                           }
                           UserAtTheWindows user;
                           AnswerTheRoad(user, Leave::DontSave);
                           road.run(e);
                           EXPECT_EQ(user.Shown("SaveWizzard"), 1);
                           EXPECT_TRUE(IsProgramEnding()) << "Don't save ends the session";
                         },
                         true}),
              0);
  }
}

// Before another picture or list replaces a changed one, Escape and the window's close on "Save
// changes now?" keep the changed list and open nothing; only "Don't save" goes on to the opening.
TEST(ClosingQuestion, OnlyDontSaveGivesUpTheChangesBeforeAnotherListOpens) {
  TempHome home;
  PrepareEditorHome(home, true, "ENGLISH");
  const QString picture = home.Home() + "/a.jpg", other = home.Home() + "/b.jpg";
  ASSERT_EQ(SaveImageFile(TestPicture(40, 30), picture, 23, 24, 4), 1);
  ASSERT_EQ(SaveImageFile(TestPicture(20, 10), other, 23, 24, 4), 1);
  const struct {
    const char* road;
    std::function<void(TBildModulForm*)> run;
  } roads[] = {
      {"Open picture", [](TBildModulForm* e) { e->NureinBildffnen1->trigger(); }},
      {"Open series of pictures", [](TBildModulForm* e) { e->Bilderffen1->trigger(); }},
      {"the recent list", [&](TBildModulForm* e) { e->dxBarApplicationMenu1ExtraPaneItemClick(other); }},
  };
  EXPECT_EQ(RunEditor({{}, [&] {
                         TBildModulForm* e = BildModulForm();
                         int offered = 0;  // how often the open dialog came
                         e->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
                           ++offered;
                           return QString();
                         };
                         for (const auto& road : roads) {
                           SCOPED_TRACE(road.road);
                           e->OpenPicture(picture);
                           e->BitBtnNew1Click();  // turned right: a change not saved yet
                           ASSERT_TRUE(e->Session().PictureModified);
                           const QString workingCopy = e->Session().CurrentFile();
                           for (Leave how : {Leave::Escape, Leave::TitleBar}) {
                             SCOPED_TRACE(how == Leave::Escape ? "Escape" : "the question's window closed");
                             offered = 0;
                             UserAtTheWindows user;
                             user.On("SaveWizzard", [how](QWidget* q) { LeaveQuestion(q, how); });
                             road.run(e);
                             EXPECT_EQ(user.Shown("SaveWizzard"), 1);
                             EXPECT_EQ(offered, 0) << "the opening went on";
                             ExpectTheTurnedPictureKept(e, workingCopy);
                           }
                           offered = 0;
                           UserAtTheWindows user;
                           user.On("SaveWizzard", [](QWidget* q) { LeaveQuestion(q, Leave::DontSave); });
                           road.run(e);
                           EXPECT_EQ(user.Shown("SaveWizzard"), 1);
                           if (std::string(road.road) == "the recent list")
                             EXPECT_EQ(e->ViewLEADImage->Bitmap().size(), QSize(20, 10)) << "Don't save opens the other picture";
                           else
                             EXPECT_EQ(offered, 1) << "Don't save goes on to the open dialog";
                         }
                         e->Session().PictureModified = false;  // the run's own close asks nothing
                       },
                       false}),
            0);
}

// A save at closing that leaves a picture unwritten names it instead of saying that all were
// saved, and the program stays open with the picture's changes.
TEST(ClosingQuestion, APictureTheSaveDidNotWriteKeepsTheProgramOpen) {
  const struct {
    const char* name;
    Leave replaceA;       // how the question about replacing "a.jpg" is answered
    bool bInTheWay;       // a folder stands where "b.jpg" would be written
    const char* unsaved;  // the lines after the message's heading
  } cases[] = {
      {"a replace question left by Escape", Leave::Escape, false, "a.jpg: The file already there was not replaced."},
      {"a replace question's Cancel", Leave::CancelButton, false, "a.jpg: The file already there was not replaced."},
      {"a replace question's window closed", Leave::TitleBar, false, "a.jpg: The file already there was not replaced."},
      {"a failed save", Leave::Save, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    PrepareEditorHome(home, true, "ENGLISH");
    const QString pictures = home.Home() + "/pictures/", out = home.Home() + "/out/";
    QDir().mkpath(pictures);
    QDir().mkpath(out);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      ASSERT_EQ(SaveImageFile(TestPicture(40, 30), pictures + name, 23, 24, 4), 1);
    home.WriteFile("out/a.jpg", "old a");
    home.WriteFile("out/c.jpg", "old c");
    if (c.bInTheWay) QDir().mkpath(out + "b.jpg");
    QStringList messages;
    SetMessageDialogResponder([&](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrOk);
    });
    EXPECT_EQ(RunEditor({{}, [&] {
                           TBildModulForm* e = BildModulForm();
                           e->Session().LastOpenFolder = pictures;
                           ASSERT_TRUE(e->OpenFolderPictures());
                           e->BitBtnNew1Click();
                           ASSERT_TRUE(e->Session().PictureModified);
                           e->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
                           UserAtTheWindows user;
                           user.On("SaveWizzard", [](QWidget* q) { LeaveQuestion(q, Leave::Save); });
                           user.On("SaveWizzard2", [&](QWidget* q) {
                             const bool aboutA = q->findChild<QLabel*>("InfoLabel")->text().contains(out + "a.jpg");
                             LeaveQuestion(q, aboutA ? c.replaceA : Leave::Save);
                           });
                           e->RibbonButton("dxBarLargeButtonBeenden")->click();
                           EXPECT_EQ(user.Shown("SaveWizzard2"), 2);
                           ASSERT_EQ(messages.size(), 1);
                           const QString unsaved = c.unsaved ? out + c.unsaved
                                                             : out + "b.jpg: " + e->FailureText(Fail(Reason::NotRegularFile));
                           EXPECT_EQ(messages[0].toStdString(), ("These pictures were not saved:\n" + unsaved).toStdString());
                           if (IsProgramEnding() || !e->isVisible()) {
                             ADD_FAILURE() << "the program ended";
                             return;
                           }
                           EXPECT_TRUE(e->Session().PictureModified);
                           EXPECT_EQ(e->FileListBox->Count(), 3);
                           // What the user answered is so: "a.jpg" kept unless replaced, the others written.
                           EXPECT_EQ(FileBytes(out + "a.jpg") == "old a", c.replaceA != Leave::Save);
                           EXPECT_TRUE(FileBytes(out + "c.jpg").startsWith("\xFF\xD8"));
                           // The changes can still be given up on purpose.
                           user.On("SaveWizzard", [](QWidget* q) { LeaveQuestion(q, Leave::DontSave); });
                           e->close();
                           EXPECT_TRUE(IsProgramEnding());
                         },
                         true}),
              0);
    SetMessageDialogResponder({});
  }
}
