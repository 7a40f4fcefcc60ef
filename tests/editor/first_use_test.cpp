// What a new user meets first: the camera data of a saved photograph, the overwrite question,
// the quick view.

#include <QApplication>
#include <QFileDialog>
#include <QTest>

#include "support/CameraExif.h"
#include "EditorFixture.h"
#include "app/Exif.h"
#include "editor/fQuickViewBildModul.h"
#include "platform/imaging/PictureMetadata.h"
#include "platform/ui/PictureListBox.h"

namespace {

class FirstUseTest : public EditorTest {};

}  // namespace

TEST_F(FirstUseTest, ATurnedAndSavedCameraPhotoKeepsItsCameraData) {
  PictureMetadata camera;
  camera.exif = MakeCameraExif(1, 400, 300).block;
  camera.densityUnit = 2;
  camera.densityX = camera.densityY = 118;
  const QString source = pictures + "IMG_0001.JPG";
  ASSERT_EQ(SaveImageFile(TestPicture(400, 300), source, 23, 24, 4, camera), 1);
  editor->OpenPicture(source);
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  QAbstractButton* right = editor->findChild<QAbstractButton*>("BitBtnNew1");
  ASSERT_NE(right, nullptr);
  right->click();
  ASSERT_EQ(editor->ViewLEADImage->BitmapWidth(), 300);

  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return out + "turned.jpg"; };
  ASSERT_TRUE(editor->SaveOnePicture());
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(out + "turned.jpg"));
  EXPECT_EQ(exif.Make, "Testcam");
  EXPECT_EQ(exif.Model, "T-100");
  EXPECT_EQ(exif.DateTimeOriginal, "2024:05:01 10:20:30");
  EXPECT_EQ(exif.Orientation, 1);
  const PictureMetadata saved = ReadJpegMetadata(out + "turned.jpg");
  EXPECT_EQ(saved.densityUnit, 2);
  EXPECT_EQ(saved.densityX, 118);
  EXPECT_EQ(saved.densityY, 118);
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(out + "turned.jpg", &info, nullptr));
  EXPECT_EQ(QSize(info.width, info.height), QSize(300, 400));
}

// The program asks its own overwrite question in the interface language; the file dialog must not
// ask first.
TEST_F(FirstUseTest, TheSaveDialogLeavesTheOverwriteQuestionToTheProgram) {
  const QString existing = WritePicture("old.jpg", TestPicture(40, 30));
  bool confirms = true;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    if (confirms) {
      dialog->reject();  // a second question would wait here for an answer
      return;
    }
    dialog->selectFile(existing);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  int filterIndex = 1;
  const QString chosen =
      editor->Dialogs.SaveFile("Save", pictures, "old.jpg", "JPEG (*.jpg)", filterIndex, {});
  EXPECT_FALSE(confirms);
  EXPECT_EQ(chosen, existing);
}

TEST_F(FirstUseTest, TheQuickViewCoversTheEditorsScreenAndClosesOnEscOrClick) {
  editor->OpenPicture(WritePicture("wide.jpg", TestPicture(400, 200)));
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  TQuickViewForm* quick = QuickViewForm();
  for (int closeBy : {0, 1}) {
    editor->ViewLEADImageDblClick();
    ASSERT_TRUE(quick->isVisible());
    EXPECT_EQ(quick->geometry(), editor->screen()->geometry()) << "not a small window in a corner";
    EXPECT_EQ(quick->ImagePanel->geometry(), QuickViewPanelRect(editor->screen()->geometry().size(), 400, 200));
    if (closeBy == 0) QTest::keyClick(quick, Qt::Key_Escape);
    else QTest::mouseClick(quick->Image1, Qt::LeftButton);
    EXPECT_FALSE(quick->isVisible());
  }
}
