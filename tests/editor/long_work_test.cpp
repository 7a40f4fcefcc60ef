// Long work that keeps the window alive: while a folder is listed, a batch route runs, all pictures
// are saved, a change is written, a long pixel effect runs or a tool is waited for, a command the
// user gives by menu, button, key, history entry or list click does not run, a close waits for the
// end, and afterwards the window takes its commands again as before.
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "EditorFixture.h"
#include "batch/fBatchResize.h"
#include "batch/fStapel.h"
#include "effects/engines/janPaintFX.h"
#include "editor/fWizardSave.h"
#include "platform/os/HDV_Execute.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/QueuedInput.h"

namespace {

// What a nested command did while the work ran.
struct NestedRun {
  bool reached = false;  // the commands were given inside the work's wait
  QStringList ran;       // the commands that did something
  bool closeRefused = false;
};

// A key as the keyboard gives it: to the open menu, else the focused control, else the active window.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr) << "no window takes the keys";
  QTest::keyClick(target, key, modifiers);
}

}  // namespace

class LongWorkTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // An earlier test may have left another brand named: its settings folder gets the classic
    // interface, and the main brand's start and close questions are answered.
    QDir().mkpath(SettingsDir());
    for (const auto& [name, text] : {std::pair{"NoRibbonSelect.ini", ""}, std::pair{"NoWer.ini", ""},
                                     std::pair{"program.ini", "[SETTINGS]\r\nRibbonMode=0\r\n"}}) {
      QFile file(SettingsDir() + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) >= 0) << name;
    }
    ShowEditor(false);
    editor->resize(1200, 800);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QApplication::setActiveWindow(editor);
    editor->OpenPicture(WritePicture("a.jpg", TestPicture(120, 90)));
    AppendRow("b.jpg", TestPicture(90, 120, QColor(20, 160, 60)));
    AppendRow("c.jpg", TestPicture(100, 100, QColor(90, 30, 150)));
    editor->EnablePictureCommands(true);
    editor->Session().PictureModified = false;
    editor->Dialogs.OpenFile = [this](const QString&, const QString&, const QString&) {
      ++openDialogs;
      return openAnswer;
    };
    editor->Dialogs.Exec = [this](QDialog* d) {
      ++execs;
      return exec ? exec(d) : 2;
    };
    editor->Dialogs.ChooseFolder = [this](const QString&, const QString&) { return saveFolder; };
    saveFolder = home_->Home() + "/saved/";
    QDir().mkpath(saveFolder);
  }

  // Gives every command by the user's roads, each checked right after it was given.
  void GiveNestedCommands() {
    nested.reached = IsLongWorkRunning();
    const QString other = WritePicture("other.jpg", TestPicture(50, 50));
    openAnswer = other;
    auto ranIf = [this](bool did, const char* name) {
      if (did) nested.ran << name;
    };
    int opens = openDialogs, dialogs = execs;
    QApplication::setActiveWindow(editor);
    PressKey(Qt::Key_O, Qt::ControlModifier);
    ranIf(openDialogs != opens || execs != dialogs, "open series by its key");
    opens = openDialogs;
    QTest::mouseClick(editor->OpenOneSpeedButton, Qt::LeftButton);
    ranIf(openDialogs != opens || editor->HistoryPanel->isVisible(), "open button");
    editor->HistoryPanel->hide();
    // The history as it drops from its button: its entries take no click.
    editor->HistoryPanel->popup(editor->mapToGlobal(QPoint(40, 80)));
    opens = openDialogs;
    QTest::mouseClick(editor->HistoryPanel, Qt::LeftButton, {},
                      editor->HistoryPanel->actionGeometry(editor->NormalOpenLabel).center());
    ranIf(openDialogs != opens, "history entry");
    editor->HistoryPanel->hide();
    // The menu bar does not open its File menu; its items take no click either.
    QTest::mouseClick(editor->MainMenu1, Qt::LeftButton, {},
                      editor->MainMenu1->actionGeometry(editor->Datei1->menuAction()).center());
    ranIf(editor->Datei1->isVisible(), "file menu");
    editor->Datei1->popup(editor->mapToGlobal(QPoint(40, 40)));
    dialogs = execs;
    QAction* newPicture = editor->findChild<QAction*>("NeuesBild1");
    QTest::mouseClick(editor->Datei1, Qt::LeftButton, {}, editor->Datei1->actionGeometry(newPicture).center());
    ranIf(execs != dialogs, "new picture");
    editor->Datei1->hide();
    // A closed menu gives the activation back to its window, as the window system does.
    QApplication::setActiveWindow(editor);
    const int steps = editor->UndoCount();
    QTest::mouseClick(editor->BitBtnNew[0], Qt::LeftButton);
    ranIf(editor->UndoCount() != steps, "rotation");
    const int row = editor->FileListBox->ItemIndex();
    const QString shown = editor->ShownFile;
    const int another = row == 0 ? 1 : 0;
    QTest::mouseClick(editor->FileListBox->viewport(), Qt::LeftButton, {},
                      editor->FileListBox->visualItemRect(editor->FileListBox->item(another)).center());
    ranIf(editor->FileListBox->ItemIndex() != row || editor->ShownFile != shown, "list click");
    nested.closeRefused = !editor->close() && editor->isVisible();
    openAnswer.clear();
  }

  // Gives the nested commands at the first wait of `road`.
  void RunWithNestedCommands(const std::function<void()>& road) {
    QTimer::singleShot(0, editor, [this] { GiveNestedCommands(); });
    road();
    EXPECT_FALSE(IsLongWorkRunning());
    EXPECT_FALSE(editor->WorkLocked());
  }

  // The window is as a user can work with it again: menus, buttons, list and keys.
  void ExpectCommandsBack() {
    for (QWidget* w : std::initializer_list<QWidget*>{editor->MainMenu1, editor->OpenOneSpeedButton,
                                                       editor->BitBtnNew[0], editor->FileListBox,
                                                       editor->ViewLEADImage})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(editor->findChild<QAction*>("Bilderffen1")->isEnabled());
    EXPECT_TRUE(editor->Rotation1->menuAction()->isEnabled());
    const int opens = openDialogs, dialogs = execs;
    // The menus shown meanwhile have closed: the window manager gives the window its activation back.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    QApplication::setActiveWindow(editor);
    PressKey(Qt::Key_O, Qt::ControlModifier);
    // A changed list asks first whether to save it (and the question left open opens nothing).
    EXPECT_TRUE(openDialogs == opens + 1 || (editor->Session().PictureModified && execs == dialogs + 1))
        << "the key opens the series dialog again";
  }

 public:
  QString PicturesFolder() const { return pictures; }
  QString openAnswer, saveFolder;
  int openDialogs = 0, execs = 0;
  std::function<int(QDialog*)> exec;
  NestedRun nested;
};

struct WorkRoad {
  const char* name;
  std::function<void(LongWorkTest&, TBildModulForm*)> run;
};

// Each road in which the window handles events while it works.
const WorkRoad kRoads[] = {
    {"folder listing",
     [](LongWorkTest& t, TBildModulForm* e) {
       const QString folder = QDir(t.PicturesFolder()).filePath("series") + '/';
       QDir().mkpath(folder);
       // A large first picture keeps the listing busy before the list gives way.
       ASSERT_TRUE(TestPicture(3000, 2000).save(folder + "p0.png", "PNG"));
       for (int i = 1; i < 4; ++i) ASSERT_TRUE(TestPicture(60, 40).save(folder + QString("p%1.jpg").arg(i), "JPG"));
       t.openAnswer = folder + "p0.png";
       e->OpenSeriesWithDialog();
       EXPECT_EQ(e->FileListBox->Count(), 4);
       EXPECT_EQ(e->Session().LastOpenFolder, folder);
     }},
    {"batch auto correction",
     [](LongWorkTest& t, TBildModulForm* e) {
       t.exec = [](QDialog* d) {
         auto* chooser = qobject_cast<TStapelForm*>(d);
         if (!chooser) return 2;
         chooser->autocheckradio->setChecked(true);
         chooser->WeiterBitBtnClick();
         return chooser->result();
       };
       e->BitBtnNew19Click();
       EXPECT_EQ(e->FileListBox->Count(), 3);
     }},
    {"batch resize",
     [](LongWorkTest& t, TBildModulForm* e) {
       t.exec = [](QDialog* d) {
         if (auto* chooser = qobject_cast<TStapelForm*>(d)) {
           chooser->RadioButton1->setChecked(true);
           chooser->WeiterBitBtnClick();
           return chooser->result();
         }
         auto* form = qobject_cast<TBatchResizeForm*>(d);
         if (!form) return 2;
         form->Edit1->setText("40");
         form->SaveBitBtnClick();
         return form->result();
       };
       e->BitBtnNew19Click();
       EXPECT_EQ(e->ViewLEADImage->BitmapWidth(), 40);
     }},
    {"save all",
     [](LongWorkTest& t, TBildModulForm* e) {
       EXPECT_TRUE(e->SaveAllPictures());
       EXPECT_TRUE(QFileInfo::exists(t.saveFolder + "c.jpg"));
     }},
    {"writing a change",
     [](LongWorkTest&, TBildModulForm* e) {
       const QSize before = e->ViewLEADImage->Bitmap().size();
       e->BitBtnNew1Click();
       EXPECT_EQ(e->ViewLEADImage->Bitmap().size(), before.transposed());
       EXPECT_EQ(e->UndoCount(), 1);
     }},
    {"long pixel effect",
     [](LongWorkTest&, TBildModulForm*) {
       QImage picture = TestPicture(1200, 900).convertToFormat(QImage::Format_BGR888);
       const QImage before = picture;
       TjanPaintFX::Tile(picture, 50);
       EXPECT_NE(picture, before);
     }},
    {"waiting for a tool",
     [](LongWorkTest&, TBildModulForm*) { EXPECT_EQ(ExecuteAndWait("/", "sh", {"-c", "sleep 0.3; exit 3"}), 3); }},
};

class LongWorkRoadTest : public LongWorkTest, public ::testing::WithParamInterface<WorkRoad> {};

TEST_P(LongWorkRoadTest, NoCommandRunsInsideTheWorkAndTheWindowTakesThemAgainAfterIt) {
  RunWithNestedCommands([&] { GetParam().run(*this, editor); });
  EXPECT_TRUE(nested.reached) << "the commands came inside the work";
  EXPECT_TRUE(nested.ran.isEmpty()) << nested.ran.join(", ").toStdString();
  EXPECT_TRUE(nested.closeRefused) << "the close waits for the end of the work";
  ExpectCommandsBack();
  // The close that came meanwhile is asked again now: answered "Don't save", the window closes.
  exec = [](QDialog* d) { return qobject_cast<TSaveWizzard*>(d) ? TSaveWizzard::DontSave : 2; };
  EXPECT_TRUE(QTest::qWaitFor([this] { return !editor->isVisible(); })) << "the close that came meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongWorkRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<WorkRoad>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(' ', '_');
                           return name.toStdString();
                         });

// The folder listing's crash road: a list on show, a folder whose first picture is large, and
// "Open picture" given while "Cancel" shows. The listing runs to its end with the folder's
// pictures; the progress starts from nothing, and the Cancel the listing offers stays usable.
TEST_F(LongWorkTest, OpeningAPictureWhileAFolderIsListedWaitsAndCancelStaysUsable) {
  const QString folder = QDir(pictures).filePath("large") + '/';
  QDir().mkpath(folder);
  ASSERT_TRUE(TestPicture(4000, 3000).save(folder + "a0.png", "PNG"));
  for (int i = 1; i < 6; ++i) ASSERT_TRUE(TestPicture(80, 60).save(folder + QString("a%1.jpg").arg(i), "JPG"));
  editor->PicProgressBar->setValue(100);
  int firstProgress = -1;
  bool cancelUsable = false, shownLocked = false;
  int opened = 0;
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
    ++opened;
    return opened == 1 ? folder + "a0.png" : pictures + "a.jpg";
  };
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!editor->AbortPanel->isVisible() || firstProgress >= 0) return;
    firstProgress = editor->PicProgressBar->value();
    cancelUsable = editor->AbortBitBtn->isEnabled();
    shownLocked = !editor->MainMenu1->isEnabled() && !editor->FileListBox->isEnabled() &&
                  !editor->findChild<QAction*>("NureinBildffnen1")->isEnabled();
    // File > Open picture, by the menu and by its tool-bar button.
    editor->Datei1->popup(editor->mapToGlobal(QPoint(40, 40)));
    QAction* openOne = editor->findChild<QAction*>("NureinBildffnen1");
    QTest::mouseClick(editor->Datei1, Qt::LeftButton, {}, editor->Datei1->actionGeometry(openOne).center());
    editor->Datei1->hide();
    QApplication::setActiveWindow(editor);
    QTest::mouseClick(editor->OpenOneSpeedButton, Qt::LeftButton);
    // The same click as the window system hands it over while the lock shows.
    QueueClick(editor->OpenOneSpeedButton);
  });
  probe.start(0);
  editor->OpenSeriesWithDialog();
  probe.stop();
  ASSERT_TRUE(HandleQueuedInput());
  EXPECT_EQ(opened, 1) << "no second opening inside the listing or after it";
  EXPECT_EQ(firstProgress, 0);
  EXPECT_TRUE(cancelUsable);
  EXPECT_TRUE(shownLocked);
  ASSERT_EQ(editor->FileListBox->Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(editor->RowAt(i).sourcePath.startsWith(folder)) << i;

  // The Cancel is clicked as a user does: the listing stops with what it has listed.
  editor->HistoryPanel->hide();
  const QString other = QDir(pictures).filePath("more") + '/';
  QDir().mkpath(other);
  ASSERT_TRUE(TestPicture(3000, 2000).save(other + "m00.png", "PNG"));
  for (int i = 1; i < 20; ++i)
    ASSERT_TRUE(TestPicture(300, 200).save(other + QString("m%1.png").arg(i, 2, 10, QChar('0')), "PNG"));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return other + "m00.png"; };
  QTimer cancel;
  bool cancelGiven = false;
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (cancelGiven || !editor->AbortPanel->isVisible() || !editor->RowAt(0).sourcePath.startsWith(other)) return;
    cancelGiven = true;
    QueueClick(editor->AbortBitBtn);  // as the window system hands the click over
  });
  cancel.start(0);
  editor->OpenSeriesWithDialog();
  cancel.stop();
  EXPECT_TRUE(editor->AbortRequested);
  EXPECT_TRUE(editor->RowAt(0).sourcePath.startsWith(other));
  EXPECT_LT(editor->FileListBox->Count(), 20);
  EXPECT_TRUE(editor->MainMenu1->isEnabled());
}

// What a user gives while a command's short wait runs, with the controls still looking enabled:
// queued by the window system, every press and key is acted on once the wait is over, in the
// order it came. All of it is queued at once, before the first press starts its command, so each
// later one comes during the waits of those before it.
struct QueuedPresses {
  const char* name;
  std::function<void(TBildModulForm*)> give;
  std::function<void(TBildModulForm*)> expect;
};

const QueuedPresses kQueuedPresses[] = {
    {"five steps back by Ctrl+Z",
     [](TBildModulForm* e) {
       for (int i = 0; i < 5; ++i) e->BitBtnNew0Click();
       ASSERT_EQ(e->UndoCount(), 5);
       for (int i = 0; i < 5; ++i) QueueKey(e, Qt::Key_Z, Qt::ControlModifier);
     },
     [](TBildModulForm* e) {
       EXPECT_EQ(e->UndoCount(), 0);
       EXPECT_EQ(e->ViewLEADImage->Bitmap().size(), QSize(120, 90));
     }},
    {"five rows down by the Down key",
     [](TBildModulForm* e) {
       e->FileListBox->setFocus();
       for (int i = 0; i < 5; ++i) QueueKey(e->FileListBox, Qt::Key_Down);
     },
     [](TBildModulForm* e) {
       EXPECT_EQ(e->FileListBox->ItemIndex(), 5);
       EXPECT_EQ(e->CurrentRow().displayName, "f.jpg");
       EXPECT_EQ(e->ShownFile, "f.jpg");
     }},
    {"five turns by clicks on Rotate left",
     [](TBildModulForm* e) {
       for (int i = 0; i < 5; ++i) QueueClick(e->EffectToolButton[0]);
     },
     [](TBildModulForm* e) {
       EXPECT_EQ(e->UndoCount(), 5);
       EXPECT_EQ(e->ViewLEADImage->Bitmap().size(), QSize(90, 120));
     }},
    {"a row down, then a turn of that row",
     [](TBildModulForm* e) {
       e->FileListBox->setFocus();
       QueueKey(e->FileListBox, Qt::Key_Down);
       QueueClick(e->EffectToolButton[0]);
     },
     [](TBildModulForm* e) {
       EXPECT_EQ(e->CurrentRow().displayName, "b.jpg");
       EXPECT_EQ(e->UndoCount(), 1);
       EXPECT_EQ(e->ViewLEADImage->Bitmap().size(), QSize(120, 90));
     }},
};

class QueuedPressesTest : public LongWorkTest, public ::testing::WithParamInterface<QueuedPresses> {};

TEST_P(QueuedPressesTest, EachIsActedOnInOrderAfterTheWaitsBeforeIt) {
  // a.jpg (120 x 90) on show, then b.jpg (90 x 120) ... f.jpg.
  for (const char* name : {"d.jpg", "e.jpg", "f.jpg", "g.jpg"}) AppendRow(name, TestPicture(60, 40));
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  ASSERT_EQ(editor->ShownFile, "a.jpg");
  GetParam().give(editor);
  ASSERT_TRUE(HandleQueuedInput());
  GetParam().expect(editor);
  EXPECT_FALSE(editor->WorkLocked());
}

INSTANTIATE_TEST_SUITE_P(Presses, QueuedPressesTest, ::testing::ValuesIn(kQueuedPresses),
                         [](const ::testing::TestParamInfo<QueuedPresses>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                           return name.toStdString();
                         });
