// What a new user meets first: the camera data of a saved photograph, the overwrite question,
// the quick view.

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTest>

#include "app/AppContext.h"
#include "support/CameraExif.h"
#include "EditorFixture.h"
#include "app/Exif.h"
#include "editor/fQuickViewBildModul.h"
#include "platform/imaging/PictureMetadata.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestPictures.h"

#include <QToolBar>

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

// A scan or a drawing states its resolution; opening, turning and saving it keeps that.
TEST_F(FirstUseTest, ATurnedAndSavedPngOrTiffKeepsItsResolution) {
  const struct {
    const char* name;
    int format;
    PictureDensity density;
  } cases[] = {{"scan.tif", 17, {1, 300, 300}}, {"drawing.png", 75, {2, 118, 118}}};
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  for (const auto& c : cases) {
    const QString source = pictures + c.name;
    ASSERT_EQ(SaveImageFile(TestPicture(40, 30), source, c.format, 24, 4, PictureMetadata::OfDensity(c.density)), 1);
    editor->OpenPicture(source);
    editor->findChild<QAbstractButton*>("BitBtnNew1")->click();
    ASSERT_EQ(editor->ViewLEADImage->BitmapWidth(), 30) << c.name;
    editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                   const std::function<QString(int)>&) { return out + c.name; };
    ASSERT_TRUE(editor->SaveOnePicture()) << c.name;
    const DecodedImage saved = LoadImageFile(out + c.name);
    ASSERT_TRUE(saved.ok()) << c.name;
    EXPECT_EQ(saved.info.kind, c.format == 17 ? ImageKind::Tiff : ImageKind::Png);
    EXPECT_EQ(saved.image.size(), QSize(30, 40));
    EXPECT_EQ(saved.info.density, c.density) << c.name;
  }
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

// The status line describes the working copy as it is: after a tool's result and after undo too.
TEST_F(FirstUseTest, TheStatusLineDescribesTheWorkingCopyAfterAChangeAndItsUndo) {
  const QString source = pictures + "camera.jpg";
  ASSERT_TRUE(SaveJpegFile(TestPicture(80, 60), source, 90));  // subsampled both ways: 4:2:0
  editor->OpenPicture(source);
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_TRUE(editor->StatusPanel(1).contains("80x60")) << editor->StatusPanel(1).toStdString();
  EXPECT_TRUE(editor->StatusPanel(1).contains("JPEG  4:2:0")) << editor->StatusPanel(1).toStdString();
  EXPECT_FALSE(editor->StatusPanel(1).contains("4:1:1")) << editor->StatusPanel(1).toStdString();

  ASSERT_TRUE(editor->RunPictureCommand([](const LeadPicture& picture, LeadPicture& result) {
    result.SetBitmap(picture.Bitmap().scaled(40, 30));
    return true;
  }));
  const QString changed = editor->StatusPanel(1);
  EXPECT_TRUE(changed.contains("40x30")) << changed.toStdString();
  EXPECT_FALSE(changed.contains("NOT SUPPORTED")) << changed.toStdString();
  EXPECT_TRUE(changed.contains("JPEG")) << changed.toStdString();

  editor->UndoBitBtnNewClick();
  const QString undone = editor->StatusPanel(1);
  EXPECT_TRUE(undone.contains("80x60")) << undone.toStdString();
  EXPECT_FALSE(undone.contains("NOT SUPPORTED")) << undone.toStdString();
}

// A folder opened over a list: while it loads, from its first moment, the picture commands and menus
// are locked and the zoom bar stays below the view; the settings menu needs no picture. A folder
// of which nothing can be listed gives the list on show its commands back.
TEST_F(FirstUseTest, AFolderLoadingOverAListLocksTheCommandsAndKeepsTheLayout) {
  EXPECT_TRUE(editor->Einstellungen1->menuAction()->isEnabled()) << "settings without a picture";
  editor->resize(1200, 800);
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  editor->OpenPicture(WritePicture("first.jpg", TestPicture(400, 300)));
  ASSERT_TRUE(editor->Rotation1->menuAction()->isEnabled());
  const QString folder = home_->Home() + "/folder/";
  QDir().mkpath(folder);
  // The first picture takes a while to make (a large PNG becomes a JPEG working copy), so the window
  // waits for it before the list gives way.
  ASSERT_TRUE(TestPicture(4000, 3000).save(folder + "p0.png", "PNG"));
  for (int i = 1; i < 4; ++i) ASSERT_TRUE(TestPicture(60, 40).save(folder + QString("p%1.jpg").arg(i), "JPG"));
  QApplication::processEvents();
  const QRect zoomBar = editor->ZoomPanel->geometry();

  bool sawLoad = false, locked = false, zoomBarStayed = false, abortAboveZoomBar = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!editor->AbortPanel->isVisible() || sawLoad) return;
    sawLoad = true;
    locked = !editor->Rotation1->menuAction()->isEnabled() && !editor->BitBtnNew[1]->isEnabled();
    zoomBarStayed = editor->ZoomPanel->geometry().top() == zoomBar.top();
    abortAboveZoomBar = editor->AbortPanel->geometry().bottom() < editor->ZoomPanel->geometry().top();
  });
  probe.start(0);
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return folder + "p0.jpg"; };
  editor->OpenSeriesWithDialog();
  probe.stop();
  ASSERT_TRUE(sawLoad);
  EXPECT_TRUE(locked);
  EXPECT_TRUE(zoomBarStayed);
  EXPECT_TRUE(abortAboveZoomBar);
  EXPECT_EQ(editor->FileListBox->Count(), 4);
  EXPECT_TRUE(editor->Rotation1->menuAction()->isEnabled()) << "unlocked when the list is there";

  const QString broken = home_->Home() + "/broken/";
  QDir().mkpath(broken);
  for (const char* name : {"x.jpg", "y.jpg"}) ASSERT_TRUE(WriteBytes(broken + name, "no picture"));
  editor->PushUndo();
  ASSERT_TRUE(editor->UndoBitBtnNew->isEnabled());
  const bool saveAllBefore = editor->CommandControls("SaveAllSpeedButtonClick").first()->property("enabled").toBool();
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return broken + "x.jpg"; };
  editor->OpenSeriesWithDialog();
  EXPECT_EQ(editor->FileListBox->Count(), 4);
  EXPECT_TRUE(editor->Rotation1->menuAction()->isEnabled()) << "the list on show keeps its commands";
  EXPECT_TRUE(editor->BitBtnNew[1]->isEnabled());
  EXPECT_TRUE(editor->UndoBitBtnNew->isEnabled()) << "and its undo step";
  EXPECT_EQ(editor->CommandControls("SaveAllSpeedButtonClick").first()->property("enabled").toBool(), saveAllBefore);
  editor->hide();
}

// The tool bars share the window's width with the photo-sorting button: the button is shown whole
// inside the window, and the symbol bar's chevron offers the buttons it has no room for.
TEST_F(FirstUseTest, TheToolBarsFitTheWindowAndTheChevronOffersTheRest) {
  ShowEditor(false);
  editor->resize(1600, 980);
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  editor->OpenPicture(WritePicture("first.jpg", TestPicture(400, 300)));
  editor->FotosSortierenBitBtn->show();
  QApplication::processEvents();
  const QRect sort = editor->FotosSortierenBitBtn->geometry();
  EXPECT_LE(sort.right(), editor->ControllBar1->contentsRect().right());
  const QFontMetrics metrics(editor->FotosSortierenBitBtn->font());
  EXPECT_GE(sort.width(), metrics.horizontalAdvance(editor->FotosSortierenBitBtn->text()) + 24)
      << "caption and glyph are not cut";

  auto* chevron = editor->SymbolToolBar->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(chevron, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(chevron->isEnabled()) << "the chevron works with a picture open";
  auto* menu = editor->findChild<QMenu*>("SymbolToolBarOverflow");
  ASSERT_NE(menu, nullptr);
  QTest::mouseClick(chevron, Qt::LeftButton);
  int hidden = 0;
  for (QToolButton* b : editor->SymbolToolBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (b->objectName().startsWith("EffectToolButton") && b->isHidden()) ++hidden;
  EXPECT_EQ(menu->actions().size(), hidden);
  EXPECT_EQ(menu->isVisible(), hidden > 0);
  if (hidden > 0) {
    EXPECT_FALSE(menu->actions().last()->text().isEmpty());
  }
  menu->hide();
}

// Small things: the language menu ticks the language the window speaks; the coordinates in the
// status line go when the mouse leaves the picture; the open dialog starts in a folder that
// exists, never with a missing folder's name typed in.
TEST_F(FirstUseTest, LanguageMarkCoordinatesAndTheOpenDialogsFolder) {
  ShowEditor(false);
  QAction* const items[] = {editor->GERMAN1, editor->ENGLISH1, editor->SPAIN1, editor->ITALIAN1, editor->FRANCE1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(items[i]->isCheckable());
    EXPECT_EQ(items[i]->isChecked(), i + 1 == AppContext().LanguageIndex) << items[i]->objectName().toStdString();
  }

  editor->OpenPicture(WritePicture("first.jpg", TestPicture(400, 300)));
  editor->ViewLEADImageMouseMove(400, 300);
  ASSERT_TRUE(editor->StatusPanel(0).startsWith("X:")) << editor->StatusPanel(0).toStdString();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(editor->ViewLEADImage, &leave);
  EXPECT_EQ(editor->StatusPanel(0), "");

  QString start;
  editor->Dialogs.OpenFile = [&](const QString&, const QString& folder, const QString&) {
    start = folder;
    return QString();
  };
  const QString gone = home_->Home() + "/gone/";
  const QString documents = AppContext().DocumentsDir;
  AppContext().DocumentsDir = home_->Home() + "/Documents";  // not made: a home without that folder
  for (const QString& remembered : {gone, QString()}) {
    if (remembered.isEmpty()) QFile::remove(editor->SettingsDir() + "oldonepic.ini");
    else ASSERT_TRUE(WriteOneLineFile(editor->SettingsDir() + "oldonepic.ini", remembered));
    start.clear();
    editor->OpenPictureWithDialog();
    EXPECT_TRUE(QFileInfo(start).isDir()) << start.toStdString();
  }
  ASSERT_TRUE(WriteOneLineFile(editor->SettingsDir() + "oldonepic.ini", pictures));
  editor->OpenPictureWithDialog();
  EXPECT_EQ(start, pictures) << "the last folder, while it exists";
  AppContext().DocumentsDir = documents;
}
