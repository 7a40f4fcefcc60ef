// The collage editor driven as the editor and the user drive it: its modes, the inserts from the
// gallery and the open dialog, the handle frame, the object tools, the checkerboard and the fit,
// and what each way of closing leaves in the base file.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/TImgView32.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestScreen.h"
#include "support/TestPictures.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fPicInPic.h"
#include "tools/compose/fPicInPicRGBALoader.h"
#include "tools/compose/fPicIniPicFont.h"
#include "tools/compose/fSelectSymbol.h"

// The forms of this program are tried on the desktop of the real-window checks.
const TestDesktopScreen kTestDesktopScreen{1600, 1000};

namespace {

// Reads the whole file so a test can compare a file's bytes before and after the form closes; a
// file that cannot be opened yields an empty array rather than failing.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture shared by every test below: it points the application's folders at a temporary
// directory, answers every message box from the `answer` field and records each message in
// `asked`, and writes a fresh 1200 x 800 base picture for the form to edit.
class PicInPicFormTest : public ::testing::Test {
 protected:
  // Language index 2 is the one whose texts the tests expect ("Insert Clipart", "Save changes?");
  // index 1 is checked as German further down.
  void SetUp() override {
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    LanguageDispatcher::Instance().SetLanguageIndex(2);
    // Every message box the form raises is captured here instead of shown. Its text goes into
    // `asked` so tests can count the questions, and the current `answer` is returned as the user's
    // choice.
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      asked.append(r.message);
      return answer;
    });
    // The whole context is copied so that TearDown can restore the three folders the tests
    // overwrite.
    saved_ = AppContext();
    AppContext().SettingsDir = dir.path() + "/settings/";
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
    AppContext().DocumentsDir = dir.path();
    // The settings folder must exist before the base file is written into it.
    QDir().mkpath(AppContext().SettingsDir);
    base = AppContext().SettingsDir + "gr32.bmp";
    WriteBase(MakeTestPicture(1200, 800));
  }
  void TearDown() override {
    // The form is destroyed first, while the folders still point into the temporary directory, so
    // anything it does while closing stays inside that directory.
    form.reset();
    AppContext().SettingsDir = saved_.SettingsDir;
    AppContext().ProgramDir = saved_.ProgramDir;
    AppContext().DocumentsDir = saved_.DocumentsDir;
    SetMessageDialogResponder(nullptr);
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
  }

  // The save reports 1 on success; a failed write aborts the test before any form opens.
  void WriteBase(const QImage& picture) { ASSERT_EQ(SaveImageFile(picture, base, 6, 32, -1), 1); }

  // What the editor does: a new form, the base file and the mode, shown.
  void Open(quint8 mode) {
    // A new form is built for each call, so a second Open in one test replaces, and so destroys,
    // the previous form.
    form = std::make_unique<TPicInPicForm>();
    form->BaseFile = base;
    form->InsertMode = mode;
    form->show();
    // Lets the show and the layout run before the test inspects visibility or geometry.
    QApplication::processEvents();
  }

  // Counts the inserted objects only. The handle frame is also a layer, but the tests read it as
  // not being a bitmap layer: Objects() stays 1 after an insert that also adds the frame.
  int Objects() const {
    int n = 0;
    for (int i = 0; i < form->ImgView->Layers().Count(); ++i)
      if (dynamic_cast<TBitmapLayer*>(form->ImgView->Layers().Item(i))) ++n;
    return n;
  }

  // Sends a mouse event to the image view's viewport at a point given in picture coordinates.
  // BitmapToView maps that point through the current zoom and scroll.
  void Mouse(QEvent::Type type, QPointF bitmapPoint, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = form->ImgView->viewport();
    const QPointF at = form->ImgView->BitmapToView(bitmapPoint);
    // Qt expects a move to carry no changed button but the held left button, a press to carry the
    // left button both as changed and held, and a release to carry it as changed with nothing
    // held. These two lines build that pattern.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, vp->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(vp, &e);
  }

  QTemporaryDir dir;
  QString base;
  std::unique_ptr<TPicInPicForm> form;
  QStringList asked;
  int answer = mrOk;

 private:
  TAppContext saved_;
  int savedLanguage_ = 1;
};

}  // namespace

// Table of the four insert modes: the caption and hint each mode shows, and which tool bars it
// offers. Mode 3 is the expert mode with every tool.
TEST_F(PicInPicFormTest, EachModeOffersItsToolsAndTheExpertModeOffersAll) {
  const struct {
    quint8 mode;
    const char* title;
    const char* help;
    bool picture, clipart, symbols, gallery;
  } modes[] = {
      {0, "Insert Clipart", "Selected Clipart -->", false, true, false, true},
      {1, "Picture in Picture", "Selected Picture -->", true, false, false, false},
      {2, "Insert Symbol", "Selected Symbol -->", false, false, true, false},
      {3, "Insert Object", "Selected Object -->", true, true, true, true},
  };
  // Each row opens its own form. The checks cover a fresh form: no transparency bar before an
  // object exists, nothing modified and no gallery row chosen (-1).
  for (const auto& m : modes) {
    SCOPED_TRACE(int(m.mode));
    Open(m.mode);
    EXPECT_EQ(form->TopLabel->text(), m.title);
    EXPECT_EQ(form->HelpPanel->text(), m.help);
    EXPECT_EQ(form->BildToolBar->isVisible(), m.picture);
    EXPECT_EQ(form->BildEffektToolBar->isVisible(), m.picture);
    EXPECT_EQ(form->ClipartToolBar->isVisible(), m.clipart);
    EXPECT_EQ(form->OwnClipartsSpeedButton->isVisible(), m.clipart);
    EXPECT_EQ(form->SymbolsToolBar->isVisible(), m.symbols);
    EXPECT_TRUE(form->TextToolBar->isVisible());
    EXPECT_EQ(form->GalleryNextGrid->isVisible(), m.gallery);
    EXPECT_EQ(form->ClipartCreditLabel->isVisible(), m.gallery);
    EXPECT_FALSE(form->ExpertCheckBox->isChecked());
    EXPECT_FALSE(form->TransparenzToolBar->isVisible());
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(form->GalleryRow(), -1);
    // done(3) closes without saving, the same result the abort button gives in the next test.
    form->done(3);
  }
  Open(2);
  // Ticking the expert box switches to mode 3, and unticking it returns to mode 2, the mode the
  // form was opened in.
  form->ExpertCheckBox->click();
  EXPECT_EQ(form->InsertMode, 3);
  EXPECT_EQ(form->TopLabel->text(), "Insert Object");
  EXPECT_TRUE(form->ClipartToolBar->isVisible());
  form->ExpertCheckBox->click();
  EXPECT_EQ(form->InsertMode, 2);
  EXPECT_EQ(form->TopLabel->text(), "Insert Symbol");
  EXPECT_FALSE(form->ClipartToolBar->isVisible());
  // The gallery holds the thirty cliparts, each row naming its colour picture.
  EXPECT_EQ(form->GalleryNextGrid->rowCount(), 30);
  // Path() gives the clipart's colour picture on disk; row 0 is the balloons clipart.
  EXPECT_TRUE(QFile::exists(form->GalleryNextGrid->Path(0)));
  EXPECT_TRUE(form->GalleryNextGrid->Path(0).endsWith("balloons.jpg"));
  // Opening the form creates a cliparts folder under the settings folder.
  EXPECT_TRUE(QDir(AppContext().SettingsDir + "cliparts").exists());
  form->done(3);
  // No mode and no toggle raised a message box.
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PicInPicFormTest, ClosingWithoutAnInsertAsksNothingAndLeavesTheBaseFileAlone) {
  const QByteArray before = Bytes(base);
  Open(0);
  // Abort without an insert ends with 3 and asks nothing.
  form->AbortBitBtn->click();
  EXPECT_EQ(form->result(), 3);
  Open(0);
  // OK without an insert ends with 2, the result the later tests see when the base file is left
  // unchanged.
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 2) << "nothing to take back";
  EXPECT_TRUE(asked.isEmpty());
  // Neither way of closing rewrote the base file, byte for byte.
  EXPECT_EQ(Bytes(base), before);
}

TEST_F(PicInPicFormTest, AClipartFromTheGalleryStartsTopLeftSelectedWithTheBalloon) {
  Open(0);
  // Inserting from gallery row 12 adds one object, selects it and records row 12 as the gallery
  // row.
  form->GalleryNextGridCellClick(12);
  ASSERT_EQ(Objects(), 1);
  TBitmapLayer* layer = form->SelectedLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(form->GalleryRow(), 12);
  // Every new object starts in the frame from (10,10) to (400,400) in picture coordinates.
  EXPECT_EQ(layer->Location, QRectF(QPointF(10, 10), QPointF(400, 400)));
  ASSERT_NE(form->RubberBand(), nullptr);
  EXPECT_EQ(form->RubberBand()->ChildLayer, layer);
  // The handle frame wraps the new object and is the topmost layer, so its handles are drawn over
  // every object.
  EXPECT_EQ(form->ImgView->Layers().IndexOf(form->RubberBand()), form->ImgView->Layers().Count() - 1);
  EXPECT_TRUE(form->JvBalloonHint1->Active());
  EXPECT_TRUE(form->JvBalloonHint1->Text().startsWith("Draw the new picture"));
  EXPECT_TRUE(form->TransparenzToolBar->isVisible());
  EXPECT_TRUE(form->RotationToolBar->isVisible());
  EXPECT_TRUE(form->Modified());
  // The clipart's square canvas: its mask makes the white around the drawing transparent.
  EXPECT_EQ(layer->Bitmap.width(), layer->Bitmap.height());
  EXPECT_EQ(qAlpha(layer->Bitmap.pixel(2, 2)), 0);
  EXPECT_GT(qAlpha(layer->Bitmap.pixel(layer->Bitmap.width() / 2, layer->Bitmap.height() / 2)), 200);
  // A press beside the object lets it go and hides the balloon.
  Mouse(QEvent::MouseButtonPress, QPointF(900, 700));
  Mouse(QEvent::MouseButtonRelease, QPointF(900, 700));
  EXPECT_EQ(form->SelectedLayer(), nullptr);
  EXPECT_FALSE(form->RubberBand()->Visible);
  EXPECT_FALSE(form->JvBalloonHint1->Active());
  EXPECT_FALSE(form->DeleteToolButton->isEnabled());
  // A press on it selects it and drags it at once.
  Mouse(QEvent::MouseButtonPress, QPointF(200, 200));
  EXPECT_EQ(form->SelectedLayer(), layer);
  // The drag moves the object by (50,20): left goes from 10 to 60 and top from 10 to 40. The width
  // stays exactly 390 because a move does not resize.
  Mouse(QEvent::MouseMove, QPointF(250, 230));
  Mouse(QEvent::MouseButtonRelease, QPointF(250, 230));
  EXPECT_NEAR(layer->Location.left(), 60, 1.5);
  EXPECT_NEAR(layer->Location.top(), 40, 1.5);
  EXPECT_NEAR(layer->Location.width(), 390, 1e-9);
  EXPECT_TRUE(form->DeleteToolButton->isEnabled());
}

TEST_F(PicInPicFormTest, CtrlOnTheCornerHandleKeepsTheObjectSquare) {
  Open(0);
  form->GalleryNextGridCellClick(0);
  TBitmapLayer* layer = form->SelectedLayer();
  ASSERT_NE(layer, nullptr);
  // The frame is set to a 200 x 200 square so that the handle sits exactly at (300,300).
  form->RubberBand()->SetLocation(QRectF(QPointF(100, 100), QPointF(300, 300)));
  // With Ctrl held, the bottom-right handle is dragged by (50,20). The expected left 80 and right
  // 320 keep the centre at x 200 with a side of 240, and height equals width.
  Mouse(QEvent::MouseButtonPress, QPointF(300, 300), Qt::ControlModifier);
  Mouse(QEvent::MouseMove, QPointF(350, 320), Qt::ControlModifier);
  Mouse(QEvent::MouseButtonRelease, QPointF(350, 320), Qt::ControlModifier);
  EXPECT_NEAR(layer->Location.left(), 80, 1.5);
  EXPECT_NEAR(layer->Location.right(), 320, 1.5);
  EXPECT_NEAR(layer->Location.width(), layer->Location.height(), 1e-9);
  // Without Ctrl the frame follows the handle freely.
  Mouse(QEvent::MouseButtonPress, layer->Location.bottomRight());
  Mouse(QEvent::MouseMove, layer->Location.bottomRight() + QPointF(40, 0));
  Mouse(QEvent::MouseButtonRelease, layer->Location.bottomRight());
  EXPECT_GT(layer->Location.width(), layer->Location.height() + 30);
}

TEST_F(PicInPicFormTest, CancelAfterAnInsertAsksAndYesKeepsTheFlattenedPicture) {
  const QByteArray before = Bytes(base);
  Open(0);
  // After an insert, cancelling asks "Save changes?". With the answer No, the form ends with 2 and
  // the base file keeps its bytes.
  form->GalleryNextGridCellClick(3);
  answer = mrNo;
  form->AbortBitBtn->click();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first(), "Save changes?");
  EXPECT_EQ(form->result(), 2);
  EXPECT_EQ(Bytes(base), before);

  Open(0);
  form->GalleryNextGridCellClick(3);
  // The transparency slider sets the selected object's MasterAlpha directly; 128 is about half.
  form->TranparanzTrackBar->setValue(128);
  EXPECT_EQ(form->SelectedLayer()->MasterAlpha, 128);
  // The expected picture is rendered before the form closes, because saving flattens the objects
  // into the base bitmap and removes them.
  const QImage expected = RenderLayers(form->ImgView->Bitmap(), form->ImgView->Layers());
  answer = mrYes;
  // CancelClick is the handler Esc reaches. It asks again (the second question in this test), and
  // Yes saves, ending with 1.
  form->CancelClick();  // Esc
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(form->result(), 1);
  const QImage saved = LoadImageFile(base).image;
  ASSERT_EQ(saved.size(), QSize(1200, 800));
  // The saved file is compared in RGB32, the format RenderLayers is compared in; the saved picture
  // keeps the base size of 1200 x 800.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected);
  EXPECT_NE(Bytes(base), before);
}

TEST_F(PicInPicFormTest, OkFlattensEveryObjectIntoTheBaseFile) {
  Open(3);
  form->GalleryNextGridCellClick(0);
  form->GalleryNextGridCellClick(20);
  // Moves the object from row 20, the one still selected, to (1000,600) with a side of 400, so it
  // runs 200 pixels past the right and bottom edges of the 1200 x 800 picture. The flattened
  // result clips it there.
  form->RubberBand()->SetLocation(QRectF(1000, 600, 400, 400));  // partly beyond the picture
  const QImage expected = RenderLayers(form->ImgView->Bitmap(), form->ImgView->Layers());
  // OK with objects saves without a question, ends with 1 and removes every object once it has
  // flattened them into the view's bitmap.
  form->SaveBitBtn->click();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(form->result(), 1);
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(form->ImgView->Bitmap(), expected);
  EXPECT_EQ(LoadImageFile(base).image.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(PicInPicFormTest, OrderButtonsFollowTheSelectedObjectsPlace) {
  Open(0);
  form->GalleryNextGridCellClick(0);
  // Each insert goes on top, so `upper` (row 1) lies above `lower` (row 0). With the top object
  // selected, Front is disabled and Back enabled.
  TBitmapLayer* lower = form->SelectedLayer();
  form->GalleryNextGridCellClick(1);
  TBitmapLayer* upper = form->SelectedLayer();
  ASSERT_NE(lower, upper);
  EXPECT_FALSE(form->FrontToolButton->isEnabled());
  EXPECT_TRUE(form->BackToolButton->isEnabled());
  // UpdateLayerButtons is called right after SelectLayer, before the buttons are read.
  form->SelectLayer(lower);
  form->UpdateLayerButtons();
  EXPECT_TRUE(form->FrontToolButton->isEnabled());
  EXPECT_FALSE(form->BackToolButton->isEnabled());
  // Front moves `lower` above `upper`, and since it is now on top, Front disables itself.
  form->FrontToolButton->click();
  EXPECT_GT(form->ImgView->Layers().IndexOf(lower), form->ImgView->Layers().IndexOf(upper));
  EXPECT_FALSE(form->FrontToolButton->isEnabled());
  // Delete (the button or the key) frees the selected object only.
  form->GalleryNextGridCellClick(4);
  ASSERT_EQ(Objects(), 3);
  // Delete is sent to the OK button to show that the form handles the key even when a button has
  // focus. It removes only the selected object, the one from row 4, and does not press OK.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(form->SaveBitBtn, &del);
  ASSERT_EQ(Objects(), 2);
  form->SelectLayer(lower);
  form->UpdateLayerButtons();
  form->DeleteToolButton->click();
  EXPECT_EQ(Objects(), 1);
  // After a delete nothing is selected, so Delete is disabled. OK stays enabled and the untouched
  // `upper` remains.
  EXPECT_EQ(form->SelectedLayer(), nullptr);
  EXPECT_GE(form->ImgView->Layers().IndexOf(upper), 0);
  EXPECT_FALSE(form->DeleteToolButton->isEnabled());
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
}

TEST_F(PicInPicFormTest, TurnsAndFlipsStayWhenTheRotationBarMovesLater) {
  Open(0);
  form->GalleryNextGridCellClick(5);
  TBitmapLayer* layer = form->SelectedLayer();
  // A copy of the canvas before any change, to compare each step against.
  const QImage original = layer->Bitmap;
  form->FlipHToolButton->click();
  const QImage flipped = original.mirrored(true, false);
  EXPECT_EQ(layer->Bitmap, flipped);
  // A 90-degree slider turn keeps the canvas size, since the canvas is square, but changes its
  // content.
  form->RotationTrackBar->setValue(90);
  EXPECT_EQ(layer->Bitmap.size(), original.size());
  EXPECT_NE(layer->Bitmap, flipped);
  // Turning the slider back to 0 restores the flipped picture, not the original. The slider turns
  // whatever the object looks like after the flip.
  form->RotationTrackBar->setValue(0);
  EXPECT_EQ(layer->Bitmap, flipped) << "the flip made after the selection is kept";
  form->Rot180ToolButton->click();
  // A half turn equals mirroring both ways.
  EXPECT_EQ(layer->Bitmap, flipped.mirrored(true, true));
  // A quarter turn swaps the frame's sides about its centre.
  form->RubberBand()->SetLocation(QRectF(100, 100, 200, 100));
  form->Rot90ToolButton->click();
  EXPECT_EQ(layer->Location, QRectF(150, 50, 100, 200));
}

TEST_F(PicInPicFormTest, FurtherPicturesKeepTheirSizeAndUnreadableOnesAddNothing) {
  const QString bmp = dir.filePath("holiday.bmp");
  ASSERT_EQ(SaveImageFile(MakeTestPicture(640, 480), bmp, 6, 24, 4), 1);
  const QString broken = dir.filePath("broken.jpg");
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xd8\xff not a picture");
  }
  QString chosen = bmp;
  Open(1);
  // The open dialog is replaced by a function that checks the title and the filter and returns
  // `chosen`. An empty `chosen` stands for a cancelled dialog.
  form->OpenPictureDialog1 = [&](const QString& title, const QString&, const QString& filter) {
    EXPECT_EQ(title, "Open");
    EXPECT_TRUE(filter.contains("*.bmp"));
    return chosen;
  };
  form->WeiteresBildSpeedButton->click();
  ASSERT_EQ(Objects(), 1);
  // The 640 x 480 picture lands on an 800 x 800 canvas. 800 is its diagonal (sqrt(640^2 + 480^2)),
  // so any turn fits, and the picture is centred at ((800-640)/2, (800-480)/2) = (80,160).
  EXPECT_EQ(form->ImgRGB.size(), QSize(800, 800));
  const QImage& object = form->SelectedLayer()->Bitmap;
  // The canvas corner is transparent, while (80,160), the picture's first pixel, is opaque.
  EXPECT_EQ(qAlpha(object.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(object.pixel(80, 160)), 255);
  EXPECT_EQ(form->SelectedLayer()->Location, QRectF(QPointF(10, 10), QPointF(400, 400)));
  chosen = broken;
  // A file that cannot be decoded adds no object. It raises one message starting with the file's
  // path, and the form stays open.
  form->WeiteresBildSpeedButton->click();
  EXPECT_EQ(Objects(), 1);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().startsWith(broken));
  EXPECT_TRUE(form->isVisible());
  // An empty answer from the dialog adds nothing.
  chosen.clear();
  form->WeiteresBildSpeedButton->click();
  EXPECT_EQ(Objects(), 1);
  // A clipart whose mask is gone is refused the same way.
  QDir().mkpath(dir.filePath("c"));
  // Only the colour picture is copied into a folder of its own, so the clipart has no mask beside
  // it. AddPictureLayer then returns false and adds nothing.
  QFile::copy(form->GalleryNextGrid->Path(0), dir.filePath("c/lonely.jpg"));
  EXPECT_FALSE(form->AddPictureLayer(dir.filePath("c/lonely.jpg"), ".jpg"));
  EXPECT_EQ(Objects(), 1);
}

TEST_F(PicInPicFormTest, DraggingAClipartFromTheGalleryInsertsItOnce) {
  Open(0);
  QWidget* vp = form->GalleryNextGrid->viewport();
  // A point inside the second gallery row, as the test's own note says.
  const QPoint at(30, 40 + 80);  // the second row
  auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, p, vp->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  };
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  // A move of 30 pixels with the button held starts a drag. It selects the row under the press and
  // starts the drag timer.
  send(QEvent::MouseMove, at + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(form->DragTimer->isActive());
  EXPECT_EQ(form->GalleryRow(), 1);
  send(QEvent::MouseButtonRelease, at + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
  // Releasing does not insert; the insert waits for the timer's handler.
  EXPECT_EQ(Objects(), 0) << "the drag inserts when its timer ticks";
  // The first tick inserts once and stops the timer, so a second tick inserts nothing more.
  form->DragTimerTimer();
  EXPECT_EQ(Objects(), 1);
  EXPECT_FALSE(form->DragTimer->isActive());
  form->DragTimerTimer();
  EXPECT_EQ(Objects(), 1);
  // This button only shows a hint that a clipart is inserted with the mouse; it adds nothing
  // itself.
  form->ClipartSpeedButton->click();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first(), "Paste a Clipart by click with mouse.");
}

// The clipart gallery by keys and by a screen reader: Tab reaches it under a name, the arrows move
// the current clipart, Space and Return insert it (Return does not press OK), each clipart is
// named by its file, and the press action inserts the one it stands on.
TEST_F(PicInPicFormTest, TheClipartGalleryByKeysAndByAScreenReader) {
  // Key events reach the form only while it is the active window, so the test waits for that
  // before pressing Tab.
  Open(0);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  TGalleryGrid* gallery = form->GalleryNextGrid;
  form->SaveBitBtn->setFocus(Qt::TabFocusReason);
  // Tabs from the OK button, at most 60 times, until the gallery has focus, so the gallery must be
  // in the Tab chain.
  for (int step = 0; step < 60 && QApplication::focusWidget() != gallery; ++step)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), gallery);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(gallery);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(QAccessible::Name), "Cliparts");

  // Down arrows move the current row, at most five presses until row 2, without inserting
  // anything.
  for (int step = 0; step < 5 && gallery->currentRow() != 2; ++step) QTest::keyClick(gallery, Qt::Key_Down);
  ASSERT_EQ(gallery->currentRow(), 2);
  EXPECT_EQ(Objects(), 0);  // moving inserts nothing
  QTest::keyClick(gallery, Qt::Key_Space);
  EXPECT_EQ(Objects(), 1);
  EXPECT_EQ(form->GalleryRow(), 2);
  QTest::keyClick(gallery, Qt::Key_Down);
  // Return inserts row 3 inside the gallery. The form stays open and result() is still 0 because
  // no close button ran.
  QTest::keyClick(gallery, Qt::Key_Return);
  EXPECT_EQ(Objects(), 2);
  EXPECT_EQ(form->GalleryRow(), 3);
  EXPECT_TRUE(form->isVisible());  // Return inserted the clipart; OK was not pressed
  EXPECT_EQ(form->result(), 0);

  // Each clipart is named by its file; the press action inserts the one it stands on.
  const int columns = gallery->columnCount();
  for (int row = 0; row < gallery->rowCount(); ++row) {
    QAccessibleInterface* cell = list->child(row * columns + TGalleryGrid::ThumbColumn);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QFileInfo(gallery->Path(row)).completeBaseName()) << row;
  }
  // Child 0, the first cell of row 0, is named after balloons.jpg.
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "balloons");
  QAccessibleActionInterface* press = list->child(5 * columns + TGalleryGrid::ThumbColumn)->actionInterface();
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // The press action may insert asynchronously, so the test waits up to two seconds for the third
  // object.
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([this] { return Objects() == 3; }, 2000));
  EXPECT_EQ(form->GalleryRow(), 5);
}

TEST_F(PicInPicFormTest, CheckerboardAroundThePictureAndTheFit) {
  // A 2000 x 1000 base replaces the fixture's picture before the form opens.
  WriteBase(MakeTestPicture(2000, 1000));
  Open(1);
  // The view is forced to 1000 x 700 so that the fit has a known target. The width ratio 1000/2000
  // = 0.5 bounds the fit, and the expected 48 % lies below it.
  form->ImgView->setGeometry(form->ImgView->x(), form->ImgView->y(), 1000, 700);
  form->EinpassenBitBtnClick();
  // The fit sets the zoom slider in whole percent, the view scale to that percent over 100, and
  // the label text.
  EXPECT_EQ(form->ZoomTrackBar->value(), 48);
  EXPECT_NEAR(form->ImgView->Scale(), 0.48, 1e-9);
  EXPECT_EQ(form->ZoomLabel->text(), "Zoom: 48%");
  form->Prozent100BitBtn->click();
  EXPECT_EQ(form->ImgView->Scale(), 1.0);
  // At 10 % the 2000 x 1000 picture covers 200 x 100 pixels, centred in the view.
  form->ZoomTrackBar->setValue(10);
  EXPECT_NEAR(form->ImgView->Scale(), 0.10, 1e-9);
  // At 10 % the picture is 200 x 100 in the middle: the corner shows the checkerboard.
  const QImage shown = form->ImgView->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The viewport's top-left pixels lie outside the picture, where the checkerboard alternates grey
  // 176 and white: (0,0) is grey, (13,0) white and (13,13) grey again.
  EXPECT_EQ(shown.pixel(0, 0), qRgb(176, 176, 176));
  EXPECT_EQ(shown.pixel(13, 0), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(13, 13), qRgb(176, 176, 176));
}

TEST_F(PicInPicFormTest, WithoutClipartsTheGermanMessageAndAnEmptyGallery) {
  // A program folder with no cliparts folder inside it.
  AppContext().ProgramDir = dir.path() + "/empty/";
  Open(0);
  // Opening then raises one German error naming the missing cliparts path, whatever the chosen
  // language, and leaves the gallery empty.
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first(), "ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: " + dir.path() +
                               "/empty/cliparts/");
  EXPECT_EQ(form->GalleryNextGrid->rowCount(), 0);
  form->done(3);
}

TEST_F(PicInPicFormTest, TextsInEveryLanguageNameExistingComponents) {
  Open(1);
  // Each text-table key has the form "component.property". The part before the dot must name a
  // child object of the form, and keys without a dot are skipped.
  const TextTable& table = TextTable::Get("fPicInPic");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
  }
  EXPECT_EQ(form->WeiteresBildSpeedButton->text(), "Further Picture");
  EXPECT_EQ(form->FrontToolButton->toolTip(), "Place Picture to the front");
  // Switching to language 1 while the form is open changes its captions and its message texts to
  // German.
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  EXPECT_EQ(form->EinpassenBitBtn->text(), "Einpassen");
  EXPECT_EQ(form->Ids(11), "Änderungen speichern?");
  form->done(3);
}

// --- The routes through the collage's helper dialogs and the reduced copy of large JPEGs ------

TEST_F(PicInPicFormTest, LargeJpegsBecomeReducedObjectsOnSquaresForEveryTurn) {
  // Each case gives the JPEG's size, the size of its reduced copy, the side of the square canvas
  // and where the picture sits on it. 3000 x 2000 is reduced to 1800 x 1200, whose diagonal
  // sqrt(1800^2 + 1200^2) is about 2163. (2163-1800)/2 and (2163-1200)/2 round down to 181 and
  // 481.
  const struct {
    QSize picture;
    QSize loaded;
    int side;
    QPoint at;
  } cases[] = {
      {QSize(3000, 2000), QSize(1800, 1200), 2163, QPoint(181, 481)},
      {QSize(2000, 3000), QSize(1200, 1800), 2163, QPoint(481, 181)},
      {QSize(1800, 1800), QSize(1800, 1800), 2546, QPoint(373, 373)},
  };
  Open(1);
  const QString copy = AppContext().SettingsDir + "picinpic.jpg";
  // One form takes all three cases in turn. The reduced copy is removed first, so its existence
  // afterwards proves that this insert wrote it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture.width());
    const QString jpeg = dir.filePath(QStringLiteral("photo-%1.jpg").arg(c.picture.width()));
    ASSERT_EQ(SaveImageFile(MakeTestPicture(c.picture.width(), c.picture.height()), jpeg, 23, 24, 4), 1);
    QFile::remove(copy);
    ASSERT_TRUE(form->InsertFurtherPicture(jpeg));
    EXPECT_TRUE(QFile::exists(copy)) << "every JPEG passes through the reduced copy";
    EXPECT_EQ(LoadImageFile(copy).image.size(), c.loaded);
    // The canvas side follows the reduced copy, not the original: 1800 x 1800 gives a diagonal of
    // about 2546 and an offset of 373.
    EXPECT_EQ(form->ImgRGB.size(), QSize(c.side, c.side));
    // The white mask covers exactly the picture's place on the canvas.
    EXPECT_EQ(form->ImgAlpha.pixel(c.at.x(), c.at.y()), qRgb(255, 255, 255));
    EXPECT_EQ(form->ImgAlpha.pixel(c.at.x() + c.loaded.width() - 1, c.at.y() + c.loaded.height() - 1),
              qRgb(255, 255, 255));
    EXPECT_EQ(form->ImgAlpha.pixel(c.at.x() - 1, c.at.y()), qRgb(0, 0, 0));
    EXPECT_EQ(form->ImgAlpha.pixel(c.at.x(), c.at.y() - 1), qRgb(0, 0, 0));
  }
}

TEST_F(PicInPicFormTest, APictureWithAMaskShapeFromTheHelperDialog) {
  const QString photo = dir.filePath("photo.bmp");
  ASSERT_EQ(SaveImageFile(MakeTestPicture(400, 300), photo, 6, 24, 4), 1);
  // An oval mask shipped in the program folder; the test needs it to exist.
  const QString mask = AppContext().ProgramDir + "masks/01-oval.jpg";
  ASSERT_TRUE(QFile::exists(mask));
  Open(1);
  int shown = 0;
  // Stands in for showing a helper dialog. It checks that the dialog is the picture-and-mask
  // loader at scale 1.0 and fills in both files. The first call returns 2, which cancels, and
  // later calls return 1, which confirms.
  form->RunSubDialog = [&](QDialog* d) {
    auto* loader = qobject_cast<TPicInPicRGBALoaderForm*>(d);
    EXPECT_NE(loader, nullptr);
    if (!loader) return 2;
    ++shown;
    EXPECT_EQ(loader->RGBScale, 1.0);
    loader->PictureFile = photo;
    loader->MaskFile = mask;
    return shown == 1 ? 2 : 1;
  };
  form->WeiteresBildMitEffektSpeedButton->click();
  // A cancelled loader adds nothing and leaves the form unmodified.
  EXPECT_EQ(Objects(), 0) << "cancelled";
  EXPECT_FALSE(form->Modified());
  form->WeiteresBildMitEffektSpeedButton->click();
  ASSERT_EQ(Objects(), 1);
  EXPECT_TRUE(form->Modified());
  const QImage& object = form->SelectedLayer()->Bitmap;
  // 400 x 300 gives a diagonal of 500, so the canvas is 500 x 500 with the picture at (50,100).
  // (52,102) is then near the picture's top-left corner, which the oval leaves transparent, and
  // (5,5) is outside the picture.
  ASSERT_EQ(object.size(), QSize(500, 500));
  // The oval: opaque in the middle of the picture, transparent in its corners and on the canvas.
  EXPECT_GT(qAlpha(object.pixel(250, 250)), 240);
  EXPECT_LT(qAlpha(object.pixel(52, 102)), 15);
  EXPECT_EQ(qAlpha(object.pixel(5, 5)), 0);
}

TEST_F(PicInPicFormTest, SymbolsAndTextObjectsComeFromTheRenderedBitmaps) {
  Open(2);
  // Confirms the symbol dialog with its preset shape.
  form->RunSubDialog = [](QDialog* d) {
    auto* symbol = qobject_cast<TSelectSymbolForm*>(d);
    EXPECT_NE(symbol, nullptr);
    return symbol ? 1 : 2;
  };
  form->SymboleSpeedButton->click();
  ASSERT_EQ(Objects(), 1);
  // The symbol and its mask pass through two bitmaps in the settings folder.
  EXPECT_TRUE(QFile::exists(AppContext().SettingsDir + "actsymbol.bmp"));
  EXPECT_TRUE(QFile::exists(AppContext().SettingsDir + "actsymbol-mask.bmp"));
  // The default symbol gives a 707 x 707 canvas and starts in the usual frame.
  EXPECT_EQ(form->SelectedLayer()->Bitmap.size(), QSize(707, 707));
  EXPECT_EQ(form->SelectedLayer()->Location, QRectF(QPointF(10, 10), QPointF(400, 400)));
  // A line keeps its own canvas; the next object is square again.
  form->RunSubDialog = [](QDialog* d) {
    auto* symbol = qobject_cast<TSelectSymbolForm*>(d);
    if (!symbol) return 2;
    // Chooses the line shape inside the dialog before confirming. The line keeps a 500 x 500
    // canvas.
    symbol->BitBtn5->click();
    EXPECT_EQ(symbol->CheckedShape(), SymbolShape::Line);
    return 1;
  };
  form->SymboleSpeedButton->click();
  ASSERT_EQ(Objects(), 2);
  EXPECT_EQ(form->SelectedLayer()->Bitmap.size(), QSize(500, 500));
  form->RunSubDialog = [](QDialog* d) {
    auto* text = qobject_cast<TPicInPicFontForm*>(d);
    if (!text) return 2;
    // A text object of "Hi" gets a square canvas.
    text->ObjectText = "Hi";
    return 1;
  };
  form->SpeedButton1->click();
  ASSERT_EQ(Objects(), 3);
  EXPECT_EQ(form->SelectedLayer()->Bitmap.width(), form->SelectedLayer()->Bitmap.height());
  EXPECT_TRUE(form->Modified());
  // None of the three helper routes raised a message box; the joined messages are printed if one
  // did.
  EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
}

TEST_F(PicInPicFormTest, OwnPngClipartsAreImportedIntoTheWorkFolderAndRemembered) {
  // A 200 x 100 PNG that is transparent except for a green rectangle from (50,20) to (150,80).
  QImage png(200, 100, QImage::Format_ARGB32);
  png.fill(Qt::transparent);
  for (int y = 20; y < 80; ++y)
    for (int x = 50; x < 150; ++x) png.setPixel(x, y, qRgba(20, 160, 40, 255));
  QDir().mkpath(dir.filePath("mine"));
  const QString pngFile = dir.filePath("mine/leafy.png");
  ASSERT_TRUE(png.save(pngFile));
  const QString work = dir.filePath("work") + "/";
  QDir().mkpath(work);
  Open(0);
  // Imported cliparts are written to this work folder.
  form->WorkDir = work;
  int notes = 0;
  int noteAnswer = 2;
  // Every click first shows the own-cliparts note, which must be confirmed with 1 before the open
  // dialog runs.
  form->RunSubDialog = [&](QDialog* d) {
    EXPECT_NE(qobject_cast<TOwnClipartsInfoForm*>(d), nullptr);
    ++notes;
    return noteAnswer;
  };
  QString startedIn;
  form->OpenImageEnDialog1 = [&](const QString&, const QString& folder, const QString& filter) {
    startedIn = folder;
    EXPECT_TRUE(filter.contains("*.png"));
    return pngFile;
  };
  form->OwnClipartsSpeedButton->click();
  EXPECT_EQ(notes, 1);
  // The note answered with 2 stops the import before the open dialog is shown.
  EXPECT_TRUE(startedIn.isEmpty()) << "the note was not confirmed";
  EXPECT_EQ(Objects(), 0);
  noteAnswer = 1;
  form->OwnClipartsSpeedButton->click();
  // The first open starts in the documents folder, which the fixture set to the temporary
  // directory.
  EXPECT_EQ(startedIn, dir.path()) << "the documents folder at first";
  ASSERT_EQ(Objects(), 1);
  const QImage& object = form->SelectedLayer()->Bitmap;
  // 200 x 100 gives a diagonal of about 224, so the PNG sits at (12,62). Object pixel (112,112) is
  // PNG pixel (100,50), inside the green rectangle. Object pixel (112,70) is PNG pixel (100,8),
  // above it and transparent.
  EXPECT_EQ(object.size(), QSize(224, 224));
  EXPECT_GT(qAlpha(object.pixel(112, 112)), 240);
  EXPECT_LT(qAlpha(object.pixel(112, 70)), 15) << "transparent in the PNG, transparent in the object";
  // The import writes a mask JPEG into the work folder.
  EXPECT_FALSE(QDir(work).entryList({"*-mask.jpg"}).isEmpty());
  // The folder of the last import is remembered in the settings folder and used as the next start
  // folder.
  EXPECT_EQ(OwnClipartsStartFolder(AppContext().SettingsDir, "/none"), dir.filePath("mine"));
  form->OwnClipartsSpeedButton->click();
  EXPECT_EQ(startedIn, dir.filePath("mine"));
}

// Ticking the expert mode shows every tool bar: the object buttons never cover the check box,
// whatever the scale and the language, and every tool bar stays inside the window.
TEST_F(PicInPicFormTest, TheExpertBoxStaysClickableWithEveryToolBar) {
  // Every combination of three languages and five dialog scales opens a fresh form in picture mode
  // and then ticks the expert box.
  for (const int language : {1, 2, 5}) {
    for (const int percent : {100, 110, 123, 150, 200}) {
      SCOPED_TRACE(testing::Message() << percent << " % in language " << language);
      LanguageDispatcher::Instance().SetLanguageIndex(language);
      DialogFrameValues values;
      values.ScalePercent = percent;
      // Makes the form read the scale under test; the source is cleared again at the end of each
      // pass.
      SetDialogFrameSource([values] { return values; });
      Open(1);
      form->ExpertCheckBox->click();
      QApplication::processEvents();
      ASSERT_EQ(form->InsertMode, 3);
      const QPoint centre = form->ExpertCheckBox->mapTo(form.get(), form->ExpertCheckBox->rect().center());
      // childAt at the box's centre must find the box itself, so no tool bar lies over it.
      EXPECT_EQ(form->childAt(centre), form->ExpertCheckBox);
      for (QWidget* bar : {form->ClipartToolBar, form->ChangeToolBar, form->TransparenzToolBar, form->RotationToolBar,
                           static_cast<QWidget*>(form->HelpPanel), form->TextToolBar}) {
        // Each bar's rectangle in form coordinates must lie inside the form and must not touch the
        // box's rectangle.
        const QRect at(bar->mapTo(form.get(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(form->rect().contains(at)) << bar->objectName().toStdString();
        EXPECT_FALSE(at.intersects(QRect(form->ExpertCheckBox->mapTo(form.get(), QPoint(0, 0)),
                                         form->ExpertCheckBox->size())))
            << bar->objectName().toStdString();
      }
      // The own-clipart button shows its whole caption.
      const TBitBtnNew* own = form->OwnClipartsSpeedButton;
      EXPECT_LE(own->fontMetrics().horizontalAdvance(own->text()), own->width()) << own->text().toStdString();
      // A click on the box's middle reaches it: back to the picture tools.
      QTest::mouseClick(form->ExpertCheckBox, Qt::LeftButton, {}, form->ExpertCheckBox->rect().center());
      EXPECT_EQ(form->InsertMode, 1);
      form->done(3);
      SetDialogFrameSource(nullptr);
    }
  }
}

// The placement hint of a new object steps aside while a helper dialog of the collage is open,
// and comes back when it closes.
TEST_F(PicInPicFormTest, TheBalloonNeverLiesOverAHelperDialog) {
  Open(3);
  form->GalleryNextGridCellClick(0);
  ASSERT_TRUE(form->JvBalloonHint1->isVisible());
  int shown = 0;
  // Each helper dialog is really shown. While it is up, the hint must be hidden but still active,
  // and it must reappear once the dialog closes. Returning 2 cancels the dialog.
  form->RunSubDialog = [&](QDialog* d) {
    ++shown;
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->JvBalloonHint1->isVisible()) << d->metaObject()->className();
    EXPECT_TRUE(form->JvBalloonHint1->Active()) << "waits to come back";
    d->hide();
    QApplication::processEvents();
    return 2;
  };
  // The text, symbol and picture-with-mask buttons each open their helper dialog once, three in
  // all.
  for (TBitBtnNew* helper : {form->SpeedButton1, form->SymboleSpeedButton, form->WeiteresBildMitEffektSpeedButton}) {
    SCOPED_TRACE(helper->objectName().toStdString());
    helper->click();
    QApplication::processEvents();
    EXPECT_TRUE(form->JvBalloonHint1->isVisible());
  }
  EXPECT_EQ(shown, 3);
  // Cancelled while it was aside, it stays away.
  form->RunSubDialog = [&](QDialog* d) {
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    QApplication::processEvents();
    // Cancelling the hint while the dialog is up leaves it inactive after the dialog closes.
    form->JvBalloonHint1->CancelHint();
    d->hide();
    QApplication::processEvents();
    return 2;
  };
  form->SpeedButton1->click();
  QApplication::processEvents();
  EXPECT_FALSE(form->JvBalloonHint1->Active());
  form->done(3);
}

// The placing hint of a new object is a part of the collage window, not a window a screen reader
// lists of its own, and gives way to the user's first key: Tab then reaches the rotation slider,
// which a screen reader finds among the showing controls and whose keys turn the object.
TEST_F(PicInPicFormTest, ThePlacingHintGoesAtTheFirstKeyAndTheRotationSliderTurnsTheObject) {
  Open(0);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Focus is placed in the gallery before the insert, so the first Tab starts from there.
  form->GalleryNextGrid->setFocus(Qt::TabFocusReason);
  form->GalleryNextGridCellClick(12);
  TBitmapLayer* layer = form->SelectedLayer();
  ASSERT_NE(layer, nullptr);
  TBalloonHint* hint = form->JvBalloonHint1;
  ASSERT_TRUE(hint->isVisible());
  // The hint is a child widget, not a top-level window, and no window the application lists for
  // screen readers is the hint.
  EXPECT_FALSE(hint->isWindow());
  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  for (int i = 0; i < application->childCount(); ++i) {
    QAccessibleInterface* window = application->child(i);
    EXPECT_NE(window ? window->object() : nullptr, hint) << "the hint is listed as a window";
  }

  const auto press = [](Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
  };
  // The first key, Tab, ends the hint.
  press(Qt::Key_Tab);
  EXPECT_FALSE(hint->Active()) << "the hint stays after the first key";
  QSlider* rotation = form->RotationTrackBar;
  // Up to 60 Tabs must reach the rotation slider, so it is in the Tab chain.
  for (int i = 0; i < 60 && QApplication::focusWidget() != rotation; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), rotation) << "Tab never reaches the rotation slider";
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(rotation);
  EXPECT_FALSE(slider->state().invisible);
  // The slider's accessible name is the rotation label's text after MessageText and with its
  // spaces simplified.
  EXPECT_EQ(slider->text(QAccessible::Name).toStdString(), MessageText(form->RotationLabel->text()).simplified().toStdString());
  const QImage before = layer->Bitmap;
  // PageUp raises the slider's value, which turns the object's bitmap, and the same object stays
  // selected.
  press(Qt::Key_PageUp);
  EXPECT_GT(rotation->value(), 0);
  EXPECT_NE(layer->Bitmap, before) << "the object is not turned";
  EXPECT_EQ(form->SelectedLayer(), layer);
  form->done(3);
}
