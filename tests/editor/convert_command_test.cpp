// The conversion command: reachable in both interfaces, the list reopened from the conversion
// folder, and a save of the reopened list writing the chosen type.
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "EditorFixture.h"
#include "batch/fConvertPics.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/PictureListBox.h"

namespace {

// Returns at most n leading bytes, or an empty array when the file cannot be opened, so a missing
// file fails the comparison instead of throwing.
QByteArray FileStart(const QString& path, int n) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

}  // namespace

class ConvertCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Three rows of different types and orientations, so the conversion must rename all three to
    // one extension.
    editor->OpenPicture(WritePicture("a.jpg", TestPicture(120, 90)));
    AppendRow("b.png", TestPicture(90, 120));
    AppendRow("c.tif", TestPicture(100, 100));
    // The dialog picks the type and presses convert; the question is answered Yes.
    editor->Dialogs.Exec = [this](QDialog* d) {
      auto* form = qobject_cast<TKonvertModulForm*>(d);
      EXPECT_NE(form, nullptr);
      if (!form) return 2;
      ++dialogs;
      gridRows = form->GalleryNextGrid->rowCount();
      // With no type chooser set, the form's preselected type stays, which the first test expects
      // to be BMP.
      if (type) type(form)->click();
      form->ConvertBitBtnClick();
      // The form's own result is handed back, so the editor sees whatever the convert click set.
      return form->result();
    };
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      // Every question is answered Yes, and its text is kept for checks.
      return int(mrYes);
    });
  }

  QStringList RowNames() const {
    QStringList names;
    for (int i = 0; i < editor->FileListBox->Count(); ++i) names << editor->RowAt(i).displayName;
    return names;
  }

  std::function<QRadioButton*(TKonvertModulForm*)> type;
  int dialogs = 0;
  int gridRows = 0;
};

TEST_F(ConvertCommandTest, MenuItemAndRibbonButtonConvertTheListToBmp) {
  // Both interfaces run in one fixture, so the dialog count and the modified flag are reset on
  // each pass to prove that this pass changed them.
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    ShowEditor(ribbon);
    dialogs = 0;
    editor->Session().PictureModified = false;
    Trigger(ribbon ? "dxBarLargeButtonKonvert" : "Bildformatkonvertieren1");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(gridRows, 3);
    EXPECT_EQ(RowNames(), QStringList({"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(editor->Session().LastOpenFolder, editor->ConvertDir);
    EXPECT_TRUE(editor->Session().PictureModified);
    // The conversion replaces the list without adding an undo step.
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_EQ(QDir(editor->ConvertDir).entryList(QDir::Files, QDir::Name), QStringList({"a.bmp", "b.bmp", "c.bmp"}));
  }
}

TEST_F(ConvertCommandTest, ThePicturesConvertedToGifAreSavedAsGif) {
  type = [](TKonvertModulForm* f) { return f->GIFRadioButton; };
  Trigger("Bildformatkonvertieren1");
  ASSERT_EQ(RowNames(), QStringList({"a.gif", "b.gif", "c.gif"}));
  for (const QString name : {"a.gif", "b.gif", "c.gif"})
    EXPECT_EQ(FileStart(editor->ConvertDir + name, 2), QByteArray("\xFF\xD8", 2)) << name.toStdString();
  const QString out = pictures + "out/";
  QDir().mkpath(out);
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  EXPECT_TRUE(editor->SaveAllPictures());
  for (const QString name : {"a.gif", "b.gif", "c.gif"})
    EXPECT_EQ(FileStart(out + name, 4), QByteArray("GIF8")) << name.toStdString();
}

TEST_F(ConvertCommandTest, CancelledOrRefusedLeavesTheList) {
  const QStringList before = RowNames();
  // Aborting without the convert click must leave the rows and the last open folder as they were.
  editor->Dialogs.Exec = [](QDialog* d) {
    static_cast<TKonvertModulForm*>(d)->AbortBitBtnClick();
    return 3;
  };
  Trigger("Bildformatkonvertieren1");
  EXPECT_EQ(RowNames(), before);
  EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
}
