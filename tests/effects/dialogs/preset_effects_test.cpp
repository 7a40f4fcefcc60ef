// The preset gallery: its places, the titles and values read from the INI files, what a click
// hands to the preview and what OK leaves for the editor.
#include "effects/dialogs/fPresetEffects.h"
#include "platform/ui/PictureGallery.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/TLEADImage.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// Each test gets a fresh temporary folder with an empty effectpresets subfolder and a new form;
// previews collects, in order, every value set the form hands to PreviewPresetEffect, so tests can
// count calls and compare values.
class PresetGallery : public ::testing::Test {
protected:
  PresetGallery() {
    // Every test runs with language index 1, and TextsNameTheFormsComponents checks the window
    // title under this choice.
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    QDir(dir.path()).mkpath("effectpresets");
    form.PreviewPresetEffect = [this](const PresetValues& v) { previews.push_back(v); };
  }
  ~PresetGallery() override { form.hide(); }

  // Puts a 200 x 130 JPEG under effectpresets and, unless withIni is false, an INI of the same
  // base name holding ini. The picture alone is enough for a place in the gallery, as
  // APresetWithoutSettingsChangesNothing shows. A failing ASSERT returns only from this helper,
  // not from the test.
  void WritePreset(const QString& name, const QByteArray& ini, bool withIni = true) {
    QImage sample(200, 130, QImage::Format_RGB32);
    sample.fill(qRgb(100, 150, 200));
    ASSERT_TRUE(sample.save(dir.filePath("effectpresets/" + name + ".jpg"), "JPG"));
    if (!withIni) return;
    QFile f(dir.filePath("effectpresets/" + name + ".ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
  }
  // The scroll area's inner widget holds every bevel, image and title, and Child searches only
  // below it, by object name.
  QWidget* Content() const { return form.ScrollBox1->widget(); }
  template <class T>
  T* Child(const QString& name) const {
    return Content()->findChild<T*>(name);
  }

  QTemporaryDir dir;
  TPresetEffectsForm form;
  std::vector<PresetValues> previews;
};

// Sorting ignores case, so B2 and C3 fall between a1 and d4. Places run three to a row, 185 px
// apart across and 155 px down, numbered from 1 in sorted order. Bevel_7 (g7) starts row 2 at y =
// 34 + 2 * 155 = 344, and Bevel_2 is column 1 at x = 9 + 185 = 194. An image sits 5 px inside its
// 180 x 123 bevel, and a title's y of 165 lies above the row-1 bevels at 189.
TEST_F(PresetGallery, SevenPresetsFillThreeRowsSortedWithoutRegardToCase) {
  const char* names[] = {"g7", "B2", "a1", "d4", "C3", "f6", "E5"};
  // Name= under [NAME] becomes the bold title; the loop writes the files unsorted.
  for (const char* n : names) WritePreset(n, QByteArray("[NAME]\nName=Title ") + n + "\n");
  form.BuildGallery(dir.path() + '/');
  ASSERT_EQ(form.PresetNames().size(), 7);
  EXPECT_EQ(form.PresetNames().first(), "a1.jpg");
  EXPECT_EQ(form.PresetNames()[2], "C3.jpg");
  EXPECT_EQ(form.PresetNames().last(), "g7.jpg");

  EXPECT_EQ(Child<QFrame>("Bevel_7")->geometry(), QRect(9, 344, 180, 123));
  EXPECT_EQ(Child<QFrame>("Bevel_2")->geometry(), QRect(194, 34, 180, 123));
  EXPECT_EQ(Child<QLabel>("IMAGE_C3")->geometry(), QRect(384, 39, 170, 113));
  EXPECT_EQ(Child<QLabel>("IMAGE_d4")->geometry(), QRect(14, 194, 170, 113));
  QLabel* title = Child<QLabel>("Title_5");
  EXPECT_EQ(title->geometry(), QRect(192, 165, 180, 24));
  EXPECT_EQ(title->text(), "Title E5");
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->font().pointSize(), 14);
}

// Values are read from [SETTINGS]. A missing key gives the neutral value, and each value is held
// to its range. Traced through Wild: Helligkeit=900 becomes 255, Farbe=-4 becomes 0, Kontrast=-300
// becomes -255, Red=0 rises to 10 and Green=250 falls to 100, while Blue=55 stays.
TEST_F(PresetGallery, MissingValuesAreNeutralAndEveryValueStaysInItsRange) {
  WritePreset("OnlyName", "[NAME]\nName=Just a name\n");
  WritePreset("Wild", "[SETTINGS]\nHelligkeit=900\nFarbe=-4\nKontrast=-300\nRed=0\nGreen=250\nBlue=55\n");
  form.BuildGallery(dir.path() + '/');
  form.show();
  form.ApplyPresetFile("IMAGE_OnlyName");
  ASSERT_EQ(previews.size(), 1u);
  // An INI without [SETTINGS] still previews brightness 0, colour 250, contrast 0 and 100 for each
  // of red, green and blue. Only a picture without any INI previews nothing.
  EXPECT_EQ(previews[0], (PresetValues{0, 250, 0, 100, 100, 100}));
  // The clicked image's name counts in any letter case.
  form.ApplyPresetFile("image_Wild");
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[1], (PresetValues{255, 0, -255, 10, 100, 55}));
  // Title_2 is Wild's place, second in sorted order after OnlyName.
  EXPECT_EQ(Child<QLabel>("Title_2")->text(), "");  // "Wild" has no title
}

// Each click previews at once, but only the last preset taken is stored when OK closes the form
// with result 1. Second's values are all in range and arrive unchanged.
TEST_F(PresetGallery, TwoClicksLeaveTheSecondPresetForOk) {
  WritePreset("First", "[SETTINGS]\nHelligkeit=10\nFarbe=300\nKontrast=5\nRed=90\nGreen=80\nBlue=70\n");
  WritePreset("Second", "[SETTINGS]\nHelligkeit=-20\nFarbe=200\nKontrast=15\nRed=60\nGreen=70\nBlue=100\n");
  form.BuildGallery(dir.path() + '/');
  form.show();
  // OK stays disabled until a preset with settings has been taken.
  EXPECT_FALSE(form.SaveBitBtn->isEnabled());
  QTest::mouseClick(Child<QLabel>("IMAGE_First"), Qt::LeftButton);
  QTest::mouseClick(Child<QLabel>("IMAGE_Second"), Qt::LeftButton);
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_TRUE(form.SaveBitBtn->isEnabled());
  form.SaveBitBtn->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(form.StoredValues(), (PresetValues{-20, 200, 15, 60, 70, 100}));

  // The next showing starts with OK disabled again; the values stay.
  form.show();
  EXPECT_FALSE(form.SaveBitBtn->isEnabled());
  EXPECT_EQ(form.StoredValues().Brightness, -20);
  form.AbortBitBtn->click();
  EXPECT_EQ(form.result(), 3);
}

// A picture without an INI gets a place and an empty title, but taking it neither previews nor
// enables OK.
TEST_F(PresetGallery, APresetWithoutSettingsChangesNothing) {
  // The empty ini argument is never written, since withIni is false.
  WritePreset("Lonely", "", false);
  WritePreset("Other", "[SETTINGS]\nHelligkeit=40\n");
  form.BuildGallery(dir.path() + '/');
  form.show();
  form.ApplyPresetFile("IMAGE_Lonely");
  EXPECT_TRUE(previews.empty());
  EXPECT_FALSE(form.SaveBitBtn->isEnabled());
  EXPECT_EQ(Child<QLabel>("Title_1")->text(), "");
  // Enter has no meaning here.
  form.ApplyPresetFile("IMAGE_Other");
  // Even with OK enabled by Other, Return leaves the form open.
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
}

// What a screen reader hears of the gallery by keys: the entry the keys stand on is focused (the
// list round it not), and selected is only the preset OK would apply: none at a showing, the last
// preset taken after picks (one without settings takes nothing).
TEST_F(PresetGallery, AScreenReaderHearsTheCurrentEntryFocusedAndThePresetTakenSelected) {
  // The prefixes fix the sorted order, so list entries 0, 1 and 2 are First, Lonely and Second.
  WritePreset("a-First", "[SETTINGS]\nHelligkeit=10\n");
  WritePreset("b-Lonely", "", false);
  WritePreset("c-Second", "[SETTINGS]\nHelligkeit=20\n");
  form.BuildGallery(dir.path() + '/');
  form.show();
  // The form must be the active window and the scroll area must hold keyboard focus before the
  // accessible states report focus. The wait covers focus arriving through the event loop.
  QApplication::setActiveWindow(&form);
  form.ScrollBox1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.ScrollBox1->hasFocus(); }));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form.ScrollBox1);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 3);
  const auto selected = [&] {
    QList<int> entries;
    for (int k = 0; k < list->childCount(); ++k)
      if (list->child(k)->state().selected) entries << k;
    return entries;
  };
  EXPECT_TRUE(list->child(0)->state().focused);
  EXPECT_FALSE(list->state().focused) << "the list reports the focus its entry holds";
  EXPECT_EQ(selected(), QList<int>{}) << "an entry reads as selected before anything is picked";
  EXPECT_FALSE(form.SaveBitBtn->isEnabled());

  // Space takes the entry under the keys as a click would: the preset is previewed, stored and
  // marked selected.
  QTest::keyClick(form.ScrollBox1, Qt::Key_Space);
  EXPECT_TRUE(form.SaveBitBtn->isEnabled());
  EXPECT_EQ(selected(), QList<int>{0});
  QTest::keyClick(form.ScrollBox1, Qt::Key_Right);
  EXPECT_TRUE(list->child(1)->state().focused);
  EXPECT_FALSE(list->child(0)->state().focused);
  EXPECT_EQ(selected(), QList<int>{0}) << "moving the keys takes nothing";
  QTest::keyClick(form.ScrollBox1, Qt::Key_Space);  // no settings: OK keeps the first
  EXPECT_EQ(selected(), QList<int>{0});
  QTest::keyClick(form.ScrollBox1, Qt::Key_Right);
  QTest::keyClick(form.ScrollBox1, Qt::Key_Space);
  EXPECT_EQ(selected(), QList<int>{2});
  EXPECT_EQ(form.StoredValues().Brightness, 20);

  // Hiding and showing again clears the selection and disables OK. The stored values stay, as
  // TwoClicksLeaveTheSecondPresetForOk shows.
  form.hide();
  form.show();
  EXPECT_FALSE(form.SaveBitBtn->isEnabled());
  EXPECT_EQ(selected(), QList<int>{});
}

// Without the folder, the gallery has no names and the content widget has no labels at all, titles
// included.
TEST_F(PresetGallery, AMissingFolderGivesAnEmptyGallery) {
  form.BuildGallery(dir.path() + "/nowhere/");
  EXPECT_TRUE(form.PresetNames().isEmpty());
  EXPECT_TRUE(Content()->findChildren<QLabel*>().isEmpty());
}

// Every text key of the form Component.property must name an object inside the form; keys without
// a dot are not checked.
TEST_F(PresetGallery, TextsNameTheFormsComponents) {
  const TextTable& table = TextTable::Get("fPresetEffects");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot >= 0) {
      EXPECT_NE(form.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  EXPECT_EQ(form.windowTitle(), "Preset Effekte");
}

}  // namespace
