// The masks dialog: the picture over a solid background by the mask's intensity, the program's
// masks and the user's own, the background colour, the zoom, and the dialog without masks.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageOps.h"
#include "platform/text/TextTable.h"
#include "platform/ui/TImgView32.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/compose/CollagePictures.h"
#include "tools/compose/MaskThumbGrid.h"
#include "tools/compose/fMasks.h"

namespace {

constexpr QRgb kPicture = 0xFF285AA0u;  // red 40, green 90, blue 160

class MasksFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramDir_ = AppContext().ProgramDir;
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
    folder = scope.dir.path() + "/";
    picture = folder + "picture.bmp";
    ASSERT_EQ(SaveImageFile(MakeSolid(1200, 800, kPicture), picture, 6, 24, 4), 1);
    form = std::make_unique<TMasksForm>();
    form->MaskPictureFile = picture;
  }
  void TearDown() override {
    form.reset();
    AppContext().ProgramDir = savedProgramDir_;
  }

  QString WriteMask(const QString& name, const QImage& mask) {
    const QString path = folder + name;
    EXPECT_EQ(SaveImageFile(mask, path, name.endsWith(".bmp") ? 6 : 23, 24, 2), 1);
    return path;
  }
  void OwnMask(const QImage& mask) {
    const QString file = WriteMask("own.bmp", mask);
    form->ChooseMaskFile = [file] { return file; };
    form->BitBtn2->click();
  }
  QImage Result() const { return form->ImgDest->Bitmap(); }

  DialogTestScope scope{2};
  QString folder, picture;
  std::unique_ptr<TMasksForm> form;

 private:
  QString savedProgramDir_;
};

// The channel a blend of the background and the picture by `alpha` gives.
int Blend(int background, int picture, int alpha) { return (background * (255 - alpha) + picture * alpha + 127) / 255; }

TEST_F(MasksFormTest, TextTableNamesExistingComponents) {
  const TextTable& table = TextTable::Get("fMasks");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot >= 0) {
      EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  EXPECT_EQ(form->BitBtn5->text(), "Background Color");
  EXPECT_EQ(form->BitBtn2->text(), "Open your own Mask");
}

TEST_F(MasksFormTest, TheFirstMaskOnWhiteAtThePicturesSize) {
  ASSERT_TRUE(form->CheckMasksInstalled());
  form->show();
  ASSERT_EQ(form->MaskThumbs().size(), 24);
  EXPECT_EQ(form->ScrollBox1->Count(), 24);
  EXPECT_EQ(form->SelectedMask(), 1);
  EXPECT_EQ(form->MaskFile(), MaskFileOfThumb(form->MaskThumbs().first()));
  EXPECT_EQ(form->BackgroundColor(), QColor(Qt::white));
  EXPECT_TRUE(QFileInfo::exists(TMasksForm::BackgroundFile()));
  const QImage result = Result();
  ASSERT_EQ(result.size(), QSize(1200, 800));
  // The first mask is an oval: the picture in the middle, white in the corners.
  EXPECT_EQ(result.pixel(600, 400), kPicture);
  EXPECT_EQ(result.pixel(3, 3), qRgb(255, 255, 255));
  EXPECT_EQ(result.pixel(1196, 796), qRgb(255, 255, 255));
  // The view fits the picture.
  const QSize view = form->ImgDest->viewport()->size();
  EXPECT_NEAR(form->ImgDest->Scale(), std::min(view.width() / 1200.0, view.height() / 800.0) - 0.02, 1e-9);
  // OK closes with 1 and takes the background file away.
  form->WeiterBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_FALSE(QFileInfo::exists(TMasksForm::BackgroundFile()));
  EXPECT_EQ(Result().size(), QSize(1200, 800));
}

TEST_F(MasksFormTest, OwnMasksBlendByIntensity) {
  form->show();
  OwnMask(MakeSolid(64, 48, qRgb(0, 0, 0)));
  EXPECT_EQ(form->MaskFile(), folder + "own.bmp");
  EXPECT_EQ(ColourBox(Result(), Qt::white), QRect(0, 0, 1200, 800));

  OwnMask(MakeSolid(64, 48, qRgb(128, 128, 128)));
  for (const QPoint p : {QPoint(0, 0), QPoint(600, 400), QPoint(1199, 799)}) {
    const QRgb c = Result().pixel(p);
    EXPECT_NEAR(qRed(c), Blend(255, 40, 128), 1);
    EXPECT_NEAR(qGreen(c), Blend(255, 90, 128), 1);
    EXPECT_NEAR(qBlue(c), Blend(255, 160, 128), 1);
  }

  // A coloured mask acts by its intensity: pure green is (174 x 255) div 256 = 173.
  OwnMask(MakeSolid(64, 48, qRgb(0, 255, 0)));
  ASSERT_EQ(Intensity(0, 255, 0), 173);
  EXPECT_NEAR(qRed(Result().pixel(600, 400)), Blend(255, 40, 173), 1);
  EXPECT_NEAR(qBlue(Result().pixel(600, 400)), Blend(255, 160, 173), 1);

  // A 300 x 100 mask, white on its left half, is stretched over the whole picture.
  QImage halves = MakeSolid(300, 100, qRgb(0, 0, 0));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 150; ++x) halves.setPixel(x, y, qRgb(255, 255, 255));
  OwnMask(halves);
  EXPECT_EQ(Result().size(), QSize(1200, 800));
  EXPECT_EQ(Result().pixel(100, 50), kPicture);
  EXPECT_EQ(Result().pixel(580, 780), kPicture);
  EXPECT_EQ(Result().pixel(620, 20), qRgb(255, 255, 255));
  EXPECT_EQ(Result().pixel(1190, 790), qRgb(255, 255, 255));
  EXPECT_TRUE(scope.messages.isEmpty());
}

// Every pixel of the result is the picture as read blended over the background by the intensity
// of the mask stretched over the picture, for a picture of odd size and a mask of every grey level
// (the picture's diagonal canvas and the layer's placement add and lose nothing).
TEST_F(MasksFormTest, EveryPixelBlendsThePictureOverTheBackgroundByTheMask) {
  const QString odd = folder + "odd.bmp";
  ASSERT_EQ(SaveImageFile(MakeTestPicture(301, 203), odd, 6, 24, 4), 1);
  form->MaskPictureFile = odd;
  form->show();
  QImage mask(97, 61, QImage::Format_RGB32);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) mask.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * 11) % 256, y * 4));
  OwnMask(mask);
  const QColor background(200, 30, 90);
  form->ChooseColor = [&](const QColor&) -> std::optional<QColor> { return background; };
  form->BitBtn5->click();

  const QImage picture = LoadImageFile(odd).image;
  const QImage stretched = ResizeImage(LoadImageFile(folder + "own.bmp").image, 301, 203, ResizeFlag::Resample);
  const QImage result = Result();
  ASSERT_EQ(result.size(), QSize(301, 203));
  constexpr int kFull = 255 * 255;
  for (int y = 0; y < 203; ++y)
    for (int x = 0; x < 301; ++x) {
      const QRgb p = picture.pixel(x, y);
      const int a = Intensity(stretched.pixel(x, y)) * 255;
      auto mix = [&](int picked, int under) { return (picked * a + under * (kFull - a) + kFull / 2) / kFull; };
      const QRgb expected = qRgb(mix(qRed(p), background.red()), mix(qGreen(p), background.green()),
                                 mix(qBlue(p), background.blue()));
      ASSERT_EQ(result.pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_TRUE(scope.messages.isEmpty());
}

TEST_F(MasksFormTest, BackgroundColourAndMaskAreChosenIndependently) {
  form->show();
  OwnMask(MakeSolid(64, 48, qRgb(0, 0, 0)));
  QColor offered;
  form->ChooseColor = [&](const QColor& initial) -> std::optional<QColor> {
    offered = initial;
    return QColor(255, 0, 0);
  };
  form->BitBtn5->click();
  EXPECT_EQ(offered, QColor(Qt::white));
  EXPECT_EQ(form->BackgroundColor(), QColor(255, 0, 0));
  EXPECT_EQ(form->MaskFile(), folder + "own.bmp");
  EXPECT_EQ(ColourBox(Result(), QColor(255, 0, 0)), QRect(0, 0, 1200, 800));
  EXPECT_EQ(LoadImageFile(TMasksForm::BackgroundFile()).image.pixel(10, 10), qRgb(255, 0, 0));

  // A mask from the gallery keeps the colour: red in the corners, the picture in the middle.
  form->SelectMaskThumb(4);
  EXPECT_EQ(form->SelectedMask(), 4);
  EXPECT_EQ(Result().pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(Result().pixel(600, 400), kPicture);

  // A cancelled colour dialog changes nothing.
  const QImage before = Result();
  form->ChooseColor = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
  form->BitBtn5->click();
  EXPECT_EQ(Result(), before);
}

TEST_F(MasksFormTest, ZoomChangesOnlyTheDisplay) {
  form->show();
  const QImage before = Result();
  const double scale = form->ImgDest->Scale();
  form->BitBtn1->click();
  EXPECT_NEAR(form->ImgDest->Scale(), scale * 1.5, 1e-9);
  form->BitBtn4->click();
  form->BitBtn4->click();
  EXPECT_NEAR(form->ImgDest->Scale(), scale / 1.5, 1e-9);
  EXPECT_EQ(Result(), before);
}

TEST_F(MasksFormTest, AnUnreadableOwnMaskKeepsTheEarlierOne) {
  form->show();
  const QString mask = form->MaskFile();
  const QImage before = Result();
  ASSERT_TRUE(WriteBytes(folder + "broken.jpg", QByteArray("\xFF\xD8\xFF broken")));
  form->ChooseMaskFile = [this] { return folder + "broken.jpg"; };
  form->BitBtn2->click();
  ASSERT_EQ(scope.messages.size(), 1);
  EXPECT_TRUE(scope.messages.first().contains("broken.jpg"));
  EXPECT_EQ(form->MaskFile(), mask);
  EXPECT_EQ(Result(), before);
  // A cancelled open dialog changes nothing either.
  form->ChooseMaskFile = [] { return QString(); };
  form->BitBtn2->click();
  EXPECT_EQ(Result(), before);
  EXPECT_EQ(scope.messages.size(), 1);
  // Esc cancels.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(QFileInfo::exists(TMasksForm::BackgroundFile()));
}

// The gallery by keys and by a screen reader: Tab reaches it as a named list, the arrows move a
// frame over the current mask, Space and Return pick it (Return does not press OK), each mask is
// named by its file, and masks scrolled out of view do not report themselves showing.
TEST_F(MasksFormTest, TheGalleryByKeysAndByAScreenReader) {
  ASSERT_TRUE(form->CheckMasksInstalled());
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  TMaskThumbGrid* grid = form->ScrollBox1;
  ASSERT_EQ(grid->Count(), 24);
  form->WeiterBitBtn->setFocus(Qt::TabFocusReason);
  for (int step = 0; step < 12 && QApplication::focusWidget() != grid; ++step)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Choose a mask");
  ASSERT_EQ(list->childCount(), 24);

  auto image = [grid](int k) { return grid->widget()->findChild<QLabel*>(QString("IMAGE_%1").arg(k)); };
  auto inView = [grid, &image](int k) {
    const QRect r(image(k)->mapTo(grid->viewport(), QPoint(0, 0)), image(k)->size());
    return grid->viewport()->rect().intersects(r);
  };
  // The current mask: the one the screen reader reads as focused, framed and in view.
  auto expectCurrent = [&](int k, const char* after) {
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(list->child(i - 1)->state().focused, i == k) << after << " " << i;
    const QFrame* frame = grid->widget()->findChild<QFrame*>("CurrentFrame");
    ASSERT_NE(frame, nullptr) << after;
    EXPECT_TRUE(frame->isVisible()) << after;
    EXPECT_TRUE(frame->geometry().contains(image(k)->geometry())) << after;
    EXPECT_TRUE(inView(k)) << after;
  };
  expectCurrent(1, "Tab");  // the mask picked at the start
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Down);
  expectCurrent(5, "Right, Down");
  EXPECT_EQ(form->SelectedMask(), 1);  // moving picks nothing
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(form->SelectedMask(), 5);
  EXPECT_EQ(form->MaskFile(), MaskFileOfThumb(form->MaskThumbs()[4]));
  EXPECT_TRUE(list->child(4)->state().selected);

  QTest::keyClick(grid, Qt::Key_End);
  expectCurrent(24, "End");
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(form->SelectedMask(), 24);
  EXPECT_TRUE(form->isVisible());  // Return picked the mask; OK was not pressed
  EXPECT_EQ(form->result(), 0);

  // Each mask is named by its file; the first ones lie above the view now and are not showing.
  ASSERT_FALSE(inView(1));
  for (int k = 1; k <= 24; ++k) {
    QAccessibleInterface* entry = list->child(k - 1);
    EXPECT_EQ(entry->role(), QAccessible::ListItem);
    EXPECT_EQ(entry->text(QAccessible::Name), QFileInfo(MaskFileOfThumb(form->MaskThumbs()[k - 1])).completeBaseName());
    EXPECT_EQ(entry->state().invisible, !inView(k)) << k;
  }

  // The screen reader's press action picks the mask it stands on.
  list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([this] { return form->SelectedMask() == 3; }, 2000));
  EXPECT_TRUE(form->isVisible());
}

TEST_F(MasksFormTest, WithoutMasksTheGermanErrorAndNoDialog) {
  AppContext().ProgramDir = folder;  // no masks/ here
  TMasksForm empty;
  EXPECT_FALSE(empty.CheckMasksInstalled());
  EXPECT_EQ(empty.result(), 2);
  EXPECT_FALSE(empty.isVisible());
  ASSERT_EQ(scope.messages.size(), 1);
  EXPECT_EQ(scope.messages.first(),
            "ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: " + folder + "masks/");
}

}  // namespace
