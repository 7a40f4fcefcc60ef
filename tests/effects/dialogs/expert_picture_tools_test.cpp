// The radial stretch, the histogram with its value lists, and the automatic straightening with
// its warning: their controls, what they hand back to the editor and what they leave alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "support/TestScreen.h"
#include "support/DialogTestScope.h"
#include "support/FormTexts.h"

#include "app/AppContext.h"
#include "effects/dialogs/fAutoGeraderichten.h"
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fHistogrammData.h"
#include "effects/dialogs/fRadialStretch.h"
#include "platform/imaging/ExpertKernels.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/HistogramBox.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

// The forms of this program are tried on the desktop of the real-window checks.
const TestDesktopScreen kTestDesktopScreen{1600, 1000};

namespace {

// A diagonal gradient crossed by 3-pixel white vertical lines every 40 pixels from x = 10, so
// stretches and straightening have edges to move.
QImage Photo(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(200, 80, 40));
  g.setColorAt(1, QColor(30, 90, 200));
  p.fillRect(img.rect(), g);
  p.setPen(QPen(Qt::white, 3));
  for (int x = 10; x < w; x += 40) p.drawLine(x, 0, x, h);
  return img;
}

// Total of all 256 bins, which is the number of pixels the histogram counted.
int64_t Sum(const std::array<int64_t, 256>& counts) {
  int64_t n = 0;
  for (int64_t c : counts) n += c;
  return n;
}

// Brings every picture to one format before comparing, so that only the pixels decide whether two
// pictures are equal.
QImage Rgb32(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// Context, language, messages and a folder of the test's own, for every dialog here.
class PictureToolTest : public ::testing::Test {
 protected:
  // ProgramDir points into the test's folder, so files the forms look up relative to it, such as
  // mdist_expert/, are found or missed under the test's control.
  void SetUp() override {
    AppContext().LanguageIndex = 2;
    AppContext().ProgramDir = dir.path() + "/";
    AppContext().ExeName = "BrivonaStudio";
  }
  // saved_ is a member initializer, so it holds the context as it was before SetUp changed it; the
  // whole context is restored here.
  void TearDown() override { AppContext() = saved_; }
  // The path is returned even when saving fails; the failure is already recorded by the EXPECT.
  QString Write(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(SavePictureByExtension(img, path));
    return path;
  }
  // Checks that the keys of the form's own text table name components the form has.
  static void ExpectTableNamesComponents(TFrameDialog& form) {
    ::ExpectTableNamesComponents(form, form.TextTableName());
  }

  TAppContext saved_ = AppContext();
  DialogTestScope scope{2};
  QTemporaryDir& dir = scope.dir;
  QStringList& messages = scope.messages;
};

// ---------------------------------------------------------------------------------------------
// Radial stretch

class RadialStretchTest : public PictureToolTest {
 protected:
  void SetUp() override {
    PictureToolTest::SetUp();
    // A new form for each test; TearDown destroys it before the context is restored.
    form = std::make_unique<TRadialStretchForm>();
  }
  void TearDown() override {
    form.reset();
    PictureToolTest::TearDown();
  }
  // loaded keeps an RGB32 copy of what the form should show; FormActivate is called by hand after
  // show().
  void Show(const QImage& picture) {
    loaded = Rgb32(picture);
    form->SourceFileName = Write("Assign.png", picture);
    form->ResultFileName = dir.filePath("result.jpg");
    form->show();
    form->FormActivate();
  }
  // Edits and bars are numbered from 1 here, four per channel in the order a, b, c, d: 1 to 4 red,
  // 5 to 8 green, 9 to 12 blue.
  QString Edit(int n) const { return form->Edits[size_t(n - 1)]->text(); }
  QSlider* Bar(int n) const { return form->TrackBars[size_t(n - 1)]; }
  QImage Picture() const { return Rgb32(form->ImageEnView1->Bitmap()); }
  QImage Preview() const { return Rgb32(form->ImageEnView2->Bitmap()); }

  std::unique_ptr<TRadialStretchForm> form;
  QImage loaded;
};

TEST_F(RadialStretchTest, ShowingLoadsThePictureAndASmallPreviewWithOnlyZoomEnabled) {
  Show(Photo(600, 400));
  EXPECT_EQ(Picture(), loaded);
  EXPECT_EQ(form->ImageEnView2->Bitmap().size(), QSize(150, 100));
  // The start values leave the picture as it is: d is 1 by the rule d = 1 - a - b - c.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(Edit(n), n % 4 == 0 ? "1" : "0") << n;
  // The preview is a smooth scale of the picture to a quarter of 600 x 400.
  EXPECT_EQ(Preview(), Rgb32(loaded.scaled(150, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  EXPECT_FALSE(form->HelpAdvPanel->isHidden());
  EXPECT_FALSE(form->AnwendenBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->ModePanel->isHidden());
  EXPECT_EQ(form->ImageEnView1->y(), 0);
  EXPECT_EQ(form->ImageEnView1->Proc().UndoLimit(), 5);
  EXPECT_EQ(form->ImageEnView1->BackColor(), TColor(0xF0F0F0u));
  EXPECT_EQ(form->Label1->text(), QString::number(form->ZoomTrackBar->value()) + "%");
  // The preview floats over the view's top right corner.
  const QRect view = form->ImageEnView1->geometry(), panel = form->HelpAdvPanel->geometry();
  EXPECT_EQ(panel.top(), view.top() + 10);
  EXPECT_EQ(panel.right(), view.right() - 10);
  EXPECT_LE(panel.width(), form->ImageEnView2->width() + 20);
  EXPECT_LE(panel.height(), form->ImageEnView2->height() + 80);
  for (int n = 1; n <= 12; ++n) {
    // Bars hold coefficients times 1000, so the range -1000..1000 is -1 to 1, and a bar value of
    // 200 reads "0.2".
    EXPECT_EQ(Bar(n)->minimum(), -1000);
    EXPECT_EQ(Bar(n)->maximum(), 1000);
    EXPECT_EQ(Bar(n)->tickInterval(), 50);
  }
  EXPECT_EQ(form->CheckBox1->text(), "\"d\" is automatic");
  ExpectTableNamesComponents(*form);
}

TEST_F(RadialStretchTest, AutomaticDAndRedGreenBlueFollowRedWithOnePreview) {
  Show(Photo(300, 200));
  const QImage unchanged = Preview();
  // With a = 0.2 and b = c = 0, automatic d gives 1 - 0.2 = 0.8.
  Bar(1)->setValue(200);
  EXPECT_EQ(Edit(1), "0.2");
  EXPECT_EQ(Edit(4), "0.8");
  // R=G=B: green and blue follow red, their boxes stay disabled.
  EXPECT_EQ(Edit(5), "0.2");
  EXPECT_EQ(Edit(8), "0.8");
  EXPECT_EQ(Edit(9), "0.2");
  EXPECT_EQ(Edit(12), "0.8");
  EXPECT_FALSE(form->GroupBox2->isEnabled());
  EXPECT_FALSE(form->GroupBox3->isEnabled());
  EXPECT_TRUE(form->AnwendenBitBtn->isEnabled());
  // The twelve coefficients come in the same order as the edits: a, b, c, d for red, then green,
  // then blue.
  EXPECT_EQ(form->Coefficients(), (std::array<double, 12>{0.2, 0, 0, 0.8, 0.2, 0, 0, 0.8, 0.2, 0, 0, 0.8}));
  // The preview is the stretch applied to the unchanged preview copy, not a scaled version of the
  // full picture.
  EXPECT_EQ(Preview(), Rgb32(RadialStretchImage(unchanged, form->Coefficients())));

  // Unchecked, each channel has its own values.
  form->CheckBox2->click();
  EXPECT_TRUE(form->GroupBox2->isEnabled());
  EXPECT_TRUE(form->GroupBox3->isEnabled());
  Bar(6)->setValue(-100);
  EXPECT_EQ(Edit(6), "-0.1");
  EXPECT_EQ(Edit(8), "0.9");
  EXPECT_EQ(Edit(2), "0");
  EXPECT_EQ(Edit(4), "0.8");
  // Without automatic d, d is a value of its own.
  form->CheckBox1->click();
  // Without automatic d, blue d is taken from its own bar (700 gives 0.7) and blue a stays 0.2.
  Bar(12)->setValue(700);
  EXPECT_EQ(Edit(12), "0.7");
  EXPECT_EQ(Edit(9), "0.2");

  // Previews are never cumulative: back at the identity the preview is the unchanged copy.
  form->CheckBox1->click();
  form->CheckBox2->click();
  Bar(1)->setValue(0);
  EXPECT_EQ(Edit(4), "1");
  EXPECT_EQ(Edit(8), "1");
  EXPECT_EQ(Preview(), unchanged);
}

TEST_F(RadialStretchTest, CoefficientTextsReadWithPointOrComma) {
  // Comma and point both work as the decimal mark and spaces are trimmed; empty, non-numeric or
  // doubly dotted text reads as 0.
  const std::pair<const char*, double> cases[] = {
      {"0.25", 0.25}, {"0,25", 0.25}, {"-1.5", -1.5}, {" 1 ", 1.0}, {"", 0.0}, {"abc", 0.0}, {"1.2.3", 0.0}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(TRadialStretchForm::CoefficientValue(text), value) << text;
  // A typed value is what "Anwenden" uses.
  Show(Photo(120, 80));
  // Edits[3] is red d; Coefficients() reads the typed text, not the bar.
  form->Edits[3]->setText("0,5");
  EXPECT_DOUBLE_EQ(form->Coefficients()[3], 0.5);
}

TEST_F(RadialStretchTest, ApplicationsAccumulateAndFiveCanBeUndone) {
  Show(Photo(240, 160));
  // Applying changes the picture itself, hides the preview panel and enables Save and Undo.
  Bar(1)->setValue(150);
  form->AnwendenBitBtn->click();
  const QImage once = Picture();
  EXPECT_NE(once, loaded);
  EXPECT_TRUE(form->HelpAdvPanel->isHidden());
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->UndoBitBtn->isEnabled());
  form->AnwendenBitBtn->click();
  EXPECT_NE(Picture(), once);
  form->UndoBitBtn->click();
  EXPECT_EQ(Picture(), once);
  EXPECT_FALSE(form->HelpAdvPanel->isHidden());
  form->UndoBitBtn->click();
  EXPECT_EQ(Picture(), loaded);
  EXPECT_FALSE(form->UndoBitBtn->isEnabled());

  // Six applications against an undo limit of 5; the loop is capped at 10 so a button that never
  // disables cannot hang the test.
  for (int i = 0; i < 6; ++i) form->AnwendenBitBtn->click();
  int undone = 0;
  while (form->UndoBitBtn->isEnabled() && undone < 10) {
    form->UndoBitBtn->click();
    ++undone;
  }
  EXPECT_EQ(undone, 5);
  EXPECT_NE(Picture(), loaded);  // the first application stays
}

TEST_F(RadialStretchTest, OkSavesTheStretchedPictureAndCancelHandsNothingBack) {
  Show(Photo(240, 160));
  // Red a = -0.2 gives d = 1 + 0.2 = 1.2, beyond the bar's end.
  Bar(1)->setValue(-200);
  form->AnwendenBitBtn->click();
  const QImage stretched = Picture();
  // Cleared first, so only Save can set it.
  AppContext().ExpertResultReady = false;
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);
  const QImage result(form->ResultFileName);
  ASSERT_EQ(result.size(), stretched.size());
  // The result is a JPEG, so a grey difference of up to 12 levels is allowed at the centre pixel.
  EXPECT_LE(std::abs(qGray(result.pixel(120, 80)) - qGray(stretched.pixel(120, 80))), 12);

  // The next show keeps the values and shows them on the preview at once; Cancel clears the flag.
  QFile::remove(form->ResultFileName);
  Show(Photo(240, 160));
  EXPECT_EQ(Bar(1)->value(), -200);
  EXPECT_EQ(Edit(4), "1.2");  // by the rule, though its bar stops at 1
  EXPECT_EQ(Bar(4)->value(), 1000);
  // On the new show the preview already carries the kept values, so it differs from a plain scaled
  // copy of the picture.
  EXPECT_NE(Preview(), Rgb32(form->ImageEnView1->Bitmap().scaled(150, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  // Save waits for an application on this showing.
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  Bar(1)->setValue(-150);
  form->AnwendenBitBtn->click();
  form->AbortBtn->click();
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  EXPECT_FALSE(QFile::exists(form->ResultFileName));
}

TEST_F(RadialStretchTest, DemoGridIsShownButNeverHandedBack) {
  // No grid installed: a message, the picture stays.
  Show(Photo(200, 100));
  // Without mdist_expert/testgrid.bmp under ProgramDir, Button1 gives one message naming the
  // folder and leaves the picture alone.
  form->Button1->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("mdist_expert/"));
  EXPECT_EQ(Picture(), loaded);
  EXPECT_FALSE(form->DemoGridShown());

  QImage grid(160, 120, QImage::Format_RGB32);
  grid.fill(Qt::white);
  QPainter(&grid).fillRect(0, 60, 160, 2, Qt::black);
  QDir().mkpath(dir.filePath("mdist_expert"));
  Write("mdist_expert/testgrid.bmp", grid);
  const QString source = form->SourceFileName;
  form->Button1->click();
  EXPECT_TRUE(form->DemoGridShown());
  EXPECT_EQ(Picture(), grid);
  EXPECT_EQ(form->ImageEnView1->Zoom(), 100);
  // The preview keeps the grid's proportions at width 150: 120 * 150 / 160 = 112.5, which gives
  // 112.
  EXPECT_EQ(form->ImageEnView2->Bitmap().size(), QSize(150, 112));
  Bar(1)->setValue(300);
  form->AnwendenBitBtn->click();
  EXPECT_NE(Picture(), grid);
  // While the grid is shown, Save stays disabled, Return does not close the form, the source file
  // name is kept and no result file is written.
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->SourceFileName, source);
  EXPECT_FALSE(QFile::exists(form->ResultFileName));
  form->AbortBtn->click();
}

// ---------------------------------------------------------------------------------------------
// Histogram

class HistogramTest : public PictureToolTest {
 protected:
  void SetUp() override {
    PictureToolTest::SetUp();
    form = std::make_unique<THistogrammForm>();
    // Replaces the modal run of the value window: it shows the window, copies the lines of its
    // four lists into listed, closes it and returns 2, which is also what it returns when the
    // dialog is not a TShowValuesForm.
    form->ShowModal = [this](QDialog* dialog) {
      auto* values = qobject_cast<TShowValuesForm*>(dialog);
      EXPECT_NE(values, nullptr);
      if (!values) return 2;
      values->show();
      QListWidget* lists[] = {values->ListBox1, values->ListBox2, values->ListBox3, values->ListBox4};
      QList<QStringList> shown;
      for (QListWidget* list : lists) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        shown << lines;
      }
      listed << shown;
      values->close();
      return 2;
    };
  }
  void TearDown() override {
    form.reset();
    PictureToolTest::TearDown();
  }
  void Show(const QImage& picture) {
    form->SourceFileName = Write("Assign.png", picture);
    form->show();
    form->FormActivate();
  }

  std::unique_ptr<THistogrammForm> form;
  QList<QList<QStringList>> listed;  // per opening: grey, red, green, blue lines
};

TEST_F(HistogramTest, WholePictureThenTheSelectedRectangleOnly) {
  // 60 x 40 pixels, the left half black and the right half pure red, so 1200 pixels of each.
  QImage picture(60, 40, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 0));
  QPainter(&picture).fillRect(30, 0, 30, 40, QColor(255, 0, 0));
  Show(picture);
  EXPECT_TRUE(form->RectangleShape->isChecked());
  EXPECT_EQ(form->ImageEnView1->MouseInteraction(), MouseInteract::miSelect);
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->AbortBtn->isHidden());
  for (THistogramBox* box : form->Boxes()) EXPECT_EQ(box->size(), QSize(332, 80));
  EXPECT_EQ(Sum(form->HistogramBoxGray->Counts()), 2400);
  EXPECT_EQ(form->HistogramBoxRed->Counts()[255], 1200);
  EXPECT_EQ(form->HistogramBoxRed->Counts()[0], 1200);
  EXPECT_EQ(Sum(form->HistogramBoxHue->Counts()), 1200);  // black has no hue

  // A 10 x 10 rectangle across the border: 100 pixels in every list, half of them red.
  form->ImageEnView1->SelectRect(QRect(25, 5, 10, 10));
  for (THistogramBox* box : {form->HistogramBoxGray, form->HistogramBoxRed, form->HistogramBoxGreen,
                             form->HistogramBoxBlue})
    EXPECT_EQ(Sum(box->Counts()), 100);
  // The rectangle spans x = 25 to 34 across the border at 30: five red columns of ten pixels each.
  EXPECT_EQ(form->HistogramBoxRed->Counts()[255], 50);

  // The value window, opened twice: 256 lines per list, level -> count.
  form->Button1->click();
  form->Button1->click();
  ASSERT_EQ(listed.size(), 2);
  for (const QList<QStringList>& lists : listed) {
    ASSERT_EQ(lists.size(), 4);
    for (const QStringList& lines : lists) EXPECT_EQ(lines.size(), 256);
    EXPECT_EQ(lists[1].first(), "0 -> 50");    // red 0
    EXPECT_EQ(lists[1].last(), "255 -> 50");   // red 255
    EXPECT_EQ(lists[2].first(), "0 -> 100");   // green
    // Level 76 matches 255 × 0.299, the red weight of the usual luma formula.
    EXPECT_EQ(lists[0].at(76), "76 -> 50");    // grey of pure red
  }
}

TEST_F(HistogramTest, SelectionToolsAndOkChangesNothing) {
  Show(Photo(120, 90));
  // The rectangle tool comes last, so the form ends in its default interaction.
  const std::pair<QToolButton*, MouseInteract> tools[] = {{form->EllipseShape, MouseInteract::miSelectCircle},
                                                          {form->PolygonShape, MouseInteract::miSelectPolygon},
                                                          {form->RectangleShape, MouseInteract::miSelect}};
  for (const auto& [button, interaction] : tools) {
    button->click();
    EXPECT_EQ(form->ImageEnView1->MouseInteraction(), interaction);
    EXPECT_FALSE(button->toolTip().isEmpty());
  }
  EXPECT_EQ(form->RectangleShape->toolTip(), "Rectangle Select Tool: Select a rectangular area");

  // The flag is set beforehand: Return and Save both close with result 2 and clear it, and no JPEG
  // is written, because the histogram hands nothing back.
  AppContext().ExpertResultReady = true;
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  Show(Photo(120, 90));
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.jpg"}).isEmpty());
  ExpectTableNamesComponents(*form);
  // The value window is checked on its own too, without the histogram opening it.
  TShowValuesForm values;
  ExpectTableNamesComponents(values);
}

// ---------------------------------------------------------------------------------------------
// Straightening and its warning

class StraighteningTest : public PictureToolTest {
 protected:
  void SetUp() override {
    PictureToolTest::SetUp();
    form = std::make_unique<TAutoGeraderichtenForm>();
  }
  void TearDown() override {
    form.reset();
    PictureToolTest::TearDown();
  }
  void Show(const QImage& picture) {
    form->SourceFileName = Write("Assign.png", picture);
    form->ResultFileName = dir.filePath("result.jpg");
    form->show();
  }

  std::unique_ptr<TAutoGeraderichtenForm> form;
};

// A document on a dark table, its edges turned by `tilt` degrees clockwise on screen.
QImage TiltedPage(int w, int h, double tilt) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(50, 45, 40));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(w / 2.0, h / 2.0);
  p.rotate(tilt);
  p.fillRect(QRectF(-w * 0.35, -h * 0.35, w * 0.7, h * 0.7), QColor(245, 245, 240));
  p.end();
  return img;
}

TEST_F(StraighteningTest, PreselectsOnePercentInAndMeasuresAtMostFiveHundredWide) {
  Show(Photo(2000, 1000));
  // 1 % in from each side: 20 and 10 pixels, so the bottom right is 2000 - 20 - 1 = 1979 and 1000
  // - 10 - 1 = 989.
  EXPECT_EQ(form->ImageEnView1->SelectionBounds(), QRect(QPoint(20, 10), QPoint(1979, 989)));
  EXPECT_EQ(form->ImageEnView1->MouseInteraction(), MouseInteract::miSelect);
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->RotationLabel->text().isEmpty());
  // Enter before "Start" hands nothing back.
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(QFile::exists(form->ResultFileName));
  form->StartBitBtn->click();
  EXPECT_EQ(form->LastResampleWidth(), 500);
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->RotationLabel->text().startsWith("Rotation in degrees: "));
  EXPECT_TRUE(form->RotationLabel->text().endsWith(QStringLiteral("°")));

  // The width used is the larger side of the area, capped at 500: 300 x 120 gives 300, 80 x 450
  // gives 450, 1960 x 980 gives 500.
  const std::pair<QRect, int> widths[] = {{QRect(0, 0, 300, 120), 300}, {QRect(0, 0, 80, 450), 450},
                                          {QRect(0, 0, 1960, 980), 500}};
  for (const auto& [area, width] : widths) EXPECT_EQ(TAutoGeraderichtenForm::ResampleWidth(area), width);
  // The 1 % inset is rounded: 1.5 of 150 becomes 2 (right edge 150 - 2 - 1 = 147), and 0.49 of 49
  // becomes 0 (bottom 48).
  EXPECT_EQ(TAutoGeraderichtenForm::InsetSelection(150, 49), QRect(QPoint(2, 0), QPoint(147, 48)));
  ExpectTableNamesComponents(*form);
}

TEST_F(StraighteningTest, StartTurnsTheRightPictureOnlyAndOkHandsItBack) {
  const QImage page = TiltedPage(900, 600, 3.0);
  Show(page);
  // An ellipse around the page's top edge: measured over its bounding rectangle.
  const QRect box(200, 60, 500, 200);
  form->ImageEnView1->SelectEllipse(box);
  form->StartBitBtn->click();
  EXPECT_EQ(form->ImageEnView1->SelectionBounds(), box);
  // The box's top-left corner lies outside the ellipse, so a full mask value there shows the
  // selection became the rectangle.
  EXPECT_EQ(form->ImageEnView1->SelectionMask().constScanLine(box.top())[box.left()], 255);
  EXPECT_NEAR(form->LastAngle(), 3.0, 0.2);
  // Start leaves the source view untouched; the straightened picture appears in the second view,
  // cropped narrower than 900, with a measured skew near 0.
  EXPECT_EQ(Rgb32(form->ImageEnView1->Bitmap()), page);
  const QImage straight = form->ImageEnView2->Bitmap();
  EXPECT_LT(straight.width(), 900);
  EXPECT_NEAR(SkewAngle(straight, 500), 0.0, 0.2);

  AppContext().ExpertResultReady = false;
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);
  QFile result(form->ResultFileName);
  ASSERT_TRUE(result.open(QIODevice::ReadOnly));
  EXPECT_TRUE(result.read(3).startsWith("\xFF\xD8\xFF"));
  EXPECT_EQ(QImage(form->ResultFileName).size(), straight.size());

  // The next show starts afresh; Cancel clears the flag and writes nothing.
  QFile::remove(form->ResultFileName);
  Show(page);
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  // The new show starts afresh: the second view holds the page at full size again, and Save is
  // disabled.
  EXPECT_EQ(form->ImageEnView2->Bitmap().size(), page.size());
  form->AbortBitBtn->click();
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  EXPECT_FALSE(QFile::exists(form->ResultFileName));
}

TEST_F(StraighteningTest, UnreadableSourceIsNamedAndCannotBeStarted) {
  // A file with text in it under a JPEG name: show() reports it once by file name, and neither
  // Start nor Save can be used.
  QFile broken(dir.filePath("Assign.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  form->SourceFileName = broken.fileName();
  form->ResultFileName = dir.filePath("result.jpg");
  form->show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("Assign.jpg"));
  EXPECT_FALSE(form->StartBitBtn->isEnabled());
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
}

TEST_F(PictureToolTest, WarningNeedsTheTickAndOnlyItsButtonsOrEscCloseIt) {
  TAbsicherungAutoGeradeForm warning;
  ExpectTableNamesComponents(warning);
  warning.show();
  EXPECT_FALSE(warning.CheckBox1->isChecked());
  EXPECT_FALSE(warning.DeleteBtBtn->isEnabled());
  EXPECT_EQ(warning.Label2->text(),
            "Automatic straightening does NOT work for houses, buildings, landscapes, people etc.");

  // Closing from the title bar is refused, and so are DeleteBtBtnClick and Return without the
  // tick; only Escape closes, with result 3.
  warning.close();  // the title bar
  EXPECT_TRUE(warning.isVisible());
  warning.DeleteBtBtnClick();
  EXPECT_TRUE(warning.isVisible());
  QTest::keyClick(&warning, Qt::Key_Return);
  EXPECT_TRUE(warning.isVisible());
  QTest::keyClick(&warning, Qt::Key_Escape);
  EXPECT_FALSE(warning.isVisible());
  EXPECT_EQ(warning.result(), 3);

  // Abort also gives result 3 and clears the flag that was set before.
  AppContext().ExpertResultReady = true;
  warning.show();
  warning.AbortBitBtn->click();
  EXPECT_EQ(warning.result(), 3);
  EXPECT_FALSE(AppContext().ExpertResultReady);

  warning.show();
  warning.CheckBox1->click();
  EXPECT_TRUE(warning.DeleteBtBtn->isEnabled());
  warning.DeleteBtBtn->click();
  EXPECT_EQ(warning.result(), 1);
  // The tick stays for the next use.
  warning.show();
  EXPECT_TRUE(warning.CheckBox1->isChecked());
  EXPECT_TRUE(warning.DeleteBtBtn->isEnabled());
  warning.DeleteBtBtn->click();
  EXPECT_EQ(warning.result(), 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Expert windows made smaller than maximised

// The user makes the window smaller than the screen (the sizes of the report on a 1600 x 1000
// desktop): every control of the tool panel and the bottom bar stays inside the window, at the
// automatic scale of that desktop (123 %) and at the ends of the offered scales.
TEST_F(PictureToolTest, ExpertWindowsMadeSmallerKeepEveryControlInside) {
  // One source picture serves both forms; each case gives the form to build and the window size to
  // set after leaving the maximised state.
  const QString source = Write("Assign.png", Photo(400, 300));
  const struct {
    const char* name;
    std::function<std::unique_ptr<TExpertFrame>()> make;
    QSize size;
  } cases[] = {
      {"histogram", [] { return std::make_unique<THistogrammForm>(); }, {1000, 700}},
      {"radial stretch", [] { return std::make_unique<TRadialStretchForm>(); }, {1100, 760}},
  };
  // 123 is the automatic scale of this desktop, and 100 and 200 are the ends of the offered
  // scales; the frame source is replaced for each scale before the forms are built.
  for (const int percent : {100, 123, 200}) {
    DialogFrameValues values;
    values.ScalePercent = percent;
    SetDialogFrameSource([values] { return values; });
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << percent << " %");
      const std::unique_ptr<TExpertFrame> form = c.make();
      form->SourceFileName = source;
      form->show();
      form->FormActivate();
      QApplication::processEvents();
      form->showNormal();
      form->resize(c.size);
      QApplication::processEvents();
      // Undo, the progress bar and the like come and go: they must fit when they come.
      for (QWidget* w : form->EffectsPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
      const QRect window = form->rect();
      EXPECT_LE(form->width(), form->screen()->availableGeometry().width());
      EXPECT_LE(form->height(), form->screen()->availableGeometry().height());
      for (const QWidget* w : form->findChildren<QWidget*>()) {
        // CDROMBitBtn is left out of the check; each other visible control is mapped to window
        // coordinates and has to lie wholly inside the window.
        if (!w->isVisibleTo(form.get()) || w == form->CDROMBitBtn) continue;
        const QRect at(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.contains(at)) << w->objectName().toStdString() << " at " << at.y() << ".." << at.bottom()
                                         << " in " << form->width() << "x" << form->height();
      }
      form->CancelClick();
    }
  }
  // Cleared so the tests that follow get the default frame values again.
  SetDialogFrameSource(nullptr);
}
