// The frames dialog: choosing a frame, the track bars, turning the frame, the keys and OK only
// with a result, and frames that cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <functional>

#include "platform/imaging/ImageCodecs.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/CollagePictures.h"
#include "tools/compose/PicInPicRules.h"
#include "support/GermanReasons.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/compose/FrameOverlay.h"
#include "tools/compose/fRahmen.h"

namespace {

class RahmenFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = scope.dir.path() + "/";
    picture = folder + "rahmen.jpg";
    ASSERT_EQ(SaveImageFile(MakeTestPicture(1600, 1200), picture, 23, 24, 4), 1);
    form = std::make_unique<TRahmenForm>();
    form->FramePictureFile = picture;
  }

  // A 24-bit BMP frame with a magenta window; its corner pixels are told apart.
  QString WriteFrame(const QString& name, int w, int h) {
    QImage frame = MakeSolid(w, h, qRgb(120, 70, 30));
    for (int y = 60; y < h - 60; ++y)
      for (int x = 60; x < w - 60; ++x) frame.setPixel(x, y, qRgb(255, 0, 255));
    frame.setPixel(0, 0, qRgb(1, 2, 3));
    frame.setPixel(w - 1, h - 1, qRgb(250, 240, 230));
    const QString path = folder + name;
    EXPECT_EQ(SaveImageFile(frame, path, 6, 24, 4), 1);
    return path;
  }

  void Choose(const QString& file) {
    form->ChooseFrameFile = [file] { return file; };
    form->BitBtn1->click();
  }

  DialogTestScope scope{2};
  QString folder, picture;
  std::unique_ptr<TRahmenForm> form;
};

TEST_F(RahmenFormTest, TextTableNamesExistingComponents) {
  const TextTable& table = TextTable::Get("fRahmen");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot >= 0) {
      EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  EXPECT_EQ(form->BitBtn1->text(), "Select Border");
  EXPECT_EQ(form->PositionGroupBox->title(), "Position of Border");
  // The pixel unit is the same in every language.
  for (int language = 1; language <= 5; ++language) EXPECT_EQ(table.Ids(2, language), " Pixel") << language;
  EXPECT_EQ(form->Ids(1), "from the top: ");
  EXPECT_EQ(form->Ids(5), "Open");
}

TEST_F(RahmenFormTest, UntilAFrameIsChosenOnlyChoosingAndCancelAreOffered) {
  form->show();
  for (QWidget* w : std::initializer_list<QWidget*>{form->Label1, form->Label2, form->SaveBitBtn, form->RotateBitBtn,
                                                    form->BildImage, form->ErgebnisImage, form->PositionGroupBox})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(form->BitBtn1->isVisible());
  EXPECT_TRUE(form->AbortBitBtn->isVisible());
  EXPECT_FALSE(form->MaskeImage->isVisible());
  // Enter means nothing while OK is hidden; Esc cancels.
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_TRUE(form->isVisible());
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), 2);
}

TEST_F(RahmenFormTest, ANewFrameStartsInTheMiddleOfTheWidthRange) {
  form->show();
  Choose(WriteFrame("portrait.bmp", 600, 800));
  EXPECT_TRUE(form->PositionGroupBox->isVisible());
  EXPECT_TRUE(form->SaveBitBtn->isVisible());
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_EQ(form->ZoomTrackBar->minimum(), 1068);
  EXPECT_EQ(form->ZoomTrackBar->maximum(), 3000);
  EXPECT_EQ(form->ZoomTrackBar->value(), 2034);
  EXPECT_EQ(form->WidthTrackBar->maximum(), 1434);
  EXPECT_EQ(form->HeightTrackBar->maximum(), 725);
  EXPECT_EQ(form->WidthTrackBar->value(), 0);
  EXPECT_EQ(form->HeightTrackBar->value(), 0);
  EXPECT_EQ(form->ZoomLabel->text(), "Zoom: 2034");
  EXPECT_EQ(form->VOLabel->text(), "from the top: 0 Pixel");
  EXPECT_EQ(form->VRLabel->text(), "from the right: 0 Pixel");
  EXPECT_EQ(form->FramedPicture().size(), QSize(2034, 1525));
  EXPECT_EQ(form->ResultPicture().size(), QSize(600, 800));
  EXPECT_EQ(form->FrameBitmap().size(), QSize(600, 800));
  // Both pictures are shown 250 high, as wide as their aspect asks.
  EXPECT_EQ(form->ErgebnisImage->height(), 250 * form->AppliedScalePercent() / 100);
  EXPECT_EQ(form->ErgebnisImage->width(), 188 * form->AppliedScalePercent() / 100);
  EXPECT_EQ(form->BildImage->width(), 333 * form->AppliedScalePercent() / 100);
  EXPECT_FALSE(form->ErgebnisImage->Picture().isNull());
  // The frame is drawn into the "Original" at its place.
  EXPECT_EQ(form->FramedPicture().pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(form->FramedPicture().pixel(599, 799), qRgb(250, 240, 230));
}

TEST_F(RahmenFormTest, TrackBarsMoveTheFrameAndScaleThePicture) {
  form->show();
  Choose(WriteFrame("portrait.bmp", 600, 800));
  form->WidthTrackBar->setValue(100);
  form->HeightTrackBar->setValue(50);
  EXPECT_EQ(form->VRLabel->text(), "from the right: 100 Pixel");
  EXPECT_EQ(form->VOLabel->text(), "from the top: 50 Pixel");
  EXPECT_EQ(form->FramedPicture().pixel(100, 50), qRgb(1, 2, 3));
  EXPECT_EQ(form->ResultPicture(), form->FramedPicture().copy(100, 50, 600, 800));
  // At the smallest width the offsets are brought into their smaller ranges.
  form->WidthTrackBar->setValue(1434);
  form->HeightTrackBar->setValue(725);
  form->ZoomTrackBar->setValue(1068);
  EXPECT_EQ(form->ZoomLabel->text(), "Zoom: 1068");
  EXPECT_EQ(form->FramedPicture().size(), QSize(1068, 801));
  EXPECT_EQ(form->WidthTrackBar->maximum(), 468);
  EXPECT_EQ(form->HeightTrackBar->maximum(), 1);
  EXPECT_EQ(form->WidthTrackBar->value(), 468);
  EXPECT_EQ(form->HeightTrackBar->value(), 1);
  EXPECT_EQ(form->ResultPicture().size(), QSize(600, 800));
  EXPECT_EQ(form->ResultPicture().pixel(599, 799), qRgb(250, 240, 230));
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
}

TEST_F(RahmenFormTest, TwoTurnsGiveTheFrameUpsideDown) {
  form->show();
  Choose(WriteFrame("portrait.bmp", 600, 800));
  form->WidthTrackBar->setValue(100);
  form->HeightTrackBar->setValue(50);
  form->RotateBitBtn->click();
  EXPECT_EQ(form->FrameBitmap().size(), QSize(800, 600));
  EXPECT_EQ(form->ResultPicture().size(), QSize(800, 600));
  EXPECT_EQ(form->WidthTrackBar->maximum(), 2034 - 800);
  EXPECT_EQ(form->HeightTrackBar->maximum(), 1525 - 600);
  // A quarter turn clockwise: the former bottom-left corner is now top-left.
  EXPECT_EQ(form->FrameBitmap().pixel(799, 0), qRgb(1, 2, 3));
  form->RotateBitBtn->click();
  EXPECT_EQ(form->FrameBitmap().size(), QSize(600, 800));
  EXPECT_EQ(form->FrameBitmap().pixel(0, 0), qRgb(250, 240, 230));
  EXPECT_EQ(form->FrameBitmap().pixel(599, 799), qRgb(1, 2, 3));
  EXPECT_EQ(form->WidthTrackBar->value(), 100);
  EXPECT_EQ(form->HeightTrackBar->value(), 50);
  EXPECT_EQ(form->WidthTrackBar->maximum(), 1434);
  EXPECT_EQ(form->HeightTrackBar->maximum(), 725);
  EXPECT_EQ(form->ZoomTrackBar->value(), 2034);
  // The window stays exactly see-through after the turns.
  EXPECT_EQ(form->ResultPicture().pixel(300, 400), form->FramedPicture().pixel(400, 450));
  EXPECT_EQ(form->FramedPicture().pixel(100, 50), qRgb(250, 240, 230));
}

TEST_F(RahmenFormTest, OkAndEnterCountOnlyWithAResult) {
  form->show();
  Choose(WriteFrame("portrait.bmp", 600, 800));
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), 1);

  // A picture that cannot be read leaves no result: OK is shown but does nothing.
  TRahmenForm broken;
  ASSERT_TRUE(WriteBytes(folder + "broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture")));
  broken.FramePictureFile = folder + "broken.jpg";
  broken.show();
  broken.ChooseFrameFile = [this] { return WriteFrame("other.bmp", 600, 800); };
  broken.BitBtn1->click();
  EXPECT_EQ(scope.messages.size(), 1);
  EXPECT_TRUE(broken.SaveBitBtn->isVisible());
  EXPECT_FALSE(broken.SaveBitBtn->isEnabled());
  EXPECT_TRUE(broken.ResultPicture().isNull());
  QTest::keyClick(&broken, Qt::Key_Return);
  broken.OkClick();
  EXPECT_TRUE(broken.isVisible());
  QTest::keyClick(&broken, Qt::Key_Escape);
  EXPECT_EQ(broken.result(), 2);
}

TEST_F(RahmenFormTest, AFrameThatCannotBeReadKeepsTheEarlierOne) {
  form->show();
  Choose(WriteFrame("portrait.bmp", 600, 800));
  form->WidthTrackBar->setValue(30);
  const QImage result = form->ResultPicture();
  ASSERT_TRUE(WriteBytes(folder + "broken.bmp", QByteArray("BM broken")));
  Choose(folder + "broken.bmp");
  EXPECT_EQ(scope.messages.size(), 1);
  EXPECT_TRUE(scope.messages.value(0).contains("broken.bmp"));
  EXPECT_EQ(form->FrameBitmap().size(), QSize(600, 800));
  EXPECT_EQ(form->ResultPicture(), result);
  EXPECT_EQ(form->WidthTrackBar->value(), 30);
  // A cancelled open dialog changes nothing either.
  Choose(QString());
  EXPECT_EQ(form->ResultPicture(), result);
  EXPECT_EQ(scope.messages.size(), 1);
  // Another frame starts again at offsets 0 and the middle width.
  Choose(WriteFrame("square.bmp", 700, 700));
  EXPECT_EQ(form->WidthTrackBar->value(), 0);
  EXPECT_EQ(form->ZoomTrackBar->value(), FrameStartWidth({1600, 1200}, {700, 700}));
  EXPECT_EQ(form->ResultPicture().size(), QSize(700, 700));
}

// The compose tools word why a picture cannot be read or written in the interface language: the
// frames dialog's messages and the reasons the collage's picture preparation gives its dialogs.
TEST(ComposeReasons, AreInTheInterfaceLanguage) {
  DialogTestScope scope{1};
  const QString folder = scope.dir.path() + "/";
  ASSERT_TRUE(WriteBytes(folder + "broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture")));
  ASSERT_TRUE(SaveImageFile(MakeTestPicture(64, 48), folder + "good.jpg", 23, 24, 4) == 1);
  ASSERT_TRUE(QDir().mkpath(folder + "folder.jpg"));
  const QString damaged = QString::fromUtf8(kGermanDamaged);
  const QString missing = QString::fromUtf8(kGermanMissing);
  const QString unwritten = QString::fromUtf8(kGermanUnwritten);
  // The frames dialog on `picture` with `frame` chosen: the first message it shows.
  const auto frameChosen = [&](const QString& picture, const QString& frame) {
    return [&, picture, frame] {
      TRahmenForm form;
      form.FramePictureFile = folder + picture;
      form.show();
      form.ChooseFrameFile = [&] { return folder + frame; };
      form.BitBtn1->click();
      return scope.messages.value(0);
    };
  };
  const struct {
    const char* road;
    std::function<QString()> run;  // the message shown or the reason given
    QString expected;
    bool prefix;  // a failed write carries the system's words after the reason
  } cases[] = {
      {"a frame that cannot be read", frameChosen("good.jpg", "broken.jpg"), damaged + "\n" + folder + "broken.jpg", false},
      {"a picture that cannot be read under the frame", frameChosen("gone.jpg", "good.jpg"),
       missing + "\n" + folder + "gone.jpg", false},
      {"the reduced copy of an object",
       [&] {
         QString error;
         EXPECT_TRUE(ReducedObjectCopy(folder + "broken.jpg", folder, &error).isEmpty());
         return error;
       },
       damaged, false},
      {"a square canvas",
       [&] { return LoadSquareCanvas(folder + "gone.jpg", {}).error; }, missing, false},
      {"a thumbnail",
       [&] {
         QString error;
         EXPECT_FALSE(MakeThumbnailJpeg(folder + "broken.jpg", folder + "thumb.jpg", 100, &error));
         return error;
       },
       damaged, false},
      {"a thumbnail that cannot be written",
       [&] {
         QString error;
         EXPECT_FALSE(MakeThumbnailJpeg(folder + "good.jpg", folder + "folder.jpg", 100, &error));
         return error;
       },
       unwritten, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    scope.messages.clear();
    const QString shown = c.run();
    if (c.prefix) EXPECT_TRUE(shown.startsWith(c.expected)) << shown.toStdString();
    else EXPECT_EQ(shown, c.expected);
  }
}

TEST_F(RahmenFormTest, TheCreditOpensTheWebSite) {
  QString opened;
  form->OpenAddress = [&](const QString& address) {
    opened = address;
    return true;
  };
  form->show();
  const QPoint at = form->FreeClipartLabel->rect().center();
  QTest::mouseClick(form->FreeClipartLabel, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(opened, TRahmenForm::ClipartAddress());
  EXPECT_TRUE(opened.startsWith("https://"));
  EXPECT_TRUE(form->isVisible());
}

}  // namespace

// A 3000 x 2 strip under the film strip (1600 x 600) would have to be scaled to 900001 x 600: the
// width stays at 3000, the read-out with it, no result and no OK; a usual frame afterwards works.
TEST_F(RahmenFormTest, AStripUnderAFilmFrameKeepsASaneZoom) {
  const QString strip = folder + "strip.bmp";
  ASSERT_EQ(SaveImageFile(MakeTestPicture(3000, 2), strip, 6, 24, 4), 1);
  form = std::make_unique<TRahmenForm>();
  form->FramePictureFile = strip;
  form->show();
  Choose(WriteFrame("film.bmp", 1600, 600));
  EXPECT_EQ(form->ZoomTrackBar->minimum(), 3000);
  EXPECT_EQ(form->ZoomTrackBar->maximum(), 3000);
  EXPECT_EQ(form->ZoomLabel->text(), "Zoom: 3000");
  EXPECT_TRUE(form->ResultPicture().isNull());
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  Choose(WriteFrame("flat.bmp", 300, 1));
  EXPECT_FALSE(form->ResultPicture().isNull());
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
}

// The width slider over pictures of every shape under a portrait frame of 900 x 1200: its range
// holds its value and lets it move, and at both ends of it the keys reach, the result is the
// frame's size. A 3600 x 1200 panorama needs a width of 3601, more than the usual 3000; the
// slider must still move above it.
TEST_F(RahmenFormTest, TheWidthSliderMovesForEveryPictureShape) {
  const struct {
    const char* shape;
    QSize picture;
  } cases[] = {
      {"wide panorama", {3600, 1200}},
      {"flat panorama", {4000, 1000}},
      {"tall", {1200, 3600}},
      {"square", {2000, 2000}},
      {"small", {320, 240}},
      {"large", {4000, 3000}},
  };
  const QString frameFile = WriteFrame("silver.bmp", 900, 1200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    const QString file = folder + QString("shape-%1x%2.jpg").arg(c.picture.width()).arg(c.picture.height());
    ASSERT_EQ(SaveImageFile(MakeTestPicture(c.picture.width(), c.picture.height()), file, 23, 24, 4), 1);
    form = std::make_unique<TRahmenForm>();
    form->FramePictureFile = file;
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Choose(frameFile);
    QSlider* zoom = form->ZoomTrackBar;
    EXPECT_LT(zoom->minimum(), zoom->maximum());
    EXPECT_GE(zoom->value(), zoom->minimum());
    EXPECT_LE(zoom->value(), zoom->maximum());
    EXPECT_EQ(form->ZoomLabel->text(), "Zoom: " + QString::number(zoom->value()));
    EXPECT_EQ(form->ResultPicture().size(), QSize(900, 1200));
    EXPECT_TRUE(form->SaveBitBtn->isEnabled());
    // The user's road: a click on the slider gives it the focus, then End and Home.
    QTest::mouseClick(zoom, Qt::LeftButton, Qt::NoModifier, zoom->rect().center());
    ASSERT_TRUE(zoom->hasFocus());
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
      const int before = zoom->value();
      QTest::keyClick(QApplication::focusWidget(), key);
      const int end = key == Qt::Key_End ? zoom->maximum() : zoom->minimum();
      EXPECT_EQ(zoom->value(), end);
      EXPECT_NE(zoom->value(), before);
      EXPECT_EQ(form->ZoomLabel->text(), "Zoom: " + QString::number(end));
      EXPECT_EQ(form->FramedPicture().width(), end);
      EXPECT_GE(form->FramedPicture().height(), 1200);
      EXPECT_EQ(form->ResultPicture().size(), QSize(900, 1200));
      EXPECT_TRUE(form->SaveBitBtn->isEnabled());
    }
  }
}

// A frame of the picture's own size, 3000 or more wide, frames the whole picture as it is: the
// slider starts where the frame just fits, and the result is every picture pixel through the
// magenta window and every frame pixel elsewhere (the picture several bands of rows high).
TEST_F(RahmenFormTest, AFrameOfThePicturesSizeFramesTheWholePicture) {
  constexpr int w = 3200, h = 400;
  form->FramePictureFile = folder + "wide.jpg";
  ASSERT_EQ(SaveImageFile(MakeTestPicture(w, h), form->FramePictureFile, 23, 24, 4), 1);
  const DecodedImage shown = LoadImageFile(form->FramePictureFile);
  ASSERT_TRUE(shown.ok());
  const QString frameFile = WriteFrame("own-size.bmp", w, h);
  const DecodedImage frame = LoadImageFile(frameFile);
  ASSERT_TRUE(frame.ok());
  form->show();
  Choose(frameFile);
  EXPECT_EQ(form->ZoomTrackBar->value(), w);
  EXPECT_LT(form->ZoomTrackBar->value(), form->ZoomTrackBar->maximum());
  EXPECT_EQ(form->WidthTrackBar->maximum(), 0);
  EXPECT_EQ(form->HeightTrackBar->maximum(), 0);
  const QImage result = form->ResultPicture();
  ASSERT_EQ(result.size(), QSize(w, h));
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb f = frame.image.pixel(x, y);
      const QRgb expected = qRgb(255, 0, 255) == (f | 0xFF000000u) ? shown.image.pixel(x, y) : f;
      if ((result.pixel(x, y) | 0xFF000000u) != (expected | 0xFF000000u) && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(form->FramedPicture(), result);
}
