/*
 * Drives four collage dialogs (mask picker, text object, own-cliparts note and symbol picker)
 * through their modal loops, and tests the mask-thumbnail helpers. Each fixture test gets a fresh
 * program folder inside a temporary folder, and dialog messages are collected in `asked`. Checks
 * meant to run while a dialog is open are queued with WhenShown before exec or Exec is called, and
 * they end by closing the dialog. Afterwards the test checks the return code, the form's fields
 * and the files left in the settings folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/IniFile.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/compose/MaskThumbGrid.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fPicInPicRGBALoader.h"
#include "tools/compose/fPicIniPicFont.h"
#include "tools/compose/fSelectSymbol.h"

namespace {

// Runs `action` once the dialog's modal loop has started, then answers it.
void WhenShown(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

class CollageDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before replacing, so TearDown can give later tests the previous folder.
    savedProgramDir_ = AppContext().ProgramDir;
    // The trailing slash matters because paths are built by concatenation, as in ProgramDir +
    // "masks/".
    AppContext().ProgramDir = dir.path() + "/program/";
    QDir().mkpath(AppContext().ProgramDir);
  }
  void TearDown() override { AppContext().ProgramDir = savedProgramDir_; }
  // A masks folder of `count` grey masks with their thumbnails.
  void MakeMasks(int count) {
    const QString folder = AppContext().ProgramDir + "masks/";
    QDir().mkpath(folder);
    for (int i = 1; i <= count; ++i) {
      // Two-digit zero padding makes i = 4 give "04-mask", so name order is mask order. The red
      // value i * 10 tells the masks apart; mask 4 has red 40.
      const QString base = folder + QStringLiteral("%1-mask").arg(i, 2, 10, QChar('0'));
      ASSERT_TRUE(SaveJpegFile(MakeSolid(64, 48, qRgb(i * 10, 0, 0)), base + ".jpg", 95));
      ASSERT_TRUE(SaveJpegFile(MakeSolid(78, 78, qRgb(i * 10, 0, 0)), base + "-thumb.jpg", 95));
    }
  }
  // Every table key with a dot must name a child object by its part before the dot (a key
  // "Name.Property" needs a child called Name); keys without a dot are skipped, and an empty table
  // fails.
  static void CheckTable(QWidget* form, const char* table) {
    ASSERT_FALSE(TextTable::Get(table).IsEmpty()) << table;
    for (const TextTable::Row& row : TextTable::Get(table).Rows()) {
      const int dot = row.key.indexOf('.');
      if (dot >= 0) {
        EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
      }
    }
  }

  DialogTestScope scope{2};
  QTemporaryDir& dir = scope.dir;  // also the settings folder
  QStringList& asked = scope.messages;

 private:
  QString savedProgramDir_;
};

// --- Picture with mask ---------------------------------------------------------------------------

TEST_F(CollageDialogsTest, MaskDialogWithoutThumbnailsStaysClosed) {
  TPicInPicRGBALoaderForm form;
  // With no masks folder, Exec returns 2 after one error message and without showing the dialog,
  // so no WhenShown action is queued.
  EXPECT_EQ(form.Exec(), 2);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: "));
  EXPECT_TRUE(asked[0].endsWith(AppContext().ProgramDir + "masks/"));
  EXPECT_FALSE(form.isVisible());
}

TEST_F(CollageDialogsTest, MaskDialogPicksMaskAndPicture) {
  MakeMasks(7);
  TPicInPicRGBALoaderForm form;
  CheckTable(&form, "fPicInPicRGBALoader");
  const QString big = dir.filePath("big.jpg");
  // 4000 x 3000 is 4:3, so a preview 1800 wide is 1800 * 3 / 4 = 1350 high, as checked below.
  ASSERT_TRUE(SaveJpegFile(MakeTestPicture(4000, 3000), big, 90));
  int result = -1;
  WhenShown([&] {
    // The grid: seven thumbnails, three to a row; the first mask is chosen, OK waits for a picture.
    QLabel* third = form.ScrollBox1->widget()->findChild<QLabel*>("IMAGE_3");
    // Thumbnails are 78 wide and step by 90 from x 14 (14, 104, 194); the fourth wraps to the next
    // row at y 19 + 90 = 109.
    QLabel* fourth = form.ScrollBox1->widget()->findChild<QLabel*>("IMAGE_4");
    ASSERT_NE(third, nullptr);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(third->geometry(), QRect(194, 19, 78, 78));
    EXPECT_EQ(fourth->geometry(), QRect(14, 109, 78, 78));
    // Seven masks give IMAGE_1 to IMAGE_7 only.
    EXPECT_EQ(form.ScrollBox1->widget()->findChild<QLabel*>("IMAGE_8"), nullptr);
    EXPECT_TRUE(form.MaskFile.endsWith("masks/01-mask.jpg"));
    EXPECT_DOUBLE_EQ(form.AlphaScale, 0.24);
    EXPECT_FALSE(form.WeiterBitBtn->isEnabled());
    QTest::keyClick(&form, Qt::Key_Return);  // OK does not count yet
    EXPECT_TRUE(form.isVisible());
    // A click on the fourth thumbnail chooses its mask, shown in grey.
    QTest::mouseClick(fourth, Qt::LeftButton);
    EXPECT_EQ(form.SelectedMask(), 4);
    EXPECT_TRUE(form.MaskFile.endsWith("masks/04-mask.jpg"));
    const QImage grey = form.ImgAlpha->Picture().toImage();
    // Mask 4's red of 40 scaled by 61/256 gives 2440/256, about 9; the tolerance of 3 covers JPEG
    // rounding, and equal red and green shows grey.
    EXPECT_NEAR(qRed(grey.pixel(10, 10)), 40 * 61 / 256, 3);
    EXPECT_EQ(qRed(grey.pixel(10, 10)), qGreen(grey.pixel(10, 10)));
    // The picture: its preview from the 1800 copy; the picture itself is what the collage reads.
    form.ChoosePicture = [&] { return big; };
    form.BitBtn1->click();
    EXPECT_EQ(form.PictureFile, big);
    EXPECT_EQ(form.ImgRGB->Picture().size(), QSize(1800, 1350));
    // The preview copy is written as picinpic.jpg in the settings folder.
    EXPECT_TRUE(QFileInfo::exists(AppContext().SettingsDir + "picinpic.jpg"));
    EXPECT_TRUE(form.WeiterBitBtn->isEnabled());
    const QSize before = form.ImgRGB->size();
    form.BitBtn3->click();
    // BitBtn3 enlarges the preview by half and BitBtn4 brings it back; a tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(form.ImgRGB->width(), before.width() * 1.5, 1);
    form.BitBtn4->click();
    EXPECT_NEAR(form.ImgRGB->width(), before.width(), 1);
    form.WeiterBitBtn->click();
  });
  result = form.Exec();
  EXPECT_EQ(result, 1);
}

TEST_F(CollageDialogsTest, MaskDialogWheelAndWebPage) {
  MakeMasks(24);
  TPicInPicRGBALoaderForm form;
  // The launchers are swapped for recorders so no browser starts; startDetached arguments count as
  // URLs too, and the saved launchers are put back after Exec.
  DesktopLaunchers saved = Desktop();
  QList<QUrl> opened;
  Desktop().openUrl = [&](const QUrl& url) {
    opened << url;
    return true;
  };
  Desktop().startDetached = [&](const QString&, const QStringList& arguments) {
    for (const QString& a : arguments) opened << QUrl(a);
    return true;
  };
  WhenShown([&] {
    QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int step = bar->singleStep();
    // A wheel step of -120 moves the bar down by one singleStep and +120 moves it back to the top.
    form.ScrollBox1->ScrollOneStep(-120);
    EXPECT_EQ(bar->value(), step);
    form.ScrollBox1->ScrollOneStep(120);
    EXPECT_EQ(bar->value(), 0);
    // BitBtn7 opens the web page, and the dialog then ends with 2.
    form.BitBtn7->click();
  });
  EXPECT_EQ(form.Exec(), 2);
  Desktop() = saved;
  ASSERT_FALSE(opened.isEmpty());
  EXPECT_TRUE(opened[0].toString().endsWith("/software/bildbearbeitungssoftware/package.shtml"));
}

TEST(MaskThumbs, CollectedByNameAndMappedToTheirMask) {
  QTemporaryDir dir;
  for (const char* name : {"b-thumb.jpg", "A-thumb.jpg", "b.jpg", "A.jpg", "notes.txt", "c-thumb.png"})
    ASSERT_TRUE(WriteBytes(dir.filePath(name), "x"));
  const QStringList thumbs = CollectMaskThumbs(dir.path());
  ASSERT_EQ(thumbs.size(), 2);
  EXPECT_TRUE(thumbs[0].endsWith("/A-thumb.jpg"));
  EXPECT_TRUE(thumbs[1].endsWith("/b-thumb.jpg"));
  // The mask's name is the thumbnail's with "-thumb" removed before the extension.
  EXPECT_EQ(MaskFileOfThumb("/m/oval-thumb.jpg"), "/m/oval.jpg");
}

// --- Text object -----------------------------------------------------------------------------------

TEST_F(CollageDialogsTest, TextObjectDialogReadsAndWritesItsSettings) {
  {
    TPicInPicFontForm form;
    CheckTable(&form, "fPicIniPicFont");
    WhenShown([&] {
      // With no settings file yet, the form starts from these defaults.
      EXPECT_EQ(form.ObjectText, "Your Text");
      EXPECT_EQ(form.Edit1->text(), "Your Text");
      EXPECT_EQ(form.ObjectFont, "Arial Black");
      EXPECT_EQ(form.ObjectFontColor, TColor::FromRgb(255, 0, 0));
      EXPECT_EQ(form.ObjectShadowColor, TColor::FromRgb(0, 0, 0));
      EXPECT_EQ(form.ObjectShadowDistance, 8);
      EXPECT_EQ(form.Edit4->text(), "8");
      EXPECT_EQ(form.BitBtn3->text(), "Shade Color");
      // Text typed, then emptied: OK draws the default text.
      form.Edit1->clear();
      EXPECT_TRUE(form.ObjectText.isEmpty());
      // A non-number in the distance falls back to 4.
      QTest::keyClicks(form.Edit4, "x");
      EXPECT_EQ(form.Edit4->text(), "4");
      EXPECT_EQ(form.ObjectShadowDistance, 4);
      // The track bar and Edit4 are linked: a bar value of 12 writes "12".
      form.ShadowTrackBar->setValue(12);
      EXPECT_EQ(form.Edit4->text(), "12");
      QTest::keyClick(form.Edit1, Qt::Key_Return);  // Enter is OK
    });
    EXPECT_EQ(form.exec(), 1);
    // The emptied text came back as the default on OK, and the distance is the bar's 12.
    EXPECT_EQ(form.ObjectText, "Your Text");
    EXPECT_EQ(form.ObjectShadowDistance, 12);
  }
  const IniFile ini(AppContext().SettingsDir + "text_picinpic.ini");
  // Colours are written as six hex digits, red then green then blue, so pure red is FF0000.
  EXPECT_EQ(ini.ReadString("Text", "FontColor", ""), "FF0000");
  EXPECT_EQ(ini.ReadString("Text", "ShadowColor", ""), "000000");
  EXPECT_EQ(ini.ReadString("Text", "Shadow", ""), "12");
  EXPECT_FALSE(ini.ReadString("Text", "FontName", "").isEmpty());

  // The next use starts from the written values, and Cancel writes too.
  IniFile(AppContext().SettingsDir + "text_picinpic.ini").WriteString("Text", "FontColor", "00FF00");
  // The green written just before is what this form must load.
  TPicInPicFontForm again;
  WhenShown([&] {
    EXPECT_EQ(again.ObjectFontColor, TColor::FromRgb(0, 255, 0));
    EXPECT_EQ(again.ShadowTrackBar->value(), 12);
    again.Edit1->setText("Hello");
    QTest::keyClick(&again, Qt::Key_Escape);
  });
  EXPECT_EQ(again.exec(), 2);
  EXPECT_EQ(again.ObjectText, "Hello");
  // After Cancel the file still holds the green the form loaded; the text typed before Escape
  // stays in ObjectText.
  EXPECT_EQ(IniFile(AppContext().SettingsDir + "text_picinpic.ini").ReadString("Text", "FontColor", ""), "00FF00");
}

// --- Own cliparts note -------------------------------------------------------------------------------

TEST_F(CollageDialogsTest, NoteRemembersOnlyContinueOrAbortWithTheBoxChecked) {
  const QString marker = AppContext().SettingsDir + "NoOwnClipartsInfoForm.ini";
  struct Case {
    const char* name;
    bool checked;
    std::function<void(TOwnClipartsInfoForm&)> leave;
    int result;
    bool remembered;
  };
  // Escape returns 3 and never remembers; continue (1) and abort (2) remember only when the box is
  // checked.
  const Case cases[] = {
      {"continue, unchecked", false, [](TOwnClipartsInfoForm& f) { f.WeiterBtBtn->click(); }, 1, false},
      {"esc, checked", true, [](TOwnClipartsInfoForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, 3, false},
      {"continue, checked", true, [](TOwnClipartsInfoForm& f) { f.WeiterBtBtn->click(); }, 1, true},
      {"abort, checked", true, [](TOwnClipartsInfoForm& f) { f.AbortBitBtn->click(); }, 2, true},
  };
  for (const Case& c : cases) {
    // Removed before each case so an earlier case's marker cannot leak into the next.
    QFile::remove(marker);
    TOwnClipartsInfoForm form;
    CheckTable(&form, "fOwnClipartsInfo");
    form.CheckBox1->setChecked(c.checked);
    WhenShown([&] { c.leave(form); });
    EXPECT_EQ(form.exec(), c.result) << c.name;
    EXPECT_EQ(QFileInfo::exists(marker), c.remembered) << c.name;
    // NoteSuppressed answers from the marker, which is an empty file.
    EXPECT_EQ(TOwnClipartsInfoForm::NoteSuppressed(), c.remembered) << c.name;
    if (c.remembered) {
      EXPECT_EQ(QFileInfo(marker).size(), 0);
    }
  }
}

// --- Symbols -------------------------------------------------------------------------------------------

TEST_F(CollageDialogsTest, SymbolDialogDefaultsAndShapes) {
  TSelectSymbolForm form;
  CheckTable(&form, "fSelectSymbol");
  WhenShown([&] {
    EXPECT_EQ(form.CheckedShape(), SymbolShape::Rectangle);
    EXPECT_DOUBLE_EQ(form.SymbolAspect, 16.0 / 15);
    EXPECT_EQ(form.SymbolParam, 0);
    EXPECT_EQ(form.SymbolLineWidth, 5);
    EXPECT_TRUE(form.SymbolFilled);
    EXPECT_EQ(form.PreviewSide(), form.AppliedScalePercent() * 5);
    EXPECT_EQ(form.Param1GroupBox->title(), "Round Corners");
    EXPECT_FALSE(form.GroupBox4->isVisibleTo(&form));
    // The preview: red inside, black outline at the box's left edge, white outside.
    const int mid = form.PreviewSide() / 2;
    EXPECT_EQ(form.Preview().pixel(mid, mid), qRgb(255, 0, 0));
    EXPECT_EQ(form.Preview().pixel(mid - 232, mid), qRgb(0, 0, 0));
    EXPECT_EQ(form.Preview().pixel(5, mid), qRgb(255, 255, 255));

    struct Shape {
      TBitBtnNew* button;
      SymbolShape shape;
      bool param1, param2, tip;
      int min, max, param, tipValue;
      const char* title;
    };
    // Columns: button, shape, which group boxes are shown, the TrackBar2 range and SymbolParam
    // after the click, the tip value and the Param1 title; -1 skips a check.
    const Shape shapes[] = {
        {form.BitBtn2, SymbolShape::Ellipse, false, true, false, -1, -1, -1, -1, ""},
        {form.BitBtn6, SymbolShape::Triangle, false, false, false, 3, 3, 3, -1, ""},
        {form.BitBtn4, SymbolShape::Polygon, true, false, false, 3, 100, 5, -1, "Number of Corners"},
        {form.BitBtn3, SymbolShape::Star, true, false, true, 3, 100, 5, 120, "Number of Spikes"},
        {form.BitBtn5, SymbolShape::Line, false, false, false, -1, -1, -1, -1, ""},
        {form.PfeilBitBtn, SymbolShape::Arrow, true, false, true, 20, 150, 50, 220, "Width"},
    };
    for (const Shape& s : shapes) {
      s.button->click();
      EXPECT_EQ(form.CheckedShape(), s.shape);
      EXPECT_EQ(form.Param1GroupBox->isVisibleTo(&form), s.param1);
      EXPECT_EQ(form.Param2GroupBox->isVisibleTo(&form), s.param2);
      EXPECT_EQ(form.GroupBox4->isVisibleTo(&form), s.tip);
      if (s.min >= 0) {
        EXPECT_EQ(form.TrackBar2->minimum(), s.min);
        EXPECT_EQ(form.TrackBar2->maximum(), s.max);
        EXPECT_EQ(form.SymbolParam, s.param);
      }
      if (s.tipValue >= 0) {
        EXPECT_EQ(form.SymbolTip, s.tipValue);
      }
      if (s.param1) {
        EXPECT_EQ(form.Param1GroupBox->title(), s.title);
      }
    }
    // The arrow in the preview: its tip at the middle + 220.
    EXPECT_EQ(form.Preview().pixel(mid + 220, mid), qRgb(0, 0, 0));
    // The arrow was the last shape clicked; with tip 220 the black tip is at mid + 220, and inside
    // it at mid + 100 is filled red.
    EXPECT_EQ(form.Preview().pixel(mid + 100, mid), qRgb(255, 0, 0));
    // Unfilled: the inside stays white in the preview.
    form.FillCheckBox->click();
    EXPECT_FALSE(form.SymbolFilled);
    EXPECT_EQ(form.Preview().pixel(mid + 100, mid), qRgb(255, 255, 255));
    // The aspect keeps across shapes; the highest position is 9.
    form.TrackBar1->setValue(120);
    EXPECT_DOUBLE_EQ(form.SymbolAspect, 9.0);
    form.BitBtn1->click();
    EXPECT_DOUBLE_EQ(form.SymbolAspect, 9.0);
    QTest::keyClick(&form, Qt::Key_Return);
  });
  EXPECT_EQ(form.exec(), 1);
  // What the collage renders after OK: the narrow unfilled rectangle.
  QString error;
  // Rendering writes actsymbol.bmp and its mask into the given folder; in the mask the outline 19
  // pixels left of the centre reads 254 and the unfilled centre 0.
  const SymbolPictures s = form.RenderChosenSymbol(AppContext().SettingsDir, &error);
  ASSERT_TRUE(s.ok()) << error.toStdString();
  EXPECT_EQ(qRed(s.Mask.pixel(250 - 19, 250)), 254);
  EXPECT_EQ(qRed(s.Mask.pixel(250, 250)), 0);
  EXPECT_TRUE(QFileInfo::exists(AppContext().SettingsDir + "actsymbol.bmp"));
  EXPECT_TRUE(QFileInfo::exists(AppContext().SettingsDir + "actsymbol-mask.bmp"));
}

TEST_F(CollageDialogsTest, SymbolColoursChangeOnlyWhenConfirmed) {
  TSelectSymbolForm form;
  WhenShown([&] {
    // Queued before the click, so it runs inside the colour dialog's own modal loop; rejecting
    // leaves the fill red, while the accept below makes it blue and repaints the preview.
    QTimer::singleShot(0, [&] {
      form.ColorDialog2->setCurrentColor(Qt::blue);
      form.ColorDialog2->reject();
    });
    form.BrushColorBitBtn->click();
    EXPECT_EQ(form.SymbolFillColor, TColor::FromRgb(255, 0, 0));
    QTimer::singleShot(0, [&] {
      form.ColorDialog2->setCurrentColor(Qt::blue);
      form.ColorDialog2->accept();
    });
    form.BrushColorBitBtn->click();
    EXPECT_EQ(form.SymbolFillColor, TColor::FromRgb(0, 0, 255));
    const int mid = form.PreviewSide() / 2;
    EXPECT_EQ(form.Preview().pixel(mid, mid), qRgb(0, 0, 255));
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_EQ(form.exec(), 2);
}

}  // namespace
