// Camera and file data beside the list: the file-size text, the EXIF memo below the view and the
// hover panel that describes the row under the mouse.
#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "EditorFixture.h"
#include "editor/PictureInfo.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const QString kExifExample = QStringLiteral(BRIVONA_BIN_DIR "/examples/Mountain lake.jpg");

class PictureInfoTest : public EditorTest {
 protected:
  // Copies the example photograph with camera data into the pictures folder.
  QString CameraPicture(const QString& name) {
    const QString path = pictures + name;
    EXPECT_TRUE(QFile::copy(kExifExample, path));
    return path;
  }
  // Opens the pictures folder as the list, with the given pictures in it.
  void OpenFolder() {
    editor->Session().LastOpenFolder = pictures;
    ASSERT_TRUE(editor->OpenFolderPictures());
    editor->EnablePictureCommands(true);
  }
  // The mouse over row `index` of the list.
  void HoverRow(int index) {
    const QRect r = editor->FileListBox->visualItemRect(editor->FileListBox->item(index));
    editor->FileListBoxMouseMove(r.center().x(), r.center().y());
  }
  QStringList MemoLines() const { return editor->EXIFMemo->toPlainText().split('\n'); }
};

}  // namespace

TEST(FormatFileSize, GroupsTheDigitsAndAddsTheLargestFittingUnit) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {
      {0, "0  bytes"},
      {1023, "1.023  bytes"},
      {1024, "1.024  bytes  (1,00 kB)"},
      {2048, "2.048  bytes  (2,00 kB)"},
      {1048575, "1.048.575  bytes  (1024,00 kB)"},
      {1048576, "1.048.576  bytes  (1,00 MB)"},
      {1073741823, "1.073.741.823  bytes  (1024,00 MB)"},
      {1073741824, "1.073.741.824  bytes  (1,00 GB)"},
      {5368709120, "5.368.709.120  bytes  (5,00 GB)"},
      {-1, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFileSize(c.bytes, german), c.text) << c.bytes;
  EXPECT_EQ(FormatFileSize(2048, QLocale(QLocale::English, QLocale::UnitedStates)), "2.048  bytes  (2.00 kB)");
}

// The memo lists the camera data of the current picture's source file, nine lines; a picture
// without camera data shows the memo's introduction, not the previous picture's data.
TEST_F(PictureInfoTest, ExifMemoShowsTheCurrentPicturesCameraData) {
  CameraPicture("a camera.jpg");
  WritePicture("b drawing.png", TestPicture(200, 150));
  OpenFolder();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  ASSERT_TRUE(editor->EXIFMemo->isHidden());
  for (QObject* control : editor->CommandControls("EXIF1Click"))
    EXPECT_TRUE(control->property("enabled").toBool()) << control->objectName().toStdString();

  editor->EXIFDateneinesDigitalkamerabildesanzeigen1->trigger();
  EXPECT_FALSE(editor->EXIFMemo->isHidden());
  EXPECT_TRUE(editor->EXIFMemo->isReadOnly());
  EXPECT_EQ(MemoLines(), (QStringList{"Mountain lake in the evening", "Brivona Examples", "Drawn Camera 1", "Normal",
                                      "Example picture, free to use", "2024:07:14 18:42:10", "2024:07:14 18:42:10",
                                      "2024:07:14 18:42:10", "Evening light at the lake"}));

  editor->FileListBox->SetItemIndex(1);
  editor->FileListBoxClick();
  const QStringList intro = MemoLines();
  ASSERT_EQ(intro.size(), 4);
  EXPECT_EQ(intro[0], editor->EditorIds(21));
  EXPECT_EQ(intro[0], "EXIF are datas of your digital camera.");
  EXPECT_EQ(intro[2], "");
  EXPECT_EQ(intro[3], editor->EditorIds(23));

  // The ribbon button hides the memo again, and a second press shows the current picture's data.
  editor->RibbonButton("dxBarLargeButtonExif")->click();
  EXPECT_TRUE(editor->EXIFMemo->isHidden());
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  editor->RibbonButton("dxBarLargeButtonExif")->click();
  EXPECT_EQ(MemoLines().value(2), "Drawn Camera 1");
}

// The hover panel describes the row under the mouse: the file part for every picture, the EXIF
// part only for pictures with camera data, and the panel's height follows.
TEST_F(PictureInfoTest, HoverPanelDescribesTheRowUnderTheMouse) {
  struct GermanLocale {
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(before); }
    const QLocale before = QLocale();
  } german;
  CameraPicture("a camera.jpg");
  WritePicture("b drawing.png", TestPicture(200, 150));
  WritePicture("c scan.tif", TestPicture(400, 300));
  OpenFolder();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  editor->ShowPictureInfo = true;

  HoverRow(2);
  EXPECT_FALSE(editor->InfoPanel->isHidden());
  EXPECT_EQ(editor->InfoLabelFormat->text(), "Format: TIF   400x300   RGB/24 Bit");
  EXPECT_EQ(editor->InfoLabelName->text(), "File name: c scan.tif");
  const qint64 tifSize = QFileInfo(pictures + "c scan.tif").size();
  EXPECT_EQ(editor->InfoLabelSize->text(), "File size: " + FormatFileSize(tifSize, QLocale()));
  EXPECT_TRUE(editor->InfoLabelSize->text().contains(",")) << "the unit's value in the user's locale";
  EXPECT_EQ(editor->InfoLabelDate->text(),
            "File date: " + QFileInfo(pictures + "c scan.tif").lastModified().toString("dd.MM.yyyy"));
  EXPECT_EQ(editor->InfoLabel1->text(), "Description: -");
  EXPECT_EQ(editor->InfoLabel4->text(), "Recording Date: -");
  EXPECT_TRUE(editor->InfoPanelShape->isHidden());
  EXPECT_EQ(editor->InfoPanel->height(), 100);
  EXPECT_GE(editor->InfoPanel->y(), 0);

  HoverRow(1);
  EXPECT_EQ(editor->InfoLabelFormat->text(), "Format: RGB/24 Bit");
  EXPECT_EQ(editor->InfoLabelName->text(), "File name: b drawing.png");

  HoverRow(0);
  EXPECT_EQ(editor->InfoLabel1->text(), "Description: Mountain lake in the evening");
  EXPECT_EQ(editor->InfoLabel2->text(), "Camera: Brivona Examples");
  EXPECT_EQ(editor->InfoLabel3->text(), "Model: Drawn Camera 1");
  EXPECT_EQ(editor->InfoLabel4->text(), "Recording Date: 2024:07:14 18:42:10");
  EXPECT_TRUE(editor->InfoLabelFormat->text().startsWith("Format: JPEG")) << editor->InfoLabelFormat->text().toStdString();
  EXPECT_TRUE(editor->InfoLabelFormat->text().contains("   1600x1067   24Bit Colors")) << editor->InfoLabelFormat->text().toStdString();
  EXPECT_FALSE(editor->InfoPanelShape->isHidden());
  EXPECT_EQ(editor->InfoPanel->height(), 204);
  EXPECT_EQ(editor->DescribedFile, pictures + "a camera.jpg");

  // Below the rows the panel goes.
  const QRect last = editor->FileListBox->visualItemRect(editor->FileListBox->item(2));
  editor->FileListBoxMouseMove(last.center().x(), last.bottom() + 40);
  EXPECT_TRUE(editor->InfoPanel->isHidden());
}

// A large file described first does not stop the panel from following the mouse; a row whose
// source file has gone is described by its working copy.
TEST_F(PictureInfoTest, HoverFollowsAfterALargeFileAndFallsBackToTheWorkingCopy) {
  const QString big = CameraPicture("a big.jpg");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(6 * 1024 * 1024, '\0'));  // trailing data after the picture: a 6 MB file
  }
  WritePicture("b small.bmp", TestPicture(64, 48));
  OpenFolder();
  editor->ShowPictureInfo = true;
  HoverRow(0);
  EXPECT_TRUE(editor->InfoLabelSize->text().contains("MB)")) << editor->InfoLabelSize->text().toStdString();
  HoverRow(1);
  EXPECT_EQ(editor->InfoLabelName->text(), "File name: b small.bmp");
  EXPECT_EQ(editor->InfoLabelFormat->text(), "Format: BMP   64x48   RGB/24 Bit");

  ASSERT_TRUE(QFile::remove(pictures + "b small.bmp"));
  editor->DescribedFile.clear();
  HoverRow(1);
  const QString working = editor->RowAt(1).workingName;
  EXPECT_EQ(editor->DescribedFile, editor->Session().WorkDir() + working);
  EXPECT_EQ(editor->InfoLabelName->text(), "File name: " + working);
}

// With the picture information off a move over the list only hides the history panel; hovering
// never makes the hovered row current, so a command changes the selected picture.
TEST_F(PictureInfoTest, HoverLeavesTheCurrentPictureAlone) {
  WritePicture("a.jpg", TestPicture(300, 200, Qt::red));
  WritePicture("b.jpg", TestPicture(300, 200, Qt::green));
  OpenFolder();
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  editor->HistoryPanel->show();
  editor->HistoryMode = 1;
  editor->ShowPictureInfo = false;
  HoverRow(1);
  EXPECT_TRUE(editor->HistoryPanel->isHidden());
  EXPECT_EQ(editor->HistoryMode, 0);
  EXPECT_TRUE(editor->InfoPanel->isHidden());
  EXPECT_TRUE(editor->DescribedFile.isEmpty());

  editor->ShowPictureInfo = true;
  HoverRow(1);
  EXPECT_EQ(editor->DescribedFile, pictures + "b.jpg");
  const QString currentBefore = editor->Session().CurrentFile();
  QFile second(editor->Session().WorkDir() + editor->RowAt(1).workingName);
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  const QByteArray secondBefore = second.readAll();
  second.close();
  editor->BitBtnNew[1]->click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(200, 300));
  EXPECT_EQ(QFileInfo(editor->Session().CurrentFile()).fileName(), QFileInfo(currentBefore).fileName());
  EXPECT_EQ(editor->CurrentRow().displayName, "a.jpg");
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), secondBefore);
}
