/*
 * Checks the watermark tool: the rules for placing a mark at one of seven spots, for reading a
 * bounded whole number from a field and for stamping one image onto another cut to its bounds,
 * then the form itself. A fixture fakes the editor's rows with callbacks. It writes the shown
 * picture as Assign.bmp and JPEG or half-transparent PNG marks into a temporary folder. Each form
 * test first calls Show, which loads that picture as DestImage, before it chooses a mark. Messages
 * the form would show are collected in asked, so a test counts them to see whether a preview was
 * refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/compose/fWasserzeichen.h"

namespace {

TEST(WatermarkRules, SevenPositions) {
  // A 101x75 mark on a 1000x800 picture with margin 10: the right spot is 1000-101-10 = 889 and
  // the bottom 800-75-10 = 715; the centre's halves 449.5 and 362.5 are expected as 450 and 363.
  const QSize picture(1000, 800), mark(101, 75);
  // Positions 1 to 7 in order: top-left, top-right, bottom-left, bottom-right, centre, top centre,
  // bottom centre.
  const QPoint expected[] = {{10, 10}, {889, 10}, {10, 715}, {889, 715}, {450, 363}, {450, 10}, {450, 715}};
  for (int position = 1; position <= 7; ++position)
    EXPECT_EQ(WatermarkPosition(position, picture, mark, 10), expected[position - 1]) << position;
  EXPECT_EQ(WatermarkPosition(4, picture, mark, 0), QPoint(899, 725));  // flush with the corner
  // Nothing is clamped: a margin of 500 on a 300x200 picture gives 300-101-500 = -301 and
  // 200-75-500 = -375, so the mark may start outside the picture.
  EXPECT_EQ(WatermarkPosition(4, QSize(300, 200), mark, 500), QPoint(-301, -375));
}

TEST(WatermarkRules, NumbersOfTheFields) {
  // Each case holds the text, the inclusive bounds and whether it must parse; empty, non-numeric,
  // below the range and one past the top all fail.
  const struct { const char* text; int min, max; bool ok; } cases[] = {
      {"0", 1, 3600, false},  {"-5", 1, 3600, false}, {"abc", 1, 3600, false}, {"3601", 1, 3600, false},
      {"3600", 1, 3600, true}, {"1", 1, 3600, true},  {"", 1, 3600, false},    {"501", 0, 500, false},
      {"0", 0, 500, true},     {"500", 0, 500, true}};
  for (const auto& c : cases) {
    // The output is compared only when parsing succeeds; after a failure its value is not looked
    // at.
    int value = -1;
    EXPECT_EQ(ParseWatermarkNumber(c.text, c.min, c.max, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, QString(c.text).toInt());
    }
  }
}

TEST(WatermarkRules, StampIsCutToThePicture) {
  QImage picture = MakeSolid(50, 40, qRgb(0, 0, 0));
  const QImage mark = MakeSolid(30, 30, qRgb(255, 255, 255));
  // A 30x30 white mark at (35, -10) on a 50x40 picture keeps only x 35..49 and y 0..19, hence the
  // 15x20 box, and the picture keeps its size.
  StampWatermark(picture, mark, QPoint(35, -10), false);
  EXPECT_EQ(picture.size(), QSize(50, 40));
  EXPECT_EQ(ColourBox(picture, Qt::white), QRect(35, 0, 15, 20));
  // With transparency: half-transparent red over black.
  QImage base = MakeSolid(10, 10, qRgb(0, 0, 0));
  QImage half(4, 4, QImage::Format_ARGB32);
  half.fill(qRgba(255, 0, 0, 128));
  // With transparency on, a 4x4 mark at (-2, -2) covers only pixels 0..1; alpha 128 over black
  // gives red near 128, and (2, 2) stays black.
  StampWatermark(base, half, QPoint(-2, -2), true);
  EXPECT_NEAR(qRed(base.pixel(0, 0)), 128, 2);
  EXPECT_EQ(base.pixel(2, 2), qRgb(0, 0, 0));
}

class WatermarkFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // WorkDir ends in a slash because the tests append file names to it directly.
    form.WorkDir = dir.path() + "/work/";
    QDir().mkpath(form.WorkDir);
    // The picture on show, written by the editor.
    ASSERT_EQ(SaveImageFile(MakeSolid(1000, 800, qRgb(0, 0, 0)), dir.filePath("Assign.bmp"), 6, 32, -1), 1);
    // Three rows of different sizes and colours, so a test can tell which row a preview came from;
    // SpinEdit1 then runs from 0 to 2.
    rows = {MakeSolid(1000, 800, qRgb(0, 0, 0)), MakeSolid(600, 400, qRgb(0, 0, 255)), MakeSolid(300, 300, qRgb(0, 255, 0))};
    form.Editor.RowCount = [this] { return int(rows.size()); };
    form.Editor.CurrentRow = [] { return 0; };
    form.Editor.RowPicture = [this](int row) {
      // Counted so a test can prove that a row switch fetches the row's picture once.
      ++rowReads;
      return rows.value(row);
    };
    form.Editor.LoadIntoView = [this](const QString& file) {
      // Records each file handed to the view, so a test sees whether the picture on show was
      // replaced.
      loaded << file;
      return true;
    };
  }
  QString WriteJpegMark(int w, int h) {
    const QString file = dir.filePath("mark.jpg");
    // White at quality 95; the tests still compare with a tolerance of 40 because JPEG shifts
    // colours.
    EXPECT_TRUE(SaveJpegFile(MakeSolid(w, h, qRgb(255, 255, 255)), file, 95));
    return file;
  }
  QString WritePngMark() {
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(qRgba(255, 0, 0, 255));
    for (int y = 0; y < 20; ++y)
      for (int x = 20; x < 40; ++x) png.setPixel(x, y, qRgba(255, 0, 0, 0));
    const QString file = dir.filePath("mark.png");
    EXPECT_TRUE(SavePngFile(png, file, true));
    return file;
  }
  // The batch route's start: the picture on show becomes DestImage, then the form is shown.
  void Show() {
    ASSERT_TRUE(form.LoadDestImage());
    form.show();
  }

  DialogTestScope scope{2};
  QTemporaryDir& dir = scope.dir;  // also the settings folder
  QStringList& asked = scope.messages;
  TWasserzeichenForm form;
  QList<QImage> rows;
  QStringList loaded;
  int rowReads = 0;
};

TEST_F(WatermarkFormTest, JpegWatermarkIsScaledAndPlaced) {
  // Each text-table key with a dot names a child object before the dot, and each such object must
  // exist on the form.
  for (const TextTable::Row& row : TextTable::Get("fWasserzeichen").Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot >= 0) {
      EXPECT_NE(form.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  Show();
  EXPECT_EQ(form.windowTitle(), "Watermark");
  EXPECT_FALSE(form.VorschauBitBtn->isEnabled());
  EXPECT_FALSE(form.SaveBitBtn->isEnabled());
  EXPECT_TRUE(form.SpinEdit1->isVisibleTo(&form));
  EXPECT_EQ(form.SpinEdit1->maximum(), 2);
  // Width 101 scales a 404x300 mark to 101x75 (300*101/404 = 75); RadioButton5 is the centre,
  // giving the box at (450, 363).
  form.Edit1->setText("101");
  form.RadioButton5->setChecked(true);
  ASSERT_TRUE(form.ChooseWatermark(WriteJpegMark(404, 300)));
  EXPECT_FALSE(form.PngWatermark);
  EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();
  EXPECT_EQ(form.TempBitmap().size(), QSize(101, 75));
  EXPECT_TRUE(QFileInfo::exists(form.WorkDir + "Wasserzeichen.jpg"));
  EXPECT_TRUE(QFileInfo::exists(form.WorkDir + "Wasserzeichen_Small.jpg"));
  const QImage dest = form.DestBitmap();
  EXPECT_EQ(dest.size(), QSize(1000, 800));
  EXPECT_EQ(ColourBox(dest, Qt::white, 40), QRect(450, 363, 101, 75));
  EXPECT_TRUE(form.SaveBitBtn->isEnabled());
  EXPECT_TRUE(form.SpinEdit1->isEnabled());

  // A radio button runs the preview again, from a fresh load of the picture.
  form.RadioButton4->click();
  // The box is exactly the bottom-right one with no white left at the centre, which shows that the
  // preview starts again from the unstamped picture.
  EXPECT_EQ(ColourBox(form.DestBitmap(), Qt::white, 40), QRect(889, 715, 101, 75));

  // The batch route's stamp for one picture: written as "Assign.bmp", loaded into the view.
  ASSERT_TRUE(form.ApplyWatermarkToEditor());
  ASSERT_EQ(loaded, QStringList{dir.filePath("Assign.bmp")});
  const QImage written = LoadImageFile(dir.filePath("Assign.bmp")).image;
  EXPECT_EQ(ColourBox(written, Qt::white, 40), QRect(889, 715, 101, 75));
  form.close();
}

TEST_F(WatermarkFormTest, InvalidNumbersStopThePreview) {
  Show();
  ASSERT_TRUE(form.ChooseWatermark(WriteJpegMark(400, 300)));
  const QImage before = form.DestBitmap();
  // Each invalid width is refused with exactly one message.
  for (const char* size : {"0", "-5", "abc", "3601"}) {
    asked.clear();
    form.Edit1->setText(size);
    form.VorschauBitBtn->click();
    ASSERT_EQ(asked.size(), 1) << size;
    EXPECT_EQ(asked[0], "The entered number is not valid!");
  }
  form.Edit1->setText("100");
  // 501 is one past the margin's upper bound of 500.
  form.MarginEdit->setText("501");
  asked.clear();
  QTest::keyClick(form.MarginEdit, Qt::Key_Return);  // Enter in the field runs the preview
  EXPECT_EQ(asked.size(), 1);
  // A refused preview leaves the picture stamped before as it was.
  EXPECT_EQ(form.DestBitmap(), before);
  form.MarginEdit->setText("0");
  form.Edit1->setText("3600");
  asked.clear();
  form.VorschauBitBtn->click();
  EXPECT_TRUE(asked.isEmpty());
  // 3600 is the width's upper bound; 300*3600/400 = 2700.
  EXPECT_EQ(form.TempBitmap().size(), QSize(3600, 2700));
  // Larger than the picture: it covers it all, and nothing beyond.
  EXPECT_EQ(form.DestBitmap().size(), QSize(1000, 800));
  EXPECT_EQ(ColourBox(form.DestBitmap(), Qt::white, 40), QRect(0, 0, 1000, 800));
  form.close();
}

TEST_F(WatermarkFormTest, PngWatermarkKeepsItsSizeAndTransparency) {
  Show();
  // This field is hidden for a PNG, so "abc" raises no message: a PNG mark keeps its own size.
  form.Edit1->setText("abc");  // hidden for a PNG: it does not count
  form.MarginEdit->setText("10");
  form.RadioButton1->setChecked(true);
  ASSERT_TRUE(form.ChooseWatermark(WritePngMark()));
  EXPECT_TRUE(form.PngWatermark);
  EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();
  EXPECT_EQ(form.Label2->text(), "PNG Size");
  EXPECT_FALSE(form.Edit1->isVisibleTo(&form));
  EXPECT_TRUE(QFileInfo::exists(form.WorkDir + "FromPNG1.jpg"));
  // Position 1 with margin 10: the opaque left half lands at (10, 10), and the transparent half
  // leaves the black showing.
  EXPECT_EQ(ColourBox(form.DestBitmap(), Qt::red), QRect(10, 10, 20, 20));
  EXPECT_TRUE(form.SaveBitBtn->isEnabled());

  // A JPEG chosen afterwards brings the width field back with its own caption.
  form.Edit1->setText("30");
  ASSERT_TRUE(form.ChooseWatermark(WriteJpegMark(40, 40)));
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(form.Label2->text(), "Width of Watermark Image");
  EXPECT_TRUE(form.Edit1->isVisibleTo(&form));
  form.close();
}

TEST_F(WatermarkFormTest, BrokenPngLeavesThePictureAsItWas) {
  Show();
  ASSERT_TRUE(form.ChooseWatermark(WritePngMark()));
  const QImage stamped = form.DestBitmap();
  // Overwrites the mark with a file that begins like a PNG but cannot be decoded.
  ASSERT_TRUE(WriteBytes(dir.filePath("mark.png"), QByteArray("\x89PNG\r\n\x1a\nbroken", 14)));
  EXPECT_FALSE(form.DrawPngWatermark());
  EXPECT_EQ(form.DestBitmap(), stamped);
  asked.clear();
  form.VorschauBitBtn->click();
  EXPECT_EQ(asked.size(), 1);  // the preview says so
  EXPECT_EQ(form.DestBitmap(), stamped);
  form.close();
}

TEST_F(WatermarkFormTest, OtherRowsArePreviewedFromTheirWorkingCopy) {
  Show();
  form.MarginEdit->setText("0");
  form.Edit1->setText("50");
  ASSERT_TRUE(form.ChooseWatermark(WriteJpegMark(100, 100)));
  // Row 1 is fetched once and previewed: a 100x100 mark at width 50 becomes 50x50 at the origin
  // with margin 0, on the blue 600x400 row.
  form.SpinEdit1->setValue(1);
  EXPECT_EQ(rowReads, 1);
  EXPECT_EQ(form.DestBitmap().size(), QSize(600, 400));
  EXPECT_EQ(ColourBox(form.DestBitmap(), Qt::white, 40), QRect(0, 0, 50, 50));
  EXPECT_EQ(form.DestBitmap().pixel(300, 300), qRgb(0, 0, 255));
  // The picture on show was not touched: its "Assign.bmp" is still the black one.
  EXPECT_EQ(LoadImageFile(dir.filePath("Assign.bmp")).image.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_TRUE(loaded.isEmpty());
  form.close();
}

TEST_F(WatermarkFormTest, OneRowHidesTheSpinEdit) {
  // With one row there is nothing to choose, so the spin edit is hidden.
  rows = {rows[0]};
  Show();
  EXPECT_FALSE(form.SpinEdit1->isVisibleTo(&form));
  form.close();
}

}  // namespace
