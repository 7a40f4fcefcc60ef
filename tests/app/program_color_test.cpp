/*
 * Tests the colour dialog and the settings it writes. This covers reading colors.ini back, the
 * per-row arithmetic of PaintSchemeGradient, the row each of the fourteen schemes writes on save,
 * the gradient.bmp picture, and the cases where saving is refused or fails. The fixture supplies
 * settingsDir, the editor, the recorded questions and message types, the answer to give, and a
 * count of program ends that a successful save raises.
 */
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include "app/DesignSettings.h"
#include "app/fProgrammColor.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ProgramDialogsFixture.h"

TEST_F(ProgramDialogsTest, ColorsFileWithOnlyTheSectionGivesBlackAndNoGradients) {
  {
    QFile f(settingsDir + "colors.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SETTINGS]\r\n");
  }
  const ColorSettingValues v = ReadColorSettings(settingsDir);
  EXPECT_EQ(v.DesignStartColor, TColor(0));
  EXPECT_EQ(v.DesignEndColor, TColor(0));
  EXPECT_FALSE(v.GradientDesign);
  EXPECT_EQ(v.RibbonColor, "Blue");

  // With the file gone the reader falls back to the default colours and turns the gradient on.
  QFile::remove(settingsDir + "colors.ini");
  const ColorSettingValues absent = ReadColorSettings(settingsDir);
  EXPECT_EQ(absent.DesignStartColor, TColor::FromRgb(0xE2, 0xF3, 0xFE));
  EXPECT_EQ(absent.DesignEndColor, TColor::FromRgb(0xC7, 0xD8, 0xED));
  EXPECT_TRUE(absent.GradientDesign);
}

// Row k of each channel: start + ceil((end - start) / height * k).
TEST(SchemeGradient, RowsRunFromStartTowardsEnd) {
  // Three columns by ten rows: red climbs 25.5 per row, green stays at 10 and blue falls 10 per
  // row, and every column of a row gets the same colour.
  const QImage up = PaintSchemeGradient(TColor::FromRgb(0, 10, 200), TColor::FromRgb(255, 10, 100), 3, 10);
  ASSERT_EQ(up.size(), QSize(3, 10));
  EXPECT_EQ(up.pixelColor(0, 0), QColor(0, 10, 200));
  EXPECT_EQ(up.pixelColor(2, 1), QColor(26, 10, 190));   // ceil(25.5) = 26; ceil(-10) = -10
  EXPECT_EQ(up.pixelColor(1, 3), QColor(77, 10, 170));   // ceil(76.5); ceil(-30)
  EXPECT_EQ(up.pixelColor(0, 9), QColor(230, 10, 110));  // ceil(229.5); the last row is not the end colour
}

namespace {

// The rows each colour scheme must write, taken from the scheme table of the settings file.
const struct {
  // start and end are hex colours, style is the StudioStyle text that turns gradients on or off,
  // and ribbon is the ribbon colour name.
  const char* start;
  const char* end;
  const char* style;
  const char* ribbon;
} kExpectedRows[] = {
    {"#E3EFFF", "#AFD2FF", "TRUE", "Blue"},  {"#FEFEFE", "#CCCCCC", "TRUE", "Silver"},
    {"#FF8080", "#FF1717", "TRUE", "Black"}, {"#ECFFEC", "#95FF95", "TRUE", "Black"},
    {"#EBE9ED", "#EBE9ED", "FALSE", "Silver"}, {"#FFFFEA", "#FFFFA4", "TRUE", "Black"},
    {"#FFD9FF", "#FF6FFF", "TRUE", "Black"}, {"#FAFAF1", "#D0D079", "TRUE", "Black"},
    {"#F7DFEF", "#D557AC", "TRUE", "Black"}, {"#FFF2DF", "#FF9900", "TRUE", "Black"},
    {"#D7D7D7", "#959595", "TRUE", "Black"}, {"#FFFFFF", "#FFFFFF", "TRUE", "Black"},
    {"#D5EAEA", "#51A2A2", "TRUE", "Black"}, {"#88C4FF", "#3399FF", "TRUE", "Black"},
};

}  // namespace

TEST_F(ProgramDialogsTest, EachColorSchemeWritesItsRow) {
  // Each pass uses a new form. The radio buttons carry a two-digit number, RadioButton01 to
  // RadioButton14, matching row i of kExpectedRows.
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i + 1);
    TProgrammColorForm f;
    f.show();
    auto* radio = f.findChild<QRadioButton*>(QString("RadioButton%1").arg(i + 1, 2, 10, QChar('0')));
    ASSERT_NE(radio, nullptr);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(f.JvGradient1->isVisibleTo(&f), i != 4);  // "Windows Standard" has no gradient
    QTest::mouseClick(f.SaveBitBtn, Qt::LeftButton);
    const auto& e = kExpectedRows[i];
    EXPECT_EQ(QString::fromLatin1(FileBytes("colors.ini")),
              QString("[SETTINGS]\r\nStartColor=%1\r\nEndColor=%2\r\nStudioStyle=%3\r\nRibbonColor=%4\r\n")
                  .arg(e.start, e.end, e.style, e.ribbon));
    // The fixture keeps programEnds across the loop, so each save adds exactly one.
    EXPECT_EQ(programEnds, i + 1);
    EXPECT_FALSE(f.isVisible());
    // After "Windows Standard" and a new start the gradients are off.
    EXPECT_EQ(ReadColorSettings(settingsDir).GradientDesign, i != 4);
  }
}

TEST_F(ProgramDialogsTest, ColorDialogOpensOnTheStandardSchemeAndWritesTheGradientPicture) {
  // A named bar is placed on the editor while the dialog is shown and saves, and removed
  // afterwards.
  auto* bar = new QWidget(editor);
  bar->setObjectName("ControllBar1");
  bar->resize(800, 64);
  TProgrammColorForm f;
  f.show();
  EXPECT_TRUE(f.findChild<QRadioButton*>("RadioButton01")->isChecked());
  EXPECT_EQ(f.JvGradient1->StartColor(), TColor::FromRgb(0xE3, 0xEF, 0xFF));
  EXPECT_EQ(f.PaintBoxPanel->height(), 69);
  EXPECT_EQ(f.findChild<QRadioButton*>("RadioButton05")->text(), "Windows Standard");
  QTest::mouseClick(f.SaveBitBtn, Qt::LeftButton);
  delete bar;

  const QImage gradient(settingsDir + "gradient.bmp");
  ASSERT_FALSE(gradient.isNull());
  EXPECT_EQ(gradient.size(), QSize(f.PaintBoxPanel->width(), 69));
  const QByteArray bmp = FileBytes("gradient.bmp");
  ASSERT_GT(bmp.size(), 30);
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(uchar(bmp[28]), 24);  // bits per pixel
  const int w = gradient.width();
  EXPECT_EQ(gradient.pixelColor(0, 0), QColor(0xE3, 0xEF, 0xFF));
  EXPECT_EQ(gradient.pixelColor(w - 1, 0), QColor(0xE3, 0xEF, 0xFF));
  // 227 + ceil(-52 / 69 * 68) = 176; 239 + ceil(-29 / 69 * 68) = 211.
  EXPECT_EQ(gradient.pixelColor(0, 68), QColor(176, 211, 255));
  // Row 34: 227 + ceil(-52 / 69 * 34) = 202 and 239 + ceil(-29 / 69 * 34) = 225, while blue stays
  // at 255.
  EXPECT_EQ(gradient.pixelColor(w / 2, 34), QColor(202, 225, 255));
}

TEST_F(ProgramDialogsTest, ColorDialogNoAndTitleBarChangeNothing) {
  // The save question is answered no, so nothing may be written and the dialog must stay open.
  answer = mrNo;
  TProgrammColorForm f;
  f.show();
  QTest::mouseClick(f.findChild<QRadioButton*>("RadioButton03"), Qt::LeftButton, {}, QPoint(5, 10));
  QTest::mouseClick(f.SaveBitBtn, Qt::LeftButton);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].contains("Programmfarben"));
  EXPECT_TRUE(f.isVisible());
  // close() returns false, so closing through the title bar is refused while the dialog is up.
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(FileExists("colors.ini"));
  EXPECT_FALSE(FileExists("gradient.bmp"));
  // Only Abort closes the dialog, and it does so without ending the program.
  QTest::mouseClick(f.AbortBitBtn, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(programEnds, 0);
}

TEST_F(ProgramDialogsTest, ColorDialogReportsAFailedWriteAndKeepsRunning) {
  // A settings folder that does not exist makes writing the files fail.
  Am()->SettingsDir = settingsDir + "missing/folder/";
  TProgrammColorForm f;
  f.show();
  QTest::mouseClick(f.SaveBitBtn, Qt::LeftButton);
  // types records each message box; the second one is the error about the failed write.
  ASSERT_EQ(types.size(), 2);
  EXPECT_EQ(types[1], TMsgDlgType::mtError);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(programEnds, 0);
  // The dialog is still open after the error, so it is closed here with result 2.
  f.done(2);
}
