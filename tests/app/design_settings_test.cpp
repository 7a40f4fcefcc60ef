/*
 * Checks how colour and scale settings are read from a settings folder given with a trailing
 * slash. A missing colors.ini gives the default colours with the gradient on, while a file holding
 * only the section header gives black and no gradient. ReadScaleSetting turns scale.ini into an
 * automatic or a fixed scale, and ComputeScalePercent combines that with a screen height to give a
 * percent. Files that cannot be read as plain files are treated like missing ones.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/DesignSettings.h"
#include "platform/os/TextFiles.h"
#include "support/UnreadableFiles.h"

namespace {

TEST(DesignSettings, ColorsFileWithoutKeysGivesBlackAndNoGradient) {
  QTemporaryDir dir;
  const QString settings = dir.path() + '/';
  ColorSettingValues absent = ReadColorSettings(settings);
  EXPECT_EQ(absent.DesignStartColor, TColor(0xFEF3E2u));
  EXPECT_EQ(absent.DesignEndColor, TColor(0xEDD8C7u));
  EXPECT_TRUE(absent.GradientDesign);

  // Only the section line is written, so every key is missing; their fallbacks (black, gradient
  // off, Blue ribbon) differ from the no-file defaults above.
  ASSERT_TRUE(WriteOneLineFile(settings + "colors.ini", "[SETTINGS]"));
  ColorSettingValues bare = ReadColorSettings(settings);
  EXPECT_EQ(bare.DesignStartColor, TColor(0));
  EXPECT_EQ(bare.DesignEndColor, TColor(0));
  EXPECT_FALSE(bare.GradientDesign);
  EXPECT_EQ(bare.RibbonColor, "Blue");
}

TEST(DesignSettings, ScaleFileAndAutomaticScale) {
  QTemporaryDir dir;
  const QString settings = dir.path() + '/';
  ScaleSettingValues none = ReadScaleSetting(settings);
  EXPECT_TRUE(none.AutoScale);
  struct Case {
    int height;
    int percent;
  } cases[] = {{899, 100}, {900, 115}, {1024, 125}, {1080, 129}, {1440, 147}, {2160, 164}, {2400, 168}};
  for (const Case& c : cases) EXPECT_EQ(ComputeScalePercent(none, c.height), c.percent) << c.height;

  ASSERT_TRUE(WriteLineList(settings + "scale.ini", {"[SETTINGS]", "Scaling=130"}));
  ScaleSettingValues set = ReadScaleSetting(settings);
  EXPECT_FALSE(set.AutoScale);
  // A fixed Scaling of 130 wins over the height: automatic scaling would give 164 for 2160 rows.
  EXPECT_EQ(ComputeScalePercent(set, 2160), 130);
}

// Only the dialog's range is taken from the file; a hand-edited value outside it means automatic.
TEST(DesignSettings, ScaleValuesOutsideTheDialogsRangeMeanAutomatic) {
  QTemporaryDir dir;
  const QString settings = dir.path() + '/';
  const struct {
    const char* value;
    bool automatic;
    int percentAt1080;
  } cases[] = {{"0", true, 129},    {"-50", true, 129}, {"5000", true, 129}, {"99", true, 129},
               {"201", true, 129},  {"100", false, 100}, {"200", false, 200}, {"115", false, 115}};
  // Each value rewrites the same file. 100 and 200 are the edges still kept, while 99 and 201 just
  // outside them fall back to automatic and so to the 129 that 1080 rows give.
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteLineList(settings + "scale.ini", {"[SETTINGS]", QString("Scaling=") + c.value}));
    const ScaleSettingValues v = ReadScaleSetting(settings);
    EXPECT_EQ(v.AutoScale, c.automatic) << c.value;
    EXPECT_EQ(ComputeScalePercent(v, 1080), c.percentAt1080) << c.value;
    // Even for a rejected value the stored ScaleSetting stays within 100..200.
    EXPECT_GE(v.ScaleSetting, 100) << c.value;
    EXPECT_LE(v.ScaleSetting, 200) << c.value;
  }
}

// A colour or scale file that is a device, a pipe, a folder or far too large counts as missing: the
// start gets the default colours and the automatic scale, and does not wait on a pipe.
TEST(DesignSettings, UnreadableFilesCountAsMissing) {
  for (UnreadableKind kind : kUnreadableKinds) {
    SCOPED_TRACE(UnreadableKindName(kind));
    QTemporaryDir dir;
    const QString settings = dir.path() + '/';
    // Both files hold keys that would change the result if read, so getting the defaults shows
    // their content was not used.
    ASSERT_TRUE(MakeUnreadableFile(settings + "colors.ini", kind, "[SETTINGS]\r\nStartColor=#102030\r\n"));
    ASSERT_TRUE(MakeUnreadableFile(settings + "scale.ini", kind, "[SETTINGS]\r\nScaling=130\r\n"));
    // The results start from values other than the defaults, so the checks below prove the readers
    // set these fields rather than leaving them as they were.
    ColorSettingValues colors;
    colors.RibbonColor = "?";
    ScaleSettingValues scale;
    scale.AutoScale = false;
    EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(settings + "colors.ini", [&] { colors = ReadColorSettings(settings); }));
    EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(settings + "scale.ini", [&] { scale = ReadScaleSetting(settings); }));
    EXPECT_EQ(colors.DesignStartColor, TColor(0xFEF3E2u));
    EXPECT_EQ(colors.DesignEndColor, TColor(0xEDD8C7u));
    EXPECT_TRUE(colors.GradientDesign);
    EXPECT_EQ(colors.RibbonColor, "Blue");
    EXPECT_TRUE(scale.AutoScale);
    EXPECT_EQ(scale.ScaleSetting, 100);
  }
}

}  // namespace
