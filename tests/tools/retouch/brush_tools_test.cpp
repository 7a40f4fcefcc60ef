// The effect brush and the clone stamp of the expert tools: showing, the controls and what they
// hand to the view's tools, painting with undo, the clone steps, and the OK/Cancel contract.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/AppContext.h"
#include "platform/imaging/BrushStroke.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CloneInteraction.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"

#include "support/DialogTestScope.h"
#include "support/FormTexts.h"

namespace {

// Builds an opaque RGB32 picture of one colour; the tests save it as the source or paint on it, so
// every expected pixel starts from this fill.
QImage Filled(int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// Builds a mouse event with the local position and its global counterpart from mapToGlobal, and
// delivers it through QApplication::sendEvent, which dispatches synchronously, so the view has
// handled it before the test's next line checks the bitmap.
void Send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A click of the left button at a view position.
void ClickView(TImageEnView& view, QPointF at) {
  // The press carries the left button both as the button and among the held buttons; the release
  // below carries no held buttons, as a real release does.
  Send(&view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(&view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Checks the highlighting of the current clone step: a bold font and pure red window text.
// IsPlainBlack checks the opposite state, the one used for steps that are not current.
bool IsBoldRed(const QLabel* label) {
  return label->font().bold() && label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}
bool IsPlainBlack(const QLabel* label) {
  return !label->font().bold() && label->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
}

// One fixture serves both forms; the two aliases below pick the form type, and each test gets a
// new form from SetUp.
template <class Form>
class BrushToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected captions in the tests ("Effect brush", "Normal", the step texts) are those
    // shown with language index 2.
    AppContext().LanguageIndex = 2;
    form = std::make_unique<Form>();
  }
  void TearDown() override {
    // The form goes first, so it is destroyed while the test's context is still in place; only
    // then is the context copied back from saved_.
    form.reset();
    AppContext() = saved_;
  }

  // Shows the form on `picture` as the chooser does, activated, at 100 % from the view's corner.
  void Show(const QImage& picture) {
    // The picture reaches the form only through a file named as its source; the result name points
    // into the same temporary folder, so tests can check whether OK wrote it.
    ASSERT_TRUE(SavePictureByExtension(picture, dir.filePath("Assign.png")));
    form->SourceFileName = dir.filePath("Assign.png");
    form->ResultFileName = dir.filePath("result.png");
    form->show();
    // Calls the activation handler directly after show, so the form loads its source and sets up
    // the view before the test goes on.
    form->FormActivate();
    AtCorner();
  }
  void AtCorner() {
    // At zoom 100 without centring, view and picture coordinates agree, so the mouse positions in
    // the tests are picture pixels; SetRects applies the new layout.
    View().SetZoom(100);
    View().SetCenterImage(false);
    View().SetRects();
  }
  TImageEnView& View() { return *form->ImageEnView1; }

  // Initialised at construction, before SetUp changes the language index, so TearDown can restore
  // the context as it was before the test.
  TAppContext saved_ = AppContext();
  DialogTestScope scope{2};
  // These references bind to members of scope and are valid only because scope is declared above
  // them and is therefore built first.
  QTemporaryDir& dir = scope.dir;
  QStringList& messages = scope.messages;
  std::unique_ptr<Form> form;
};

using EffectBrushTest = BrushToolTest<TEffektpinselForm>;
using CloneBrushTest = BrushToolTest<TCloneBrushForm>;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Effect brush

TEST_F(EffectBrushTest, OpensWithBrightenAtOpacity179AndTheBrushApplied) {
  // A previous use left Dye chosen: showing returns to Brighten.
  form->EinfarbeenRadioButton->click();
  // The EinfarbeenRadioButton was clicked before the form was shown, which leaves a stale choice;
  // Show must override it with the HellerRadioButton preset.
  Show(Filled(200, 150, QColor(100, 100, 100)));
  ASSERT_TRUE(form->SourceLoaded());
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miBrushTool);
  EXPECT_TRUE(form->HellerRadioButton->isChecked());
  // The label shows the opacity as a percentage of 255: 179 × 100 / 255 = 70.2, shown as "70".
  EXPECT_EQ(form->trkTransparency->value(), 179);
  EXPECT_EQ(form->EffektValLabel->text(), "70");
  EXPECT_EQ(form->SizeValLabel->text(), "100");
  EXPECT_EQ(form->RandValLabel->text(), "20");
  EXPECT_TRUE(form->rdbCircle->isChecked());
  EXPECT_TRUE(form->shpBrushColor->isHidden());
  EXPECT_TRUE(form->SeleColBitBtn->isHidden());
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isHidden());
  // Twenty undo steps; the stroke test below relies on this limit.
  EXPECT_EQ(View().Proc().UndoLimit(), 20);
  EXPECT_EQ(form->TopLabel->text(), "Effect brush");

  // Held as a reference to the tool's settings, so the checks made after later control changes
  // read the current values.
  const BrushSettings& b = View().BrushTool()->Settings();
  EXPECT_EQ(b.Operation, kBlendXFader);
  EXPECT_EQ(b.Opacity, 179);
  EXPECT_EQ(b.Size, 100);
  EXPECT_EQ(b.SoftEdge, 20);
  EXPECT_EQ(b.Shape, BrushShape::Circle);
  EXPECT_EQ(b.Color, qRgb(255, 255, 255));

  // The hidden lists hold all 38 blend operations and the brush's other choices.
  ASSERT_EQ(form->cmbOperation->count(), 38);
  EXPECT_EQ(form->cmbOperation->itemText(0), "Normal");
  // The list index equals the blend constant: the preset test compares currentIndex with
  // kBlendXFader and kBlendSaturation, and entry 17 is "XFader".
  EXPECT_EQ(form->cmbOperation->itemText(17), "XFader");
  EXPECT_EQ(form->cmbOperation->itemText(35), "Saturation");
  EXPECT_EQ(form->cmbOperation->itemText(37), "Luminosity");
  EXPECT_EQ(form->cmbBrushFill->count(), 7);
  EXPECT_EQ(form->cmbPaintMode->itemText(0), "Continous");
  EXPECT_TRUE(form->grpShape->isHidden());
  ExpectTableNamesComponents(*form, "fEffektpinsel");
  // Cancel ends each test, so the form is closed before TearDown destroys it.
  form->CancelClick();
}

TEST_F(EffectBrushTest, PresetsSetOperationStrengthAndColour) {
  Show(Filled(100, 100, QColor(100, 100, 100)));
  struct Case {
    QRadioButton* button;
    int operation, opacity;
    const char* label;
    QRgb colour;
    bool tint;
  };
  // Each row gives a preset button and what it must set. The label is the opacity as a percentage
  // of 255, rounded: 180 gives 70.6, shown as "71"; 55 gives 21.6, shown as "22"; 100 gives 39.2,
  // shown as "39". Only the EinfarbeenRadioButton row shows the swatch and the colour button.
  const Case cases[] = {
      {form->DunklerRadioButton, kBlendXFader, 180, "71", qRgb(0, 0, 0), false},
      {form->MoreColorRadioButton, kBlendSaturation, 55, "22", qRgb(0, 255, 0), false},
      {form->LessColorRadioButton, kBlendSaturation, 100, "39", qRgb(255, 255, 255), false},
      {form->EinfarbeenRadioButton, kBlendXFader, 180, "71", qRgb(0, 0, 255), true},
      {form->HellerRadioButton, kBlendXFader, 180, "71", qRgb(255, 255, 255), false},
  };
  for (const Case& c : cases) {
    c.button->click();
    const BrushSettings& b = View().BrushTool()->Settings();
    // The button's object name tags each failure, since the same checks run for all five rows.
    const std::string name = c.button->objectName().toStdString();
    EXPECT_EQ(form->cmbOperation->currentIndex(), c.operation) << name;
    EXPECT_EQ(b.Operation, c.operation) << name;
    EXPECT_EQ(form->trkTransparency->value(), c.opacity) << name;
    EXPECT_EQ(b.Opacity, c.opacity) << name;
    EXPECT_EQ(form->EffektValLabel->text(), c.label) << name;
    EXPECT_EQ(b.Color, c.colour) << name;
    EXPECT_EQ(!form->shpBrushColor->isHidden(), c.tint) << name;
    EXPECT_EQ(!form->SeleColBitBtn->isHidden(), c.tint) << name;
  }
  form->CancelClick();
}

TEST_F(EffectBrushTest, SizeEdgeShapeAndTintColourReachTheBrush) {
  Show(Filled(100, 100, QColor(100, 100, 100)));
  const BrushSettings& b = View().BrushTool()->Settings();
  struct Case {
    int size, edge, pixels;
  };
  // The brush's SoftEdge is the edge percentage of the size, in pixels: 100 × 20 % = 20, 400 × 90
  // % = 360 and 50 × 0 % = 0; 1 × 90 % is 0.9, and the brush gets 1.
  for (const Case& c : {Case{100, 20, 20}, Case{1, 90, 1}, Case{400, 90, 360}, Case{50, 0, 0}}) {
    form->SelSizeTrackBar->setValue(c.size);
    form->RandTrackBar->setValue(c.edge);
    EXPECT_EQ(form->SizeValLabel->text(), QString::number(c.size));
    EXPECT_EQ(form->RandValLabel->text(), QString::number(c.edge));
    EXPECT_EQ(b.Size, c.size);
    EXPECT_EQ(b.SoftEdge, c.pixels) << c.size << " " << c.edge;
  }
  form->rdbRectangle->click();
  // The radio buttons drive the hidden shape list, in which index 1 is the square.
  EXPECT_EQ(form->cmbBrushShape->currentIndex(), 1);
  EXPECT_EQ(b.Shape, BrushShape::Square);
  form->rdbCircle->click();
  EXPECT_EQ(b.Shape, BrushShape::Circle);
  form->trkTransparency->setValue(128);
  EXPECT_EQ(b.Opacity, 128);
  // 128 × 100 / 255 = 50.2, shown as "50".
  EXPECT_EQ(form->EffektValLabel->text(), "50");

  // The tint colour: the dialog opens with the swatch's colour; cancelled, the colour stays.
  form->EinfarbeenRadioButton->click();
  QColor offered;
  // ChooseColor replaces the colour dialog: it receives the starting colour and returns the chosen
  // colour, or nothing when cancelled.
  form->ChooseColor = [&](const QColor& initial) -> std::optional<QColor> {
    offered = initial;
    return QColor(200, 10, 20);
  };
  form->SeleColBitBtn->click();
  // The dialog starts from the swatch, which the EinfarbeenRadioButton preset set to pure blue.
  EXPECT_EQ(offered, QColor(0, 0, 255));
  EXPECT_EQ(b.Color, qRgb(200, 10, 20));
  // An empty optional stands for a cancelled dialog; the colour chosen before must stay.
  form->ChooseColor = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
  form->SeleColBitBtn->click();
  EXPECT_EQ(b.Color, qRgb(200, 10, 20));
  form->CancelClick();
}

TEST_F(EffectBrushTest, StrokesPaintTheEffectAndUndoOneByOne) {
  const QImage grey = Filled(300, 200, QColor(100, 100, 100));
  Show(grey);
  form->HellerRadioButton->click();  // opacity 180
  form->RandTrackBar->setValue(0);
  form->SelSizeTrackBar->setValue(20);
  // PaintStroke paints along the given points without any mouse events. With size 20 and no soft
  // edge the stroke covers (80, 50), which lies on its line, but not (80, 120), which lies 70
  // pixels lower.
  View().BrushTool()->PaintStroke({QPointF(50, 50), QPointF(120, 50)});
  // White at opacity 180 over grey 100: 100 + (255 − 100) × 180 / 255 ≈ 209.4, stored as 209 in
  // each channel.
  EXPECT_EQ(View().Bitmap().pixel(80, 50), qRgb(209, 209, 209));
  EXPECT_EQ(View().Bitmap().pixel(80, 120), qRgb(100, 100, 100));
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->UndoBitBtn->isEnabled());

  // Saturation with green on a reddish part.
  form->MoreColorRadioButton->click();
  // EditBitmap changes the picture in place; a reddish block of 60 × 40 is set up so that the
  // saturation preset has colour to work on.
  View().EditBitmap([](QImage& img) {
    for (int y = 150; y < 190; ++y)
      for (int x = 200; x < 260; ++x) img.setPixel(x, y, qRgb(180, 120, 110));
  });
  View().BrushTool()->PaintStroke({QPointF(230, 170)});
  // The stroke at (230, 170) lies inside the block, so the added saturation must raise the HSL
  // saturation of that pixel.
  EXPECT_GT(QColor(View().Bitmap().pixel(230, 170)).hslSaturation(), QColor(180, 120, 110).hslSaturation());

  // Undo runs in reverse order: the saturation stroke goes first and the brightening stroke
  // second, after which there is nothing left to undo.
  form->UndoBitBtn->click();
  EXPECT_EQ(View().Bitmap().pixel(230, 170), qRgb(180, 120, 110));
  EXPECT_TRUE(form->UndoBitBtn->isEnabled());
  form->UndoBitBtn->click();
  EXPECT_EQ(View().Bitmap().pixel(80, 50), qRgb(100, 100, 100));
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());

  // Less colour on grey changes nothing: no undo step.
  form->LessColorRadioButton->click();
  // Grey has no saturation to take away, so the stroke leaves every pixel as it was and the undo
  // button stays disabled.
  View().BrushTool()->PaintStroke({QPointF(80, 120)});
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());

  // 21 strokes: only 20 can be undone.
  form->HellerRadioButton->click();
  for (int i = 0; i < 21; ++i) View().BrushTool()->PaintStroke({QPointF(10 + i * 12, 20)});
  int undone = 0;
  // The cap of 30 ends the loop if the button never becomes disabled; with the limit of 20 the
  // loop ends after 20 clicks.
  while (form->UndoBitBtn->isEnabled() && undone < 30) {
    form->UndoBitBtn->click();
    ++undone;
  }
  EXPECT_EQ(undone, 20);
  // (10, 20) is the centre of the first of the 21 strokes, the one pushed out of the 20 undo
  // steps.
  EXPECT_NE(View().Bitmap().pixel(10, 20), qRgb(100, 100, 100));  // the first stroke stays
  form->CancelClick();
}

TEST_F(EffectBrushTest, OkWritesThePaintedPictureAndCancelWritesNothing) {
  Show(Filled(120, 90, QColor(100, 100, 100)));
  // Set beforehand, so the check after Cancel shows that Cancel clears the flag.
  AppContext().ExpertResultReady = true;
  form->CancelClick();
  // 2 is the result of Cancel and 1 the result of OK, as the checks after SaveBitBtn show.
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  EXPECT_FALSE(QFile::exists(form->ResultFileName));

  Show(Filled(120, 90, QColor(100, 100, 100)));
  // The form is shown anew after the cancel above; OkClick is called directly while the save
  // button is disabled and must not close the form.
  form->OkClick();  // nothing painted yet: OK is disabled
  EXPECT_TRUE(form->isVisible());
  // A mouse stroke in the view.
  Send(&View(), QEvent::MouseButtonPress, QPointF(40, 40), Qt::LeftButton, Qt::LeftButton);
  Send(&View(), QEvent::MouseMove, QPointF(60, 40), Qt::NoButton, Qt::LeftButton);
  Send(&View(), QEvent::MouseButtonRelease, QPointF(60, 40), Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(form->SaveBitBtn->isEnabled());
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);
  const QImage written(form->ResultFileName);
  ASSERT_FALSE(written.isNull());
  // 100 + 155 × 179 / 255 ≈ 208.8, which also rounds to 209.
  EXPECT_EQ(written.pixel(50, 40), qRgb(209, 209, 209));  // white at opacity 179
  EXPECT_EQ(written.pixel(5, 80), qRgb(100, 100, 100));
}

// ---------------------------------------------------------------------------------------------
// Clone stamp

TEST_F(CloneBrushTest, StepsFollowTheSourceAndOkWaitsForTheFirstRelease) {
  // A blue picture with a red 40 × 40 corner and one green pixel at (10, 10), so the pixel a clone
  // copies can be told apart from its neighbours.
  QImage picture = Filled(300, 200, QColor(0, 0, 255));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
  picture.setPixel(10, 10, qRgb(0, 255, 0));
  Show(picture);
  ASSERT_TRUE(form->SourceLoaded());
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miCloneTool);
  EXPECT_TRUE(IsBoldRed(form->lblClone1));
  EXPECT_TRUE(IsPlainBlack(form->lblClone2));
  // The mode panel repeats the text of the current step.
  EXPECT_EQ(form->ModePanel->text(), form->lblClone1->text());
  EXPECT_EQ(form->lblClone1->text(), "1. Click in the image to select the clone source");
  EXPECT_FALSE(form->EndCurrentCloneBitBtn->isEnabled());
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());
  EXPECT_EQ(form->SizeValLabel->text(), "50");
  EXPECT_EQ(form->RandValLabel->text(), "10");
  EXPECT_EQ(form->EffektValLabel->text(), "100");
  const CloneSettings& s = View().CloneTool()->Settings();
  EXPECT_EQ(s.Size, 50);
  EXPECT_EQ(s.SoftEdge, 10);
  EXPECT_EQ(s.Opacity, 255);
  EXPECT_EQ(s.Shape, BrushShape::Circle);
  // This timer drives the blinking of the mode line, which is checked at the end of the test.
  EXPECT_TRUE(form->ModeInfoTimer->isActive());
  ExpectTableNamesComponents(*form, "fCloneBrush");

  // The first click chooses the source: step 2, OK available, the picture as it was.
  form->SelSizeTrackBar->setValue(9);
  form->RandTrackBar->setValue(0);
  // Positions at x.5 hit the centre of a pixel; this first click picks (10, 10) as the source and
  // paints nothing.
  ClickView(View(), QPointF(10.5, 10.5));
  EXPECT_TRUE(IsPlainBlack(form->lblClone1));
  EXPECT_TRUE(IsBoldRed(form->lblClone2));
  EXPECT_EQ(form->ModePanel->text(), form->lblClone2->text());
  EXPECT_TRUE(form->EndCurrentCloneBitBtn->isEnabled());
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());
  EXPECT_EQ(View().Bitmap(), picture);

  // A stroke from (110, 10) copies the source there.
  ClickView(View(), QPointF(110.5, 10.5));
  EXPECT_EQ(View().Bitmap().pixel(110, 10), qRgb(0, 255, 0));
  EXPECT_TRUE(form->UndoBitBtn->isEnabled());
  EXPECT_TRUE(IsBoldRed(form->lblClone2));

  // "End current cloning": back at step 1, the picture unchanged.
  const QImage painted = View().Bitmap();
  form->EndCurrentCloneBitBtn->click();
  EXPECT_TRUE(IsBoldRed(form->lblClone1));
  EXPECT_FALSE(form->EndCurrentCloneBitBtn->isEnabled());
  EXPECT_EQ(View().Bitmap(), painted);

  // A new source and a stroke; undo forgets the source as well.
  ClickView(View(), QPointF(20.5, 20.5));
  ClickView(View(), QPointF(200.5, 100.5));
  EXPECT_EQ(View().Bitmap().pixel(200, 100), qRgb(255, 0, 0));
  // Undoing the stroke also drops the source chosen since the last end of cloning, so the form
  // returns to step 1.
  form->UndoBitBtn->click();
  EXPECT_EQ(View().Bitmap().pixel(200, 100), qRgb(0, 0, 255));
  EXPECT_FALSE(View().CloneTool()->HasSource());
  EXPECT_TRUE(IsBoldRed(form->lblClone1));
  EXPECT_EQ(form->ModePanel->text(), form->lblClone1->text());
  // The second undo removes the first clone stroke, which leaves the picture as it was loaded.
  form->UndoBitBtn->click();
  EXPECT_EQ(View().Bitmap(), picture);
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());

  // The mode line blinks between the marked and the plain text.
  form->ModeInfoTimerTimer();
  EXPECT_EQ(form->ModePanel->text(), "-> " + form->lblClone1->text() + " <-");
  form->ModeInfoTimerTimer();
  EXPECT_EQ(form->ModePanel->text(), form->lblClone1->text());
  form->CancelClick();
  // Cancel also stops the blinking timer.
  EXPECT_FALSE(form->ModeInfoTimer->isActive());
}

TEST_F(CloneBrushTest, ControlsReachTheCloneTool) {
  Show(Filled(100, 100, QColor(0, 0, 255)));
  const CloneSettings& s = View().CloneTool()->Settings();
  struct Case {
    int transparency;
    const char* label;
  };
  // The opacity reaches the clone tool unchanged, and the label shows it as a percentage of 255:
  // 128 gives 50.2, shown as "50".
  for (const Case& c : {Case{128, "50"}, Case{255, "100"}, Case{0, "0"}}) {
    form->TransparenzTrackBar->setValue(c.transparency);
    EXPECT_EQ(form->EffektValLabel->text(), c.label);
    EXPECT_EQ(s.Opacity, c.transparency);
  }
  form->SelSizeTrackBar->setValue(400);
  form->RandTrackBar->setValue(90);
  EXPECT_EQ(s.Size, 400);
  EXPECT_EQ(s.SoftEdge, 90);  // percent of the size
  form->rdbRectangle->click();
  EXPECT_EQ(s.Shape, BrushShape::Square);
  form->rdbCircle->click();
  EXPECT_EQ(s.Shape, BrushShape::Circle);

  // One help video titled with the headline, on the host of the interface language.
  const ExpertVideos english = form->Videos();
  EXPECT_EQ(english.Video1Caption, "Clone Stamp");
  EXPECT_TRUE(english.Video1Page.endsWith("/products/brivonastudio/videos/clone-stamp.html"));
  EXPECT_TRUE(english.Video2Caption.isEmpty());
  EXPECT_TRUE(english.Video2Page.isEmpty());
  // Changing the index in the context is enough for Videos to answer with the other page.
  AppContext().LanguageIndex = 1;
  EXPECT_TRUE(form->Videos().Video1Page.endsWith("/products/brivona/videos/kopierstempel.html"));
  form->CancelClick();
}

TEST_F(CloneBrushTest, UnreadableSourceShowsNoStepAndOkStaysDisabled) {
  // The source is written by hand with bytes that no picture reader accepts, so loading fails on
  // activation.
  form->SourceFileName = dir.filePath("broken.jpg");
  QFile f(form->SourceFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  form->ResultFileName = dir.filePath("result.jpg");
  form->show();
  form->FormActivate();
  // The failed load gives exactly one message through the scope's responder, and no step is
  // highlighted.
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(IsPlainBlack(form->lblClone1));
  EXPECT_TRUE(IsPlainBlack(form->lblClone2));
  EXPECT_TRUE(form->ModePanel->text().isEmpty());
  // Without a loaded picture, a click chooses no source and OK stays disabled.
  ClickView(View(), QPointF(20, 20));
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_FALSE(View().CloneTool()->HasSource());
  form->CancelClick();
  EXPECT_FALSE(QFile::exists(form->ResultFileName));
}

TEST_F(CloneBrushTest, OkWritesTheClonedPicture) {
  QImage picture = Filled(200, 100, QColor(0, 0, 255));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
  Show(picture);
  // A hard brush of 10 copies the red block at (15, 15) to (150, 50); (100, 80) lies far from both
  // points and stays blue.
  form->SelSizeTrackBar->setValue(10);
  form->RandTrackBar->setValue(0);
  ClickView(View(), QPointF(15.5, 15.5));
  ClickView(View(), QPointF(150.5, 50.5));
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);
  const QImage written(form->ResultFileName);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.pixel(150, 50), qRgb(255, 0, 0));
  EXPECT_EQ(written.pixel(100, 80), qRgb(0, 0, 255));
}
