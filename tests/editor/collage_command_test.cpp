// Picture in picture, cliparts, symbols and the collage: each command opens the collage editor in
// its mode on "gr32.bmp" from every place of its row; OK with an object is one undo step showing
// the flattened picture; the collage first makes a new picture and stops without one.
#include <QCheckBox>
#include <QFileInfo>

#include "EditorFixture.h"
#include "platform/imaging/BitmapLayers.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/TImgView32.h"
#include "platform/ui/UTBitBtnNew.h"
#include "editor/fSize.h"
#include "tools/compose/fPicInPic.h"

namespace {

class CollageCommandTest : public EditorTest {
 protected:
  // Writes a 320 x 240 test picture as a.jpg and opens it, so the editor has one row.
  void Open() { editor->OpenPicture(WritePicture("a.jpg", TestPicture(320, 240))); }
  // Converted to RGB32 so the view can be compared with the flattened layers whatever format the
  // view holds.
  QImage View() const { return editor->ViewLEADImage->Bitmap().convertToFormat(QImage::Format_RGB32); }
  QString Gr32() const { return SettingsDir() + "gr32.bmp"; }

  // The collage editor's answer: with `insert` a clipart from the gallery and OK, else Cancel.
  void Answer(bool insert) {
    // Both dialogs a command may open come through this hook: the size dialog that the collage
    // opens first, and the collage editor.
    editor->Dialogs.Exec = [this, insert](QDialog* d) {
      if (auto* size = qobject_cast<TSizeForm*>(d)) {
        ++sizeDialogs;
        // With newPicture false the size dialog is answered with 2 without being shown, so no new
        // picture is made.
        if (!newPicture) return 2;
        size->show();
        size->OkClick();
        return size->result();
      }
      auto* form = qobject_cast<TPicInPicForm*>(d);
      EXPECT_NE(form, nullptr);
      if (!form) return 2;
      ++shown;
      mode = form->InsertMode;
      // True only while the base file exists at the moment the dialog runs and is exactly gr32.bmp
      // in the settings folder; the tests then check it is gone afterwards.
      baseExisted = QFileInfo::exists(form->BaseFile) && form->BaseFile == Gr32();
      expertHidden = form->ExpertCheckBox->isHidden();
      form->show();
      if (!insert) {
        form->AbortBitBtn->click();
        return form->result();
      }
      // Gallery cell 2 puts a clipart on the layers; the layers are flattened before saving, so
      // `flattened` is what the view must show after OK.
      form->GalleryNextGridCellClick(2);
      flattened = RenderLayers(form->ImgView->Bitmap(), form->ImgView->Layers());
      form->SaveBitBtn->click();
      return form->result();
    };
  }

  // These are never reset by Answer: a test that triggers several times resets `shown` itself or
  // reads the counts as totals; `mode` stays -1 until a collage dialog has run.
  int shown = 0;
  int sizeDialogs = 0;
  int mode = -1;
  bool baseExisted = false;
  bool expertHidden = false;
  bool newPicture = true;
  QImage flattened;
};

}  // namespace

TEST_F(CollageCommandTest, EachCommandOpensItsModeFromEveryPlace) {
  const struct {
    int command;
    int mode;
    const char* ribbon;
  } commands[] = {{21, 1, "dxBarLargeButtonBildInBild"}, {22, 0, "dxBarLargeButtonCliparts"},
                  {23, 2, "dxBarLargeButtonSymbole"}};
  for (bool ribbon : {false, true}) {
    ShowEditor(ribbon);
    // A picture is opened only when the editor has no row yet.
    if (editor->FileListBox->Count() == 0) Open();
    const QImage before = View();
    for (const auto& c : commands) {
      // The ribbon has one place per command; otherwise the column button, menu item and effect
      // button are named by the command number.
      const QStringList places = ribbon ? QStringList{c.ribbon}
                                        : QStringList{QStringLiteral("BitBtnNew%1").arg(c.command),
                                                      QStringLiteral("MainMenuItem%1").arg(c.command),
                                                      QStringLiteral("EffectToolButton%1").arg(c.command)};
      for (const QString& place : places) {
        SCOPED_TRACE(place.toStdString());
        // Cancelled, so every place must leave the view, the undo ring and the base file as they
        // were.
        Answer(false);
        shown = 0;
        Trigger(place);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(mode, c.mode);
        EXPECT_TRUE(baseExisted);
        EXPECT_FALSE(expertHidden);
        EXPECT_EQ(View(), before);
        EXPECT_EQ(editor->UndoCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(Gr32()));
      }
    }
  }
}

TEST_F(CollageCommandTest, AClipartAndOkIsOneUndoStepShowingTheFlattenedPicture) {
  ShowEditor(false);
  Open();
  const QImage before = View();
  Answer(true);
  // Command 22, the clipart row of the table above.
  Trigger("BitBtnNew22");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  // Sizes are asserted first so the pixel comparison below is meaningful.
  ASSERT_EQ(flattened.size(), before.size());
  EXPECT_EQ(View(), flattened);
  EXPECT_NE(View(), before);
  EXPECT_FALSE(QFileInfo::exists(Gr32()));
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->UndoCount(), 0);
}

TEST_F(CollageCommandTest, TheCollageStartsOnANewPictureOrNotAtAll) {
  ShowEditor(true);
  Open();
  // Any colour asked for while the new page is made is answered with white.
  editor->Dialogs.ChooseColor = [](const QColor&) -> std::optional<QColor> { return QColor(Qt::white); };
  newPicture = false;
  Answer(true);
  Trigger("dxBarLargeButtonCollagen");
  // The first run declines the size dialog: one size dialog, no collage, and still one row.
  EXPECT_EQ(sizeDialogs, 1);
  EXPECT_EQ(shown, 0) << "no new picture, no collage";
  EXPECT_EQ(editor->FileListBox->Count(), 1);

  newPicture = true;
  Trigger("dxBarLargeButtonCollagen");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(mode, 3);
  EXPECT_TRUE(expertHidden);
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_EQ(editor->FileListBox->ItemIndex(), 1);
  // The new picture's size comes from the size dialog's OK with its defaults.
  EXPECT_EQ(View().size(), QSize(1024, 768));
  EXPECT_EQ(View(), flattened);
  // A new picture, as the expert tools' new pictures: no step back to the empty page, and the
  // status line tells the picture as its working copy holds it.
  EXPECT_EQ(editor->UndoCount(), 0);
  for (QObject* control : editor->CommandControls("UndoBitBtnNewClick"))
    EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  EXPECT_TRUE(editor->StatusPanel(1).contains("24Bit")) << editor->StatusPanel(1).toStdString();
  EXPECT_FALSE(QFileInfo::exists(Gr32()));
}

TEST_F(CollageCommandTest, DisabledWithoutAPicture) {
  // Without any picture opened, all four commands, collage included, are disabled.
  for (int n : {21, 22, 23, 24}) {
    EXPECT_FALSE(editor->BitBtnNew[n]->isEnabled()) << n;
    EXPECT_FALSE(editor->MainMenuItem[n]->isEnabled()) << n;
  }
}
