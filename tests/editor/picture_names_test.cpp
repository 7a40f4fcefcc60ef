#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// A picture of shade `s` with some random detail, so that packing leaves it large.
QImage Detailed(int s, int w = 240, int h = 160) {
  QImage img(w, h, QImage::Format_RGB32);
  uint32_t seed = uint32_t(s) * 7919u + 1;
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int n = int(seed >> 28);
      p[x] = qRgb(s, (x + n) & 255, (y * 3 + n) & 255);
    }
  }
  return img;
}

}  // namespace

TEST(SnapshotStore, TheNewestStayAsTheyAreOlderOnesArePackedAndAllComeBackExactly) {
  SnapshotStore store(25);
  std::vector<QImage> pictures;
  for (int slot = 1; slot <= 25; ++slot) {
    pictures.push_back(Detailed(slot));
    store.Put(slot, pictures.back());
  }
  store.WaitForPacking();
  const SnapshotStore::Census census = store.Count();
  EXPECT_EQ(census.plain, SnapshotStore::kPlainPictures);
  EXPECT_EQ(census.packed, 25 - SnapshotStore::kPlainPictures) << "no spill folder: all packed in memory";
  EXPECT_EQ(census.spilled, 0);
  EXPECT_EQ(store.Get(25).constBits(), pictures.back().constBits()) << "the newest shares its pixels";
  for (int slot = 1; slot <= 25; ++slot) EXPECT_EQ(store.Get(slot), pictures[size_t(slot - 1)]) << slot;
  EXPECT_TRUE(store.Get(0).isNull());
  EXPECT_TRUE(store.Get(26).isNull());
  // A slot put again holds its new picture, however far its old one had got.
  store.Put(3, Detailed(99));
  store.Put(4, QImage());
  store.WaitForPacking();
  EXPECT_EQ(store.Get(3), Detailed(99));
  EXPECT_TRUE(store.Get(4).isNull());
}

TEST(SnapshotStore, BeyondItsBudgetTheOldestPicturesGoToFilesAndComeBack) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("undo");
  std::vector<QImage> pictures;
  {
    SnapshotStore store(25);
    store.SetSpillFolder(folder);
    for (int round = 0; round < 2; ++round)  // the ring wraps: slots are put again
      for (int slot = 1; slot <= 25; ++slot) {
        const QImage picture = Detailed(round * 25 + slot);
        if (round == 1) pictures.push_back(picture);
        store.Put(slot, picture);
      }
    store.WaitForPacking();
    const qint64 picture = pictures.back().sizeInBytes();
    EXPECT_LE(store.MemoryBytes(), SnapshotStore::kBudgetPictures * picture);
    const SnapshotStore::Census census = store.Count();
    EXPECT_GT(census.spilled, 0);
    EXPECT_EQ(census.plain + census.packed + census.spilled, 25);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), census.spilled) << "one file per spilled picture";
    for (int slot = 1; slot <= 25; ++slot) EXPECT_EQ(store.Get(slot), pictures[size_t(slot - 1)]) << slot;
    store.Clear();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(store.Get(1).isNull());
    store.Put(1, pictures[0]);
    store.Put(2, pictures[1]);
    store.Put(3, pictures[2]);
    store.WaitForPacking();
  }
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "the store leaves no file behind";
}
