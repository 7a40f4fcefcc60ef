// Placing a cut-out object on a background, merging it, and keeping the cut-out as a sample.
#include "tools/retouch/CutOutPlacing.h"
#include "platform/text/LanguageDispatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The samples are 1600 × 1200. SizeBackgroundForObject scales them at 4 : 3 so that the background
// is at least twice the object in both directions, and centres the object. For 300 × 400 the
// height decides: 800 high, 800 × 4 / 3 = 1066.7, so 1067 wide, with the object at ((1067 − 300) /
// 2, (800 − 400) / 2) = (383, 200). For 500 × 500 the width decides: 1000 × 750, with the object
// at (250, 125).
TEST(CutOutPlacing, SampleBackgroundIsSizedToTwiceTheObjectAndCentresIt) {
  struct Case {
    QSize object;
    QSize background;
    QPoint at;
  };
  const Case cases[] = {
      {QSize(400, 300), QSize(800, 600), QPoint(200, 150)},
      {QSize(300, 400), QSize(1067, 800), QPoint(383, 200)},
      {QSize(500, 500), QSize(1000, 750), QPoint(250, 125)},
  };
  for (const Case& c : cases) {
    const BackgroundPlacement p = SizeBackgroundForObject(QSize(1600, 1200), c.object);
    EXPECT_EQ(p.Background, c.background) << c.object.width() << "x" << c.object.height();
    EXPECT_EQ(p.Object, c.at) << c.object.width() << "x" << c.object.height();
  }
}

// PlanMerge unites the 800 × 600 background with the object's rectangle. The object (−50, −30,
// 200, 200) spans x from −50 to 800 and y from −30 to 600, which gives 850 × 630, and CropBack
// (50, 30, 800, 600) is the background's place in that union. An object that lies inside leaves
// 800 × 600 and does not protrude.
TEST(CutOutPlacing, MergePlanAndCropBack) {
  struct Case {
    QRect object;
    QSize merged;
    bool protrudes;
    QRect cropBack;
  };
  const Case cases[] = {
      {QRect(-50, -30, 200, 200), QSize(850, 630), true, QRect(50, 30, 800, 600)},
      {QRect(700, 0, 200, 200), QSize(900, 600), true, QRect(0, 0, 800, 600)},
      {QRect(100, 100, 200, 200), QSize(800, 600), false, QRect(0, 0, 800, 600)},
      {QRect(0, 500, 200, 200), QSize(800, 700), true, QRect(0, 0, 800, 600)},
  };
  for (const Case& c : cases) {
    const MergePlan plan = PlanMerge(QSize(800, 600), c.object);
    EXPECT_EQ(plan.Merged.size(), c.merged);
    EXPECT_EQ(plan.Protrudes, c.protrudes);
    EXPECT_EQ(plan.CropBack, c.cropBack);
  }
}

TEST(CutOutPlacing, MergedPictureKeepsTheBackgroundUnshiftedAfterCropBack) {
  QImage back(80, 60, QImage::Format_RGB32);
  back.fill(qRgb(0, 0, 200));
  back.setPixel(0, 0, qRgb(10, 20, 30));
  QImage object(20, 20, QImage::Format_ARGB32);
  object.fill(qRgba(200, 0, 0, 255));
  object.setPixel(19, 19, qRgba(0, 0, 0, 0));  // transparent corner shows the background
  // Placing the object at (−5, −3) grows the result to 85 × 63 and moves the background's origin
  // to (5, 3) within it.
  const QImage merged = MergeObject(back, object, QPoint(-5, -3), Qt::black);
  ASSERT_EQ(merged.size(), QSize(85, 63));
  // The object's top-left pixel lands on the merged origin and covers the dark pixel that the
  // background had at its own (0, 0).
  EXPECT_EQ(merged.pixel(0, 0), qRgb(200, 0, 0));
  EXPECT_EQ(merged.pixel(84, 0), qRgb(0, 0, 0));  // covered by no layer
  // Merged (19, 19) is the object's transparent corner, which lies over background pixel (14, 16),
  // part of the blue fill.
  EXPECT_EQ(merged.pixel(19, 19), qRgb(0, 0, 200));
  const MergePlan plan = PlanMerge(back.size(), QRect(QPoint(-5, -3), object.size()));
  const QImage cropped = merged.copy(plan.CropBack);
  ASSERT_EQ(cropped.size(), back.size());
  EXPECT_EQ(cropped.pixel(79, 59), back.pixel(79, 59));
  // The object covers background x from −5 to 14 and y from −3 to 16, so (20, 20) and (79, 59) lie
  // outside it and must match the background exactly after CropBack.
  EXPECT_EQ(cropped.pixel(20, 20), back.pixel(20, 20));
}

TEST(CutOutPlacing, ResizedAndTurnedObjectsGrowTheMergeByWhatIsShown) {
  QImage back(80, 60, QImage::Format_RGB32);
  back.fill(qRgb(0, 0, 200));
  QImage object(20, 10, QImage::Format_ARGB32);
  object.fill(qRgba(200, 0, 0, 255));
  struct Case {
    QPointF pos;
    QSizeF size;
    double rotate;
    QRect shown;
    QSize merged;
  };
  const Case cases[] = {
      {{10, 10}, {20, 10}, 0, QRect(10, 10, 20, 10), QSize(80, 60)},
      {{70, 50}, {40, 20}, 0, QRect(70, 50, 40, 20), QSize(110, 70)},  // enlarged past the corner
      {{0, 0}, {40, 20}, 90, QRect(10, -10, 20, 40), QSize(80, 70)},   // turned upright over the top
  };
  for (const Case& c : cases) {
    ImageLayer layer;
    layer.Bitmap = object;
    layer.Pos = c.pos;
    layer.Size = c.size;
    layer.Rotate = c.rotate;
    EXPECT_EQ(ShownLayerRect(layer), c.shown) << c.rotate;
    const QImage merged = MergeObjectLayer(back, layer, Qt::black);
    ASSERT_EQ(merged.size(), c.merged) << c.rotate;
    // The merge rectangle's top-left is at or above and left of the background's (0, 0), so
    // negating it gives where the background's origin lies in the merged picture.
    const QPoint origin = -PlanMerge(back.size(), c.shown).Merged.topLeft();
    const QPoint middle = c.shown.center() + origin;
    EXPECT_EQ(merged.pixel(middle), qRgb(200, 0, 0)) << c.rotate;
    EXPECT_EQ(merged.pixel(origin + QPoint(79, 0)), qRgb(0, 0, 200)) << c.rotate;
  }
}

TEST(CutOutPlacing, KeptCutOutGetsADateNameNeverOverwritesAndCreatesTheFolder) {
  const QDateTime when(QDate(2025, 3, 7), QTime::fromMSecsSinceStartOfDay(45296123));
  // The name joins the year, month and day without leading zeros, followed by the milliseconds
  // since the start of the day.
  EXPECT_EQ(SampleObjectName(when), "2025-3-7-45296123");

  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString cutOut = tmp.filePath("x_Freigestellt_.jpg");
  QFile f(cutOut);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("picture");
  f.close();
  const QString folder = tmp.filePath("objects/sub");
  QString error;
  const QString first = KeepCutOut(cutOut, folder, when, &error);
  EXPECT_EQ(first, QDir(folder).filePath("2025-3-7-45296123.jpg")) << error.toStdString();
  // The same time again finds the first name taken and adds "_2", then "_3"; no existing file is
  // replaced.
  const QString second = KeepCutOut(cutOut, folder, when, &error);
  EXPECT_EQ(second, QDir(folder).filePath("2025-3-7-45296123_2.jpg")) << error.toStdString();
  const QString third = KeepCutOut(cutOut, folder, when, &error);
  EXPECT_EQ(third, QDir(folder).filePath("2025-3-7-45296123_3.jpg"));
  QFile back(first);
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  // The kept file holds the cut-out's bytes unchanged.
  EXPECT_EQ(back.readAll(), QByteArray("picture"));

  // A missing cut-out and a folder that cannot be made (a file stands in its way) are reported in
  // the interface language, with the file or folder named.
  LanguageDispatcher& language = LanguageDispatcher::Instance();
  const int before = language.LanguageIndex();
  language.SetLanguageIndex(1);
  error.clear();
  EXPECT_TRUE(KeepCutOut(tmp.filePath("missing.jpg"), folder, when, &error).isEmpty());
  EXPECT_EQ(error, QString::fromUtf8("Die Datei ist nicht vorhanden oder kann nicht ge\u00f6ffnet werden.\n") +
                       tmp.filePath("missing.jpg"));
  error.clear();
  // This folder would lie under an existing file, so it cannot be made; the result is empty and
  // the error names the folder.
  EXPECT_TRUE(KeepCutOut(cutOut, cutOut + "/below", when, &error).isEmpty());
  EXPECT_EQ(error, "Die Datei konnte nicht geschrieben werden.\n" + cutOut + "/below");
  language.SetLanguageIndex(before);
}
