// The colour-correction / sharpening dialog and the painting dialog: their computations, what a
// neutral position leaves, the mouse and key gestures, the texture gallery, OK handing one result
// to the editor and Cancel handing none.
#include "effects/dialogs/LeadEffectsEditor.h"
#include "effects/dialogs/fBildModulHDVLeadEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QScrollArea>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "platform/imaging/ImageFilters.h"
#include "platform/ui/TLEADImage.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// The editor's side: its picture, and every result it was handed.
class FakeEditor : public TLeadEffectsEditor {
public:
  // The picture the dialog reads through ViewBitmap; CommitToView overwrites it, so after OK it
  // holds the committed result and the tests compare it with the preview.
  QImage view;
  // Counts CommitToView calls: OK must raise it to exactly one, and Cancel must leave it at zero.
  int commits = 0;
  bool aborted = false;
  // OpenPictureFile returns this for any prompt; the own-pattern test leaves it empty to have no
  // file chosen.
  QString fileToOpen;
  QImage ViewBitmap() const override { return view; }
  void CommitToView(const QImage& result) override {
    ++commits;
    view = result;
  }
  void SetEffectAborted(bool a) override { aborted = a; }
  QString OpenPictureFile(const QString&) override { return fileToOpen; }
};

// One colour everywhere, so any pixel shows a channel computation directly: 200, 120, 80 with red
// at 50% reads 100, 120, 80 at any position.
QImage Flat(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// A picture with structure, so blurring and sharpening change it.
QImage Stripes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // Cells 3 pixels wide and 5 high alternate between the two colours: (0,0) and (3,5) get 30, 60,
  // 140, while (3,0) gets 220, 180, 60.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, ((x / 3 + y / 5) % 2) ? qRgb(220, 180, 60) : qRgb(30, 60, 140));
  return img;
}

// Both sides are converted first, so images held in different pixel formats still count as equal
// when their colours match.
bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Allows 1 per channel for rounding in the dialog's arithmetic; for example 124 × 0.83 = 102.9 is
// checked against 103.
void ExpectColour(const QImage& img, int x, int y, int r, int g, int b) {
  const QRgb p = img.pixel(x, y);
  EXPECT_NEAR(qRed(p), r, 1);
  EXPECT_NEAR(qGreen(p), g, 1);
  EXPECT_NEAR(qBlue(p), b, 1);
}

// Every message box is counted and answered with OK.
struct MessageCounter {
  // While this object lives, every message box goes to the lambda. Returning 1 answers it as OK,
  // so no box waits for a user.
  MessageCounter() {
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return 1;
    });
  }
  // Clears the responder on destruction, so the lambda, which captures this, is never called once
  // the counter is gone.
  ~MessageCounter() { SetMessageDialogResponder(nullptr); }
  QStringList messages;
};

class LeadEffectsDialog : public ::testing::Test {
protected:
  LeadEffectsDialog() {
    // Index 1 selects the German texts that the label checks expect, such as "Rot: 100%".
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    // 40 × 30 in 200, 120, 80: each channel is far from 0 and 255, so scaling any one of them
    // shows.
    editor.view = Flat(40, 30, qRgb(200, 120, 80));
    dialog.SetEditor(&editor);
  }
  ~LeadEffectsDialog() override { dialog.hide(); }

  // Sets the mode, hands the editor's picture to the dialog and shows it. Every test calls this
  // before it reads a panel or the preview.
  void Open(int mode) {
    dialog.LeadEffectMode = mode;
    dialog.SetPicture(editor.view);
    dialog.show();
  }
  // The dialog's own preview, which differs from editor.view until OK commits.
  QImage Preview() const { return dialog.LEADImage1->Bitmap(); }

  FakeEditor editor;
  // Declared after editor, so it is destroyed first and never outlives the editor whose address
  // SetEditor gave it.
  TLeadEffectsForm dialog;
};

TEST_F(LeadEffectsDialog, ColourCorrectionHalvesOneChannelAndLeavesThePictureAtOneHundred) {
  Open(TLeadEffectsForm::ColourCorrection);
  EXPECT_TRUE(dialog.RGBPanel->isVisible());
  EXPECT_FALSE(dialog.SharpenPanel->isVisible());
  // Both panels sit at 16, 16, so only their visibility tells which one the mode brought up.
  EXPECT_EQ(dialog.RGBPanel->pos(), QPoint(16, 16));
  EXPECT_EQ(dialog.SharpenPanel->pos(), QPoint(16, 16));
  EXPECT_EQ(dialog.RedLabel->text(), "Rot: 100%");
  EXPECT_EQ(dialog.BlueLabel->text(), "Blau: 100%");

  // Red at 50%: 200 × 0.5 = 100, while green 120 and blue 80 are unchanged.
  dialog.RedTrackBar->setValue(50);
  EXPECT_EQ(dialog.RedLabel->text(), "Rot: 50%");
  ExpectColour(Preview(), 5, 5, 100, 120, 80);
  EXPECT_EQ(editor.commits, 0);  // the editor's picture is untouched until OK

  // At 100 each channel is multiplied by 1, so the preview equals the source pixel for pixel.
  dialog.RedTrackBar->setValue(100);
  EXPECT_TRUE(SamePixels(Preview(), editor.view));

  // Green at 10%: 120 × 0.1 = 12. Red is back at 100 and keeps 200, so the commit is 200, 12, 80.
  dialog.GreenTrackBar->setValue(10);
  dialog.OkClick();
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(editor.commits, 1);
  ExpectColour(editor.view, 0, 0, 200, 12, 80);
  // The accessors report the slider positions the committed picture was computed with.
  EXPECT_EQ(std::tuple(dialog.RedValue(), dialog.GreenValue(), dialog.BlueValue()), std::tuple(100, 10, 100));
}

TEST_F(LeadEffectsDialog, ADragComputesAtTheReleaseAndAKeyStepComputesAtOnce) {
  Open(TLeadEffectsForm::ColourCorrection);
  // While the slider is held down, setValue moves it without computing. setSliderDown(false) acts
  // as the release and triggers the computation.
  dialog.BlueTrackBar->setSliderDown(true);
  dialog.BlueTrackBar->setValue(50);
  EXPECT_TRUE(SamePixels(Preview(), editor.view));  // held: nothing computed yet
  dialog.BlueTrackBar->setSliderDown(false);        // the release
  // Blue at 50: 80 × 0.5 = 40, with red and green unchanged.
  ExpectColour(Preview(), 1, 1, 200, 120, 40);

  dialog.RedTrackBar->setFocus();
  // Key_Down lowers the value one step, 100 → 99, and recomputes at once: red 200 × 0.99 = 198,
  // and blue keeps the 40 from the release.
  QTest::keyClick(dialog.RedTrackBar, Qt::Key_Down);
  EXPECT_EQ(dialog.RedTrackBar->value(), 99);
  EXPECT_EQ(dialog.RedLabel->text(), "Rot: 99%");
  ExpectColour(Preview(), 1, 1, 198, 120, 40);
  EXPECT_EQ(dialog.RedValue(), 99);  // what the batch routes read agrees with the preview
}

TEST_F(LeadEffectsDialog, SepiaIsGreyThenTheSepiaSharesAndTheBatchRepeatsBoth) {
  editor.view = Flat(20, 20, qRgb(200, 100, 50));
  Open(TLeadEffectsForm::ColourCorrection);
  // On 200, 100, 50 the grey is 124. Red keeps the grey, green becomes 124 × 0.83 ≈ 103 and blue
  // 124 × 0.34 ≈ 42.
  dialog.SepiaButton->click();
  ExpectColour(Preview(), 3, 3, 124, 103, 42);
  EXPECT_EQ(dialog.RedTrackBar->value(), 100);  // the sliders stay
  EXPECT_TRUE(dialog.SepiaChosen());

  // The batch colour correction of the next picture repeats grey and shares.
  editor.view = Flat(20, 20, qRgb(50, 100, 200));
  // ApplyColorBalance reads the editor's current picture again, so the new 50, 100, 200 view is
  // its input, and the sepia chosen earlier applies to it without a click.
  dialog.ApplyColorBalance();
  // The expected grey comes from the same GrayScaleImage filter, so the check follows that filter
  // rather than a fixed number.
  const int grey = qGray(GrayScaleImage(editor.view).pixel(0, 0));
  ExpectColour(Preview(), 0, 0, grey, int(std::lround(grey * 0.83)), int(std::lround(grey * 0.34)));

  // Moving a slider leaves sepia: the plain balance again.
  dialog.GreenTrackBar->setValue(50);
  EXPECT_FALSE(dialog.SepiaChosen());
  // With sepia off, only the balance applies: green 100 × 0.5 = 50, while red 50 and blue 200 are
  // kept.
  ExpectColour(Preview(), 0, 0, 50, 50, 200);
}

TEST_F(LeadEffectsDialog, AfterBlackAndWhiteTheSlidersOnlyRecomputeGrey) {
  Open(TLeadEffectsForm::ColourCorrection);
  // This button switches the mode to BlackWhite and turns the preview grey.
  dialog.Button->click();
  EXPECT_EQ(dialog.LeadEffectMode, TLeadEffectsForm::BlackWhite);
  // copy() keeps an independent copy to compare later previews with.
  const QImage grey = Preview().copy();
  const QRgb p = grey.pixel(2, 2);
  EXPECT_EQ(qRed(p), qGreen(p));
  EXPECT_EQ(qGreen(p), qBlue(p));
  // In BlackWhite mode a channel slider still moves, but the preview stays the same grey picture.
  dialog.RedTrackBar->setValue(20);
  EXPECT_TRUE(SamePixels(Preview(), grey));
  dialog.OkClick();
  // OK commits the grey picture, not one with reduced red.
  EXPECT_TRUE(SamePixels(editor.view, grey));
}

TEST_F(LeadEffectsDialog, SharpenLabelAndBlurRadiusFollowTheSlider) {
  // Blurring and sharpening leave a flat picture as it is, so stripes are needed to see either
  // one.
  editor.view = Stripes(60, 40);
  Open(TLeadEffectsForm::SharpenBlur);
  EXPECT_TRUE(dialog.SharpenPanel->isVisible());
  EXPECT_EQ(dialog.SharpenLabel->text(), "Wert: 0%");
  // Each row pins the label text and the blur radius for one slider position. Positive values
  // sharpen and negative ones blur.
  const struct {
    int value;
    const char* label;
    int radius;
  } cases[] = {{15, "Wert: 2%", 0}, {25, "Wert: 2%", 0}, {35, "Wert: 4%", 0},
               {-1000, "Wert: -100%", 200}, {-3, "Wert: 0%", 1}, {-2, "Wert: 0%", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    dialog.SharpenTrackBar->setValue(c.value);
    EXPECT_EQ(dialog.SharpenLabel->text(), c.label);
    // BlurRadius is static, so it can be checked apart from the preview: -3 already gives radius
    // 1, -2 gives 0, and -1000 gives 200.
    EXPECT_EQ(TLeadEffectsForm::BlurRadius(c.value), c.radius);
    // Radius above 0 means a Gaussian blur of that radius. A negative value with radius 0 leaves
    // the picture unchanged. Otherwise the raw slider value goes to SharpenImage.
    if (c.radius > 0) {
      EXPECT_TRUE(SamePixels(Preview(), GaussianImage(editor.view, c.radius)));
    } else if (c.value < 0) {
      EXPECT_TRUE(SamePixels(Preview(), editor.view));  // too little to blur
    } else {
      EXPECT_TRUE(SamePixels(Preview(), SharpenImage(editor.view, c.value)));
    }
  }
  // A key step recomputes in this mode too; Reset brings back the unchanged picture.
  QTest::keyClick(dialog.SharpenTrackBar, Qt::Key_Up);
  // The loop ends at -2, and Key_Up raises the value one step to -1.
  EXPECT_EQ(dialog.SharpenTrackBar->value(), -1);
  // 500 sharpens the stripes visibly, so the reset below starts from a changed preview.
  dialog.SharpenTrackBar->setValue(500);
  EXPECT_FALSE(SamePixels(Preview(), editor.view));
  // Button1 resets: the slider goes to 0, the label to 0% and the preview back to the source.
  dialog.Button1->click();
  EXPECT_EQ(dialog.SharpenTrackBar->value(), 0);
  EXPECT_EQ(dialog.SharpenLabel->text(), "Wert: 0%");
  EXPECT_TRUE(SamePixels(Preview(), editor.view));
}

TEST_F(LeadEffectsDialog, CancelHandsNothingBackAndMarksTheAbort) {
  // Kept before opening, to prove that Cancel leaves the editor's picture as it was.
  const QImage before = editor.view;
  Open(TLeadEffectsForm::ColourCorrection);
  dialog.RedTrackBar->setValue(30);
  // Cancel gives result 3 and sets the abort flag on the dialog and, through SetEffectAborted, on
  // the editor.
  dialog.AbortBitBtn->click();
  EXPECT_EQ(dialog.result(), 3);
  EXPECT_EQ(editor.commits, 0);
  EXPECT_TRUE(dialog.LeadEffectAborted);
  EXPECT_TRUE(editor.aborted);
  EXPECT_TRUE(SamePixels(editor.view, before));
  // The next showing starts afresh.
  Open(TLeadEffectsForm::ColourCorrection);
  // Showing again clears the abort flag and puts the red slider back at 100.
  EXPECT_FALSE(dialog.LeadEffectAborted);
  EXPECT_EQ(dialog.RedTrackBar->value(), 100);
}

// --- Painting ---------------------------------------------------------------------------------

class PaintingDialog : public ::testing::Test {
protected:
  PaintingDialog() {
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    dialog.SetEditor(&editor);
    // The gallery is read from ProgramDir + "textures/", so pointing ProgramDir at the temporary
    // folder lets each test choose its own textures.
    dialog.ProgramDir = dir.path() + '/';
  }
  ~PaintingDialog() override { dialog.hide(); }

  // Writes one texture as a JPEG of quality 95, creating the textures folder on first use.
  void WriteTexture(const QString& name, QImage image) {
    QDir(dir.path()).mkpath("textures");
    // An ASSERT in a void helper returns only from the helper, not from the calling test.
    ASSERT_TRUE(image.save(dir.filePath("textures/" + name), "JPG", 95));
  }
  // Also sets the editor's picture, so the size after OK's commit can be checked against the
  // original.
  void Open(const QImage& picture) {
    editor.view = picture;
    dialog.SetPicture(picture);
    dialog.show();
  }

  QTemporaryDir dir;
  FakeEditor editor;
  // Declared last, so it is destroyed before the editor and the folder it reads from.
  THDVLeadEffectsForm dialog;
};

// A texture whose left half is dark and right half light.
QImage HalfTexture(int w, int h) {
  // Dark 60 on the left and light 200 on the right: the gap of 140 is well above the 50 margin the
  // tests require.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, x < w / 2 ? qRgb(60, 60, 60) : qRgb(200, 200, 200));
  return img;
}

TEST_F(PaintingDialog, TheWorkingCopyHasA1500PixelEdgeAndOkReturnsThePictureSize) {
  WriteTexture("a.jpg", HalfTexture(64, 64));
  // 750 × 500 becomes a 1500 × 1000 working copy: the longer edge goes to 1500 and the shorter
  // follows the aspect ratio.
  Open(Stripes(750, 500));
  // Until an effect is chosen, OK is disabled and neither setting group is shown.
  EXPECT_FALSE(dialog.SaveBitBtn->isEnabled());
  EXPECT_FALSE(dialog.ValueGroupBox->isVisible());
  EXPECT_FALSE(dialog.FillGroupBox->isVisible());
  EXPECT_EQ(dialog.LEADImage1->Bitmap().size(), QSize(1500, 1000));
  // LEADImage2 holds the unprocessed working copy at the same size, and LEADImage1 shows the
  // effect.
  EXPECT_EQ(dialog.LEADImage2->Bitmap().size(), QSize(1500, 1000));

  // One row per effect button: the keyword it sets, and the range and start position it gives the
  // value slider.
  const struct {
    QRadioButton* button;
    const char* keyword;
    int minimum, maximum, start;
  } rows[] = {{dialog.RadioButton1, "POSTERIZE", 2, 19, 10}, {dialog.RadioButton2, "OILIFY", 2, 60, 10},
              {dialog.RadioButton4, "MEDIAN", 2, 64, 10},    {dialog.RadioButton5, "EMBOSS", 400, 1000, 500},
              {dialog.RadioButton6, "GRADIENT", 2, 64, 10}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keyword);
    r.button->click();
    EXPECT_EQ(dialog.Keyword(), r.keyword);
    EXPECT_EQ(std::tuple(dialog.ValueTrackBar->minimum(), dialog.ValueTrackBar->maximum(), dialog.ValueTrackBar->value()),
              std::tuple(r.minimum, r.maximum, r.start));
    EXPECT_TRUE(dialog.ValueGroupBox->isVisible());
    EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());
    // Each effect moves the preview away from the working copy.
    EXPECT_FALSE(SamePixels(dialog.LEADImage1->Bitmap(), dialog.LEADImage2->Bitmap()));
  }
  dialog.RadioButton2->click();
  LeadPicture expected;
  // Oilify with 12 applied to the working copy is what the slider at 12 must show.
  expected.AssignBitmap(*dialog.LEADImage2);
  expected.Oilify(12);
  dialog.ValueTrackBar->setValue(12);  // not held: computes at once
  EXPECT_TRUE(SamePixels(dialog.LEADImage1->Bitmap(), expected.Bitmap()));
  EXPECT_EQ(dialog.ProgressBar1->value(), 100);  // fed by the preview's progress

  // OK scales the result back down, so the editor receives 750 × 500 rather than the 1500 × 1000
  // working copy.
  dialog.OkClick();
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(editor.commits, 1);
  EXPECT_EQ(editor.view.size(), QSize(750, 500));
}

TEST_F(PaintingDialog, GalleryTexturesAreTiledAt150PixelsAndChosenByTheirImageNumber) {
  // Written in the order b, C, a. The list puts a first and C last, which neither the writing
  // order nor a case-sensitive sort would give.
  WriteTexture("b.jpg", HalfTexture(300, 300));
  WriteTexture("C.jpg", Flat(50, 50, qRgb(90, 90, 90)));
  WriteTexture("a.jpg", Flat(50, 50, qRgb(30, 30, 30)));
  Open(Flat(750, 500, qRgb(128, 128, 128)));
  ASSERT_EQ(dialog.TextureList().size(), 3);
  EXPECT_TRUE(dialog.TextureList()[0].endsWith("a.jpg"));
  EXPECT_TRUE(dialog.TextureList()[2].endsWith("C.jpg"));
  // Gallery thumbnails are labels named IMAGE_ followed by a number counted from 1 in list order.
  auto* third = dialog.ScrollBox1->widget()->findChild<QLabel*>("IMAGE_3");
  ASSERT_NE(third, nullptr);
  // Thumbnails are 128 × 128 at x 14, in rows 142 pixels apart from y 19, so the third starts at 2
  // × 142 + 19 = 303.
  EXPECT_EQ(third->geometry(), QRect(14, 2 * 142 + 19, 128, 128));

  // RadioButton3 is the fill pattern: it shows the fill group instead of the value group and takes
  // the first texture.
  dialog.RadioButton3->click();
  EXPECT_TRUE(dialog.FillGroupBox->isVisible());
  EXPECT_FALSE(dialog.ValueGroupBox->isVisible());
  EXPECT_EQ(dialog.Texture(), dialog.TextureList()[0]);
  EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());

  // TextureClick takes the label's name. IMAGE_2 selects b.jpg, whose 300 × 300 picture appears
  // reduced to 150 × 150.
  dialog.TextureClick("IMAGE_2");
  EXPECT_EQ(dialog.Texture(), dialog.TextureList()[1]);
  EXPECT_EQ(dialog.LEADImage3->Bitmap().size(), QSize(150, 150));
  // Tiled: the pattern repeats every 150 pixels and is dark then light within one tile.
  const QImage& preview = dialog.LEADImage1->Bitmap();
  // A point 150 across and 300 down lies at the same offset in another tile, so its colour matches
  // only if the 150 × 150 tile repeats.
  for (int x : {10, 100, 40})
    EXPECT_EQ(qRed(preview.pixel(x, 20)), qRed(preview.pixel(x + 150, 20 + 300))) << x;
  // Within one tile, x 20 falls in the dark half and x 120 in the light half.
  EXPECT_LT(qRed(preview.pixel(20, 20)), qRed(preview.pixel(120, 20)) - 50);

  // A real mouse click on the thumbnail selects the texture just as TextureClick does.
  QTest::mouseClick(third, Qt::LeftButton);
  EXPECT_EQ(dialog.Texture(), dialog.TextureList()[2]);
  dialog.TextureClick("IMAGE_9");  // no such texture: nothing changes
  EXPECT_EQ(dialog.Texture(), dialog.TextureList()[2]);
}

TEST_F(PaintingDialog, OwnPatternIsStretchedCancelKeepsThePreviewAndABadFileIsReported) {
  WriteTexture("a.jpg", Flat(50, 50, qRgb(30, 30, 30)));
  Open(Flat(300, 200, qRgb(128, 128, 128)));
  const QString own = dir.filePath("own.jpg");
  // Half dark, half light, so stretching it shows as a dark left and a light right across the
  // whole preview.
  ASSERT_TRUE(HalfTexture(40, 40).save(own, "JPG", 95));
  editor.fileToOpen = own;
  // BitBtn1Click asks the editor for a file through OpenPictureFile and uses the picture as its
  // own pattern.
  dialog.BitBtn1Click();
  // The 300 × 200 picture has a 1500 × 1000 working copy, so x 300 lies in the left half and x
  // 1200 in the right.
  const QImage stretched = dialog.LEADImage1->Bitmap().copy();
  // Stretched over the whole picture: dark on the left half, light on the right.
  EXPECT_LT(qRed(stretched.pixel(300, 500)), qRed(stretched.pixel(1200, 500)) - 50);
  EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());

  // An empty file name changes nothing: the stretched preview stays.
  editor.fileToOpen.clear();
  dialog.BitBtn1Click();
  EXPECT_TRUE(SamePixels(dialog.LEADImage1->Bitmap(), stretched));

  // Counting starts here, so only the message about the bad file is counted.
  MessageCounter messages;
  QFile bad(dir.filePath("bad.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  // The bad file must give exactly one message naming it, and the stretched preview is kept.
  editor.fileToOpen = bad.fileName();
  dialog.BitBtn1Click();
  ASSERT_EQ(messages.messages.size(), 1);
  EXPECT_TRUE(messages.messages[0].contains("bad.jpg"));
  EXPECT_TRUE(SamePixels(dialog.LEADImage1->Bitmap(), stretched));
}

TEST_F(PaintingDialog, WithoutTexturesOneMessageAndNoFillPatternChoice) {
  MessageCounter messages;
  // No texture was written, so the textures folder is missing; the message comes while the dialog
  // opens.
  Open(Stripes(200, 100));
  ASSERT_EQ(messages.messages.size(), 1);
  EXPECT_TRUE(messages.messages[0].startsWith("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: "));
  EXPECT_TRUE(messages.messages[0].endsWith("textures/"));
  EXPECT_FALSE(dialog.RadioButton3->isEnabled());
  // Calling the handler directly gets past the disabled button, yet no fill group appears and OK
  // stays disabled.
  dialog.RadioButton3Click();
  EXPECT_FALSE(dialog.FillGroupBox->isVisible());
  EXPECT_FALSE(dialog.SaveBitBtn->isEnabled());
}

TEST_F(PaintingDialog, EnterDoesNothingBeforeAnEffectAndCancelHandsNothingBack) {
  WriteTexture("a.jpg", Flat(50, 50, qRgb(30, 30, 30)));
  Open(Stripes(200, 100));
  // Return while OK is still disabled neither closes the dialog nor commits.
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(editor.commits, 0);
  // An effect has been chosen here, yet Cancel still gives 3 and nothing is committed.
  dialog.RadioButton1->click();
  dialog.AbortBitBtn->click();
  EXPECT_EQ(dialog.result(), 3);
  EXPECT_EQ(editor.commits, 0);
}

TEST(LeadEffectsTexts, EveryRowNamesAComponentOfItsForm) {
  TLeadEffectsForm lead;
  THDVLeadEffectsForm painting;
  for (QWidget* form : std::initializer_list<QWidget*>{&lead, &painting}) {
    // Both forms are TFrameDialogs, and TextTableName names the text table each one reads.
    const TextTable& table = TextTable::Get(static_cast<TFrameDialog*>(form)->TextTableName());
    ASSERT_FALSE(table.IsEmpty());
    for (const TextTable::Row& row : table.Rows()) {
      // Keys have the form component.property. Keys without a dot are skipped, and the part before
      // the dot must name a child object of the form.
      const int dot = row.key.indexOf('.');
      if (dot < 0) continue;
      EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  // Index 2 switches to English and the forms relabel themselves at once. Index 1 restores German
  // for later tests.
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  EXPECT_EQ(painting.RadioButton5->text(), "Copper Engraving");
  EXPECT_EQ(lead.Label7->text(), "Blur/Sharpen");
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  EXPECT_EQ(painting.RadioButton2->text(), QString::fromUtf8("Ölgemälde"));
}

}  // namespace
