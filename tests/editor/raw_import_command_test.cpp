// The RAW import command: reachable from the File menu and the ribbon, it runs the RAW dialog
// with the program's RAW library and appends the imported picture to the list as a modified one.
#include <QAction>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

#include "EditorFixture.h"
#include "batch/fRawImport.h"
#include "batch/raw/RawLibrary.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/SyntheticDng.h"

namespace {

class RawImportCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    UnloadRawLibrary();
    SetRawLibraryFolder(BRIVONA_BIN_DIR);
  }
  void TearDown() override {
    UnloadRawLibrary();
    SetRawLibraryFolder(QString());
    EditorTest::TearDown();
  }
  // The dialog chooses `file`, and OK (or Abort) once the library has rendered the picture.
  void Answer(const QString& file, bool ok) {
    editor->Dialogs.Exec = [this, file, ok](QDialog* form) {
      auto* raw = qobject_cast<TRAWImportForm*>(form);
      EXPECT_NE(raw, nullptr);
      if (!raw) return 2;
      shown = true;
      workDirGiven = raw->WorkDir;
      raw->ChooseFile = [file](const QString&, const QString&) { return file; };
      auto* timer = new QTimer(raw);
      timer->setInterval(0);
      QObject::connect(timer, &QTimer::timeout, raw, [raw, timer, ok] {
        if (!raw->Waiting()) return;
        timer->deleteLater();
        timer->stop();
        (ok ? raw->BFinish : raw->AbortBitBtn)->click();
      });
      timer->start();
      raw->show();
      raw->Button1Click();
      return raw->result();
    };
  }
  QString WriteDng(const QString& name) { return ColourPatchesDng().WriteTo(pictures + name); }

  bool shown = false;
  QString workDirGiven;
};

}  // namespace

// In both interfaces: the File menu item and the ribbon button run the dialog; after OK the list
// gains "<name>-1.jpg" as the shown picture, modified, and the BMP stays in the work folder.
TEST_F(RawImportCommandTest, MenuAndRibbonImportAPictureAsANewModifiedRow) {
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    if (ribbon) {
      DestroyLongLivedForms();  // a fresh editor for the other interface
      Am()->Timer1->stop();
      editor = BildModulForm();
      editor->ViewLEADImage->resize(800, 600);
    }
    ShowEditor(ribbon);
    editor->OpenPicture(WritePicture("a.jpg", TestPicture(320, 240)));
    editor->Session().PictureModified = false;
    const int rows = editor->FileListBox->Count();
    Answer(WriteDng("IMG_0001.CR2"), true);
    shown = false;
    Trigger(ribbon ? "dxBarLargeButton4" : "RAWImageLoader1");
    EXPECT_TRUE(shown);
    EXPECT_EQ(workDirGiven, editor->Session().WorkDir());
    ASSERT_EQ(editor->FileListBox->Count(), rows + 1);
    EXPECT_EQ(editor->RowAt(rows).displayName, "IMG_0001-1.jpg");
    EXPECT_EQ(editor->ShownFile, "IMG_0001-1.jpg");
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(64, 48));
    EXPECT_TRUE(editor->Session().PictureModified);
    EXPECT_TRUE(QFileInfo::exists(editor->Session().WorkDir() + "IMG_0001-1.bmp"));  // the BMP stays
    EXPECT_TRUE(QFileInfo::exists(editor->Session().WorkDir() + "IMG_0001-1.jpg"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  }
}

TEST_F(RawImportCommandTest, EnabledWithoutAPictureAndAbortAddsNothing) {
  ShowEditor(false);
  ASSERT_EQ(editor->FileListBox->Count(), 0);
  Answer(WriteDng("IMG_0002.DNG"), false);
  Trigger("RAWImageLoader1");
  EXPECT_TRUE(shown);
  EXPECT_EQ(editor->FileListBox->Count(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  // Without a picture the first import becomes the list's only row.
  Answer(WriteDng("IMG_0002.DNG"), true);
  Trigger("RAWImageLoader1");
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->RowAt(0).displayName, "IMG_0002-1.jpg");
}
