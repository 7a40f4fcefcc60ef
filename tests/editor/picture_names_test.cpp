#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editor/PictureRows.h"
#include "editor/UndoRing.h"
#include "app/WorkingNames.h"

namespace {

TEST(WorkingNames, SourcesBecomeWorkingCopiesAndDisplayNames) {
  struct Case {
    const char* source;
    const char* working;
    WorkingCopyKind kind;
    const char* display;
  } cases[] = {
      {"Holiday.TIF", "Holiday_tif_ff.jpg", WorkingCopyKind::Convert, "Holiday.tif"},
      {"scan.tiff", "scan_tiff_ff.jpg", WorkingCopyKind::Convert, "scan.tiff"},
      {"IMG_1.JPG", "IMG_1.jpg", WorkingCopyKind::ByteCopy, "IMG_1.jpg"},
      {"a.jpeg", "a_jpeg_ff.jpg", WorkingCopyKind::ByteCopy, "a.jpeg"},
      {"/home/u/Logo.Png", "Logo_png_ff.jpg", WorkingCopyKind::ConvertPng, "Logo.png"},
      {"anim.gif", "anim_gif_ff.jpg", WorkingCopyKind::Convert, "anim.gif"},
      {"old.bmp", "old_bmp_ff.jpg", WorkingCopyKind::Convert, "old.bmp"},
      {"my.photo.jpg", "my.photo.jpg", WorkingCopyKind::ByteCopy, "my.photo.jpg"},
  };
  for (const Case& c : cases) {
    auto plan = PlanWorkingCopy(c.source);
    ASSERT_TRUE(plan.has_value()) << c.source;
    EXPECT_EQ(plan->workingName, c.working) << c.source;
    EXPECT_EQ(plan->kind, c.kind) << c.source;
    EXPECT_EQ(DisplayNameOf(plan->workingName), c.display) << c.source;
    EXPECT_EQ(WorkingNameOf(c.display), c.working) << c.display;
  }
  for (const char* unknown : {"notes.txt", "raw.CR2", "noextension", "archive.jpg.zip"})
    EXPECT_FALSE(PlanWorkingCopy(unknown).has_value()) << unknown;
}

TEST(WorkingNames, MarkersAreFoundWithoutRegardToCase) {
  EXPECT_EQ(DisplayNameOf("Holiday_TIF_FF.jpg"), "Holiday.tif");
  EXPECT_EQ(SourceExtensionOf("Holiday_TIF_FF.jpg"), ".tif");
  EXPECT_EQ(SourceExtensionOf("plain.jpg"), ".jpg");
  // ".jpg" and unknown names are returned as they are, path included.
  EXPECT_EQ(WorkingNameOf("/tmp/x/a.jpg"), "/tmp/x/a.jpg");
  EXPECT_EQ(WorkingNameOf("/tmp/x/a.PNG"), "a_png_ff.jpg");
}

TEST(WorkingNames, NewPicturesTakeTheFirstFreeNumberOfTheirKind) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  EXPECT_EQ(NextNumberedPictureName(folder, "new-expert-"), "new-expert-1.jpg");
  for (const char* name : {"new-expert-1.jpg", "new-expert-3.jpg", "new-2.jpg"}) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(NextNumberedPictureName(folder, "new-expert-"), "new-expert-2.jpg");
  EXPECT_EQ(NextNumberedPictureName(folder, "new-"), "new-1.jpg");
}

TEST(PictureRows, RowTextAndNumberedThumbnails) {
  QTemporaryDir dir;
  const QString thumbs = dir.path() + "/thumb/";
  QDir().mkpath(thumbs);
  EXPECT_EQ(NextThumbNumber(thumbs, "a.jpg"), 1);
  QFile(thumbs + NumberedThumbName(1, "a.jpg")).open(QIODevice::WriteOnly);
  EXPECT_EQ(NextThumbNumber(thumbs, "a.jpg"), 2);
  // Copy 1 of "a.jpg" is not a copy of a picture named "1a.jpg" or "1_a.jpg", nor its latest.
  EXPECT_EQ(NextThumbNumber(thumbs, "1a.jpg"), 1);
  EXPECT_NE(NumberedThumbName(1, "1a.jpg"), NumberedThumbName(11, "a.jpg"));
  EXPECT_NE(LatestThumbName("1_a.jpg"), NumberedThumbName(1, "a.jpg"));

  PictureRow row{thumbs + NumberedThumbName(2, "Holiday_tif_ff.jpg"), "Holiday_tif_ff.jpg", "Holiday.tif",
                 "/home/u/Holiday.TIF"};
  EXPECT_EQ(row.ItemText(), "<IMG src=\"file://" + thumbs + "_THUMB_2_Holiday_tif_ff.jpg\" align=\"top\">Holiday.tif");
}

QImage Picture(int shade) {
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(QColor(shade, shade, shade));
  return img;
}

int ShadeOf(const QImage& img) { return qGray(img.pixel(0, 0)); }

TEST(UndoRing, StepsBackInOrderAndStopsAtTwentyFive) {
  UndoRing ring;
  for (int i = 0; i < 30; ++i) ring.Push(Picture(i));
  EXPECT_EQ(ring.UndoCount, 25);
  for (int i = 29; i >= 5; --i) {
    ASSERT_TRUE(ring.CanUndo());
    auto back = ring.Undo();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(ShadeOf(*back), i);
  }
  EXPECT_FALSE(ring.CanUndo());
  EXPECT_FALSE(ring.Undo().has_value());
}

TEST(UndoRing, SlotsWrapAndAPushAfterUndoingSlotOneReusesIt) {
  UndoRing ring;
  ring.Push(Picture(10));
  EXPECT_EQ(ring.UndoSlot, 1);
  EXPECT_EQ(ShadeOf(*ring.Undo()), 10);
  EXPECT_EQ(ring.UndoSlot, 0);
  ring.Push(Picture(20));
  EXPECT_EQ(ring.UndoSlot, 1);
  EXPECT_EQ(ShadeOf(ring.Slot(1)), 20);
  EXPECT_EQ(ShadeOf(*ring.Undo()), 20);

  // Three changes, three undos: back to the picture before the first change.
  UndoRing three;
  for (int s : {1, 2, 3}) three.Push(Picture(s));
  three.Undo();
  three.Undo();
  EXPECT_EQ(ShadeOf(*three.Undo()), 1);
  EXPECT_FALSE(three.CanUndo());
}

TEST(UndoRing, SuppressedPushesAndResetDoNothingVisible) {
  UndoRing ring;
  ring.Push(Picture(1));
  ring.UndoSuppressed = true;
  EXPECT_FALSE(ring.Push(Picture(2)));
  EXPECT_EQ(ring.UndoCount, 1);
  ring.UndoSuppressed = false;
  ring.Reset();
  EXPECT_FALSE(ring.CanUndo());
  EXPECT_EQ(ring.UndoSlot, 0);
}

TEST(UndoRing, SnapshotsSharePixelsUntilTheViewChanges) {
  UndoRing ring;
  QImage view = Picture(50);
  ring.Push(view);
  EXPECT_EQ(ring.Slot(1).constBits(), view.constBits()) << "a push copies no pixels";
  view.fill(Qt::white);
  EXPECT_EQ(ShadeOf(ring.Slot(1)), 50) << "a later change of the view leaves the snapshot alone";
}

}  // namespace
