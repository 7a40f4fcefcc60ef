// The manual-effects dialog: its list rows and their ranges, the labels, computing once per
// finished gesture, typed strengths, OK and Cancel with what they hand to the editor, the panels
// of the editor's entries, the busy engine and the texts.
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/engines/PictureFixtures.h"
#include "effects/engines/janPaintFX.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <set>
#include <tuple>

#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// The editor's side: what it was asked to take back, and the picture it would have received.
class FakeEditor : public TjanEffectsEditor {
public:
  // Holds the dialog by reference so each take-back can copy the engine's picture at the moment of
  // the commit. The fixture builds the dialog before this editor, so the reference is valid from
  // the start.
  explicit FakeEditor(TBildModulJanEffects& dialog) : dialog_(dialog) {}
  // Effect commits arrive through the scaled route and adjustment commits through the plain one.
  // The tests tell the two routes apart by these counters.
  int takeBacks = 0, scaledTakeBacks = 0;
  QImage takenBack;
  int janEffectIndex = 0;
  bool effectAborted = false;

  bool TakeBackEffectResult() override {
    ++takeBacks;
    // A deep copy, so a later preview the dialog draws cannot change what the test compares as the
    // committed picture.
    takenBack = dialog_.DrawEngine().WorkingBitmap().copy();
    return true;
  }
  bool TakeBackEffectResultScaled() override {
    ++scaledTakeBacks;
    takenBack = dialog_.DrawEngine().WorkingBitmap().copy();
    return true;
  }
  int JanEffectIndex() const override { return janEffectIndex; }
  // The dialog stores its chosen row here, and Open feeds the row back through janEffectIndex.
  // That is how a row survives a Cancel and a reopen.
  void SetJanEffectIndex(int row) override { janEffectIndex = row; }
  void SetEffectAborted(bool aborted) override { effectAborted = aborted; }

private:
  TBildModulJanEffects& dialog_;
};

// The members are declared as picture, dialog, editor, and they are built in that order. The
// picture exists before the constructor hands it to the engine, and the dialog exists before the
// editor binds to it.
class JanEffectsDialog : public ::testing::Test {
protected:
  JanEffectsDialog() : editor(dialog) {
    // Language index 1 gives the German texts that the label and list assertions expect. The texts
    // test switches to 2 for English and back again.
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    dialog.SetEditor(&editor);
    dialog.DrawEngine().SetPicture(picture);
  }
  // Hides the dialog so that a window shown by one test does not stay visible when the fixture is
  // torn down.
  ~JanEffectsDialog() override { dialog.hide(); }

  // The dialog as a command shows it, without waiting in a modal loop.
  void Open(bool adjustments, int row = 0) {
    // Set before PrepareEffectsDialog, because the dialog starts on the row it reads back from the
    // editor.
    editor.janEffectIndex = row;
    dialog.PrepareEffectsDialog(adjustments);
    dialog.show();
  }

  // A reference result: a fresh engine runs the same effect on the same picture, so that pixels
  // can be compared with the dialog's preview. EXPECT is used rather than ASSERT because gtest's
  // ASSERT macros only work in functions that return void.
  QImage Effect(int number, TjanEffectParams params) {
    TjanDrawImage engine;
    engine.SetPicture(picture);
    EXPECT_TRUE(engine.RunEffect(number, params));
    return engine.WorkingBitmap();
  }

  // The adjustment counterpart of Effect. A colour of 250 is the neutral position, as the colour
  // label shows "Farbe: 0" there.
  QImage Adjusted(int brightness, int colour, int contrast) {
    TjanDrawImage engine;
    engine.SetPicture(picture);
    EXPECT_TRUE(engine.AdjustBrightnessContrastColor(brightness, colour, contrast));
    return engine.WorkingBitmap();
  }

  // Returns a reference into the dialog's engine, so a test that must keep the current preview
  // takes a copy, as the reactivation test does.
  const QImage& Working() { return dialog.DrawEngine().WorkingBitmap(); }

  QImage picture = TexturedPicture(64, 48);
  TBildModulJanEffects dialog;
  FakeEditor editor;
};

TEST_F(JanEffectsDialog, EveryRowChoosesItsEffectWithTheEngineRangeAtOnce) {
  const struct {
    int row, effect, minimum, maximum, start;
  } examples[] = {{0, 16, 1, 10, 1}, {11, 10, 1, 500, 192}, {12, 11, 1, 100, 99}, {4, 53, 0, 255, 1}};
  for (const auto& e : examples) {
    EXPECT_EQ(TBildModulJanEffects::EffectNumberOfListItem(e.row), e.effect) << e.row;
    const TjanEffectInfo& info = TjanDrawImage::EffectInfo(e.effect);
    EXPECT_EQ(std::tuple(info.minimum, info.maximum, info.start), std::tuple(e.minimum, e.maximum, e.start));
  }
  // Rows outside the list map to effect 0, both below it (-1) and past its end (21).
  EXPECT_EQ(TBildModulJanEffects::EffectNumberOfListItem(-1), 0);
  EXPECT_EQ(TBildModulJanEffects::EffectNumberOfListItem(21), 0);

  Open(false);
  ASSERT_EQ(dialog.ListBox1->count(), TBildModulJanEffects::kListRows);
  std::set<int> effects;
  for (int row = 0; row < TBildModulJanEffects::kListRows; ++row) {
    SCOPED_TRACE(row);
    const int number = TBildModulJanEffects::EffectNumberOfListItem(row);
    const TjanEffectInfo& info = TjanDrawImage::EffectInfo(number);
    effects.insert(number);
    // The list shows exactly the effects that carry a list text, in the engine's German words.
    EXPECT_EQ(dialog.ListBox1->item(row)->text(), QString::fromUtf8(info.listText));
    // Reseeding before the dialog runs the effect and again before the reference run makes both
    // use the same random numbers. Without that, the noise rows would never match pixel for pixel.
    TjanPaintFX::SeedRandom(7);  // the noise rows draw the same numbers twice
    dialog.ListBox1->setCurrentRow(row);
    EXPECT_EQ(dialog.EBar->minimum(), info.minimum);
    EXPECT_EQ(dialog.EBar->maximum(), info.maximum);
    EXPECT_EQ(dialog.EBar->value(), info.start);
    EXPECT_EQ(dialog.Edit1->text(), QString::number(info.start));
    EXPECT_EQ(editor.janEffectIndex, row);
    // The reference below passes extra 1 for rows up to 3 and 10 for later rows. This follows from
    // the row skipped here raising the dialog's extra value, as the plasma test shows.
    if (number == 42) continue;  // it raises the extra value to 10 for the rows after it
    TjanPaintFX::SeedRandom(7);
    // The centre 360, 292 is the value that PrepareEffectsDialog puts on cxbar and cybar, as the
    // entries test reads it.
    EXPECT_TRUE(SamePixels(Working(), Effect(number, {.strength = info.start, .extra = row > 3 ? 10 : 1,
                                                      .centreX = 360, .centreY = 292})));
  }
  // A set with one entry per row proves that no two rows choose the same effect.
  EXPECT_EQ(effects.size(), size_t(TBildModulJanEffects::kListRows));
}

TEST_F(JanEffectsDialog, SwitchingRowsTakesTheNewStartValueAndTheRowIsChosenAgainNextTime) {
  Open(false);
  dialog.ListBox1->setCurrentRow(11);  // "Wirbel", 192 of 1..500
  EXPECT_EQ(dialog.EBar->value(), 192);
  dialog.ListBox1->setCurrentRow(9);  // "Bewegung", 3..15
  EXPECT_EQ(dialog.EBar->value(), 5);
  EXPECT_EQ(editor.janEffectIndex, 9);
  // Cancel leaves the editor's index at 9. Preparing again must therefore reopen on that row and
  // show its effect at the start strength 5.
  dialog.CancelClick();

  dialog.PrepareEffectsDialog(false);
  dialog.show();
  EXPECT_EQ(dialog.ListBox1->currentRow(), 9);
  EXPECT_TRUE(SamePixels(Working(), Effect(8, {.strength = 5})));
  EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());  // the effect shown can be committed
}

TEST_F(JanEffectsDialog, ColourLabelCountsFromTheNeutralPosition) {
  Open(true);
  // The colour label shows the slider value minus 250. At the neutral 250 it shows 0; after
  // auto-enhance the colour is 350 and the label shows 100; at 0 it shows -250.
  EXPECT_EQ(dialog.FarbeLabel->text(), "Farbe: 0");
  EXPECT_EQ(dialog.HelligkeitLabel->text(), "Helligkeit: 0");
  EXPECT_EQ(dialog.KontrastLabel->text(), "Kontrast: 0");
  dialog.ApplyAutoEnhance();
  EXPECT_EQ(dialog.FarbeLabel->text(), "Farbe: 100");
  dialog.FarbeTrackBar->setValue(0);
  EXPECT_EQ(dialog.FarbeLabel->text(), "Farbe: -250");
}

// What a screen reader says as a slider's value is the number its label shows: the colour counts
// from its neutral middle, as its label does, within -250..250; set through the screen reader, it
// is that number again.
TEST_F(JanEffectsDialog, TheSlidersSayTheNumbersTheirLabelsShow) {
  Open(true);
  // Takes the last space-separated word of a label such as "Farbe: -250" as a number.
  const auto shownNumber = [](const QLabel* label) { return label->text().section(' ', -1).toDouble(); };
  const struct {
    QSlider* slider;
    QLabel* label;
    double minimum, maximum;
  } sliders[] = {{dialog.FarbeTrackBar, dialog.FarbeLabel, -250, 250},
                 {dialog.HelligkeitTrackBar, dialog.HelligkeitLabel, -255, 255},
                 {dialog.KontrastTrackBar, dialog.KontrastLabel, -255, 255}};
  for (const auto& s : sliders) {
    SCOPED_TRACE(s.slider->objectName().toStdString());
    QAccessibleValueInterface* said = QAccessible::queryAccessibleInterface(s.slider)->valueInterface();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->minimumValue().toDouble(), s.minimum);
    EXPECT_EQ(said->maximumValue().toDouble(), s.maximum);
    // Two page steps and then End move the value through several places. Each place is checked,
    // not only the end of the range.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End}) {
      QTest::keyClick(s.slider, key);
      EXPECT_EQ(said->currentValue().toDouble(), shownNumber(s.label)) << s.label->text().toStdString();
    }
    // Setting 100 through the accessible interface must land on the slider value whose label reads
    // 100. For the colour slider that is slider value 350.
    said->setCurrentValue(100);
    EXPECT_EQ(shownNumber(s.label), 100);
    EXPECT_EQ(said->currentValue().toDouble(), 100);
  }
}

TEST_F(JanEffectsDialog, AdjustmentAndEnhancementGiveTheEngineResult) {
  // A one-pixel grey picture set into the dialog's engine, so the adjustment result can be checked
  // as a single grey value.
  picture = GreyPicture({{100, 100}});
  dialog.DrawEngine().SetPicture(picture);
  Open(true);
  EXPECT_TRUE(SamePixels(Working(), picture));  // the neutral sliders change nothing
  EXPECT_FALSE(dialog.SaveBitBtn->isEnabled());
  // With brightness 51, the grey of 100 comes out as 131, the engine's result for that step.
  dialog.HelligkeitTrackBar->setValue(51);  // a key step: computed at once
  EXPECT_EQ(GreyRows(Working()), Rows({{131, 131}}));
  EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());

  // The picture of one colour pixel is set directly on the engine after opening, so auto-enhance
  // works on it rather than on the grey picture.
  dialog.DrawEngine().SetPicture(ColourPicture({{{100, 150, 200}}}));
  dialog.ApplyAutoEnhance();
  EXPECT_EQ(PixelAt(Working(), 0, 0), (Bgr{80, 150, 220}));
}

// The handle's place on a slider, as the style draws it.
QRect HandleRect(QSlider* slider) {
  // Fills the style option from the slider's own state, so the style computes the same handle
  // rectangle it paints. Pressing at its centre grabs the handle, and isSliderDown becomes true.
  QStyleOptionSlider opt;
  opt.initFrom(slider);
  opt.orientation = slider->orientation();
  opt.minimum = slider->minimum();
  opt.maximum = slider->maximum();
  opt.sliderPosition = slider->sliderPosition();
  opt.sliderValue = slider->value();
  opt.tickPosition = slider->tickPosition();
  opt.tickInterval = slider->tickInterval();
  opt.subControls = QStyle::SC_All;
  return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  // The changing button is always left. The held buttons are passed in, so a release can report
  // that nothing is held any more. sendEvent delivers the event synchronously.
  QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

TEST_F(JanEffectsDialog, DraggingTheBrightnessComputesOnceAtTheRelease) {
  Open(true);
  QSlider* slider = dialog.HelligkeitTrackBar;
  const QPoint start = HandleRect(slider).center();
  SendMouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
  ASSERT_TRUE(slider->isSliderDown());
  for (int step = 1; step <= 4; ++step)
    SendMouse(slider, QEvent::MouseMove, start + QPoint(25 * step, 0), Qt::LeftButton);
  const int released = slider->value();
  ASSERT_GT(released, 0);
  // Nothing was computed during the drag.
  EXPECT_EQ(dialog.HelligkeitLabel->text(), "Helligkeit: 0");
  EXPECT_TRUE(SamePixels(Working(), picture));
  SendMouse(slider, QEvent::MouseButtonRelease, start + QPoint(100, 0), Qt::NoButton);
  EXPECT_EQ(dialog.HelligkeitLabel->text(), "Helligkeit: " + QString::number(released));
  // Colour 250 is neutral and contrast 0, so only the released brightness should differ from the
  // picture.
  EXPECT_TRUE(SamePixels(Working(), Adjusted(released, 250, 0)));
}

// The dialog on show and active, as the keys find it.
void Activate(QWidget& dialog) {
  // Key clicks only reach the focus widget once the window is active. Tests that type or tab call
  // this first.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Where the keys go: the control with the focus, else the window.
void PressKey(QWidget& window, Qt::Key key) {
  // Falls back to the dialog itself when no widget holds the focus, so the key still arrives
  // somewhere.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &window, key);
}

// A strength typed into the field: what the keys leave in it.
void TypeStrength(QLineEdit* field, const char* typed) {
  field->setFocus(Qt::TabFocusReason);
  // Selecting the old text first makes the typed characters replace it instead of being appended.
  field->selectAll();
  QTest::keyClicks(field, QString::fromLatin1(typed));
}

TEST_F(JanEffectsDialog, ATypedStrengthIsComputedWhenTheTypingRestsOrAtEnterAndIsWhatOkApplies) {
  // Row 6 maps to effect 3, whose start strength 0 must already be drawn when the dialog opens.
  Open(false, 6);  // "Unschärfe", 0..20, start 0
  Activate(dialog);
  const auto shows = [&](int strength) { return SamePixels(Working(), Effect(3, {.strength = strength})); };
  ASSERT_TRUE(shows(0));

  // Typed, then the typing rests: the preview follows.
  TypeStrength(dialog.Edit1, "7");
  EXPECT_EQ(dialog.EBar->value(), 7);
  // The computation waits for the typing to rest. The 20-second limit is a generous ceiling for
  // that wait, not the delay itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows(7); }, 20000)) << "the typed strength is never computed";
  EXPECT_EQ(dialog.Edit1->text(), "7");

  // Enter in the field computes at once and leaves the dialog open; the next Enter is OK.
  TypeStrength(dialog.Edit1, "12");
  QTest::keyClick(dialog.Edit1, Qt::Key_Return);
  EXPECT_TRUE(shows(12));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(editor.scaledTakeBacks, 0);
  // The first Enter was taken by the field to compute and did not commit. This second Enter
  // reaches OK, which commits through the scaled route.
  QTest::keyClick(dialog.Edit1, Qt::Key_Return);
  EXPECT_EQ(editor.scaledTakeBacks, 1);
  EXPECT_TRUE(SamePixels(editor.takenBack, Effect(3, {.strength = 12})));
  EXPECT_FALSE(dialog.isVisible());

  // OK before the typing rests applies what the field shows.
  Open(false, 6);
  Activate(dialog);
  TypeStrength(dialog.Edit1, "4");
  // Clicked at once, before the typing rests. OK must still apply the 4 that the field shows.
  dialog.SaveBitBtn->click();
  EXPECT_EQ(editor.scaledTakeBacks, 2);
  EXPECT_TRUE(SamePixels(editor.takenBack, Effect(3, {.strength = 4})));
  // OK leaves the dialog with result 1; the cancel test expects 2.
  EXPECT_EQ(dialog.result(), 1);
}

TEST_F(JanEffectsDialog, ATextThatIsNoNumberBecomesOneAndTheFieldShowsTheStrengthComputed) {
  Open(false, 10);  // "Mosaik", 2..30, start 15
  Activate(dialog);
  dialog.Edit1->setText("abc");
  // Text that is not a number is replaced by 1 at once.
  EXPECT_EQ(dialog.Edit1->text(), "1");
  // The bar clamps 1 to the mosaic minimum 2. After Enter the field shows that clamped 2, the
  // strength actually computed.
  EXPECT_EQ(dialog.EBar->value(), 2);  // 1 is below the mosaic's minimum 2
  QTest::keyClick(dialog.Edit1, Qt::Key_Return);
  EXPECT_TRUE(SamePixels(Working(), Effect(9, {.strength = 2})));
  EXPECT_EQ(dialog.Edit1->text(), "2");
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(JanEffectsDialog, TabStopsOnTheStrengthBarWhoseKeysComputeOncePerStep) {
  Open(false, 9);  // "Bewegung", 3..15, start 5
  Activate(dialog);
  dialog.ListBox1->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.ListBox1->hasFocus(); }));
  // Collects the focus widget after each of four Tab presses, starting from the list, to check the
  // tab order.
  QList<QWidget*> stops;
  for (int i = 0; i < 4; ++i) {
    PressKey(dialog, Qt::Key_Tab);
    stops << QApplication::focusWidget();
  }
  EXPECT_EQ(stops, (QList<QWidget*>{dialog.EBar, dialog.Edit1, dialog.SaveBitBtn, dialog.AbortBitBtn}));

  dialog.EBar->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(dialog.EBar->hasFocus());
  const int effect = TBildModulJanEffects::EffectNumberOfListItem(9);
  const struct {
    Qt::Key key;
    int strength;
  } steps[] = {{Qt::Key_Right, 6}, {Qt::Key_Up, 7}, {Qt::Key_Left, 6}, {Qt::Key_Down, 5},
               {Qt::Key_End, 15}, {Qt::Key_Home, 3}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.strength);
    PressKey(dialog, step.key);
    EXPECT_EQ(dialog.EBar->value(), step.strength);
    EXPECT_TRUE(SamePixels(Working(), Effect(effect, {.strength = step.strength})));
    EXPECT_EQ(dialog.Edit1->text(), QString::number(step.strength));
  }
}

TEST_F(JanEffectsDialog, AStepOfTheStrengthBarComputesButADragOnlyAtItsEnd) {
  Open(false, 9);  // "Bewegung", 3..15, start 5
  dialog.EBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(dialog.EBar->value(), 6);
  EXPECT_TRUE(SamePixels(Working(), Effect(8, {.strength = 6})));
  EXPECT_EQ(dialog.Edit1->text(), "6");

  // Holding the slider down and moving it stands in for a drag. The preview must stay at 6 until
  // setSliderDown(false) delivers the release.
  dialog.EBar->setSliderDown(true);
  dialog.EBar->setSliderPosition(12);
  EXPECT_TRUE(SamePixels(Working(), Effect(8, {.strength = 6})));
  dialog.EBar->setSliderDown(false);  // the release
  EXPECT_TRUE(SamePixels(Working(), Effect(8, {.strength = 12})));
  EXPECT_EQ(dialog.Edit1->text(), "12");
}

TEST_F(JanEffectsDialog, EnterActsOnlyWhileOkCanBePressed) {
  Open(true);
  ASSERT_FALSE(dialog.SaveBitBtn->isEnabled());
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(editor.takeBacks, 0);
  EXPECT_TRUE(dialog.isVisible());

  dialog.KontrastTrackBar->setValue(40);
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(editor.takeBacks, 1);
  EXPECT_TRUE(SamePixels(editor.takenBack, Adjusted(0, 250, 40)));
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(JanEffectsDialog, ReactivationKeepsTheStrengthAndThePreview) {
  Open(false, 11);  // "Wirbel", start 192
  // A page step moves the strength away from the start of 192. Otherwise, a reactivation that
  // reset the bar to the start value would go unnoticed.
  dialog.EBar->triggerAction(QAbstractSlider::SliderPageStepSub);
  const int strength = dialog.EBar->value();
  ASSERT_NE(strength, 192);
  const QImage shown = Working().copy();
  // Reactivation must neither reset the bar to the row's start value nor recompute a different
  // preview.
  dialog.FormActivate();
  EXPECT_EQ(dialog.EBar->value(), strength);
  EXPECT_TRUE(SamePixels(Working(), shown));
  EXPECT_TRUE(SamePixels(shown, Effect(10, {.strength = strength})));
}

TEST_F(JanEffectsDialog, AGestureRefusedWhileTheEngineIsBusyRunsAfterwards) {
  Open(false, 10);  // "Mosaik"
  bool busyInside = false;
  // The twist keeps the window alive once per row; a bar step arrives meanwhile.
  QTimer::singleShot(0, &dialog, [&] {
    busyInside = dialog.DrawEngine().IsRunning();
    dialog.EBar->setValue(100);
  });
  dialog.ListBox1->setCurrentRow(11);  // "Wirbel", 192
  // Proves the bar step really arrived while the engine was running. The final checks then show
  // that the refused step ran after the twist finished, at 100.
  EXPECT_TRUE(busyInside);
  EXPECT_EQ(dialog.EBar->value(), 100);
  EXPECT_EQ(dialog.Edit1->text(), "100");
  EXPECT_TRUE(SamePixels(Working(), Effect(10, {.strength = 100})));
}

TEST_F(JanEffectsDialog, OkPressedWhileTheEngineIsBusyCommitsTheEffectOnceItIsThere) {
  Open(false, 10);
  // OK arrives from inside the busy engine. The commit must wait until the 192 result exists and
  // then happen exactly once.
  QTimer::singleShot(0, &dialog, [&] { dialog.OkClick(); });
  dialog.ListBox1->setCurrentRow(11);  // "Wirbel", 192
  EXPECT_EQ(editor.scaledTakeBacks, 1);
  EXPECT_TRUE(SamePixels(editor.takenBack, Effect(10, {.strength = 192})));
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(JanEffectsDialog, CancelCommitsNothingAndTellsTheEditor) {
  Open(true);
  dialog.HelligkeitTrackBar->setValue(80);
  // Escape acts as Cancel. The dialog reports 2, tells the editor the effect was aborted, and
  // neither take-back route is used.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_TRUE(editor.effectAborted);
  EXPECT_EQ(editor.takeBacks + editor.scaledTakeBacks, 0);
}

TEST_F(JanEffectsDialog, EntriesCentreTheBarsAndShowTheirPanel) {
  using Panel = TBildModulJanEffects::Panel;
  // Preparing without show: only the panel choice and the centre bars are checked. The centre is
  // 360 of 0..721 across and 292 down.
  dialog.PrepareEffectsDialog(true);
  EXPECT_EQ(dialog.VisiblePanel(), Panel::Helligkeit);
  EXPECT_FALSE(dialog.HelligkeitPanel->isHidden());
  EXPECT_TRUE(dialog.EffectPanel->isHidden());
  EXPECT_EQ(dialog.cxbar->maximum(), 721);
  EXPECT_EQ(dialog.cxbar->value(), 360);
  EXPECT_EQ(dialog.cybar->value(), 292);
  EXPECT_FALSE(dialog.isVisible());

  dialog.PrepareEffectsDialog(false);
  EXPECT_EQ(dialog.VisiblePanel(), Panel::Effect);
  EXPECT_TRUE(dialog.AutomaticPanel->isHidden());

  // The preset route computes without committing or showing the dialog.
  dialog.DrawEngine().SetPicture(ColourPicture({{{100, 120, 150}}}));
  // The preset values 50, 350 and 40 turn the pixel 100, 120, 150 into 123, 148, 186. The
  // automatic panel becomes visible, but nothing is committed or shown.
  dialog.RunPresetAdjustments(50, 350, 40);
  EXPECT_EQ(dialog.VisiblePanel(), Panel::Automatic);
  EXPECT_EQ(PixelAt(Working(), 0, 0), (Bgr{123, 148, 186}));
  EXPECT_EQ(editor.takeBacks, 0);
  EXPECT_FALSE(dialog.isVisible());

  // The batch routes commit at once.
  dialog.RunCurrentAdjustments();
  EXPECT_EQ(editor.takeBacks, 1);
  EXPECT_EQ(PixelAt(editor.takenBack, 0, 0), (Bgr{123, 148, 186}));
  // Auto-enhance commits what the engine gives for colour 350 alone, with brightness and contrast
  // at 0.
  dialog.RunAutoEnhance();
  EXPECT_EQ(editor.takeBacks, 2);
  EXPECT_TRUE(SamePixels(editor.takenBack, [] {
    TjanDrawImage e;
    e.SetPicture(ColourPicture({{{100, 120, 150}}}));
    e.AdjustBrightnessContrastColor(0, 350, 0);
    return e.WorkingBitmap();
  }()));
}

TEST_F(JanEffectsDialog, AutoEnhancementShowsWithoutModalityAndCommitsItsPreview) {
  // Unlike the effects route, this shows the dialog itself, non-modal, with OK already enabled
  // because a preview exists.
  dialog.ShowAutoEnhanceDialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_FALSE(dialog.AutomaticPanel->isHidden());
  EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());
  EXPECT_TRUE(SamePixels(Working(), Adjusted(0, 350, 0)));
  dialog.OkClick();
  EXPECT_EQ(editor.takeBacks, 1);
  EXPECT_TRUE(SamePixels(editor.takenBack, Adjusted(0, 350, 0)));
  EXPECT_FALSE(dialog.isVisible());

  // Closed by another picture or command: as Cancel.
  dialog.ShowAutoEnhanceDialog();
  // Cancels like Cancel does and tells the editor, while the take-back count stays at the one
  // commit above.
  dialog.CloseAsCancel();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(editor.effectAborted);
  EXPECT_EQ(editor.takeBacks, 1);
  editor.effectAborted = false;
  // A second close with no dialog open must not report another abort.
  dialog.CloseAsCancel();  // nothing open: nothing happens
  EXPECT_FALSE(editor.effectAborted);
}

TEST_F(JanEffectsDialog, PlasmaRaisesTheHiddenExtraValueForLaterEffects) {
  Open(false, 3);  // "Plasma"
  // Opening on the plasma row raises the hidden extra bar to 10.
  EXPECT_EQ(dialog.extrabar->value(), 10);
  dialog.ListBox1->setCurrentRow(13);  // "Rot": lower bound now 10
  // The next effect computed therefore uses extra 10. Effect 26 is run at its strength of 128.
  EXPECT_TRUE(SamePixels(Working(), Effect(26, {.strength = 128, .extra = 10})));
}

TEST_F(JanEffectsDialog, PictureAreasAreGreyOrBlackByTheExecutable) {
  for (bool grey : {true, false}) {
    // The frame source decides the background of the picture areas. It is replaced for each pass
    // of the loop.
    SetDialogFrameSource([grey] {
      DialogFrameValues v;
      v.GreyPictureAreas = grey;
      return v;
    });
    Open(true);
    const QColor expected = grey ? QColor(0xAB, 0xAB, 0xAB) : QColor(Qt::black);
    EXPECT_EQ(dialog.ColorPanel->palette().color(QPalette::Window), expected);
    EXPECT_EQ(dialog.Panel2->palette().color(QPalette::Window), expected);
    dialog.CancelClick();
  }
  // Resets the frame source, so that the value set by the last pass does not remain installed.
  SetDialogFrameSource(nullptr);
}

TEST_F(JanEffectsDialog, TextsNameItsComponentsAndTheListFollowsTheLanguage) {
  const TextTable& table = TextTable::Get("fBildModulJanEffects");
  ASSERT_FALSE(table.IsEmpty());
  int items = 0;
  // Keys of the form "Component.Property" must name a child of the dialog. Keys without a dot are
  // skipped. Keys whose property starts with "Item" are counted, and their count must equal the
  // number of list rows.
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    EXPECT_NE(dialog.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    items += row.key.mid(dot + 1).startsWith("Item");
  }
  EXPECT_EQ(items, TBildModulJanEffects::kListRows);

  dialog.ListBox1->setCurrentRow(4);
  // Switching the language retranslates the open dialog in place. The list row texts, the strength
  // label and the static ListItemText follow, while the selected row 4 is kept.
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  EXPECT_EQ(dialog.ListBox1->item(4)->text(), "Solarize");
  EXPECT_EQ(dialog.ListBox1->currentRow(), 4);
  EXPECT_EQ(dialog.Label1->text(), "Effect strength less/more");
  EXPECT_EQ(TBildModulJanEffects::ListItemText(20), "Ripple Random");
  // Back to German, as the fixture's constructor set it, so the item shows its German text again.
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  EXPECT_EQ(dialog.ListBox1->item(4)->text(), "Solarisieren");
}

}  // namespace
