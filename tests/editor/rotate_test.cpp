/*
 * Tests the rotation and mirroring functions on a LeadPicture and the rotate dialog built on them.
 * RotateOrFlipPicture turns or mirrors a picture in place and returns 1 on success; ParseFreeAngle
 * turns typed text into an angle. The dialog gets a source picture and a preview file path before
 * it is shown, writes the preview on showing, keeps the slider and the edit field in step, and on
 * closing either deletes the preview and hands over the angle or keeps the file. A last test
 * checks the dialog's text table against the form's children.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "editor/PictureRotation.h"
#include "editor/fRotate.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/ui/TLEADImage.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// Red and green differ by far more than the tolerance Near allows, so resampled pixels still tell
// the corner from the ground.
const QRgb kCorner = qRgb(220, 20, 30);
const QRgb kGround = qRgb(40, 160, 60);

// A 400 x 300 picture, green with a red 20 x 20 block in its top-left corner.
QImage CornerPicture(int w = 400, int h = 300) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kGround);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) img.setPixel(x, y, kCorner);
  return img;
}

// Compares each channel on its own; the default 12 allows small changes in channel values after
// turning.
bool Near(QRgb a, QRgb b, int tolerance = 12) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(PictureRotation, QuarterHalfTurnsAndMirrorsMoveTheCorner) {
  const struct {
    int kind;
    QSize size;
    // A 1 picks the far edge, so for Right the 300 x 400 result is sampled at (295, 4).
    QPoint corner;  // where the red corner is afterwards, as (0 or 1, 0 or 1) of width and height
  } cases[] = {
      {RotationKind::Right, {300, 400}, {1, 0}},  {RotationKind::Left, {300, 400}, {0, 1}},
      {RotationKind::Half, {400, 300}, {1, 1}},   {RotationKind::Flip, {400, 300}, {0, 1}},
      {RotationKind::Reverse, {400, 300}, {1, 0}},
  };
  for (const auto& c : cases) {
    LeadPicture p;
    p.SetBitmap(CornerPicture());
    ASSERT_EQ(RotateOrFlipPicture(p, c.kind, 0, false), 1) << c.kind;
    const QImage& img = p.Bitmap();
    ASSERT_EQ(img.size(), c.size) << c.kind;
    // Sampling 4 or 5 pixels in from the edges stays inside the 20 x 20 red block wherever it
    // lands.
    const int x = c.corner.x() ? img.width() - 5 : 4, y = c.corner.y() ? img.height() - 5 : 4;
    EXPECT_TRUE(Near(img.pixel(x, y), kCorner)) << c.kind;
    // The centre lies far from the block, so every kind must leave the ground colour there.
    EXPECT_TRUE(Near(img.pixel(img.width() / 2, img.height() / 2), kGround)) << c.kind;
  }
}

TEST(PictureRotation, FreeAngleEnlargesTheCanvasWithWhiteCorners) {
  LeadPicture p;
  p.SetBitmap(CornerPicture());
  ASSERT_EQ(RotateOrFlipPicture(p, RotationKind::Free, 45, false), 1);
  const QImage& img = p.Bitmap();
  // (400 + 300) x cos 45 = 495 on each side.
  EXPECT_NEAR(img.width(), 495, 2);
  EXPECT_NEAR(img.height(), 495, 2);
  for (QPoint corner : {QPoint(1, 1), QPoint(img.width() - 2, 1), QPoint(1, img.height() - 2),
                        QPoint(img.width() - 2, img.height() - 2)})
    EXPECT_TRUE(Near(img.pixel(corner), qRgb(255, 255, 255), 2)) << corner.x() << "," << corner.y();
  EXPECT_TRUE(Near(img.pixel(img.width() / 2, img.height() / 2), kGround));
}

// Turning right lifts the picture's top-left corner to the top of the canvas, turning left its
// top-right corner. The picture's left half is red, its right half blue.
TEST(PictureRotation, FreeLeftTurnsCounterClockwise) {
  // The angle comes back multiplied by 100 and negated for a left turn: 30 gives -3000 to the left
  // and 3000 to the right.
  EXPECT_EQ(RotationAngleOf(RotationKind::Free, 30, true), -3000);
  EXPECT_EQ(RotationAngleOf(RotationKind::Free, 30, false), 3000);
  const struct {
    bool left;
    QRgb topColour;
  } cases[] = {{false, qRgb(220, 0, 0)}, {true, qRgb(0, 0, 220)}};
  for (const auto& c : cases) {
    QImage halves(400, 300, QImage::Format_RGB32);
    halves.fill(qRgb(0, 0, 220));
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 200; ++x) halves.setPixel(x, y, qRgb(220, 0, 0));
    LeadPicture p;
    p.SetBitmap(halves);
    ASSERT_EQ(RotateOrFlipPicture(p, RotationKind::Free, 30, c.left), 1);
    // The first rows hold only the topmost corner: the middle of its non-white run.
    const QImage& img = p.Bitmap();
    // Row 6 crosses only the topmost tip of the turned picture; anything farther than 40 from
    // white counts as picture, and the run's middle gives the tip's colour.
    const int row = 6;
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
      if (!Near(img.pixel(x, row), qRgb(255, 255, 255), 40)) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0) << c.left;
    EXPECT_TRUE(Near(img.pixel((first + last) / 2, row), c.topColour, 40)) << c.left;
  }
}

TEST(PictureRotation, MirroringTwiceRestoresThePicture) {
  for (int kind : {RotationKind::Flip, RotationKind::Reverse}) {
    LeadPicture p;
    p.SetBitmap(CornerPicture());
    const QImage before = p.Bitmap().convertToFormat(QImage::Format_RGB32);
    RotateOrFlipPicture(p, kind, 0, false);
    EXPECT_NE(p.Bitmap().convertToFormat(QImage::Format_RGB32), before);
    RotateOrFlipPicture(p, kind, 0, false);
    EXPECT_EQ(p.Bitmap().convertToFormat(QImage::Format_RGB32), before) << kind;
  }
}

TEST(PictureRotation, UnknownKindsAndMissingPicturesFail) {
  LeadPicture p;
  p.SetBitmap(CornerPicture());
  // Kind 6 is outside the kinds the cases use; the picture must keep its 400 x 300 size.
  EXPECT_NE(RotateOrFlipPicture(p, 6, 0, false), 1);
  EXPECT_EQ(p.Bitmap().size(), QSize(400, 300));
  LeadPicture empty;
  EXPECT_NE(RotateOrFlipPicture(empty, RotationKind::Right, 0, false), 1);
}

TEST(PictureRotation, TypedAnglesAreClampedIntoTheRange) {
  const struct {
    const char* text;
    std::optional<int> angle;
  } cases[] = {{"0", 0},   {"45", 45},  {"180", 180},      {"250", 180},        {"-20", 0},
               {" 30 ", 30}, {"+7", 7}, {"abc", std::nullopt}, {"", std::nullopt}, {"4.5", std::nullopt},
               {"99999999999999999999", std::nullopt}};
  // Values are clamped to 0..180; surrounding spaces and a plus sign are accepted, while
  // fractions, empty text and numbers too large for an int give no angle.
  for (const auto& c : cases) EXPECT_EQ(ParseFreeAngle(c.text), c.angle) << c.text;
}

// The dialog, shown on its own with a picture and a preview file of the test.
class RotateFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    // The expected texts below are German, so the language is set to index 1 and the saved index
    // is restored in TearDown.
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    preview = dir.path() + "/rotate.jpg";
    form.SourcePicture = CornerPicture();
    form.PreviewFile = preview;
  }
  void TearDown() override {
    // Result 2 is the one Escape produces, so a form still showing is closed as cancelled.
    if (form.isVisible()) form.done(2);
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
  }
  QSize PreviewSize() const { return form.ViewLEADImage->Bitmap().size(); }

  QTemporaryDir dir;
  QString preview;
  TRotateForm form;
  int savedLanguage_ = 1;
};

TEST_F(RotateFormTest, ShowingMakesAHalfPanelHighPreviewFile) {
  form.show();
  EXPECT_EQ(form.TopLabel->text(), "Drehen Sie das aktuelle Bild nach rechts");
  EXPECT_EQ(form.Label2->text(), "Grad");
  EXPECT_EQ(form.BitBtn1->text(), "Anwenden");
  ASSERT_TRUE(QFileInfo::exists(preview));
  const int panel = form.LeadPanel->height();
  // The preview is half the panel high and keeps 4:3: a 300 high panel gives 200 x 150.
  EXPECT_EQ(PreviewSize(), QSize(qRound(400.0 * panel / 300 / 2), panel / 2));
  EXPECT_EQ(form.TrackBar1->value(), 0);
  EXPECT_EQ(form.Edit1->text(), "0");
  EXPECT_EQ(form.TrackBar1->maximum(), 180);
  EXPECT_EQ(form.TrackBar1->tickInterval(), 5);
}

TEST_F(RotateFormTest, PreviewsStartFromTheUnturnedFile) {
  form.show();
  const QSize flat = PreviewSize();
  form.TrackBar1->setValue(90);
  EXPECT_EQ(form.Edit1->text(), "90");
  // At 90 the size is swapped, and back at 0 it equals the first size, so each preview is turned
  // from the unturned picture rather than from the last preview.
  EXPECT_EQ(PreviewSize(), flat.transposed());
  form.TrackBar1->setValue(45);
  EXPECT_GT(PreviewSize().width(), flat.width());
  form.TrackBar1->setValue(0);
  EXPECT_EQ(PreviewSize(), flat);
  // Showing again starts over at 0.
  form.TrackBar1->setValue(30);
  form.done(2);
  form.show();
  EXPECT_EQ(form.TrackBar1->value(), 0);
  EXPECT_EQ(form.Edit1->text(), "0");
  EXPECT_EQ(PreviewSize(), flat);
}

TEST_F(RotateFormTest, TypedAnglesMoveTheTrackBarWithinTheRange) {
  form.show();
  const struct {
    const char* typed;
    int position;
    const char* shown;
  } cases[] = {{"60", 60, "60"}, {"250", 180, "180"}, {"-20", 0, "0"}, {"abc", 0, "abc"}, {"15", 15, "15"}};
  for (const auto& c : cases) {
    form.Edit1->setText(c.typed);
    EXPECT_EQ(form.TrackBar1->value(), c.position) << c.typed;
    EXPECT_EQ(form.Edit1->text(), c.shown) << c.typed;
  }
}

TEST_F(RotateFormTest, ApplyHandsTheAngleOverAndDeletesThePreview) {
  form.show();
  form.Edit1->setText("x");
  // Return with no number leaves the dialog open and the preview file in place.
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());  // no number: the dialog stays
  EXPECT_TRUE(QFileInfo::exists(preview));
  form.Edit1->setText("250");
  // The typed 250 reaches Angle clamped to 180, with result 1 for apply.
  QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(form.Angle, 180);
  EXPECT_FALSE(QFileInfo::exists(preview));
}

TEST_F(RotateFormTest, CancelKeepsThePreviewFile) {
  form.show();
  form.TrackBar1->setValue(40);
  // Escape closes with result 2 and does not delete the preview.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), 2);
  EXPECT_TRUE(QFileInfo::exists(preview));
}

TEST_F(RotateFormTest, LeftTurnsSayLeft) {
  form.FreeRotateLeft = true;
  form.show();
  EXPECT_EQ(form.TopLabel->text(), "Drehen Sie das aktuelle Bild nach links");
  // The language changes while the form is showing; the English texts appear only after it is
  // closed and shown again.
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  form.done(2);
  form.show();
  EXPECT_EQ(form.TopLabel->text(), "Rotate the picture to the left.");
  EXPECT_EQ(form.BitBtn1->text(), "Use");
}

TEST(RotateFormTexts, TheTableNamesComponentsTheFormHas) {
  TRotateForm form;
  const TextTable& table = TextTable::Get("fRotate");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    // Keys of the form "Component.property" must name a child of the form; keys without a dot are
    // skipped.
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    EXPECT_NE(form.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
  }
}

}  // namespace
