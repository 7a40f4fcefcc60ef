// The warping dialog driven through its components: its start, the timer, strokes with the
// mouse, the scale bar, reset, the keys, its texts and what it hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "effects/dialogs/WarpImageView.h"
#include "effects/dialogs/fMorph.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// A picture with detail everywhere, so every deformation shows.
QImage DetailPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    // A checkerboard of 6-pixel cells whose green varies with x and blue with y, so a shift in any
    // direction changes pixels.
    for (int x = 0; x < w; ++x)
      p[x] = ((x / 6 + y / 6) % 2) ? qRgb(230, 40 + x % 200, 90) : qRgb(30, 60, 200 - y % 150);
  }
  return img;
}

bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

class MorphFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The language index is process-wide, so it is saved here and restored in TearDown.
    savedLanguage = LanguageDispatcher::Instance().LanguageIndex();
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    // 200 × 150, small enough for the 500-pixel brush in the size test to reach past every edge.
    picture = DetailPicture(200, 150);
    path = dir.filePath("Morph.jpg");
    // Lossless data under the exchange name: the dialog reads by content.
    ASSERT_TRUE(picture.save(path, "PNG"));
  }
  void TearDown() override { LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage); }

  // Sends the event straight to the view's viewport. ViewPoint turns a picture position into
  // viewport coordinates, so callers work in picture pixels wherever the view places the bitmap.
  static void Mouse(TMorphForm& f, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                    QPoint bitmapPoint) {
    QWidget* vp = f.DstImg->viewport();
    const QPoint at = f.DstImg->ViewPoint(bitmapPoint);
    // button is the button that changed and held the buttons down after the event: a press holds
    // it, a release holds none, and a move holds the dragging button.
    QMouseEvent e(type, at, vp->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  }
  // Press at `from`, move through the points, release at the last one.
  static void Drag(TMorphForm& f, Qt::MouseButton button, QPoint from, std::initializer_list<QPoint> through) {
    Mouse(f, QEvent::MouseButtonPress, button, button, from);
    QPoint last = from;
    // last follows each move, so the release lands where the mouse stopped.
    for (QPoint p : through) Mouse(f, QEvent::MouseMove, Qt::NoButton, button, last = p);
    Mouse(f, QEvent::MouseButtonRelease, button, Qt::NoButton, last);
  }
  // copy() detaches the snapshot from the view's bitmap, which later strokes keep changing.
  static QImage View(const TMorphForm& f) { return f.DstImg->Bitmap().copy(); }

  QTemporaryDir dir;
  QImage picture;
  QString path;
  int savedLanguage = 1;
};

}  // namespace

TEST_F(MorphFormTest, UnreadablePictureGivesAFormWithoutEngine) {
  QFile broken(dir.filePath("broken.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\xFF\xD8\xFF\xE0 not really a picture");
  broken.close();
  // A missing file and an undecodable one must both leave the form without an engine and with an
  // error text.
  for (const QString& file : {dir.filePath("missing.jpg"), broken.fileName()}) {
    TMorphForm f(file);
    EXPECT_FALSE(f.SourceLoaded()) << file.toStdString();
    EXPECT_FALSE(f.LoadError().isEmpty());
    // Nothing a stray event can do reaches a missing engine.
    f.ApplyBrushAt(QPoint(0, 0));
    f.ResetBitBtnClick();
    f.ScaleBar->setValue(0);
    f.UpdateTimerTimer();
    // A timer tick with no engine must not start the timer either.
    EXPECT_FALSE(f.UpdateTimer->isActive());
  }
}

TEST_F(MorphFormTest, StartsWithWarpTheBarsAndTheTimerOff) {
  TMorphForm f(path);
  ASSERT_TRUE(f.SourceLoaded());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(f.size(), QSize(911, 637));
  EXPECT_EQ(f.BrushMeshPreview->size(), QSize(121, 121));
  // Each bar's range and start. The brush below takes pressure, feather and pinch as the positions
  // divided by 100.
  const struct {
    QSlider* bar;
    int minimum, maximum, position;
  } bars[] = {{f.ScaleBar, -300, 300, 100}, {f.SizeBar, 5, 500, 100},   {f.PressureBar, 0, 100, 50},
              {f.FeatherBar, 0, 100, 12},   {f.PinchBar, -100, 100, 0}, {f.ParamBar, 0, 100, 20},
              {f.RateBar, 0, 399, 350}};
  for (const auto& b : bars) {
    EXPECT_EQ(b.bar->minimum(), b.minimum) << b.bar->objectName().toStdString();
    EXPECT_EQ(b.bar->maximum(), b.maximum) << b.bar->objectName().toStdString();
    EXPECT_EQ(b.bar->value(), b.position) << b.bar->objectName().toStdString();
  }
  EXPECT_EQ(f.CurrentTool(), WarpTool::Warp);
  EXPECT_FALSE(f.UpdateTimer->isActive());
  // Warp has no parameter and no repeat, so these bars are disabled at the start.
  for (QWidget* w : {static_cast<QWidget*>(f.ParamBar), static_cast<QWidget*>(f.ParamLabel),
                     static_cast<QWidget*>(f.RateBar), static_cast<QWidget*>(f.RateLabel)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The brush follows the bars: pressure 0.5, feather 0.12, pinch 0, size 100.
  EXPECT_FLOAT_EQ(f.Brush().Pressure(), 0.5f);
  EXPECT_FLOAT_EQ(f.Brush().Feather(), 0.12f);
  EXPECT_FLOAT_EQ(f.Brush().Pinch(), 0.0f);
  EXPECT_EQ(f.Warp()->BrushSize(), 100);
  // The outline's radius is half the brush size: 100 → 50.
  EXPECT_EQ(f.BrushLayer().Radius(), 50);
  EXPECT_FALSE(f.BrushMeshPreview->pixmap().isNull());
  // The cursor is blank over the view; the brush outline layer marks the position instead.
  EXPECT_EQ(f.DstImg->viewport()->cursor().shape(), Qt::BlankCursor);

  f.show();
  EXPECT_FALSE(f.CDROMBitBtn->isVisible());
  // Focus starts on OK.
  EXPECT_EQ(f.focusWidget(), f.OKBitBtn);
  EXPECT_EQ(f.ScaleLabel->text(), "Effektstärke:");
  EXPECT_EQ(f.ToolGroup->title(), "Formwerkzeug");
  // done(3) closes the form as cancelled.
  f.done(3);
}

TEST_F(MorphFormTest, TimerFollowsTheToolAndTheRate) {
  TMorphForm f(path);
  // Zoom repeats while held, so choosing it starts the timer; the start rate of 350 gives 50 ms.
  f.ZoomRadioButton->click();
  EXPECT_TRUE(f.UpdateTimer->isActive());
  EXPECT_EQ(f.UpdateTimer->interval(), 50);
  EXPECT_TRUE(f.RateBar->isEnabled());
  EXPECT_EQ(f.ParamLabel->text(), "Weichheit");
  const struct {
    int rate;
    bool active;
    int interval;
  } rates[] = {{399, true, 1}, {0, false, -1}, {1, true, 399}, {200, true, 200}, {350, true, 50}};
  // Interval is 400 - rate: 399 → 1, 1 → 399, 200 → 200 and 350 → 50. A rate of 0 stops the timer.
  for (const auto& r : rates) {
    f.RateBar->setValue(r.rate);
    EXPECT_EQ(f.UpdateTimer->isActive(), r.active) << r.rate;
    if (r.active) {
      EXPECT_EQ(f.UpdateTimer->interval(), r.interval) << r.rate;
    }
  }
  // Each tool labels the parameter bar its own way: Zoom "Weichheit", Wirbel "Stärke", Blume
  // "Blütenzahl".
  f.WirbelRadioButton->click();
  EXPECT_EQ(f.ParamLabel->text(), "Stärke");
  f.BlumeRadioButton->click();
  EXPECT_EQ(f.ParamLabel->text(), "Blütenzahl");
  EXPECT_TRUE(f.UpdateTimer->isActive());
  f.WarpRadioButton->click();
  // Back on Warp the timer stops and the parameter bar is disabled.
  EXPECT_FALSE(f.UpdateTimer->isActive());
  EXPECT_FALSE(f.ParamBar->isEnabled());
  f.RateBar->setValue(120);  // the rate alone never starts it for Warp
  EXPECT_FALSE(f.UpdateTimer->isActive());
}

TEST_F(MorphFormTest, OkWithoutAStrokeGivesThePictureBackPixelForPixel) {
  TMorphForm f(path);
  f.show();
  f.ScaleBar->setValue(-250);  // a scale of no deformation is still none
  f.OKBitBtn->click();
  EXPECT_EQ(f.result(), 1);
  EXPECT_FALSE(f.Warp());  // freed at close; the view's picture stays
  const QImage result = f.ResultPicture();
  // The result carries no alpha channel, so it compares directly with the opaque source.
  EXPECT_FALSE(result.hasAlphaChannel());
  EXPECT_TRUE(SamePixels(result, picture));
}

TEST_F(MorphFormTest, ZoomStrokeChangesTheViewAndTheTimerRepeatsWhileHeld) {
  TMorphForm f(path);
  f.show();
  f.ZoomRadioButton->click();
  // A 60-pixel brush has radius 30, so strokes between x 100 and 104 reach no further left than x
  // 70, and columns 0 to 59 must stay as they were.
  f.SizeBar->setValue(60);
  Drag(f, Qt::LeftButton, QPoint(100, 75), {QPoint(102, 75), QPoint(104, 76)});
  const QImage once = View(f);
  EXPECT_EQ(once.size(), picture.size());
  EXPECT_FALSE(SamePixels(once, picture));
  // Only the brush's square changed.
  EXPECT_EQ(once.copy(0, 0, 60, 150), picture.convertToFormat(once.format()).copy(0, 0, 60, 150));
  // The outline sits where the last move left it, in viewport coordinates.
  EXPECT_EQ(f.BrushLayer().Centre(), f.DstImg->ViewPoint(QPoint(104, 76)));

  // Released: the timer has nothing to repeat.
  f.UpdateTimerTimer();
  EXPECT_TRUE(SamePixels(View(f), once));
  // Held still: every tick applies the brush again where it was.
  Mouse(f, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(100, 75));
  EXPECT_EQ(f.Warp()->ActiveMap(), 1);
  // Each tick applies the brush again at the held point, so two ticks give two different views.
  f.UpdateTimerTimer();
  const QImage held = View(f);
  EXPECT_FALSE(SamePixels(held, once));
  f.UpdateTimerTimer();
  EXPECT_FALSE(SamePixels(View(f), held));
  Mouse(f, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(100, 75));

  f.OKBitBtn->click();
  EXPECT_EQ(f.result(), 1);
  EXPECT_EQ(f.ResultPicture().size(), picture.size());
}

TEST_F(MorphFormTest, ScaleBarTakesEffectWhenAChangeIsFinished) {
  TMorphForm f(path);
  f.show();
  f.WirbelRadioButton->click();
  Drag(f, Qt::LeftButton, QPoint(90, 70), {QPoint(95, 72), QPoint(100, 75)});
  const QImage deformed = View(f);
  ASSERT_FALSE(SamePixels(deformed, picture));

  // During a drag of the bar nothing happens; the release applies it.
  f.ScaleBar->setSliderDown(true);
  // Moved to 0 while held, with no visible effect yet.
  f.ScaleBar->setValue(0);
  EXPECT_TRUE(SamePixels(View(f), deformed));
  // Releasing at 0 scales the deformation to nothing, so the source shows again.
  f.ScaleBar->setSliderDown(false);
  EXPECT_TRUE(SamePixels(View(f), picture));  // undeformed
  // Keys apply at once.
  f.ScaleBar->setFocus();
  // Each PageUp adds 10, so ten presses bring 0 back to 100, and the full deformation returns.
  for (int i = 0; i < 10; ++i) QTest::keyClick(f.ScaleBar, Qt::Key_PageUp);
  ASSERT_EQ(f.ScaleBar->value(), 100);
  EXPECT_TRUE(SamePixels(View(f), deformed));  // the deformation again
  // -100 reverses the deformation, so the view matches neither the stroke nor the source.
  f.ScaleBar->setValue(-100);
  EXPECT_FALSE(SamePixels(View(f), deformed));
  EXPECT_FALSE(SamePixels(View(f), picture));

  // Reset clears the vectors, puts the scale bar back at 100 and ScaleX at 1.0, and shows the
  // source.
  f.ResetBitBtnClick();
  EXPECT_TRUE(f.Warp()->Vectors().IsZero());
  EXPECT_EQ(f.ScaleBar->value(), 100);
  EXPECT_EQ(f.Warp()->ScaleX(), 1.0);
  EXPECT_TRUE(SamePixels(View(f), picture));
  f.done(3);
}

TEST_F(MorphFormTest, WarpPushesThePictureAlongWithTheMouse) {
  TMorphForm f(path);
  f.show();
  // A 41-pixel brush at full pressure, then a 10-pixel drag from x 100 to x 110.
  f.SizeBar->setValue(41);
  f.PressureBar->setValue(100);
  Drag(f, Qt::LeftButton, QPoint(100, 75), {QPoint(110, 75)});
  // The 10-pixel drag stores a movement of -5 × 65536, and the pixel check below sees a 5-pixel
  // shift.
  EXPECT_EQ(f.Warp()->MovementX(), -5 * 65536);
  // The picture under the brush centre shows what was 5 pixels to its left.
  const QImage view = View(f);
  // At x 110 the view shows the source pixel from x 105.
  EXPECT_EQ(view.pixel(110, 75), picture.pixel(105, 75));
  f.done(3);
}

// After every stroke the view shows the picture as it will be handed back, pixel for pixel,
// also while the view has the focus the user gave it with the keys: no focus mark lies over it.
TEST_F(MorphFormTest, TheViewShowsThePictureAsItWillBeAfterEveryStroke) {
  TMorphForm f(path);
  f.show();
  // The window must be active for Tab presses and keyboard focus to reach it.
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Tab walks the focus chain until the view has focus, giving up after 40 presses; the assert
  // below catches a failure.
  for (int i = 0; i < 40 && !f.DstImg->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(f.DstImg->hasFocus());
  f.SizeBar->setValue(60);
  f.PressureBar->setValue(100);
  // Three tools with different deformations, each given the same stroke.
  for (QRadioButton* tool : {f.WarpRadioButton, f.BlumeRadioButton, f.ZoomRadioButton}) {
    SCOPED_TRACE(tool->objectName().toStdString());
    tool->click();
    ASSERT_TRUE(f.DstImg->hasFocus());
    Drag(f, Qt::LeftButton, QPoint(80, 60), {QPoint(90, 66), QPoint(100, 72), QPoint(112, 80)});
    // The outline goes where the mouse goes: off the picture, into the view's corner.
    Mouse(f, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, f.DstImg->BitmapPoint(QPoint(2, 2)));
    // processEvents lets the pending repaint happen before the grab.
    QApplication::processEvents();
    const QImage shown = f.DstImg->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage result = f.ResultPicture();
    ASSERT_FALSE(SamePixels(result, picture)) << "the stroke changed the picture";
    // The bitmap origin in the viewport maps each picture pixel to its place in the grab.
    const QPoint at = f.DstImg->ViewPoint(QPoint(0, 0));
    int differing = 0;
    // Only opaque bitmap pixels are checked, and each must appear unchanged in the grab.
    for (int y = 0; y < result.height(); ++y)
      for (int x = 0; x < result.width(); ++x)
        if (qAlpha(f.DstImg->Bitmap().pixel(x, y)) == 255 && shown.pixel(at.x() + x, at.y() + y) != result.pixel(x, y))
          ++differing;
    EXPECT_EQ(differing, 0);
  }
  f.done(3);
}

// Escape gives 3, Return gives 1, and BitBtn2 cancels with 3.
TEST_F(MorphFormTest, KeysCloseWithOneAndThree) {
  {
    TMorphForm f(path);
    f.show();
    f.DstImg->setFocus();
    QTest::keyClick(f.DstImg, Qt::Key_Escape);
    EXPECT_EQ(f.result(), 3);
  }
  {
    TMorphForm f(path);
    f.show();
    f.DstImg->setFocus();
    QTest::keyClick(f.DstImg, Qt::Key_Return);
    EXPECT_EQ(f.result(), 1);
  }
  TMorphForm f(path);
  f.show();
  f.BitBtn2->click();
  EXPECT_EQ(f.result(), 3);
}

TEST_F(MorphFormTest, SizeBarSetsTheBrushAndItsOutline) {
  TMorphForm f(path);
  f.show();
  // The radius is the size halved in integer arithmetic: 5 → 2, 37 → 18, 500 → 250.
  for (int size : {5, 37, 500}) {
    f.SizeBar->setValue(size);
    EXPECT_EQ(f.Warp()->BrushSize(), size);
    EXPECT_EQ(f.BrushLayer().Radius(), size / 2);
    // With no mouse move, the outline sits at the view's centre.
    EXPECT_EQ(f.BrushLayer().Centre(), f.DstImg->ViewCentre());
  }
  // A 500-pixel brush on a 200 x 150 picture stays inside it.
  f.ZoomRadioButton->click();
  // The drag runs from one corner to the other and beyond; the 500-pixel brush reaches past every
  // edge, yet the view stays 200 × 150.
  Drag(f, Qt::LeftButton, QPoint(0, 0), {QPoint(199, 149), QPoint(-30, 170)});
  EXPECT_EQ(View(f).size(), picture.size());
  f.done(3);
}

TEST_F(MorphFormTest, TextsInEveryLanguageNameExistingComponents) {
  TMorphForm f(path);
  const TextTable& table = TextTable::Get("fMorph");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    EXPECT_NE(f.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
  }
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  EXPECT_EQ(f.ScaleLabel->text(), "Effect strength:");
  EXPECT_EQ(f.WirbelRadioButton->text(), "Twirl");
  f.BlumeRadioButton->click();
  EXPECT_EQ(f.ParamLabel->text(), "Number of Flowers");
  // Ids(5) is an entry of the form's own string list, here in English.
  EXPECT_EQ(f.Ids(5), "Strength");
}
