// The cut-out wizard reached from the editor: the expert command, card 2, the first window's steps,
// "Next" and the paste window's OK giving a new picture, and Cancel in either window changing
// nothing, in the classic and the ribbon interface.
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <QFile>
#include <QFileInfo>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"
#include "tools/retouch/fSeletctExpertEffects.h"

namespace {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CutOutCommandTest : public EditorTest {
 protected:
  // How far the user goes: Cancel in the first window, Cancel in the paste window, or OK there.
  enum class Until { DrawCancel, PasteCancel, PasteOk };

  void Script(Until until) {
    pasteShown = 0;
    editor->Dialogs.Exec = [this, until](QDialog* dialog) {
      if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog)) {
        EXPECT_TRUE(chooser->CardEnabled(2));
        chooser->show();
        chooser->CardCheckBoxes[1]->click();
        EXPECT_TRUE(chooser->ResultAsNewPicture);
        return chooser->result();
      }
      auto* draw = qobject_cast<TFreistellen_DrawForm*>(dialog);
      EXPECT_NE(draw, nullptr);
      if (!draw) return 2;
      EXPECT_EQ(draw->CutOutBaseName, editor->Session().WorkDir());
      EXPECT_EQ(draw->SourceFileName, SettingsDir() + "Assign.jpg");
      EXPECT_TRUE(Freistellen_PasteForm()->OwnBackgroundFile.isEmpty());
      draw->show();
      draw->FormActivate();
      EXPECT_EQ(draw->Step(), 1);
      if (until == Until::DrawCancel) {
        draw->AbortBtn->click();
        return draw->result();
      }
      draw->AbortZuschneidenBitBtn->click();
      draw->BKGColorPanelClick(1);
      EXPECT_EQ(draw->Step(), 3);
      // One stroke round the picture's middle in the key colour.
      const QSize size = draw->ImageEnView1->Bitmap().size();
      draw->ImageEnView1->BrushTool()->PaintStroke({QPointF(5, 5), QPointF(size.width() - 5, 5)});
      EXPECT_TRUE(draw->UndoBitBtn->isEnabled());
      draw->ExecDialog = [this, until](QDialog* d) {
        auto* paste = qobject_cast<TFreistellen_PasteForm*>(d);
        EXPECT_NE(paste, nullptr);
        if (!paste) return 2;
        ++pasteShown;
        paste->show();
        paste->FormActivate();
        EXPECT_EQ(paste->ImageEnView1->LayersCount(), 2);
        if (inPaste) inPaste(*paste);
        if (until == Until::PasteOk) paste->SaveBitBtn->click();
        else paste->AbortBtn->click();
        return paste->result();
      };
      draw->WeiterBitBtn->click();
      EXPECT_FALSE(draw->isVisible());
      return draw->result();
    };
  }

  int pasteShown = 0;
  // What the user does in the paste window before leaving it.
  std::function<void(TFreistellen_PasteForm&)> inPaste;
};

}  // namespace

TEST_F(CutOutCommandTest, CardTwoRunsBothWindowsToANewPictureInEitherInterface) {
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    ShowEditor(ribbon);
    if (editor->FileListBox->Count() == 0) editor->OpenPicture(WritePicture("a.jpg", TestPicture(240, 160)));
    const int rows = editor->FileListBox->Count();
    const QSize source = editor->ViewLEADImage->Bitmap().size();
    const QString sourceCopy = editor->Session().CurrentFile();
    const QByteArray copyBefore = FileBytes(sourceCopy);

    // Cancel in the first window, then in the paste window: nothing changes.
    for (Until until : {Until::DrawCancel, Until::PasteCancel}) {
      Script(until);
      Trigger(ribbon ? "dxBarLargeButtonExpert" : "BitBtnNew30");
      EXPECT_EQ(pasteShown, until == Until::PasteCancel ? 1 : 0);
      EXPECT_EQ(editor->FileListBox->Count(), rows);
      EXPECT_EQ(editor->UndoCount(), 0);
      EXPECT_EQ(FileBytes(sourceCopy), copyBefore);
    }

    // OK (without keeping the cut-out): a new row.
    messages.clear();
    Script(Until::PasteOk);
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrNo);
    });
    Trigger(ribbon ? "dxBarLargeButtonExpert" : "BitBtnNew30");
    EXPECT_EQ(pasteShown, 1);
    EXPECT_EQ(messages, QStringList{Freistellen_PasteForm()->Ids(14)});
    ASSERT_EQ(editor->FileListBox->Count(), rows + 1);
    EXPECT_EQ(editor->RowAt(rows).workingName, QStringLiteral("new-expert-%1.jpg").arg(ribbon ? 2 : 1));
    // The sample scene (4 : 3) sized to twice the picture's long side.
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(2 * source.width(), 2 * source.width() * 3 / 4));
    EXPECT_EQ(FileBytes(sourceCopy), copyBefore);
    // The cut-out was not kept: the objects are the samples the settings folder started with.
    EXPECT_EQ(QDir(AppContext().ForegroundsFolder).entryList(QDir::Files),
              QDir(AppContext().ProgramDir + "foregrounds/").entryList(QDir::Files));
  }
}

// A new settings folder: the paste window's lists offer the samples that lie beside the program,
// and a click puts one behind the object. What the user then removes from the folder stays removed.
TEST_F(CutOutCommandTest, ANewSettingsFolderOffersTheSampleBackgroundsAndObjects) {
  ShowEditor(false);
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(240, 160)));
  const QStringList backgrounds = QDir(AppContext().ProgramDir + "backgrounds/").entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  const QStringList objects = QDir(AppContext().ProgramDir + "foregrounds/").entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  ASSERT_FALSE(backgrounds.isEmpty());
  ASSERT_FALSE(objects.isEmpty());
  const auto texts = [](const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
    return t;
  };
  QStringList offered, offeredObjects;
  QSize behind;
  inPaste = [&](TFreistellen_PasteForm& paste) {
    offered = texts(paste.lbxBackgrounds);
    offeredObjects = texts(paste.lbxForegrounds);
    if (paste.lbxBackgrounds->count() == 0) return;
    const QListWidgetItem* first = paste.lbxBackgrounds->item(0);
    QTest::mouseClick(paste.lbxBackgrounds->viewport(), Qt::LeftButton, {},
                      paste.lbxBackgrounds->visualItemRect(first).center());
    behind = paste.ImageEnView1->Bitmap().size();
  };
  Script(Until::PasteCancel);
  Trigger("BitBtnNew30");
  ASSERT_EQ(pasteShown, 1);
  EXPECT_EQ(offered, backgrounds);
  EXPECT_EQ(offeredObjects, objects);
  EXPECT_EQ(behind, QSize(1600, 1200)) << "the first sample is not put behind the object";

  ASSERT_TRUE(QFile::remove(AppContext().BackgroundsFolder + backgrounds.first()));
  Script(Until::PasteCancel);
  Trigger("BitBtnNew30");
  EXPECT_EQ(offered, backgrounds.mid(1));
}
